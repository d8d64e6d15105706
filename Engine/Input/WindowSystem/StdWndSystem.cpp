/*
 * Keeps the platform-independent state of windows, focus, capture, cursor, timers and painting,
 * and passes the native half of each operation to the platform layer behind Imp().
 * UpdateMessageQueue empties the message queue, then delivers moves, hover, stage 2 timers and
 * paints, and repeats while these cause more work. RunIdleCycle sends the idle events, fires the
 * stage 1 and 0 timers and may then block for the next message. Redraws and idle passes are each
 * tracked as a pair of numbers, requested against done, and a difference means work is due.
 * Windows are referred to from several lists and fields, which DeleteWindow clears before it frees
 * the record.
 */
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowSystemImp.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Profiler/Profiler.h"

IWindowSystem *wnd_pWindowSystem = nullptr;

// ---- shared operations of the interface

CWindow *IWindowSystem::NewWindowAt(CWindow *pwndParent, const char *strTitle, PIX pixX, PIX pixY, PIX pixWidth,
                                    PIX pixHeight, ULONG ulFlags, INDEX iRectKind) {
  // The box holds corners, not sizes: position 10, 20 with size 300 x 200 becomes 10, 20, 310,
  // 220.
  return NewWindow(pwndParent, strTitle, Box2l(pixX, pixY, pixX + pixWidth, pixY + pixHeight), ulFlags, iRectKind);
}

CWindow *IWindowSystem::NewMainWindowAt(const char *strTitle, PIX pixX, PIX pixY, PIX pixWidth, PIX pixHeight,
                                        ULONG ulFlags, INDEX iRectKind) {
  CWindow *pwnd = NewWindowAt(nullptr, strTitle, pixX, pixY, pixWidth, pixHeight, ulFlags, iRectKind);
  // A failed creation hands null on, which leaves the system without a main window and installs no
  // handler.
  SetMainWindow(pwnd);
  return pwnd;
}

CWindow *IWindowSystem::NewMainWindow(const char *strTitle, const Box2l &boxRect, ULONG ulFlags, INDEX iRectKind) {
  CWindow *pwnd = NewWindow(nullptr, strTitle, boxRect, ulFlags, iRectKind);
  SetMainWindow(pwnd);
  return pwnd;
}

CWindow *IWindowSystem::GetWindowParent(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr)) return nullptr;
  return pwnd->wnd_pwndParent;
}

void IWindowSystem::SetWindowRect(CWindow *pwnd, const Box2l &box) { SetWindowRectEx(pwnd, box, FALSE, FALSE); }
void IWindowSystem::SetClientRect(CWindow *pwnd, const Box2l &box) { SetWindowRectEx(pwnd, box, TRUE, FALSE); }
void IWindowSystem::SetClientRectOuterAt(CWindow *pwnd, const Box2l &box) { SetWindowRectEx(pwnd, box, TRUE, TRUE); }

Box2l IWindowSystem::GetWindowRect(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr)) return Box2l(0, 0, 0, 0);
  return pwnd->wnd_boxWindow;
}

Box2l IWindowSystem::GetClientRect(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr)) return Box2l(0, 0, 0, 0);
  return pwnd->wnd_boxClient;
}

Box2l IWindowSystem::GetFrameMargins(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr)) return Box2l(0, 0, 0, 0);
  return pwnd->wnd_boxMargins;
}

BOOL IWindowSystem::IsWindowVisible(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr)) return FALSE;
  // Tests the record's flag without asking the platform layer, so a window covered by others still
  // counts as visible.
  return (pwnd->wnd_ulFlags & WF_VISIBLE) != 0;
}

// Closing deletes nothing here; it only posts the quit, which later ends the pump. pvUserData is
// the window system that SetMainWindow registered. The close event counts as handled even when
// that pointer is null.
INDEX wndDefaultMainWindowHandler(CWindow *, const SWindowEvent &we, void *pvUserData) {
  if (we.GetType() != WET_CLOSE) return 0;
  IWindowSystem *pws = (IWindowSystem *)pvUserData;
  if (pws != nullptr) pws->PostQuit();
  return 1;
}

