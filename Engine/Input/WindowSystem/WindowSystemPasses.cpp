// The passes of the pump and the idle cycle: pending moves, hover tracking,
// timers and painting. Each pass walks a copy of its list, in which deleting
// a window nulls the window, so handlers may delete windows or pump again.
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowSystemImp.h"
#include "Engine/Base/Log/CodeGuard.h"

void CStdWndSystem::DispatchPendingMoves(void) {
  CWindowSystemImp *pwsi = Imp();
  if (pwsi == nullptr) return;
  // Only one dispatch may run at a time, because wsi_papwndMoveDispatch can name just one list
  // copy.
  if (CODEGUARD_CHECK(pwsi->wsi_bDispatchingMoves)) return;
  if (pwsi->wsi_apwndPendingMoves.Count() == 0) return;
  pwsi->wsi_bDispatchingMoves = TRUE;
  // The list is copied and emptied before any handler runs. Moves that handlers add wait for the
  // next dispatch, so this loop cannot be kept going by them.
  CStaticStackArray<CWindow *> apwnd = pwsi->wsi_apwndPendingMoves;
  pwsi->wsi_apwndPendingMoves.PopAll();
  pwsi->wsi_papwndMoveDispatch = &apwnd;
  for (INDEX i = 0; i < apwnd.Count(); i++) {
    if (apwnd[i] != nullptr) pwsi->SendEvent(apwnd[i], wndMakeEvent(WET_MOVED));
  }
  // The copy is a local, so the shared pointer must be cleared before it goes out of scope.
  pwsi->wsi_papwndMoveDispatch = nullptr;
  pwsi->wsi_bDispatchingMoves = FALSE;
  // Windows may now lie differently under a resting pointer. This impossible position makes the
  // next TrackHover test again instead of returning early.
  pwsi->wsi_vHoverPos = Vector2l(INT32_MIN, INT32_MIN);
}

// The window hit by a point given in the window's parent's coordinates.
static CWindow *HitTest(CWindowSystemImp *pwsi, CWindow *pwnd, const Vector2l &v) {
  const Box2l &bw = pwnd->wnd_boxWindow;
  // A miss on the outer box rules out the children too, without asking them.
  if (v.x < bw.x0 || v.x > bw.x1 || v.y < bw.y0 || v.y > bw.y1) return nullptr;
  CStaticStackArray<CWindow *> apwndChildren;
  pwsi->GetChildWindows(pwnd, apwndChildren);
  const Vector2l vInner(v.x - bw.x0, v.y - bw.y0);
  // Children are asked before the window itself, so the deepest hit wins, and among overlapping
  // siblings the first in the list. A point on the frame that no child takes hits nothing.
  for (INDEX i = 0; i < apwndChildren.Count(); i++) {
    CWindow *pwndHit = HitTest(pwsi, apwndChildren[i], vInner);
    if (pwndHit != nullptr) return pwndHit;
  }
  const Box2l &bc = pwnd->wnd_boxClient;
  if (v.x < bc.x0 || v.x > bc.x1 || v.y < bc.y0 || v.y > bc.y1) return nullptr;
  return pwnd;
}

void CStdWndSystem::TrackHover(void) {
  CWindowSystemImp *pwsi = Imp();
  if (pwsi == nullptr || !pwsi->wsi_bMouseEventsEnabled) return;
  const Vector2l vPos = pwsi->GetCursorPos();
  if (vPos == pwsi->wsi_vHoverPos) return;
  CStaticStackArray<CWindow *> apwndTop;
  GetTopLevelWindows(apwndTop);
  CWindow *pwndNew = nullptr;
  for (INDEX i = 0; i < apwndTop.Count() && pwndNew == nullptr; i++) pwndNew = HitTest(pwsi, apwndTop[i], vPos);
  pwsi->wsi_vHoverPos = vPos;
  CWindow *pwndOld = pwsi->wsi_pwndHover;
  if (pwndNew == pwndOld) return;
  // Stored before the events go out, so a handler that tracks the hover again starts from the new
  // window.
  pwsi->wsi_pwndHover = pwndNew;
  SWindowEvent we = wndMakeEvent(WET_MOUSE);
  if (pwndOld != nullptr) {
    we.we_aulWords[WE_MOUSECODE] = WMC_LEAVE;
    pwsi->SendEvent(pwndOld, we);
  }
  // The leave handler may have changed the hovered window; the enter event is sent only if this
  // one is still current.
  if (pwndNew != nullptr && pwndNew == pwsi->wsi_pwndHover) {
    we.we_aulWords[WE_MOUSECODE] = WMC_ENTER;
    pwsi->SendEvent(pwndNew, we);
  }
}

