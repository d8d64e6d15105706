#include "Game/Menus/MenuFramework.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <map>
#include <string>
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cstring>

CPopupMenuPleaseWait2::CPopupMenuPleaseWait2(const char *strName, const char *strMessage, FLOAT fValue,
                                             FPopupCompletionTest pfIsDone)
    : pmpw_strName(strName != nullptr ? strName : ""), pmpw_fValue(fValue), pmpw_pfIsDone(pfIsDone) {
  const CString strWait = CString::PrintF("\n...%1...", strTranslate("RORUMenu.PleaseWaitPopup=please wait"));
  pmpw_strMessage = CString::PrintF("%1%2", strMessage != nullptr ? strMessage : "", strWait);
}

static CMenuFramework *men_pmfCurrent = nullptr;

CMenuFramework *menGetFramework(void) { return men_pmfCurrent; }
void menSetFramework(CMenuFramework *pmf) { men_pmfCurrent = pmf; }

BOOL menIsAnyScreenOpen(void) { return men_pmfCurrent != nullptr && men_pmfCurrent->IsAnyScreenOpen(); }

ULONG menShowMessageBox(const char *strTitle, const char *strText, INDEX iButtons, void *pvData,
                        FMessageBoxCallback pfCallback) {
  if (men_pmfCurrent == nullptr) return 0;
  CMenuScreen *pms = men_pmfCurrent->ShowMessageBox(strTitle, strText, iButtons, pvData, pfCallback);
  return pms != nullptr ? pms->ms_ulHandle : 0;
}

ULONG menShowChoiceBox(const char *strTitle, const CStaticStackArray<CString> &astrIdentifiers,
                       const CStaticStackArray<CString> &astrTexts, void *pvData, FMessageBoxCallback pfCallback) {
  if (men_pmfCurrent == nullptr) return 0;
  CString strParams;
  strAppendKeyValue(strParams, "Title", strNonNull(strTitle), ";");
  for (INDEX i = 0; i < astrIdentifiers.Count() && i < astrTexts.Count(); i++) {
    strAppendKeyValue(strParams, CString::PrintF("Choice%1", i), astrIdentifiers[i], ";");
    strAppendKeyValue(strParams, CString::PrintF("ChoiceText%1", i), astrTexts[i], ";");
  }
  CMenuScreen *pms = men_pmfCurrent->PushScreen("CChoiceBoxScreen", strParams);
  if (pms == nullptr) return 0;
  pms->ms_pfAnswer = pfCallback;
  pms->ms_pvAnswerData = pvData;
  return pms->ms_ulHandle;
}

CMenuScreen *menFindScreen(ULONG ulHandle) {
  return men_pmfCurrent != nullptr ? men_pmfCurrent->FindScreen(ulHandle) : nullptr;
}

void menCloseScreen(ULONG ulHandle) {
  CMenuScreen *pms = menFindScreen(ulHandle);
  if (pms != nullptr) men_pmfCurrent->CloseScreen(pms);
}

namespace {

struct SMenuScreenClass {
  CString msc_strName;
  FCreateMenuScreen msc_pfCreate = nullptr;
};

CStaticStackArray<SMenuScreenClass> &MenuScreenClasses(void) {
  static CStaticStackArray<SMenuScreenClass> amsc;
  return amsc;
}

INDEX FindMenuScreenClass(const char *strClass) {
  CStaticStackArray<SMenuScreenClass> &amsc = MenuScreenClasses();
  for (INDEX i = 0; i < amsc.Count(); i++) {
    if (strcmp(amsc[i].msc_strName.ConstData(), strClass) == 0) return i;
  }
  return -1;
}

}  // namespace

void menRegisterScreenClass(const char *strClass, FCreateMenuScreen pfCreate) {
  if (strClass == nullptr) return;
  const INDEX i = FindMenuScreenClass(strClass);
  if (pfCreate == nullptr) {
    if (i >= 0) MenuScreenClasses().RemoveAtKeepOrder(i);
    return;
  }
  SMenuScreenClass &msc = i >= 0 ? MenuScreenClasses()[i] : MenuScreenClasses().Push();
  msc.msc_strName = strClass;
  msc.msc_pfCreate = pfCreate;
}