// ---- the window system

CStdWndSystem::~CStdWndSystem() { delete sws_pwsi; }

// With 5 requested and 4 painted a redraw is due, with 5 and 5 it is not. Testing for inequality
// instead of order keeps this right when the number wraps around.
BOOL CStdWndSystem::IsRedrawDue(void) {
  CWindowSystemImp *pwsi = Imp();
  if (pwsi == nullptr) return FALSE;
  return pwsi->wsi_ctPaintingSuspended <= 0 && !pwsi->wsi_bPainting &&
         pwsi->wsi_ulRedrawRequested != pwsi->wsi_ulRedrawPainted;
}

// An idle request counts as work here but does not hold the pump, so this can stay TRUE after
// UpdateMessageQueue returns, until RunIdleCycle resets the pair.
BOOL CStdWndSystem::HasPendingWork(void) {
  CWindowSystemImp *pwsi = Imp();
  if (pwsi == nullptr) return FALSE;
  return pwsi->HasMessage() || IsRedrawDue() || pwsi->wsi_ulIdleRequest != pwsi->wsi_ulIdleDone;
}

BOOL CStdWndSystem::UpdateMessageQueue(void) {
  CWindowSystemImp *pwsi = Imp();
  // TRUE, because FALSE would tell the caller to quit.
  if (pwsi == nullptr) return TRUE;
  // Declared outside the condition so that the scope lasts for the whole pump and not just for the
  // Begin call.
  CProfileScope ps;
  if (prfIsProfilingActive()) {
    static const IDENT idScope = IDENT::FromString("Update system message queue");
    ps.Begin(idScope);
  }
  for (;;) {
    // All waiting messages are handled before the steps below, so one paint pass can show their
    // combined result. A quit leaves at once, without those steps and without the messages behind
    // it.
    while (pwsi->HasMessage()) {
      if (!pwsi->ProcessOneMessage()) return FALSE;
    }
    DispatchPendingMoves();
    TrackHover();
    FireTimers(2);
    RunPaintPass();
    // Handlers called by the steps above may post messages or invalidate windows, so the loop ends
    // only after a round that leaves neither. A redraw held back by SuspendPainting is not due and
    // therefore cannot keep it spinning.
    if (!pwsi->HasMessage() && !IsRedrawDue()) return TRUE;
  }
}

void CStdWndSystem::RunIdleCycle(BOOL bMayWait) {
  CWindowSystemImp *pwsi = Imp();
  if (pwsi == nullptr) return;
  // Without a main window there is nobody to send idle events to; the stage 1 and 0 timers are
  // skipped too and only the wait remains.
  if (pwsi->wsi_pwndMain != nullptr) {
    pwsi->SendEvent(pwsi->wsi_pwndMain, wndMakeEvent(WET_IDLE_BEGIN));
    FireTimers(1);
    // New work from the first half goes back to the caller before the deeper idle stage and before
    // any wait.
    if (pwsi->HasMessage() || IsRedrawDue()) return;
    // Both numbers must be reset before WET_IDLE is sent. A handler that then calls
    // RequestIdlePass makes them 1 and 0, and the test below returns instead of waiting; a reset
    // after the event would lose that request.
    pwsi->wsi_ulIdleRequest = 0;
    pwsi->wsi_ulIdleDone = 0;
    // Tested again because a handler or timer that ran above may have deleted the main window.
    if (pwsi->wsi_pwndMain != nullptr) pwsi->SendEvent(pwsi->wsi_pwndMain, wndMakeEvent(WET_IDLE));
    FireTimers(0);
    if (pwsi->HasMessage() || IsRedrawDue() || pwsi->wsi_ulIdleRequest != pwsi->wsi_ulIdleDone) return;
  }
  if (bMayWait) {
    // Counted before blocking, so the number includes a wait still in progress.
    pwsi->wsi_ctIdleWaits++;
    pwsi->WaitForMessage();
  }
}

void CStdWndSystem::PostQuit(void) {
  if (Imp() != nullptr) Imp()->PostQuit();
}

