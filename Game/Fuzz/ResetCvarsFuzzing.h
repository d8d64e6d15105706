#pragma once
// The reset of the console variables a file names, on any bytes as that
// file: nothing runs on the main console as a line, and every console
// variable either keeps its value or takes its own default; nothing of the
// file's own text becomes a value.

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

// Every console variable's value as text (those that have one).
struct SResetCvarsValue {
  CDeclaredGlobal *rcv_pdg;
  std::string rcv_strValue;
};
inline std::vector<SResetCvarsValue> menfuzzTakeCvarValues(void) {
  std::vector<SResetCvarsValue> arcv;
  CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  for (INDEX i = 0; i < apdg.Count(); i++) {
    CString strValue;
    if (!cvarIsConsoleVariable(apdg[i])) continue;
    if (!cvarFormatValue(apdg[i]->dg_dtlType.GetDataType(), apdg[i]->dg_pvAddress, strValue)) continue;
    arcv.push_back({apdg[i], strValue.ConstData()});
  }
  return arcv;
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
  const std::vector<SResetCvarsValue> arcvBefore = menfuzzTakeCvarValues();
  menResetCvars("Temp/ResetCvars.ini");
  conSetMainConsole(psiWas);
  // Nothing of the file ran as a line; each variable either kept its value
  // or took its own default.
  FUZZ_CHECK(rcc.rcc_astrRun.empty());
  for (const SResetCvarsValue &rcv : arcvBefore) {
    CDataType *pdt = rcv.rcv_pdg->dg_dtlType.GetDataType();
    CString strNow, strDefault;
    FUZZ_CHECK(cvarFormatValue(pdt, rcv.rcv_pdg->dg_pvAddress, strNow));
    if (rcv.rcv_strValue == strNow.ConstData()) continue;
    FUZZ_CHECK(cvarFormatValue(pdt, rcv.rcv_pdg->dg_pvDefault, strDefault));
    FUZZ_CHECK(strNow == strDefault);
    // Put back for whatever runs next.
    const std::string strBack =
      cvarGetValueKind(pdt) == CVK_STRING ? "\"" + rcv.rcv_strValue + "\"" : rcv.rcv_strValue;
    cvarAssignTyped(strBack.c_str(), pdt, rcv.rcv_pdg->dg_pvAddress);
  }
}