void CMenuScreen::Close(INDEX) {
  if (men_pmfCurrent != nullptr && men_pmfCurrent->GetTopScreen() == this) men_pmfCurrent->CloseTopScreen();
}

void CMenuScreen::Answer(INDEX iChoice) {
  FMessageBoxCallback pfAnswer = ms_pfAnswer;
  ms_pfAnswer = nullptr;
  if (pfAnswer != nullptr) pfAnswer(ms_pvAnswerData, iChoice);
  if (men_pmfCurrent != nullptr && !ms_bClosed) men_pmfCurrent->CloseScreen(this);
}

CMenuFramework::~CMenuFramework() {
  CloseAllScreens();
  DeleteClosedScreens();
}

CMenuScreen *CMenuFramework::ShowMessageBox(const char *strTitle, const char *strText, INDEX iButtons, void *pvData,
                                            FMessageBoxCallback pfCallback) {
  if (FindMenuScreenClass("CMessageBoxScreen") < 0) {
    conInfo("%1: %2\n", strNonNull(strTitle), strNonNull(strText));
    return nullptr;
  }
  CString strParams;
  strAppendKeyValue(strParams, "Title", strNonNull(strTitle), ";");
  strAppendKeyValue(strParams, "Text", strNonNull(strText), ";");
  strAppendKeyValue(strParams, "Buttons", CString::PrintF("%1", iButtons), ";");
  CMenuScreen *pms = PushScreen("CMessageBoxScreen", strParams);
  if (pms == nullptr) return nullptr;
  pms->ms_pfAnswer = pfCallback;
  pms->ms_pvAnswerData = pvData;
  return pms;
}

CMenuScreen *CMenuFramework::PushScreen(const char *strClass, const char *strParams) {
  const char *strName = strClass != nullptr ? strClass : "";
  const INDEX i = FindMenuScreenClass(strName);
  CMenuScreen *pms = i >= 0 ? MenuScreenClasses()[i].msc_pfCreate() : nullptr;
  if (pms == nullptr) {
    for (INDEX iTold = 0; iTold < mf_astrMissingClasses.Count(); iTold++) {
      if (strcmp(mf_astrMissingClasses[iTold].ConstData(), strName) == 0) return nullptr;
    }
    mf_astrMissingClasses.Push() = strName;
    conInfo("Menu screen class '%1' doesn't exist.\n", strName);
    return nullptr;
  }
  static ULONG ulLastHandle = 0;
  pms->ms_strClassName = strName;
  pms->ms_strParams = strParams != nullptr ? strParams : "";
  pms->ms_ulHandle = ++ulLastHandle;
  mf_apmsStack.Push() = pms;
  pms->OnOpen();
  return pms;
}

void CMenuFramework::CloseTopScreen(void) {
  if (mf_apmsStack.Count() == 0) return;
  CMenuScreen *pms = mf_apmsStack.Pop();
  if (pms->ms_bClosed) return;
  pms->ms_bClosed = TRUE;
  mf_apmsClosed.Push() = pms;
}

void CMenuFramework::CloseScreen(CMenuScreen *pms) {
  for (INDEX i = 0; i < mf_apmsStack.Count(); i++) {
    if (mf_apmsStack[i] != pms) continue;
    mf_apmsStack.RemoveAtKeepOrder(i);
    if (pms->ms_bClosed) return;
    pms->ms_bClosed = TRUE;
    mf_apmsClosed.Push() = pms;
    return;
  }
}

CMenuScreen *CMenuFramework::FindScreen(ULONG ulHandle) const {
  for (INDEX i = 0; i < mf_apmsStack.Count(); i++) {
    if (ulHandle != 0 && mf_apmsStack[i]->ms_ulHandle == ulHandle) return mf_apmsStack[i];
  }
  return nullptr;
}

void CMenuFramework::CloseAllScreens(void) {
  while (mf_apmsStack.Count() > 0) CloseTopScreen();
}

void CMenuFramework::DeleteClosedScreens(void) {
  while (mf_apmsClosed.Count() > 0) delete mf_apmsClosed.Pop();
}

CMenuScreen *menPushScreen(const char *strClass, const char *strParams, BOOL) {
  if (CODEGUARD_CHECK(men_pmfCurrent == nullptr)) return nullptr;
  return men_pmfCurrent->PushScreen(strClass, strParams);
}