void CStdWndSystem::RequestIdlePass(void) {
  // Set to one past the done number instead of incremented, so several requests before the next
  // idle pass merge into one.
  if (Imp() != nullptr) Imp()->wsi_ulIdleRequest = Imp()->wsi_ulIdleDone + 1;
}

void CStdWndSystem::CloseMainWindow(void) {
  if (Imp() != nullptr) Imp()->PostCloseMainWindow();
}

CWindow *CStdWndSystem::NewWindow(CWindow *pwndParent, const char *strTitle, const Box2l &boxRect, ULONG ulFlags,
                                  INDEX iRectKind) {
  CWindowSystemImp *pwsi = Imp();
  if (CODEGUARD_CHECK(pwsi == nullptr)) return nullptr;
  CWindow *pwnd = wndNewWindowRecord();
  if (pwnd == nullptr) return nullptr;
  // The record is filled before CreateWindow, since the platform layer reads the flags from it.
  pwnd->wnd_ulFlags = ulFlags;
  pwnd->wnd_strTitle = strTitle != nullptr ? strTitle : "";
  pwnd->wnd_pwndParent = pwndParent;
  // A client rectangle cannot be turned into an outer one while the new record's margins are still
  // zero. Such windows start as a 32 x 32 placeholder at negative coordinates and get their real
  // rectangle in the switch below; an unknown kind keeps the placeholder.
  const Box2l boxPlaceholder(-128, -128, -96, -96);
  pwnd->wnd_boxWindow = pwnd->wnd_boxClient = iRectKind == WRK_OUTER ? boxRect : boxPlaceholder;
  pwsi->CreateWindow(pwnd);
  pwsi->wsi_apwndWindows.Push(pwnd);
  switch (iRectKind) {
    case WRK_OUTER: SetWindowRect(pwnd, boxRect); break;
    case WRK_CLIENT: SetClientRect(pwnd, boxRect); break;
    case WRK_CLIENT_OUTER_AT: SetClientRectOuterAt(pwnd, boxRect); break;
    default: break;
  }
  // Minimized wins when both flags are set. The state is applied before the window is shown.
  if (ulFlags & WF_MINIMIZED) {
    MinimizeWindow(pwnd);
  } else if (ulFlags & WF_MAXIMIZED) {
    MaximizeWindow(pwnd);
  }
  if (ulFlags & WF_VISIBLE) {
    ShowWindow(pwnd);
    InvalidateWindow(pwnd);
  }
  return pwnd;
}

// Entries are nulled and not removed, so the list keeps its length and a loop walking it by index
// neither skips nor repeats a window; such a loop has to step over nulls. A null list means there
// is nothing to patch.
static void NullInList(CStaticStackArray<CWindow *> *papwnd, const CWindow *pwnd) {
  if (papwnd == nullptr) return;
  for (INDEX i = 0; i < papwnd->Count(); i++) {
    if ((*papwnd)[i] == pwnd) (*papwnd)[i] = nullptr;
  }
}

static void RemoveKeepOrder(CStaticStackArray<CWindow *> &apwnd, const CWindow *pwnd) {
  // Runs backwards so that a removal shifts only entries already checked, and goes on after a
  // match so that duplicates go as well.
  for (INDEX i = apwnd.Count() - 1; i >= 0; i--) {
    if (apwnd[i] == pwnd) apwnd.RemoveAtKeepOrder(i);
  }
}

