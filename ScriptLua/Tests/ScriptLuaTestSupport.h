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
#include <initializer_list>
#include <string>
#include <vector>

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

// A script interface whose scripts wait for the named events of any object;
// it notes each event it is sent (its name) and the object's handle. Made
// current with conSetCurrentConsole.
class CEventListenerInterface : public CScriptInterface {
public:
  std::vector<std::string> eli_astrHandled;  // the events the scripts wait for
  std::vector<std::string> eli_astrSent;
  std::vector<ULONG> eli_aulHandles;

  explicit CEventListenerInterface(std::initializer_list<const char *> astrEvents)
    : eli_astrHandled(astrEvents.begin(), astrEvents.end()) {}
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Start(EScriptEnvironment senv) override { si_senvEnvironment = senv; }
  void Stop(void) override {}
  void ReleaseObjectReference(ULONG) override {}
  BOOL IsEventNeeded(const ULONG *, const IDENT &idEvent) override {
    for (const std::string &str : eli_astrHandled) {
      if (idEvent == IDENT(str.c_str())) return TRUE;
    }
    return FALSE;
  }
  void SignalEvent(const ULONG *, CScriptEvent *) override {}
  void SignalEventNoParams(const ULONG *pulHandle, const IDENT &idEvent) override {
    eli_astrSent.push_back(idEvent.GetName());
    eli_aulHandles.push_back(*pulHandle);
  }
  BOOL CheckSyntax(const char *, SScriptSyntaxError *) override { return TRUE; }
  BOOL RunChunkWithVariables(const char *, const CStaticStackArray<SScriptVariable> *, ULONG) override { return TRUE; }
  BOOL RunChunk(const char *, ULONG) override { return TRUE; }
  void SetCurrentTime(Time) override {}
  void ProcessSignaledFilters(Time) override {}
  // The events sent so far, which are then forgotten.
  std::vector<std::string> Take(void) {
    std::vector<std::string> astr = eli_astrSent;
    eli_astrSent.clear();
    eli_aulHandles.clear();
    return astr;
  }
};
