/*
 * Holds the bookkeeping shared by the platform layers: window and cursor records, pending lists
 * without duplicates, polled timers and event delivery. SendEvent notes the current event, lets
 * PreFilter swallow it and otherwise calls the window's handler. PreFilter works from the enable
 * flags, the paint suspension count and the last move position kept in the layer. The order of the
 * window list matters, since the search by screen point walks it from the end.
 */
#include "Engine/Input/WindowSystem/WindowSystemImp.h"
#include "Engine/Base/Memory/Memory.h"
#include <cstring>
#include <new>

// Text of up to three bytes is stored zero-padded. Null or longer text is stored as four zero
// bytes, so "abc" is kept while "abcd" is dropped whole instead of being cut.
void SWindowEvent::SetKeyText(const char *strText) {
  char ach[4] = {0, 0, 0, 0};
  if (strText != nullptr) {
    const size_t ct = strlen(strText);
    if (ct < 4) memcpy(ach, strText, ct);
  }
  memcpy(&we_aulWords[WE_KEYTEXT], ach, 4);
}

void SWindowEvent::GetKeyText(char achText[4]) const {
  memcpy(achText, &we_aulWords[WE_KEYTEXT], 4);
  achText[3] = 0;
}

CWindow *wndNewWindowRecord(void) {
  // The memory is raw, so the constructor runs by placement new. The record must therefore go
  // through wndDeleteWindowRecord, which runs the destructor and then memFree; a plain delete
  // would not match.
  void *pv = memAllocate(sizeof(CWindow), nullptr);
  return pv != nullptr ? new (pv) CWindow : nullptr;
}

void wndDeleteWindowRecord(CWindow *pwnd) {
  if (pwnd == nullptr) return;
  pwnd->~CWindow();
  memFree(pwnd);
}

SWindowCursor *wndNewCursor(void *pvNative) {
  SWindowCursor *pwc = (SWindowCursor *)memAllocate(sizeof(SWindowCursor), nullptr);
  if (pwc != nullptr) pwc->wc_pvNative = pvNative;
  return pwc;
}

void wndDeleteCursor(SWindowCursor *pwc) { memFree(pwc); }

void CPolledTimers::Add(INDEX iID, FLOAT fPeriod) { pt_atm.Push(STimer{timGetRealTime(), iID, fPeriod}); }

void CPolledTimers::Remove(INDEX iID) {
  for (INDEX i = pt_atm.Count() - 1; i >= 0; i--) {
    if (pt_atm[i].pt_iID == iID) {
      pt_atm.RemoveAtKeepOrder(i);
      return;
    }
  }
}

void CPolledTimers::Fire(const Time &tmNow, CStaticStackArray<INDEX> &aiPending) {
  for (INDEX i = 0; i < pt_atm.Count(); i++) {
    STimer &t = pt_atm[i];
    const DOUBLE dPeriodUnits = (DOUBLE)t.pt_fPeriod * (DOUBLE)TIM_ONESECOND;
    // The comparison is strict: a timer checked exactly at its period waits for a later check.
    if ((DOUBLE)(tmNow - t.pt_tmStart).value <= dPeriodUnits) continue;
    BOOL bPending = FALSE;
    for (INDEX j = 0; j < aiPending.Count() && !bPending; j++) bPending = aiPending[j] == t.pt_iID;
    if (!bPending) aiPending.Push(t.pt_iID);
    // Counting restarts from now, so missed periods merge. A one-second timer first checked after
    // 3.5 seconds is added once and is next due after 4.5.
    t.pt_tmStart = tmNow;
  }
}

CWindowSystemImp::CWindowSystemImp() {
  wsi_apwndWindows.SetAllocationStep(16);
  wsi_apwndPendingPaints.SetAllocationStep(16);
  wsi_apwndPendingMoves.SetAllocationStep(16);
  wsi_aiPendingTimers.SetAllocationStep(16);
  wsi_atmTimers.SetAllocationStep(16);
}

CWindowSystemImp::~CWindowSystemImp() {
  for (INDEX i = 0; i < wsi_apwndWindows.Count(); i++) wndDeleteWindowRecord(wsi_apwndWindows[i]);
  wsi_apwndWindows.PopAll();
}

void CWindowSystemImp::GetChildWindows(CWindow *pwnd, CStaticStackArray<CWindow *> &apwnd) {
  for (INDEX i = 0; i < wsi_apwndWindows.Count(); i++) {
    if (wsi_apwndWindows[i]->wnd_pwndParent == pwnd) apwnd.Push(wsi_apwndWindows[i]);
  }
}

static void AddOnce(CStaticStackArray<CWindow *> &apwnd, CWindow *pwnd) {
  for (INDEX i = 0; i < apwnd.Count(); i++) {
    if (apwnd[i] == pwnd) return;
  }
  apwnd.Push(pwnd);
}

void CWindowSystemImp::AddPendingPaint(CWindow *pwnd) { AddOnce(wsi_apwndPendingPaints, pwnd); }
void CWindowSystemImp::AddPendingMove(CWindow *pwnd) { AddOnce(wsi_apwndPendingMoves, pwnd); }