void CStdWndSystem::DeleteWindow(CWindow *pwnd) {
  CWindowSystemImp *pwsi = Imp();
  if (CODEGUARD_CHECK(pwnd == nullptr) || pwsi == nullptr) return;
  if (pwsi->wsi_pwndFocus == pwnd) ClearFocusWindow();
  if (pwsi->wsi_pwndHover == pwnd) {
    pwsi->wsi_vHoverPos = Vector2l(INT32_MIN, INT32_MIN);
    pwsi->wsi_pwndHover = nullptr;
  }
  // The main window can be deleted only through DeleteMainWindow, which raises this flag for the
  // duration of its call. A direct call returns here and the window lives on.
  if (pwnd == pwsi->wsi_pwndMain && !pwsi->wsi_bMainWindowDeletionAllowed) return;
  if (pwsi->wsi_pwndCapture == pwnd) pwsi->wsi_pwndCapture = nullptr;

  // The native window goes first, while the record is still intact and listed, so code that runs
  // during its destruction can still use the record.
  pwsi->DestroyWindow(pwnd);
  for (INDEX i = 0; i < pwsi->wsi_apwndWindows.Count(); i++) {
    if (pwsi->wsi_apwndWindows[i] == pwnd) {
      pwsi->wsi_apwndWindows.RemoveAt(i);
      // NewWindow enters each window once, so the first match is the only one.
      break;
    }
  }
  RemoveKeepOrder(pwsi->wsi_apwndPendingPaints, pwnd);
  RemoveKeepOrder(pwsi->wsi_apwndPendingMoves, pwnd);
  // These two lists may be in the middle of being walked when a handler deletes a window, unlike
  // the pending lists above, which can simply shrink.
  NullInList(pwsi->wsi_papwndPaintPass, pwnd);
  NullInList(pwsi->wsi_papwndMoveDispatch, pwnd);
  // Children keep living; they lose their parent.
  for (INDEX i = 0; i < pwsi->wsi_apwndWindows.Count(); i++) {
    if (pwsi->wsi_apwndWindows[i]->wnd_pwndParent == pwnd) pwsi->wsi_apwndWindows[i]->wnd_pwndParent = nullptr;
  }
  if (pwsi->wsi_pwndMain == pwnd) pwsi->wsi_pwndMain = nullptr;
  // From here on each pointer to this window that a caller still holds is dangling.
  wndDeleteWindowRecord(pwnd);
}

void CStdWndSystem::DeleteMainWindow(void) {
  CWindowSystemImp *pwsi = Imp();
  if (pwsi == nullptr || pwsi->wsi_pwndMain == nullptr) return;
  pwsi->wsi_bMainWindowDeletionAllowed = TRUE;
  DeleteWindow(pwsi->wsi_pwndMain);
  pwsi->wsi_bMainWindowDeletionAllowed = FALSE;
}

void CStdWndSystem::SetWindowParent(CWindow *pwnd, CWindow *pwndParent) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  pwnd->wnd_pwndParent = pwndParent;
  Imp()->SetParent(pwnd, pwndParent);
}

void CStdWndSystem::GetChildWindows(CWindow *pwnd, CStaticStackArray<CWindow *> &apwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  Imp()->GetChildWindows(pwnd, apwnd);
}

void CStdWndSystem::GetTopLevelWindows(CStaticStackArray<CWindow *> &apwnd) {
  CWindowSystemImp *pwsi = Imp();
  if (pwsi == nullptr) return;
  // The main window comes first, whatever its parent, and is left out of the loop so that it does
  // not appear twice. Results are appended; entries already in the caller's array stay.
  if (pwsi->wsi_pwndMain != nullptr) apwnd.Push(pwsi->wsi_pwndMain);
  for (INDEX i = 0; i < pwsi->wsi_apwndWindows.Count(); i++) {
    CWindow *pwnd = pwsi->wsi_apwndWindows[i];
    if (pwnd != pwsi->wsi_pwndMain && pwnd->wnd_pwndParent == nullptr) apwnd.Push(pwnd);
  }
}

void CStdWndSystem::SetMainWindow(CWindow *pwnd) {
  if (Imp() == nullptr) return;
  Imp()->wsi_pwndMain = pwnd;
  // Replaces whatever handler the window had, so an application's own handler must be set after
  // this call. The former main window keeps its handler.
  if (pwnd != nullptr) SetWindowEventHandler(pwnd, wndDefaultMainWindowHandler, this);
}

CWindow *CStdWndSystem::GetMainWindow(void) { return Imp() != nullptr ? Imp()->wsi_pwndMain : nullptr; }

