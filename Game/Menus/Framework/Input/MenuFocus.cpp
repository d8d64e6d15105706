// The focus and the marks of a screen's widgets: moving them by command, by
// mouse and by default, with pulse timestamps that keep the focus
// animation continuous.
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include <cmath>

namespace {

// Seconds as Time units, rounded to the nearest unit.
Time SecondsToTime(DOUBLE dSeconds) { return Time{(SQUAD)std::llround(dSeconds * (DOUBLE)TIM_ONESECOND)}; }

// The pulse frequency when it is a usable one; 0 when not.
DOUBLE PulseFrequency(void) {
  const DOUBLE dFrequency = men_fPulseFrequency;
  return std::isfinite(dFrequency) && dFrequency > 0.0 ? dFrequency : 0.0;
}

BOOL HasState(const CWidget *pwid, ULONG ulState) { return (pwid->wid_wsStates & ulState) != 0; }

// Whether the point lies in the box, edges included.
BOOL BoxContains(const Box2l &box, const Vector2l &v) {
  return v.x >= box.x0 && v.x <= box.x1 && v.y >= box.y0 && v.y <= box.y1;
}

}  // namespace

void menPlayFocusMoveSound(void) { menPlaySound(menGetResourceSet().GetSound(MSS_MOVE), 0); }
void menPlayErrorSound(void) { menPlaySound(menGetResourceSet().GetSound(MSS_ERROR), 0); }

Time menFocusGainedTimestamp(const Time &tmNow) {
  const DOUBLE dFrequency = PulseFrequency();
  if (dFrequency <= 0.0) return tmNow;
  return tmNow - SecondsToTime(0.5 / dFrequency);
}

Time menFocusLostTimestamp(const Time &tmWas, const Time &tmNow) {
  const DOUBLE dFrequency = PulseFrequency();
  if (dFrequency <= 0.0) return tmNow;
  const DOUBLE dSince = (DOUBLE)(tmNow - tmWas).value / (DOUBLE)TIM_ONESECOND;
  const DOUBLE dCycles = dSince * dFrequency;
  DOUBLE dPhase = dCycles - std::floor(dCycles);
  // A phase rounded up to a whole cycle is the cycle's start.
  if (!(dPhase >= 0.0 && dPhase < 1.0)) dPhase = 0.0;
  const DOUBLE dAhead = (dPhase > 0.5 ? 1.0 - dPhase : dPhase) / dFrequency;
  return tmNow + SecondsToTime(dAhead);
}

Box2l widGetScreenBox(const CWidget *pwid) {
  if (pwid == nullptr) return Box2l(0, 0, 0, 0);
  // The mouse walk takes a point into a child by the child's box and its
  // scroll offset; the root's own offset is not applied.
  SQUAD sqX = 0, sqY = 0;
  for (const CWidget *pwidAbove = pwid->GetParent(); pwidAbove != nullptr; pwidAbove = pwidAbove->GetParent()) {
    sqX += pwidAbove->wid_boxAbsolute.x0;
    sqY += pwidAbove->wid_boxAbsolute.y0;
    if (pwidAbove->GetParent() != nullptr) {
      const Vector2l vOffset = CWidget::GetScrollOffsetPixels(pwidAbove);
      sqX += vOffset.x;
      sqY += vOffset.y;
    }
  }
  auto Clamp = [](SQUAD sq) { return (SLONG)std::clamp<SQUAD>(sq, -0x7FFFFFFFLL - 1, 0x7FFFFFFFLL); };
  const Box2l &box = pwid->wid_boxAbsolute;
  return Box2l(Clamp(sqX + box.x0), Clamp(sqY + box.y0), Clamp(sqX + box.x1), Clamp(sqY + box.y1));
}

void CMenuScreen::SetFocusedWidget(CWidget *pwid, BOOL bPlaySound) {
  CWidget *pwidOld = GetFocusedWidget();
  if (pwidOld == pwid) return;
  const Time tmNow = timGetRealTime();
  if (pwidOld != nullptr) {
    pwidOld->wid_tmFocusStateTimestamp = menFocusLostTimestamp(pwidOld->wid_tmFocusStateTimestamp, tmNow);
    pwidOld->wid_wsStates &= ~(ULONG)WS_FOCUSED;
    pwidOld->wid_iGlowCounter--;
    pwidOld->ChangeHighlight(FALSE);
  }
  if (pwid != nullptr) {
    if (bPlaySound) menPlayFocusMoveSound();
    pwid->wid_wsStates |= WS_FOCUSED;
    pwid->wid_iGlowCounter++;
    pwid->ChangeHighlight(TRUE);
    pwid->wid_tmFocusStateTimestamp = menFocusGainedTimestamp(tmNow);
    // Keys and pads carry the mark with the focus; the mouse leaves it.
    const BOOL bKeysOrPad = menIsInputMode(MEN_INPUT_MODE_GAMEPAD) || menIsInputMode(MEN_INPUT_MODE_KEYBOARD);
    if (pwid->IsMarkable() && bKeysOrPad) MarkWidgetInGroup(pwid, pwid->wid_pidPreferredMarkedGroup);
  }
  ms_hwidFocused = pwid;
  if (ms_hwidMouseTarget.Get() != pwid) ms_hwidMouseTarget = nullptr;
}