// Gives an index rather than a pointer, since the records can move while handlers run; -1 when the
// timer is gone.
static INDEX FindTimerRecord(CWindowSystemImp *pwsi, INDEX iID) {
  for (INDEX i = 0; i < pwsi->wsi_atmTimers.Count(); i++) {
    if (pwsi->wsi_atmTimers[i].wt_iID == iID) return i;
  }
  return -1;
}

// Due timers are first moved to a local list and then sent, so handlers can change the pending
// list freely. The backward walk allows removal on the way and reverses the order: pending 3, 5, 7
// fire as 7, 5, 3.
void CStdWndSystem::FireTimers(INDEX iStage) {
  CWindowSystemImp *pwsi = Imp();
  if (pwsi == nullptr || pwsi->wsi_aiPendingTimers.Count() == 0) return;
  if (CODEGUARD_CHECK(pwsi->wsi_pwndMain == nullptr)) return;
  CStaticStackArray<INDEX> aiFire;
  CStaticStackArray<INDEX> &aiPending = pwsi->wsi_aiPendingTimers;
  for (INDEX i = aiPending.Count() - 1; i >= 0; i--) {
    const INDEX iRecord = FindTimerRecord(pwsi, aiPending[i]);
    if (iRecord < 0) {
      aiPending.RemoveAtKeepOrder(i);
      continue;
    }
    const SWindowTimer &wt = pwsi->wsi_atmTimers[iRecord];
    // These stay pending. A busy timer is one whose handler is still running further up the stack,
    // so a nested pump does not enter it again.
    if (wt.wt_bBusy || wt.wt_iStage != iStage) continue;
    aiFire.Push(aiPending[i]);
    aiPending.RemoveAtKeepOrder(i);
  }
  for (INDEX i = 0; i < aiFire.Count(); i++) {
    // Looked up again because an earlier handler in this loop may have removed the timer.
    INDEX iRecord = FindTimerRecord(pwsi, aiFire[i]);
    if (iRecord < 0 || pwsi->wsi_pwndMain == nullptr) continue;
    pwsi->wsi_atmTimers[iRecord].wt_bBusy = TRUE;
    SWindowEvent we = wndMakeEvent(WET_TIMER);
    we.we_aulWords[WE_TIMERID] = (ULONG)aiFire[i];
    pwsi->SendEvent(pwsi->wsi_pwndMain, we);
    // The handler may have removed the timer, and the records may have moved.
    iRecord = FindTimerRecord(pwsi, aiFire[i]);
    if (iRecord >= 0) pwsi->wsi_atmTimers[iRecord].wt_bBusy = FALSE;
  }
}

void CStdWndSystem::RunPaintPass(void) {
  CWindowSystemImp *pwsi = Imp();
  if (pwsi == nullptr || pwsi->wsi_ctPaintingSuspended > 0 || pwsi->wsi_bPainting) return;
  if (pwsi->wsi_apwndPendingPaints.Count() == 0) {
    if (!IsRedrawDue()) return;
    // Copied before the event is sent, so if the handler raises the requested count, that request
    // is not taken as painted.
    pwsi->wsi_ulRedrawPainted = pwsi->wsi_ulRedrawRequested;
    if (pwsi->wsi_pwndMain != nullptr) pwsi->SendEvent(pwsi->wsi_pwndMain, wndMakeEvent(WET_REDRAW));
    return;
  }
  pwsi->wsi_bPainting = TRUE;
  pwsi->wsi_bBackgroundEraseSuppressed = TRUE;
  pwsi->wsi_ulRedrawPainted = pwsi->wsi_ulRedrawRequested;
  // Sent before the pending list is copied: windows the redraw handler adds are still painted in
  // this pass, while those added from WET_PAINT_BEGIN on wait for the next. The main window is
  // tested again before each send, as a handler may have deleted it.
  if (pwsi->wsi_pwndMain != nullptr) pwsi->SendEvent(pwsi->wsi_pwndMain, wndMakeEvent(WET_REDRAW));
  CStaticStackArray<CWindow *> apwnd = pwsi->wsi_apwndPendingPaints;
  pwsi->wsi_apwndPendingPaints.PopAll();
  pwsi->wsi_papwndPaintPass = &apwnd;
  if (pwsi->wsi_pwndMain != nullptr) pwsi->SendEvent(pwsi->wsi_pwndMain, wndMakeEvent(WET_PAINT_BEGIN));
  for (INDEX i = 0; i < apwnd.Count(); i++) {
    if (apwnd[i] != nullptr) pwsi->SendEvent(apwnd[i], wndMakeEvent(WET_PAINT));
  }
  if (pwsi->wsi_pwndMain != nullptr) pwsi->SendEvent(pwsi->wsi_pwndMain, wndMakeEvent(WET_PAINT_END));
  pwsi->wsi_papwndPaintPass = nullptr;
  pwsi->wsi_bPainting = FALSE;
}