void CStdWndSystem::SetWindowTitle(CWindow *pwnd, const char *strTitle) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  pwnd->wnd_strTitle = strTitle != nullptr ? strTitle : "";
  Imp()->SetWindowText(pwnd, pwnd->wnd_strTitle);
}

CString CStdWndSystem::GetWindowTitle(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr)) return CString();
  return pwnd->wnd_strTitle;
}

// Margins are outer minus client, so left and top are normally negative. With margins -8, -30, 8,
// 8 the client box 100, 100, 500, 400 gives the outer box 92, 70, 508, 408. With bOuterAtOrigin
// that outer box is shifted by 8 and 30 to 100, 100, 516, 438: the same size, with its corner
// where the caller's box begins.
void CStdWndSystem::SetWindowRectEx(CWindow *pwnd, const Box2l &box, BOOL bClient, BOOL bOuterAtOrigin) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  const Box2l &m = pwnd->wnd_boxMargins;
  Box2l boxOuter, boxClient;
  if (!bClient) {
    boxOuter = box;
    boxClient = Box2l(box.x0 - m.x0, box.y0 - m.y0, box.x1 - m.x1, box.y1 - m.y1);
  } else {
    boxClient = box;
    boxOuter = Box2l(box.x0 + m.x0, box.y0 + m.y0, box.x1 + m.x1, box.y1 + m.y1);
  }
  if (bOuterAtOrigin) {
    boxOuter = Box2l(boxOuter.x0 - m.x0, boxOuter.y0 - m.y0, boxOuter.x1 - m.x0, boxOuter.y1 - m.y0);
  }
  pwnd->wnd_boxWindow = boxOuter;
  pwnd->wnd_boxClient = boxClient;
  Imp()->ApplyWindowRect(pwnd);
}

void CStdWndSystem::ShowWindow(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  // The flag changes before the platform call, so handlers that run during the call already see
  // the new state. HideWindow keeps the same order.
  pwnd->wnd_ulFlags |= WF_VISIBLE;
  Imp()->ShowWindow(pwnd, TRUE);
}

void CStdWndSystem::HideWindow(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  pwnd->wnd_ulFlags &= ~WF_VISIBLE;
  Imp()->ShowWindow(pwnd, FALSE);
}

void CStdWndSystem::RestoreWindow(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  // The platform layer's state numbers are 0 for restored, 1 for minimized and 2 for maximized;
  // IsWindowState takes the same ones.
  Imp()->SetWindowState(pwnd, 0);
}

void CStdWndSystem::MaximizeWindow(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  Imp()->SetWindowState(pwnd, 2);
}

void CStdWndSystem::MinimizeWindow(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  Imp()->SetWindowState(pwnd, 1);
}

BOOL CStdWndSystem::IsWindowMaximized(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return FALSE;
  return Imp()->IsWindowState(pwnd, 2);
}

BOOL CStdWndSystem::IsWindowMaximized2(CWindow *pwnd) { return IsWindowMaximized(pwnd); }

// Without a platform layer the application counts as active, whereas most other queries then
// answer with zero, null or FALSE.
BOOL CStdWndSystem::IsApplicationActive(void) { return Imp() == nullptr || Imp()->wsi_bApplicationActive; }

INDEX CStdWndSystem::GetIdleWaitCount(void) { return Imp() != nullptr ? Imp()->wsi_ctIdleWaits : 0; }

void CStdWndSystem::InvalidateWindow(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  // One number serves all windows and only says that some redraw is wanted; the platform call
  // below gets the particular window.
  Imp()->wsi_ulRedrawRequested++;
  Imp()->Invalidate(pwnd);
}

void CStdWndSystem::SetWindowZOrder(CWindow *pwnd, CWindow *pwndInsertAfter) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  Imp()->SetZOrder(pwnd, pwndInsertAfter);
}

void CStdWndSystem::SetWindowEventHandler(CWindow *pwnd, FWindowEventHandler pfHandler, void *pvUserData) {
  if (CODEGUARD_CHECK(pwnd == nullptr)) return;
  pwnd->wnd_pfHandler = pfHandler;
  pwnd->wnd_pvHandlerUserData = pvUserData;
}

