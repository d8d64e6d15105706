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
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Reflection/Declare/Declare.h"

// Shows a message with a spinner under it and closes itself by asking a progress function once a
// frame. The opener pushes or opens the popup, then fills in its name, text, durations and
// function; these must be in place before the first Step, since with the default longest time of 0
// the first poll would close it. Step leads to PollProgress, which weighs the function's answer
// against the time since the build and closes with a result name. Layout and text reuse the
// message box's label and its wrapping.
void CPopupMenuPleaseWait2::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  // A box without a type has no buttons.
  CMSMessageBox::BuildWidgets(strClassName, pmph);
  ms_pipbInfProgressBar = new CInfiniteProgressBarWidget;
  if (const CMenuPalette *pmp = menGetMenuPalette()) ms_pipbInfProgressBar->SetColorScheme(pmp->mp_wcsLabels);
  ms_pipbInfProgressBar->SetParent(ms_pwidRoot);
}

void CPopupMenuPleaseWait2::SetMessage(const char *strMessage) {
  ms_strMessage = strMessage != nullptr ? strMessage : "";
  if (CLabelWidget *plw = GetMessageLabel()) plw->SetText(ms_strMessage);
}

void CPopupMenuPleaseWait2::LayoutRoot(void) {
  CLabelWidget *plw = GetMessageLabel();
  CAuxButtonHolder *pabh = GetButtonBar();
  // With a widget or the client height missing there is nothing to compute from, and the base
  // layout still runs for the rest of the tree.
  if (plw == nullptr || pabh == nullptr || ms_pipbInfProgressBar == nullptr || ms_vClientSize.y <= 0) {
    CMenuScreen::LayoutRoot();
    return;
  }
  // As the box's, without the countdown and the safe-area share.
  const FLOAT fClientW = (FLOAT)ms_vClientSize.x;
  const FLOAT fMessagePixels = ms_fMessageWidth * fClientW;
  // WrapMessage reads the label's current text, which after an earlier layout already holds line
  // breaks. Putting the plain message back first lets a changed width wrap it afresh.
  plw->SetText(ms_strMessage);
  const CString strWrapped = WrapMessage(fMessagePixels);
  plw->SetText(strWrapped);
  const INDEX ctLines = menCountTextLines(strWrapped);

  const FLOAT fScale = menGetScale((INDEX)ms_vClientSize.y);
  const FLOAT fCX = fClientW * 0.5f / fScale;
  const FLOAT fCY = (FLOAT)ms_vClientSize.y * 0.5f / fScale;
  const FLOAT fMW = fMessagePixels / fScale;
  const FLOAT fBW = fClientW / fScale * ms_fButtonBarWidth;
  const FLOAT fFont = plw->wid_fFontSize;
  // One line more than the text has. Two lines in a font of 20 make a block of 60; with a bar font
  // of 16 the total is 60 + 16 + 10 = 86, so around a centre of 270 the block runs from 227 to
  // 287.
  const FLOAT fBlock = (FLOAT)(ctLines + 1) * fFont;
  const FLOAT fTotal = fBlock + pabh->wid_fFontSize + fFont * 0.5f;
  const FLOAT fTop = fCY - fTotal * 0.5f;
  const FLOAT fBottom = fTop + fBlock;
  plw->SetRelativeBox(Box2f(fCX - fMW * 0.5f, fTop, fCX + fMW * 0.5f, fBottom));
  // A square one font size wide, centred right under the text block. It shares its top with the
  // button bar, which has no buttons in this popup.
  ms_pipbInfProgressBar->SetRelativeBox(Box2f(fCX - fFont * 0.5f, fBottom, fCX + fFont * 0.5f, fBottom + fFont));
  pabh->SetRelativeBox(Box2f(fCX - fBW * 0.5f, fBottom, fCX + fBW * 0.5f, fBottom + pabh->wid_fFontSize));
  CMenuScreen::LayoutRoot();
}

BOOL CPopupMenuPleaseWait2::PollProgress(void) {
  // Asked before the function is called, so a popup that is already off the stack does not run it
  // again.
  if (!menGetScreenStack().Contains(this)) return FALSE;
  const EProgressFuncResult pfr = ms_pfProgress != nullptr ? ms_pfProgress() : PFR_INVALID;
  // The function may have closed the menus (a started client closes them
  // all): a popup no longer shown tells nobody anything.
  if (!menGetScreenStack().Contains(this)) return FALSE;
  BOOL bClose = FALSE;
  if (ms_fMinDuration < 0.0f) {
    bClose = pfr != PFR_RUNNING;
  } else {
    const FLOAT fElapsed = (FLOAT)timToSeconds(timGetRealTime() - ms_tmCreationTimestamp);
    // The longest time is tested first. With 2 and 30 seconds, a success at 0.5 keeps the popup
    // open; the answer is not stored, so the function must still report it at 2 seconds. One still
    // running at 30 ends with "OnFailed".
    if (fElapsed >= ms_fMaxDuration) bClose = TRUE;
    else if (fElapsed >= ms_fMinDuration) bClose = pfr != PFR_RUNNING;
  }
  if (!bClose) return FALSE;
  // A time-out counts as a failure: the function still answers running.
  CloseWithResult(pfr == PFR_SUCCESS ? "OnSuccess" : "OnFailed", 0);
  return TRUE;
}

void CPopupMenuPleaseWait2::Step(void) { PollProgress(); }

CPopupMenuPleaseWait2 *menShowPleaseWait(const char *strEventName, const char *strMessage, FLOAT fMinDuration,
                                         FLOAT fMaxDuration, FProgressFunc pfProgress) {
  if (CODEGUARD_CHECK(pfProgress == nullptr)) return nullptr;
  if (prjGetCurrentMenuState() != nullptr) {
    menPushScreen(MEN_PLEASE_WAIT_CLASS, nullptr);
  } else {
    prjOpenMenu(MEN_PLEASE_WAIT_CLASS, FALSE, -1.0f, nullptr);
  }
  // Both ways of opening leave the popup to be found as the active screen, so it is fetched from
  // there; anything else on top fails the cast.
  CPopupMenuPleaseWait2 *ppmpw = dynamic_cast<CPopupMenuPleaseWait2 *>(menGetActiveScreen());
  if (CODEGUARD_CHECK(ppmpw == nullptr)) return nullptr;
  ppmpw->ms_strMenuName = strEventName != nullptr ? strEventName : "";
  // The leading line feed puts the waiting line under the message: "Saving" is shown as "Saving"
  // with "...please wait..." on the second line.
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
  mdStruct<CPopupMenuPleaseWait2>("CPopupMenuPleaseWait2").Base("CMSMessageBox"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Dialogs/PleaseWait", _adrPleaseWait);