CMenuScreen *menGetActiveScreen(void) { return men_pmfCurrent != nullptr ? men_pmfCurrent->GetTopScreen() : nullptr; }

void menCloseAllScreens(void) {
  // A movie never plays on without the screens it was started from.
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr) ppi->StopMovie();
  if (men_pmfCurrent != nullptr) men_pmfCurrent->CloseAllScreens();
}

void menDeleteClosedScreens(void) {
  if (men_pmfCurrent != nullptr) men_pmfCurrent->DeleteClosedScreens();
}

static CMenuFramework *men_pmfOwn = nullptr;

void menStartMenuSystem(void) {
  if (men_pmfOwn == nullptr) men_pmfOwn = new CMenuFramework;
  menSetFramework(men_pmfOwn);
}

void menStopMenuSystem(void) {
  if (men_pmfCurrent == men_pmfOwn) menSetFramework(nullptr);
  delete men_pmfOwn;
  men_pmfOwn = nullptr;
}

FLOAT menGetScale(const CMenuScreen *pms) { return pms != nullptr ? pms->ms_fScale : 1.0f; }

static std::map<std::string, CFontInstance *> &MenuFonts(void) {
  static std::map<std::string, CFontInstance *> mapFonts;
  return mapFonts;
}

void menRegisterFontInstance(const char *strName, CFontInstance *pfi) {
  const std::string strKey = strName != nullptr ? strName : "";
  if (pfi == nullptr) {
    MenuFonts().erase(strKey);
  } else {
    MenuFonts()[strKey] = pfi;
  }
}

CMenuFontScope::CMenuFontScope(CFontInstance *pfi, FLOAT fPixelSize)
  : mfs_pfi(pfi != nullptr && pfi->GetFont() != nullptr ? pfi : nullptr), mfs_pfiDefaultWas(gfxGetDefaultFont()) {
  // An instance without a font has no size to set (and draws nothing).
  if (mfs_pfi == nullptr) return;
  // The scale itself comes back: a size's round trip may not be exact.
  mfs_fScaleWas = pfi->fi_fScale;
  pfi->SetSize(FNT_ABSOLUTE, fPixelSize);
  gfxSetDefaultFont(pfi);
}

CMenuFontScope::~CMenuFontScope() {
  if (mfs_pfi == nullptr) return;
  gfxSetDefaultFont(mfs_pfiDefaultWas);
  mfs_pfi->fi_fScale = mfs_fScaleWas;
}

CFontInstance *menFindFontInstance(const char *strName) {
  const auto it = MenuFonts().find(strName != nullptr ? strName : "");
  return it != MenuFonts().end() && it->first != "" ? it->second : gfxGetDefaultFont();
}

static CMenuPalette men_mpDefault;
static CMenuPalette *men_pmpCurrent = nullptr;

CMenuPalette *menGetMenuPalette(void) { return men_pmpCurrent != nullptr ? men_pmpCurrent : &men_mpDefault; }
void menSetMenuPalette(CMenuPalette *pmp) { men_pmpCurrent = pmp; }

void menGetGamepadControlCommandText(const char *strControl, CInputBindings &ib, CString &strText) {
  strText = "";
  const ULONG ulControl = inpFindControl(inpFindDevice(INP_GAMEPAD_ROUTER), strControl != nullptr ? strControl : "");
  CInputCommandDescTable *picdt = ib.GetTable();
  if (ulControl == 0 || picdt == nullptr) return;
  CStaticStackArray<CInputCommandBinding> &aicb = ib.ip_pibi->ibi_aicbCommandBindings;
  for (INDEX i = aicb.Count() - 1; i >= 0; i--) {
    if (aicb[i].icb_ulBindingGID != ulControl) continue;
    const INDEX iCommand = picdt->FindCommand(aicb[i].icb_idCommand);
    if (iCommand >= 0) strText = strTranslate(picdt->ib_aicdCommandDescs[iCommand].icd_strCommandHRF);
    return;
  }
}

CDataType *CMenuScreen::mdGetDataType(void) const { return mdTypeOf<CMenuScreen>(); }

// The screen's reflection: its handlers are called by name.
static constexpr SDeclRecord _adrMenuScreen[] = {
  mdStruct<CMenuScreen>("CMenuScreen"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/MenuScreen", _adrMenuScreen);