const SWindowEvent *CStdWndSystem::GetCurrentEvent(void) { return Imp() != nullptr ? Imp()->wsi_pweCurrent : nullptr; }

void CStdWndSystem::SetCurrentEvent(const SWindowEvent *pwe) {
  if (Imp() != nullptr) Imp()->wsi_pweCurrent = pwe;
}

void CStdWndSystem::SetCursor(SWindowCursor *pwc) {
  if (Imp() == nullptr) return;
  Imp()->wsi_pwcCurrent = pwc;
  Imp()->ApplyCursor();
}

SWindowCursor *CStdWndSystem::CreateCursor(const COLOR *pcolPixels, const Vector2l &vHotSpot) {
  if (CODEGUARD_CHECK(pcolPixels == nullptr) || Imp() == nullptr) return nullptr;
  return Imp()->CreateCursor(pcolPixels, vHotSpot);
}

SWindowCursor *CStdWndSystem::CreateStandardCursor(INDEX iKind) {
  return Imp() != nullptr ? Imp()->CreateStandardCursor(iKind) : nullptr;
}

void CStdWndSystem::DeleteCursor(SWindowCursor *pwc) {
  if (Imp() == nullptr || pwc == nullptr) return;
  // Forgotten before it is freed, so that applying the current cursor later cannot reach a deleted
  // object.
  if (Imp()->wsi_pwcCurrent == pwc) Imp()->wsi_pwcCurrent = nullptr;
  Imp()->DeleteCursor(pwc);
}

void CStdWndSystem::ShowMouseCursor(void) {
  // Acts only on a change of state, so calls do not nest: after two hides a single show brings the
  // cursor back.
  if (Imp() == nullptr || !Imp()->wsi_bCursorHidden) return;
  Imp()->wsi_bCursorHidden = FALSE;
  Imp()->ShowCursor(TRUE);
}

void CStdWndSystem::HideMouseCursor(void) {
  if (Imp() == nullptr || Imp()->wsi_bCursorHidden) return;
  Imp()->wsi_bCursorHidden = TRUE;
  Imp()->ShowCursor(FALSE);
}

BOOL CStdWndSystem::IsMouseCursorVisible(void) { return Imp() == nullptr || !Imp()->wsi_bCursorHidden; }

void CStdWndSystem::SetMousePosition(const Vector2l &vPos) {
  if (Imp() != nullptr) Imp()->SetCursorPos(vPos);
}

Vector2l CStdWndSystem::GetMousePosition(void) { return Imp() != nullptr ? Imp()->GetCursorPos() : Vector2l(0, 0); }

void CStdWndSystem::SetMouseCapture(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  Imp()->SetCapture(pwnd);
  Imp()->wsi_pwndCapture = pwnd;
}

void CStdWndSystem::ReleaseMouseCapture(void) {
  if (Imp() == nullptr) return;
  Imp()->SetCapture(nullptr);
  Imp()->wsi_pwndCapture = nullptr;
}

void CStdWndSystem::RefreshMouseOver(void) {
  if (Imp() != nullptr) Imp()->PostMouseRefresh(Imp()->GetCursorPos());
}

void CStdWndSystem::ClipMouse(const Box2l &box) {
  if (Imp() != nullptr) Imp()->ClipCursor(&box);
}

void CStdWndSystem::UnclipMouse(void) {
  if (Imp() != nullptr) Imp()->ClipCursor(nullptr);
}

void CStdWndSystem::SetFocusWindow(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  Imp()->SetFocus(pwnd);
  // Recorded after the platform call, so the new window ends up in the field whatever handlers
  // running during that call did to it. SetMouseCapture follows the same order.
  Imp()->wsi_pwndFocus = pwnd;
}

void CStdWndSystem::ClearFocusWindow(void) {
  if (Imp() == nullptr) return;
  Imp()->SetFocus(nullptr);
  Imp()->wsi_pwndFocus = nullptr;
}

CWindow *CStdWndSystem::GetFocusWindow(void) { return Imp() != nullptr ? Imp()->wsi_pwndFocus : nullptr; }

