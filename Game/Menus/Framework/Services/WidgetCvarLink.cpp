// What a widget does with the console variable it is tied to: reads it as
// text, sets it through the main console, finds the option of a value, and
// resets the variables a file lists.
#include "Game/Menus/Framework/Widget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Cvars/CvarTypes.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <cmath>
#include <cstdio>
#include <cstring>

// The main console runs the statement like a typed line: print what it
// gives, report nothing.
#define WCL_CONSOLE_MODE 3

namespace {

// The console variable of the name, case ignored (as cvarGetValues finds it).
const CDeclaredGlobal *FindCvarNoCase(const char *strName) {
  if (strName == nullptr || strName[0] == 0) return nullptr;
  CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  for (INDEX i = 0; i < apdg.Count(); i++) {
    const CDeclaredGlobal *pdg = apdg[i];
    if (cvarIsConsoleVariable(pdg) && strCompareNoCase(pdg->dg_idName.GetName(), strName) == 0) return pdg;
  }
  return nullptr;
}

// A text as a quoted script string: the value of a text variable is data,
// never script.
CString QuotedText(const char *strText) {
  CString strQuoted = "\"";
  for (const char *pch = strText; *pch != 0; pch++) {
    const UBYTE ub = (UBYTE)*pch;
    if (ub < 32 || ub == '"' || ub == '\\' || ub == 127) {
      char achEscape[8];
      snprintf(achEscape, sizeof(achEscape), "\\%03u", (unsigned)ub);
      strQuoted += achEscape;
    } else {
      const char achOne[2] = {*pch, 0};
      strQuoted += achOne;
    }
  }
  strQuoted += "\"";
  return strQuoted;
}

// Runs "%1=%2" for the variable on the main console. A declared variable
// is named as declared, and a text variable's value goes in quotes.
void RunAssignment(const char *strName, const char *strValue) {
  CScriptInterface *psi = conGetMainConsole();
  // Before the console starts, and after it stops, nothing can run.
  if (psi == nullptr) return;
  const CDeclaredGlobal *pdg = FindCvarNoCase(strName);
  CString strStatement;
  if (pdg == nullptr) {
    strStatement = CString::PrintF("%1=%2", strName, strValue);
  } else if (cvarGetValueKind(pdg->dg_dtlType.GetDataType()) == CVK_STRING) {
    strStatement = CString::PrintF("%1=%2", pdg->dg_idName.GetName(), QuotedText(strValue));
  } else {
    strStatement = CString::PrintF("%1=%2", pdg->dg_idName.GetName(), strValue);
  }
  psi->RunChunk(strStatement, WCL_CONSOLE_MODE);
}

// Both texts read as numbers (template "%1").
BOOL ReadNumbers(const char *strA, const char *strB, FLOAT &fA, FLOAT &fB) {
  return strScanF(strA, "%1", &fA) >= 0 && strScanF(strB, "%1", &fB) >= 0;
}

}  // namespace

CString CWidgetCvarLink::GetValue(void) const {
  CString strCurrent, strDefault;
  if (cvarGetValues(wcl_strCvarName, strCurrent, strDefault)) return strCurrent;
  // An enumeration (a game type, a difficulty) reads as the number its
  // assignment takes; a variable that is not there reads empty.
  const CDeclaredGlobal *pdg = FindCvarNoCase(wcl_strCvarName);
  if (pdg == nullptr || cvarGetValueKind(pdg->dg_dtlType.GetDataType()) != CVK_ENUM) return CString();
  return CString::PrintF("%1", cvarReadInteger(CVK_ENUM, pdg->dg_pvAddress));
}

void CWidget::LinkCvar(const char *strCvarName) {
  if (CODEGUARD_CHECK(wid_pwclCvarLink != nullptr)) return;
  wid_pwclCvarLink = new CWidgetCvarLink;
  wid_pwclCvarLink->wcl_strCvarName = strNonNull(strCvarName);
  wid_pwclCvarLink->wcl_strSavedValue = wid_pwclCvarLink->GetValue();
}

void CWidgetCvarLink::SetValue(const char *strValue) const {
  RunAssignment(wcl_strCvarName, strValue != nullptr ? strValue : "");
}

INDEX CWidgetCvarOptionCollection::FindOption(const char *strValue) const {
  if (strValue == nullptr) strValue = "";
  for (INDEX i = 0; i < wcoc_awcoItems.Count(); i++) {
    const CString &strOption = wcoc_awcoItems[i].wco_strValue;
    if (strCompareNoCase(strOption, strValue) == 0) return i;
    FLOAT fOption = 0.0f, fValue = 0.0f;
    if (ReadNumbers(strOption, strValue, fOption, fValue) && std::fabs(fOption - fValue) <= 0.01f) return i;
  }
  return -1;
}

CString CWidgetCvarOptionCollection::GetOptionName(INDEX iOption) const {
  if (CODEGUARD_CHECK(iOption < 0 || iOption >= wcoc_awcoItems.Count())) return CString();
  return wcoc_awcoItems[iOption].wco_strName;
}

CTexture *CWidgetCvarOptionCollection::GetOptionImage(INDEX iOption) {
  if (CODEGUARD_CHECK(iOption < 0 || iOption >= wcoc_awcoItems.Count())) return nullptr;
  // Reading the reference moves it on to a reloaded texture.
  return wcoc_awcoItems[iOption].wco_ptxImage.Get();
}

// ---- resetting the variables a file lists

static void ResetCvarsOfStream_t(CExceptionContext &ec, CStream &strm) {
  strm.SkipUTF8Mark_t(ec);
  while (!ec.HasException() && !strm.IsAtEOF()) {
    const CString strLine = strm.ReadLine_t(ec);
    if (ec.HasException()) return;
    const char *pchEquals = strchr(strLine.ConstData(), '=');
    if (pchEquals == nullptr) continue;
    CString strName = strLine.Left((INDEX)(pchEquals - strLine.ConstData()));
    strName.Trim();
    CString strCurrent, strDefault;
    // A name that is no variable reports itself and is passed over.
    if (!cvarGetValues(strName, strCurrent, strDefault)) continue;
    // A secret's default reads masked; the variable's own copy is the value.
    const CDeclaredGlobal *pdg = FindCvarNoCase(strName);
    if (pdg != nullptr && cvarIsSecret(pdg) &&
        !cvarFormatValue(pdg->dg_dtlType.GetDataType(), pdg->dg_pvDefault, strDefault)) {
      continue;
    }
    RunAssignment(strName, strDefault);
  }
}

void menResetCvars(const char *strFileName) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFileName != nullptr ? strFileName : "", "rU");
  if (!ec.HasException()) ResetCvarsOfStream_t(ec, strm);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

static constexpr SDeclArgument _adaResetCvars[] = {{"CString", "strFileName"}};
static constexpr SDeclRecord _adrWidgetCvarLink[] = {
  mdFunctionType<&menResetCvars, _adaResetCvars>(0, "", "menResetCvars", "void"),
  mdFunctionGlobal<&menResetCvars>("menResetCvars", 0),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Framework/Services/WidgetCvarLink", _adrWidgetCvarLink);
