/*
 * Shows a spinner and a label while the screen's busy counter is at least 1. Layout feeds that
 * state to a delayed fader, turns the fader's value into alpha for both children, shows or hides
 * them, and then places them side by side. The delay keeps short waits from flashing the
 * indicator. The factory builds the widget with its two hidden children, and Layout does the rest.
 */
#include "Game/Menus/Widgets/Images/BusyIndicator.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

void CDelayedFader::SetActive(BOOL bActive, const Time &tmNow) {
  // Any nonzero value becomes TRUE, so the comparison with the stored state holds.
  bActive = bActive ? TRUE : FALSE;
  // Layout calls this each time it runs; without this return the delay would start over and never
  // run out.
  if (bActive == df_bActive) return;
  df_bActive = bActive;
  if (bActive) {
    df_tmStart = tmNow + timFromSeconds(df_fAppearDelay);
    df_tmStop = TIME_NEVER;
    return;
  }
  // Marks where the fade-out begins. With a delay of 0.05 s, switching on at 10.00 sets the start
  // to 10.05; switching off at 10.03 then cancels it.
  df_tmStop = tmNow;
  // Switched off before it appeared: it never shows.
  if (df_tmStart != TIME_NEVER && df_tmStart > tmNow) df_tmStart = TIME_NEVER;
}

FLOAT CDelayedFader::GetValue(const Time &tmNow) {
  if (df_tmStart == TIME_NEVER || tmNow < df_tmStart) return df_feFade.fe_fStartValue;
  BOOL bDone = FALSE;
  const FLOAT fValue = df_feFade.Evaluate(tmNow, df_tmStart, df_tmStop, TRUE, bDone);
  // Clearing the start makes later calls return the fade's start value until the fader is switched
  // on again.
  if (bDone) df_tmStart = TIME_NEVER;
  return fValue;
}

CBusyIndicator::CBusyIndicator() {
  wid_dfFader.df_fAppearDelay = 0.05f;
  wid_dfFader.df_feFade.fe_fFadeInTime = 0.1f;
}

void CBusyIndicator::Layout(void) {
  // One time serves both fader calls, so switching and reading agree within a layout.
  const Time tmNow = timGetRealTime();
  // A counter driven below 0 counts as 0.
  if (CMenuScreen *pms = GetMenuScreen()) wid_dfFader.SetActive(pms->ms_ctBusyCounter >= 1, tmNow);
  const FLOAT fValue = wid_dfFader.GetValue(tmNow);
  // A value of 0.5 gives 127.5, cut to 127. The clamp comes before the cast, so a negative value
  // cannot reach the unsigned type.
  const ULONG ulAlpha = (ULONG)std::clamp(std::trunc(fValue * 255.0f), 0.0f, 255.0f);
  CWidget *apwid[2] = {wid_ppbProgress, wid_plwLabel};
  for (CWidget *pwid : apwid) {
    if (pwid == nullptr) continue;
    COLOR &col = pwid->wid_wcsColorScheme.wcs_colDefaultBase;
    // Only the top byte changes: with alpha 127, 0xFF336699 becomes 0x7F336699.
    col = (col & 0x00FFFFFFUL) | (ulAlpha << 24);
  }
  const BOOL bVisible = fValue > 0.0f;
  if (bVisible != wid_bChildrenVisible) {
    // Restarted only on the change to visible, so the animation is not reset at every layout.
    if (bVisible && wid_ppbProgress != nullptr) wid_ppbProgress->wid_ipb.Restart();
    for (CWidget *pwid : apwid) {
      if (pwid == nullptr) continue;
      if (bVisible) pwid->Show();
      else pwid->Hide();
    }
    wid_bChildrenVisible = bVisible;
  }
  // The spinner keeps a 4:3 box and the label starts beside it, in plain
  // units (pixels over the menu scale).
  if (wid_ppbProgress != nullptr) {
    const FLOAT fScale = widGetMenuScale(GetMenuScreen());
    const SLONG slHeight = widPixelBoxSize(GetPixelBoxInParent(wid_ppbProgress)).y;
    // A spinner 36 pixels high at menu scale 1.5 is 24 units high and gets a right edge of 32.
    const FLOAT fRight = fScale > 0.0f ? 4.0f / 3.0f * (FLOAT)slHeight / fScale : 0.0f;
    Box2f boxSpinner = wid_ppbProgress->wid_boxRelative;
    boxSpinner.x1 = fRight;
    wid_ppbProgress->SetRelativeBox(boxSpinner);
    if (wid_plwLabel != nullptr) {
      Box2f boxLabel = wid_plwLabel->wid_boxRelative;
      boxLabel.x0 = fRight;
      wid_plwLabel->SetRelativeBox(boxLabel);
    }
  }
  // Comes after the boxes are set, so the base layout works with the new ones.
  CWidget::Layout();
}

CBusyIndicator *widNewBusyIndicator(CWidget *pwidParent, const Box2f &boxRelative) {
  CBusyIndicator *pbi = new CBusyIndicator;
  pbi->wid_idIdentifier = IDENT("BusyIndicator");
  pbi->SetRelativeBox(boxRelative);
  if (pwidParent != nullptr) pbi->SetParent(pwidParent);
  CInfiniteProgressBarWidget *ppb = new CInfiniteProgressBarWidget;
  // Layout replaces this right edge and the label's left edge; the other edges stay as given here.
  ppb->SetRelativeBox(Box2f(0, 0, 1020000, 1000000));
  ppb->Hide();
  ppb->SetParent(pbi);
  CLabelWidget *plw = new CLabelWidget;
  plw->SetRelativeBox(Box2f(1020000, 0, 1000000, 1000000));
  plw->SetText("RORUMenu.PleaseWait=Please wait...");
  plw->SetFontTemplate(IDENT("InfoFont"));
  if (CMenuPalette *pmp = menGetMenuPalette()) plw->SetFontSize(pmp->mp_fFontSizeSmall);
  plw->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  plw->Hide();
  plw->SetParent(pbi);
  pbi->wid_ppbProgress = ppb;
  pbi->wid_plwLabel = plw;
  return pbi;
}

CDataType *CBusyIndicator::mdGetDataType(void) const { return mdTypeOf<CBusyIndicator>(); }

namespace {
constexpr SDeclMember _admBusyIndicator[] = {
  MD_MEMBER(CBusyIndicator, wid_bChildrenVisible, "BOOL"),
};
constexpr SDeclRecord _adrBusyIndicator[] = {
  mdStruct<CBusyIndicator>("CBusyIndicator").Base("CWidget").Members(_admBusyIndicator),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/BusyIndicator", _adrBusyIndicator);
