#pragma once
// For tests of the script binding: the module's declarations, the embedded
// scheduler script, interfaces of both environments and the log lines of a
// run.

#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Scheduler/LuaScheduler.h"
#include "ScriptLua/Sources/ScriptSource.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

inline void sltDeclareScriptLua(const char *strTestModule = nullptr) {
  rttDeclareCore("ScriptLua");
  if (strTestModule != nullptr && modFindModule(strTestModule) == nullptr) mdDeclareModule(strTestModule);
  filRegisterEmbeddedFile(SCR_SCHEDULER_SOURCE, lsch_strSchedulerScript);
}

// A started interface, made current while it lives.
class CTestLuaInterface {
public:
  struct SDelete {
    void operator()(CLuaScriptInterface *plsi) const { obDeleteObject(plsi); }
  };
  std::unique_ptr<CLuaScriptInterface, SDelete> tli_plsi;
  CScriptInterface *tli_psiOldCurrent;

  explicit CTestLuaInterface(EScriptEnvironment senv)
    : tli_plsi(static_cast<CLuaScriptInterface *>(scrCreateInterface())) {
    tli_plsi->Start(senv);
    tli_psiOldCurrent = conSetCurrentConsole(tli_plsi.get());
  }
  ~CTestLuaInterface() { conSetCurrentConsole(tli_psiOldCurrent); }
  CLuaScriptInterface *operator->() { return tli_plsi.get(); }

  // Runs the chunk and gives the global, as text ("nil" when unset).
  std::string Global(const char *strName) {
    lua_State *L = tli_plsi->lsi_pState;
    lua_getglobal(L, strName);
    const std::string str = lua_isnil(L, -1) ? "nil"
                            : lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                            : lua_isstring(L, -1) ? lua_tostring(L, -1) : lua_typename(L, lua_type(L, -1));
    lua_settop(L, 0);
    return str;
  }
};

// With VIMO_FUZZ_SEEDS naming a folder, a persisted stream is kept there as
// a seed of the fuzz entry that reads persisted states.
inline void sltSaveFuzzSeed(const std::string &strStream) {
  const char *strFolder = getenv("VIMO_FUZZ_SEEDS");
  if (strFolder == nullptr) return;
  const std::string strPath =
    std::string(strFolder) + "/LuaUnpersistFuzz/seed" + std::to_string(std::hash<std::string>()(strStream));
  FILE *pf = fopen(strPath.c_str(), "wb");
  if (pf == nullptr) return;
  fwrite(strStream.data(), 1, strStream.size(), pf);
  fclose(pf);
}

// Seconds as scheduler time.
inline Time sltSeconds(double dSeconds) { return Time{(SQUAD)(dSeconds * 4294967296.0)}; }