void CWindowSystemImp::AddPendingTimer(INDEX iID) {
  for (INDEX i = 0; i < wsi_aiPendingTimers.Count(); i++) {
    if (wsi_aiPendingTimers[i] == iID) return;
  }
  wsi_aiPendingTimers.Push(iID);
}

CWindow *CWindowSystemImp::FindWindowByNative(void *pvNative) const {
  // Without this test, null would match a record that has no native window.
  if (pvNative == nullptr) return nullptr;
  for (INDEX i = 0; i < wsi_apwndWindows.Count(); i++) {
    if (wsi_apwndWindows[i]->wnd_pvNativeWindow == pvNative) return wsi_apwndWindows[i];
  }
  return nullptr;
}

// Compares addresses without reading the window, so a pointer to an already deleted window may be
// passed.
BOOL CWindowSystemImp::IsWindowInList(const CWindow *pwnd) const {
  for (INDEX i = 0; i < wsi_apwndWindows.Count(); i++) {
    if (wsi_apwndWindows[i] == pwnd) return TRUE;
  }
  return FALSE;
}

BOOL CWindowSystemImp::PreFilter(CWindow *pwnd, const SWindowEvent &we) {
  switch (we.GetType()) {
    case WET_MOUSE: {
      if (!wsi_bMouseEventsEnabled || (pwnd->wnd_ulFlags & WF_VISIBLE) == 0) return TRUE;
      if (we.we_aulWords[WE_MOUSECODE] != WMC_MOVE) return FALSE;
      if (wsi_ctPaintingSuspended > 0) return TRUE;
      const Vector2l vPos = GetCursorPos();
      // A move to an unchanged position is swallowed and a refresh posted instead. With (10, 20)
      // stored, another move there posts a refresh, while (11, 20) is stored and delivered. The
      // refresh has another mouse code, so it passes above and cannot loop.
      if (vPos == wsi_vLastMovePos) {
        PostMouseRefresh(vPos);
        return TRUE;
      }
      wsi_vLastMovePos = vPos;
      return FALSE;
    }
    case WET_KEY: return !wsi_bKeyboardEventsEnabled;
    case WET_PAINT: return (pwnd->wnd_ulFlags & WF_VISIBLE) == 0 || wsi_ctPaintingSuspended > 0;
    case WET_APP_ACTIVATED: wsi_bApplicationActive = TRUE; return FALSE;
    case WET_APP_DEACTIVATED: wsi_bApplicationActive = FALSE; return FALSE;
    default: return FALSE;
  }
}

INDEX CWindowSystemImp::SendEvent(CWindow *pwnd, const SWindowEvent &we) {
  if (pwnd == nullptr) return 0;
  // Handlers may send events themselves. Both exits below restore the previous pointer, so the
  // outer event is current again after a nested one.
  const SWindowEvent *pwePrevious = wsi_pweCurrent;
  wsi_pweCurrent = &we;
  // When another window than the recorded one gains focus, the layer is told to focus the recorded
  // one again. The event itself still goes on to the filter.
  if (we.GetType() == WET_FOCUS_GAINED && wsi_pwndFocus != nullptr && wsi_pwndFocus != pwnd) SetFocus(wsi_pwndFocus);
  if (PreFilter(pwnd, we)) {
    wsi_pweCurrent = pwePrevious;
    return 1;
  }
  INDEX iResult = 0;
  // The window is not touched after this call, so its handler may delete it.
  if (pwnd->wnd_pfHandler != nullptr) iResult = pwnd->wnd_pfHandler(pwnd, we, pwnd->wnd_pvHandlerUserData);
  wsi_pweCurrent = pwePrevious;
  return iResult;
}

Vector2l wndClientOriginOnScreen(const CWindow *pwnd) {
  Vector2l v(0, 0);
  // A parent chain is short; the bound only keeps a corrupt cycle finite.
  for (INDEX iDepth = 0; pwnd != nullptr && iDepth < 64; iDepth++) {
    v = v + Vector2l(pwnd->wnd_boxClient.x0, pwnd->wnd_boxClient.y0);
    pwnd = pwnd->wnd_pwndParent;
  }
  return v;
}

CWindow *wndWindowAtScreenPoint(const CWindowSystemImp *pwsi, const Vector2l &vPos) {
  for (INDEX i = pwsi->wsi_apwndWindows.Count() - 1; i >= 0; i--) {
    CWindow *pwnd = pwsi->wsi_apwndWindows[i];
    if ((pwnd->wnd_ulFlags & WF_VISIBLE) == 0) continue;
    const Vector2l vOrigin = wndClientOriginOnScreen(pwnd);
    const Vector2l v = vPos - vOrigin;
    const SLONG slWidth = pwnd->wnd_boxClient.x1 - pwnd->wnd_boxClient.x0;
    const SLONG slHeight = pwnd->wnd_boxClient.y1 - pwnd->wnd_boxClient.y0;
    // Right and bottom edges are outside: a width of 100 accepts 0 to 99.
    if (v.x >= 0 && v.x < slWidth && v.y >= 0 && v.y < slHeight) return pwnd;
  }
  return nullptr;
}
