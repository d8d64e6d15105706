// The please-wait popup and its opener.
#include "Game/Menus/Screens/Dialogs/PleaseWait.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/States/MenuState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

void CPopupMenuPleaseWait2::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  CreateRootWidget();
  // The screens beneath stay in sight.
  SetOpaque(FALSE);
  ms_plwMessage = new CLabelWidget;
  ms_plwMessage->SetEditable(FALSE);
  ms_plwMessage->wid_bMultiline = TRUE;
  ms_plwMessage->SetParent(ms_pwidRoot);
  ms_pipbInfProgressBar = new CInfiniteProgressBarWidget;
  const CMenuPalette *pmp = menGetMenuPalette();
  if (pmp != nullptr) ms_pipbInfProgressBar->SetColorScheme(pmp->mp_wcsLabels);
  ms_pipbInfProgressBar->SetParent(ms_pwidRoot);
  ms_tmCreated = timGetRealTime();
}

void CPopupMenuPleaseWait2::SetMessage(const char *strMessage) {
  ms_strMessage = strMessage != nullptr ? strMessage : "";
  if (ms_plwMessage != nullptr) ms_plwMessage->SetText(ms_strMessage);
}

void CPopupMenuPleaseWait2::LayoutRoot(void) {
  if (ms_plwMessage != nullptr && ms_pipbInfProgressBar != nullptr && ms_vClientSize.y > 0) {
    const FLOAT fScale = menGetScale(ms_vClientSize.y);
    const FLOAT fW = (FLOAT)ms_vClientSize.x / fScale, fH = (FLOAT)ms_vClientSize.y / fScale;
    const FLOAT fFont = ms_plwMessage->wid_fFontSize;
    INDEX ctLines = 1;
    for (const char *pch = ms_strMessage.ConstData(); *pch != 0; pch++) ctLines += *pch == '\n';
    const FLOAT fBlock = (FLOAT)(ctLines + 1) * fFont;
    const FLOAT fTotal = fBlock + fFont + fFont * 0.5f;
    const FLOAT fTop = fH * 0.5f - fTotal * 0.5f;
    const FLOAT fHalfWidth = fW * std::clamp(ms_fMessageWidth, 0.0f, 1.0f) * 0.5f;
    ms_plwMessage->SetRelativeBox(Box2f(fW * 0.5f - fHalfWidth, fTop, fW * 0.5f + fHalfWidth, fTop + fBlock));
    ms_pipbInfProgressBar->SetRelativeBox(
        Box2f(fW * 0.5f - fFont * 0.5f, fTop + fBlock, fW * 0.5f + fFont * 0.5f, fTop + fBlock + fFont));
  }
  CMenuScreen::LayoutRoot();
}

BOOL CPopupMenuPleaseWait2::PollProgress(void) {
  if (!menGetScreenStack().Contains(this)) return FALSE;
  const EProgressFuncResult pfr = ms_pfProgress != nullptr ? ms_pfProgress() : PFR_INVALID;
  BOOL bClose = FALSE;
  if (ms_fMinDuration < 0.0f) {
    bClose = pfr != PFR_RUNNING;
  } else {
    const FLOAT fElapsed = (FLOAT)timToSeconds(timGetRealTime() - ms_tmCreated);
    if (fElapsed >= ms_fMaxDuration) bClose = TRUE;
    else if (fElapsed >= ms_fMinDuration) bClose = pfr != PFR_RUNNING;
  }
  if (!bClose) return FALSE;
  // A time-out counts as a failure: the function still answers running.
  CloseWithResult(pfr == PFR_SUCCESS ? "OnSuccess" : "OnFailed", 0);
  return TRUE;
}

void CPopupMenuPleaseWait2::Step(void) { PollProgress(); }

BOOL CPopupMenuPleaseWait2::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  // No buttons: going back does nothing.
  if (iCommand == MC_BACK) return TRUE;
  return CMenuScreen::DispatchEvent(iCommand, ulFlag);
}

CPopupMenuPleaseWait2 *menShowPleaseWait(const char *strEventName, const char *strMessage, FLOAT fMinDuration,
                                         FLOAT fMaxDuration, FProgressFunc pfProgress) {
  if (CODEGUARD_CHECK(pfProgress == nullptr)) return nullptr;
  if (prjGetCurrentMenuState() != nullptr) {
    menPushScreen(MEN_PLEASE_WAIT_CLASS, nullptr);
  } else {
    prjOpenMenu(MEN_PLEASE_WAIT_CLASS, FALSE, -1.0f, nullptr);
  }
  CPopupMenuPleaseWait2 *ppmpw = dynamic_cast<CPopupMenuPleaseWait2 *>(menGetActiveScreen());
  if (CODEGUARD_CHECK(ppmpw == nullptr)) return nullptr;
  ppmpw->ms_strMenuName = strEventName != nullptr ? strEventName : "";
  const CString strWait = CString::PrintF("\n...%1...", strTranslate("RORUMenu.PleaseWaitPopup=please wait"));
  // The message is a translation string; an empty one is no text at all.
  const char *strShown = strMessage != nullptr && strMessage[0] != 0 ? strTranslate(strMessage) : "";
  ppmpw->SetMessage(CString::PrintF("%1%2", strShown, strWait));
  ppmpw->ms_fMinDuration = fMinDuration;
  ppmpw->ms_fMaxDuration = fMaxDuration;
  ppmpw->ms_pfProgress = pfProgress;
  return ppmpw;
}

CDataType *CPopupMenuPleaseWait2::mdGetDataType(void) const { return mdTypeOf<CPopupMenuPleaseWait2>(); }

namespace {
constexpr SDeclRecord _adrPleaseWait[] = {
  mdStruct<CPopupMenuPleaseWait2>("CPopupMenuPleaseWait2").Base("CMenuScreen"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Dialogs/PleaseWait", _adrPleaseWait);
