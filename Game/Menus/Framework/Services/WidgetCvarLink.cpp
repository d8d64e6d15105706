// What a widget does with the console variable it is tied to: reads it as
// text, writes it as a typed console line would, finds the option of a
// value, and resets the variables a file lists.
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

namespace {

// A link names its variable as declared; an alias is taken too, as a typed
// line would take it.
CDeclaredGlobal *WclFindLinkedCvar(const char *strName) {
  CDeclaredGlobal *pdg = cvarFindDeclared(strName);
  if (pdg != nullptr) return pdg;
  pdg = cvarFindGlobal(strName);
  return cvarIsConsoleVariable(pdg) ? pdg : nullptr;
}

// The value before a write, to tell whether the write changed it.
struct SWclValueCopy {
  ECvarValueKind lvc_eKind = CVK_NONE;
  UBYTE lvc_aubValue[8] = {};
  CString lvc_strValue;

  explicit SWclValueCopy(const CDeclaredGlobal *pdg) : lvc_eKind(cvarGetValueKind(pdg->dg_dtlType.GetDataType())) {
    if (lvc_eKind == CVK_STRING) lvc_strValue = *(const CString *)pdg->dg_pvAddress;
    else if (lvc_eKind != CVK_NONE) cvarCopyValue(lvc_eKind, lvc_aubValue, pdg->dg_pvAddress);
  }
  BOOL Differs(const CDeclaredGlobal *pdg) const {
    if (lvc_eKind == CVK_STRING) return lvc_strValue != *(const CString *)pdg->dg_pvAddress;
    // A resource reference is taken as changed, as the console takes it.
    if (lvc_eKind == CVK_NONE) return TRUE;
    return !cvarValuesEqual(lvc_eKind, lvc_aubValue, pdg->dg_pvAddress);
  }
};

// Writes the one named variable from the value as one text, with the effect
// a typed "name=value" line has on the main console: a constant refuses,
// and a value that changed runs the change handlers. The text is never run
// as a console line, so that a value that carries ";" or a line break (an
// option value of a content file) stays a value.
void WclWriteLinkedCvar(const char *strName, const char *strValue) {
  // Before the console starts, and after it stops, no line could run.
  if (CODEGUARD_CHECK(conGetMainConsole() == nullptr)) return;
  strName = strNonNull(strName);
  strValue = strNonNull(strValue);
  CDeclaredGlobal *pdg = WclFindLinkedCvar(strName);
  if (pdg == nullptr || pdg->dg_pvAddress == nullptr) {
    conTrace("Cannot assign value to cvar %1. The variable is not declared.\n", strName);
    return;
  }
  // The option screens' console line runs silently (SCR_RUN_PRINTRESULTS |
  // SCR_RUN_SILENT): its refusal is no error of the log.
  if (pdg->dg_ulFlags & MDGF_CONSTANT) {
    conTrace("Attempted to write to a const variable (%1).\n", pdg->dg_idName);
    return;
  }
  const SWclValueCopy lvcBefore(pdg);
  // The assignment takes one pair of quotes off a text: quoted, the text
  // arrives as it is, quotes of its own included.
  const CString strAssigned =
    lvcBefore.lvc_eKind == CVK_STRING ? CString::PrintF("\"%1\"", strValue) : CString(strValue);
  cvarAssign(pdg->dg_idName.GetName(), strAssigned, CVAR_VERSION_ANY);
  if (lvcBefore.Differs(pdg)) cvarRunChangeHandlers(pdg);
}

// Both texts read as numbers (template "%1").
BOOL ReadNumbers(const char *strA, const char *strB, FLOAT &fA, FLOAT &fB) {
  return strScanF(strA, "%1", &fA) >= 0 && strScanF(strB, "%1", &fB) >= 0;
}

}  // namespace

CString CWidgetCvarLink::GetValue(void) const {
  // A variable that is not there reads empty.
  CString strCurrent, strDefault;
  cvarGetValues(wcl_strCvarName, strCurrent, strDefault);
  return strCurrent;
}

void CWidgetCvarLink::SaveValue(void) { wcl_strSavedValue = GetValue(); }

void CWidgetCvarLink::ResetToDefault(void) const {
  CString strCurrent, strDefault;
  if (!cvarGetValues(wcl_strCvarName, strCurrent, strDefault)) return;
  // A secret's default reads masked; its own copy is the value to write.
  const CDeclaredGlobal *pdg = cvarFindDeclared(wcl_strCvarName);
  if (cvarIsSecret(pdg) && !cvarFormatValues(pdg, strCurrent, strDefault)) return;
  WclWriteLinkedCvar(wcl_strCvarName, strDefault);
}

void CWidgetCvarLink::RestoreSavedValue(void) const { WclWriteLinkedCvar(wcl_strCvarName, wcl_strSavedValue); }

void CWidget::LinkCvar(const char *strCvarName) {
  if (CODEGUARD_CHECK(wid_pwclCvarLink != nullptr)) return;
  wid_pwclCvarLink = new CWidgetCvarLink;
  wid_pwclCvarLink->wcl_strCvarName = strNonNull(strCvarName);
  wid_pwclCvarLink->SaveValue();
}

void CWidgetCvarLink::SetValue(const char *strValue) const { WclWriteLinkedCvar(wcl_strCvarName, strValue); }

void CWidgetCvarLink::AddChoice(const char *strText, const char *strValue) {
  if (wcl_pwcocOptions == nullptr) {
    wcl_pwcocOptions = new CWidgetCvarOptionCollection;
    wcl_pwcocOptions->wcoc_awcoItems.SetAllocationStep(16);
  }
  CWidgetCvarOption &wco = wcl_pwcocOptions->wcoc_awcoItems.Push();
  wco.wco_strName = strNonNull(strText);
  wco.wco_strValue = strNonNull(strValue);
}

void CWidgetCvarLink::AddImageChoice(CTexture *ptx, const char *strValue) {
  AddChoice("", strValue);
  wcl_pwcocOptions->wcoc_awcoItems[wcl_pwcocOptions->wcoc_awcoItems.Count() - 1].wco_ptxImage = ptx;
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
    const CDeclaredGlobal *pdg = cvarFindDeclared(strName);
    if (cvarIsSecret(pdg) && !cvarFormatValues(pdg, strCurrent, strDefault)) continue;
    WclWriteLinkedCvar(strName, strDefault);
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
