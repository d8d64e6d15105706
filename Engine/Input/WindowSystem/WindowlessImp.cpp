/*
 * Runs the pump without native messages: its queue is just the quit flag and the list of posted
 * refreshes.
 */
#include "Engine/Input/WindowSystem/WindowlessImp.h"
#include "Platform/PlatformSignals.h"

// Returns at once without blocking; due timers land in the pending list.
void CWinSysImp_NULL::WaitForMessage(void) { wsn_ptTimers.Fire(timGetRealTime(), wsi_aiPendingTimers); }

BOOL CWinSysImp_NULL::HasMessage(void) {
  if (pltIsQuitRequested()) wsn_bQuit = TRUE;
  return wsn_bQuit || wsn_apwndRefreshes.Count() > 0;
}

BOOL CWinSysImp_NULL::ProcessOneMessage(void) {
  if (pltIsQuitRequested()) wsn_bQuit = TRUE;
  // Quit comes before refreshes still waiting, which are then not delivered.
  if (wsn_bQuit) return FALSE;
  if (wsn_apwndRefreshes.Count() > 0) {
    CWindow *pwnd = wsn_apwndRefreshes[0];
    // Removed before sending, since the handler may post or destroy and so change the list.
    wsn_apwndRefreshes.RemoveAtKeepOrder(0);
    SWindowEvent we = wndMakeEvent(WET_MOUSE);
    we.we_aulWords[WE_MOUSECODE] = WMC_REFRESH;
    SendEvent(pwnd, we);
  }
  return TRUE;
}

void CWinSysImp_NULL::DestroyWindow(CWindow *pwnd) {
  // Goes through the whole list, because the same window can be posted more than once.
  for (INDEX i = wsn_apwndRefreshes.Count() - 1; i >= 0; i--) {
    if (wsn_apwndRefreshes[i] == pwnd) wsn_apwndRefreshes.RemoveAtKeepOrder(i);
  }
}

BOOL CWinSysImp_NULL::IsWindowState(CWindow *pwnd, INDEX iState) {
  if (iState != 2) return TRUE;
  return (pwnd->wnd_ulFlags & WF_MAXIMIZED) != 0;
}

void CWinSysImp_NULL::PostMouseRefresh(const Vector2l &vPos) {
  CWindow *pwnd = wndWindowAtScreenPoint(this, vPos);
  if (pwnd != nullptr) wsn_apwndRefreshes.Push(pwnd);
}