void CMenuScreen::MarkWidgetInGroup(CWidget *pwid, const IDENT &idGroup) {
  for (INDEX i = 0; i < ms_amwMarkedWidgets.Count(); i++) {
    SMarkedWidget &mw = ms_amwMarkedWidgets[i];
    if (!(mw.mw_idGroup == idGroup)) continue;
    if (CWidget *pwidOld = mw.mw_hwidMarked.Get()) {
      pwidOld->wid_wsStates &= ~(ULONG)WS_MARKED;
      pwidOld->wid_iGlowCounter--;
    }
    if (pwid != nullptr) {
      pwid->wid_wsStates |= WS_MARKED;
      pwid->wid_iGlowCounter++;
    }
    mw.mw_hwidMarked = pwid;
    return;
  }
  SMarkedWidget &mw = ms_amwMarkedWidgets.Push();
  mw.mw_idGroup = idGroup;
  mw.mw_hwidMarked = pwid;
  if (pwid != nullptr) {
    pwid->wid_wsStates |= WS_MARKED;
    pwid->wid_iGlowCounter++;
  }
}

void CMenuScreen::MarkWidget(CWidget *pwid) { MarkWidgetInGroup(pwid, IDENT(MEN_DEFAULT_WIDGET_GROUP)); }

CWidget *CMenuScreen::GetMarkedWidget(const IDENT &idGroup) const {
  for (INDEX i = 0; i < ms_amwMarkedWidgets.Count(); i++) {
    if (ms_amwMarkedWidgets[i].mw_idGroup == idGroup) return ms_amwMarkedWidgets[i].mw_hwidMarked.Get();
  }
  return nullptr;
}

void CMenuScreen::ApplyDefaultFocus(CWidget *pwid, BOOL bPlaySound) {
  // The mouse points at what it wants: nothing is focused for it.
  if (menIsInputMode(MEN_INPUT_MODE_MOUSE)) return;
  CWidget *pwidFocused = GetFocusedWidget();
  if (pwidFocused != nullptr && pwidFocused->CanAutoFocus()) return;
  if (pwid != nullptr) {
    SetFocusedWidget(pwid, bPlaySound);
    return;
  }
  CWidget *pwidMarked = GetMarkedWidget(IDENT(MEN_DEFAULT_WIDGET_GROUP));
  if (pwidMarked != nullptr && pwidMarked->CanAutoFocus()) {
    SetFocusedWidget(pwidMarked, bPlaySound);
    return;
  }
  // Depth first, children in their order.
  CStaticStackArray<CWidget *> apwid;
  if (ms_pwidRoot != nullptr) apwid.Push() = ms_pwidRoot;
  while (apwid.Count() > 0) {
    CWidget *pwidTested = apwid.Pop();
    if (pwidTested->CanAutoFocus()) {
      SetFocusedWidget(pwidTested, bPlaySound);
      return;
    }
    for (INDEX i = pwidTested->wid_cwidWidgets.Count() - 1; i >= 0; i--) {
      apwid.Push() = pwidTested->wid_cwidWidgets[i];
    }
  }
  SetFocusedWidget(nullptr, bPlaySound);
}

void CMenuScreen::FocusWidgetAt(const Vector2l &vPoint, BOOL bPlaySound) {
  if (ms_pwidRoot == nullptr) return;
  // The deepest widget under the point wins, and of siblings the last.
  CWidget *pwidCandidate = nullptr;
  CStaticStackArray<CWidget *> apwid;
  apwid.Push() = ms_pwidRoot;
  while (apwid.Count() > 0) {
    CWidget *pwidVisited = apwid.Pop();
    for (INDEX i = 0; i < pwidVisited->wid_cwidWidgets.Count(); i++) {
      CWidget *pwidChild = pwidVisited->wid_cwidWidgets[i];
      if (!BoxContains(widGetScreenBox(pwidChild), vPoint)) continue;
      apwid.Push() = pwidChild;
      if (HasState(pwidChild, WS_FOCUSABLE) && pwidChild->IsVisible()) pwidCandidate = pwidChild;
    }
  }
  SetFocusedWidget(pwidCandidate, bPlaySound);
}
