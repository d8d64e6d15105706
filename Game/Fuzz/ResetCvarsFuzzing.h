#pragma once
// The reset of the console variables a file names, on any bytes as that
// file: the main console is given only assignments of declared variables,
// each of its own default value (a text one quoted whole), never more than
// the file has lines; nothing of the file's own text runs.

#include "Game/Menus/Framework/Widget.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Cvars/CvarTypes.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>


// Keeps the statements instead of running them.
class CResetCvarsConsole : public CScriptInterface {
public:
  std::vector<std::string> rcc_astrRun;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Start(EScriptEnvironment senv) override { si_senvEnvironment = senv; }
  void Stop(void) override {}
  void ReleaseObjectReference(ULONG) override {}
  BOOL IsEventNeeded(const ULONG *, const IDENT &) override { return FALSE; }
  void SignalEvent(const ULONG *, CScriptEvent *) override {}
  void SignalEventNoParams(const ULONG *, const IDENT &) override {}
  BOOL CheckSyntax(const char *, SScriptSyntaxError *) override { return TRUE; }
  BOOL RunChunkWithVariables(const char *, const CStaticStackArray<SScriptVariable> *, ULONG) override { return TRUE; }
  BOOL RunChunk(const char *strText, ULONG ulFlags) override {
    FUZZ_CHECK(ulFlags == 3);
    rcc_astrRun.push_back(strText);
    return TRUE;
  }
  void SetCurrentTime(Time) override {}
  void ProcessSignaledFilters(Time) override {}
};

// The statement assigns a declared variable its own default.
inline void menfuzzCheckStatement(const std::string &strStatement) {
  const size_t iEquals = strStatement.find('=');
  FUZZ_CHECK(iEquals != std::string::npos);
  const std::string strName = strStatement.substr(0, iEquals);
  const std::string strValue = strStatement.substr(iEquals + 1);
  const CDeclaredGlobal *pdg = mdFindGlobal(strName.c_str());
  FUZZ_CHECK(cvarIsConsoleVariable(pdg));
  CDataType *pdt = pdg->dg_dtlType.GetDataType();
  CString strDefault;
  FUZZ_CHECK(cvarFormatValue(pdt, pdg->dg_pvDefault, strDefault));
  if (cvarGetValueKind(pdt) != CVK_STRING) {
    FUZZ_CHECK(strValue == strDefault.ConstData());
    return;
  }
  // One quoted text: no quote, backslash or line end inside but escapes.
  FUZZ_CHECK(strValue.size() >= 2 && strValue.front() == '"' && strValue.back() == '"');
  for (size_t i = 1; i + 1 < strValue.size(); i++) {
    const unsigned char ub = (unsigned char)strValue[i];
    FUZZ_CHECK(ub != '"' && ub >= 32 && ub != 127);
    if (ub == '\\') {
      FUZZ_CHECK(i + 3 < strValue.size() && isdigit((unsigned char)strValue[i + 1]) &&
                 isdigit((unsigned char)strValue[i + 2]) && isdigit((unsigned char)strValue[i + 3]));
      i += 3;
    }
  }
}

// Writes the bytes as "Temp/ResetCvars.ini" under the current root folder
// and resets from it with a console that keeps what it is given; the
// variables' default copies must have been taken.
inline void menfuzzResetCvars(const uint8_t *pubData, size_t ctSize) {
  const std::string strPath = std::string(filGetRootFolder().ConstData()) + "Temp/ResetCvars.ini";
  std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
  FILE *pf = fopen(strPath.c_str(), "wb");
  FUZZ_CHECK(pf != nullptr);
  if (ctSize > 0) FUZZ_CHECK(fwrite(pubData, 1, ctSize, pf) == ctSize);
  fclose(pf);
  CResetCvarsConsole rcc;
  CScriptInterface *psiWas = conGetMainConsole();
  conSetMainConsole(&rcc);
  menResetCvars("Temp/ResetCvars.ini");
  conSetMainConsole(psiWas);
  size_t ctLines = 1;
  for (size_t i = 0; i < ctSize; i++) ctLines += pubData[i] == '\n' || pubData[i] == '\r';
  FUZZ_CHECK(rcc.rcc_astrRun.size() <= ctLines);
  for (const std::string &str : rcc.rcc_astrRun) menfuzzCheckStatement(str);
}