ULONG CStdWndSystem::GetModifierState(void) {
  // While another application is active, keys held down for it must not count as modifiers here.
  if (Imp() == nullptr || !Imp()->wsi_bApplicationActive) return 0;
  return Imp()->GetModifierState();
}

INDEX CStdWndSystem::AddTimer(FLOAT fPeriod, INDEX iStage) {
  CWindowSystemImp *pwsi = Imp();
  if (pwsi == nullptr) return 0;
  // Identifiers count upwards and are not reused after RemoveTimer, so an old one does not hit a
  // newer timer. The result 0 stands for failure.
  const INDEX iID = ++pwsi->wsi_iLastTimerID;
  // Entered before the native timer starts, so a first tick already finds its record.
  pwsi->wsi_atmTimers.Push(SWindowTimer{FALSE, fPeriod, iID, iStage});
  pwsi->SetTimer(iID, fPeriod);
  return iID;
}

static INDEX FindTimer(CWindowSystemImp *pwsi, INDEX iID) {
  for (INDEX i = 0; i < pwsi->wsi_atmTimers.Count(); i++) {
    if (pwsi->wsi_atmTimers[i].wt_iID == iID) return i;
  }
  return -1;
}

void CStdWndSystem::RemoveTimer(INDEX iID) {
  CWindowSystemImp *pwsi = Imp();
  if (pwsi == nullptr) return;
  const INDEX i = FindTimer(pwsi, iID);
  // An unknown identifier is ignored, so removing a timer twice does no harm.
  if (i < 0) return;
  pwsi->wsi_atmTimers.RemoveAt(i);
  // Ticks that have arrived but not yet fired are dropped too; otherwise the timer could still
  // fire after its removal.
  for (INDEX j = pwsi->wsi_aiPendingTimers.Count() - 1; j >= 0; j--) {
    if (pwsi->wsi_aiPendingTimers[j] == iID) pwsi->wsi_aiPendingTimers.RemoveAtKeepOrder(j);
  }
  pwsi->KillTimer(iID);
}

void CStdWndSystem::SuspendPainting(BOOL bSuspend) {
  // Suspensions nest: two of them need two resumes. Invalidations made meanwhile still raise the
  // requested number, so the redraw falls due as soon as the last suspension ends.
  if (Imp() != nullptr) Imp()->wsi_ctPaintingSuspended += bSuspend ? 1 : -1;
}

BOOL CStdWndSystem::IsPaintingSuspended(void) { return Imp() != nullptr && Imp()->wsi_ctPaintingSuspended > 0; }

void CStdWndSystem::EnableMouseEvents(BOOL bEnable) {
  if (Imp() != nullptr) Imp()->wsi_bMouseEventsEnabled = bEnable;
}

BOOL CStdWndSystem::AreMouseEventsEnabled(void) { return Imp() != nullptr && Imp()->wsi_bMouseEventsEnabled; }

void CStdWndSystem::EnableKeyboardEvents(BOOL bEnable) {
  if (Imp() != nullptr) Imp()->wsi_bKeyboardEventsEnabled = bEnable;
}

BOOL CStdWndSystem::AreKeyboardEventsEnabled(void) { return Imp() != nullptr && Imp()->wsi_bKeyboardEventsEnabled; }

void *CStdWndSystem::GetWindowDC(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return nullptr;
  // The device context is handed back through the record, from which the next line reads it.
  Imp()->GetDC(pwnd);
  return pwnd->wnd_pvDeviceContext;
}

void CStdWndSystem::ReleaseWindowDC(CWindow *pwnd) {
  if (CODEGUARD_CHECK(pwnd == nullptr) || Imp() == nullptr) return;
  Imp()->ReleaseDC(pwnd);
}

void *CStdWndSystem::GetNativeWindow(CWindow *pwnd) {
  // Needs only the record, so it answers even without a platform layer.
  if (CODEGUARD_CHECK(pwnd == nullptr)) return nullptr;
  return pwnd->wnd_pvNativeWindow;
}
