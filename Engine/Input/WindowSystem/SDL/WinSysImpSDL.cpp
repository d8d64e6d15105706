/*
 * Runs the engine's windows on SDL's video. The caller's loop asks HasMessage, which fires due
 * timers and pumps SDL, and then ProcessOneMessage, which takes one event and hands it to
 * TranslateEvent. Window records keep rectangles relative to their parent's client area, while SDL
 * works in screen coordinates, so placing and reading back convert between the two. Relative mouse
 * mode, the list of windows destroyed from outside and the count of display errors already told
 * are shared state that teardown also depends on.
 */
#include "Engine/Input/WindowSystem/SDL/WinSysImpSDL.h"
#include "Engine/Input/WindowSystem/SDL/X11Display.h"
#include "Engine/Input/WindowSystem/WindowlessImp.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Platform/PlatformSDL.h"
#include "Platform/PlatformSignals.h"
#include <SDL2/SDL.h>
#include <algorithm>

// Null both for no record and for a record whose native window was not created or is already
// destroyed; the methods below rely on this to do nothing.
static SDL_Window *Native(const CWindow *pwnd) {
  return pwnd != nullptr ? (SDL_Window *)pwnd->wnd_pvNativeWindow : nullptr;
}

// Gives a usable layer in either case. The SDL error is logged before the failed object is
// deleted, while it is still the current one.
CWindowSystemImp *wndNewWinSysImpSDL(void) {
  CWinSysImp_SDL *pwss = new CWinSysImp_SDL;
  if (pwss->IsStarted()) {
    conLog("Window system: SDL video driver '%1'.\n", SDL_GetCurrentVideoDriver());
    return pwss;
  }
  conError("Cannot start the window system: %1\n", pltGetSDLError());
  delete pwss;
  return new CWinSysImp_NULL;
}

CWinSysImp_SDL::CWinSysImp_SDL() {
  // On failure the object stays inert: no hooks are registered, and the destructor returns early
  // without quitting SDL.
  wss_bVideoStarted = pltInitSDLSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!wss_bVideoStarted) return;
  wss_ulRefreshEvent = SDL_RegisterEvents(1);
  win_pWindowSystemHooks = this;
  wndInstallDisplayErrorHandler();
  wndWatchDisplayEvents();
}

CWinSysImp_SDL::~CWinSysImp_SDL() {
  // Cleared only while it still points here, so hooks that another layer has registered since are
  // left alone.
  if (win_pWindowSystemHooks == this) win_pWindowSystemHooks = nullptr;
  if (!wss_bVideoStarted) return;
  if (wss_bRelative) SDL_SetRelativeMouseMode(SDL_FALSE);
  // DestroyWindow clears the native pointer but leaves the record in the list, so the index stays
  // valid.
  for (INDEX i = 0; i < wsi_apwndWindows.Count(); i++) DestroyWindow(wsi_apwndWindows[i]);
  pltQuitSDLSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The errors are read after the video has quit, so that those raised by the teardown are counted
  // too.
  TellDisplayErrors();
  const INDEX ctExpected = wndGetDisplayErrorCount() - wss_ctDisplayErrorsTold;
  if (wss_bWindowDestroyedOutside && ctExpected > 0) {
    conLog("The display refused %1 requests for the window that was destroyed outside the program.\n", ctExpected);
  }
  wndRemoveDisplayErrorHandler();
}

// Logs at most the first error and moves the told count up to the total. Once a window was
// destroyed from outside the count stands still, so the destructor can report the difference: 2
// told and 5 in total gives 3 refused requests.
void CWinSysImp_SDL::TellDisplayErrors(void) {
  const INDEX ct = wndGetDisplayErrorCount();
  if (ct == wss_ctDisplayErrorsTold || wss_bWindowDestroyedOutside) return;
  // One line for the first; the rest are most often its consequences.
  if (wss_ctDisplayErrorsTold == 0) conError("Display error: %1\n", wndGetFirstDisplayError());
  wss_ctDisplayErrorsTold = ct;
}

void CWinSysImp_SDL::OnNativeWindowDestroyed(const SDL_Event &e) {
  for (INDEX i = 0; i < wsi_apwndWindows.Count(); i++) {
    CWindow *pwnd = wsi_apwndWindows[i];
    if (!wndIsWindowDestroyedEvent(&e, Native(pwnd))) continue;
    // What the display refused since the last pump (the frame drawn into
    // the window after it went) is the same story: not told as an error.
    wss_bWindowDestroyedOutside = TRUE;
    // IsGone looks the pointer up here, and DestroyWindow takes it out again.
    wss_apvGoneWindows.push_back(Native(pwnd));
    conLog("Window %1 was destroyed outside the program.\n", pwnd->wnd_strTitle);
    // The record stays until the close is handled; only the native window is gone.
    SendRepeated(pwnd, wndMakeEvent(WET_CLOSE), 1);
    return;
  }
}

// ---- the pump

void CWinSysImp_SDL::WaitForMessage(void) {
  // Wake up for the next timer at the latest.
  SDL_WaitEventTimeout(nullptr, 10);
  // Timers are checked whether an event or the 10 ms timeout ended the wait.
  wss_ptTimers.Fire(timGetRealTime(), wsi_aiPendingTimers);
}

// A quit request counts as a message, so that the loop goes on to ProcessOneMessage, which then
// returns FALSE for it.
BOOL CWinSysImp_SDL::HasMessage(void) {
  if (pltIsQuitRequested()) return TRUE;
  wss_ptTimers.Fire(timGetRealTime(), wsi_aiPendingTimers);
  SDL_PumpEvents();
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return TRUE;
  // Every event that came before the display's errors has been handled
  // now, a notice of a destroyed window among them.
  TellDisplayErrors();
  return FALSE;
}

BOOL CWinSysImp_SDL::ProcessOneMessage(void) {
  if (pltIsQuitRequested()) return FALSE;
  SDL_Event e;
  // An empty queue returns TRUE as well: FALSE is kept for quitting.
  if (SDL_PollEvent(&e) == 0) return TRUE;
  return TranslateEvent(e);
}

// The quit goes through the queue, so events already waiting are handled before it.
void CWinSysImp_SDL::PostQuit(void) {
  SDL_Event e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

// Queues the same event as the close button, so the request takes the ordinary route through
// TranslateWindowEvent to WET_CLOSE.
void CWinSysImp_SDL::PostCloseMainWindow(void) {
  if (CODEGUARD_CHECK(wsi_pwndMain == nullptr)) return;
  SDL_Event e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = Native(wsi_pwndMain) != nullptr ? SDL_GetWindowID(Native(wsi_pwndMain)) : 0;
  SDL_PushEvent(&e);
}

// ---- windows

void CWinSysImp_SDL::ReadFrameMargins(CWindow *pwnd) {
  int iTop = 0, iLeft = 0, iBottom = 0, iRight = 0;
  if (SDL_GetWindowBordersSize(Native(pwnd), &iTop, &iLeft, &iBottom, &iRight) != 0) {
    iTop = iLeft = iBottom = iRight = 0;
  }
  // Margins are offsets from the client edges to the outer ones: borders of 30 on top and 4 on the
  // other sides give (-4, -30, 4, 4). Without border sizes they are all 0 and both rectangles
  // coincide.
  pwnd->wnd_boxMargins = Box2l(-iLeft, -iTop, iRight, iBottom);
}

// The window is created hidden and appears through ShowWindow. On failure the record gets no
// native window. An application window must not have a parent.
void CWinSysImp_SDL::CreateWindow(CWindow *pwnd) {
  if (CODEGUARD_CHECK((pwnd->wnd_ulFlags & WF_APP_WINDOW) && pwnd->wnd_pwndParent != nullptr)) return;
  Uint32 ulSDLFlags = SDL_WINDOW_HIDDEN;
  if (pwnd->wnd_ulFlags & WF_NO_FRAME) {
    ulSDLFlags |= SDL_WINDOW_BORDERLESS;
  } else if (!(pwnd->wnd_ulFlags & WF_FIXED_SIZE)) {
    ulSDLFlags |= SDL_WINDOW_RESIZABLE;
  }
  // Parentless windows made after the main one become utility windows.
  if (!(pwnd->wnd_ulFlags & WF_APP_WINDOW) && pwnd->wnd_pwndParent == nullptr && wsi_pwndMain != nullptr) {
    ulSDLFlags |= SDL_WINDOW_UTILITY;
  }
  if ((pwnd->wnd_ulFlags & WF_APP_WINDOW) && wnd_bOpenGLWindows) {
    // The hardware device asks for a 3.3 core context on this window; the
    // pixel format is chosen now on some platforms.
    ulSDLFlags |= SDL_WINDOW_OPENGL;
    // SDL reads these attributes when it creates the window, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  }
  // The client box is relative to the parent: with the parent's origin at (100, 50), a box
  // starting at (10, 20) is placed at (110, 70). An empty box still asks for 1 by 1.
  const Vector2l vOrigin = wndClientOriginOnScreen(pwnd->wnd_pwndParent);
  const Box2l &b = pwnd->wnd_boxClient;
  CSDLDriverAllocations sdaDrivers;
  SDL_Window *pw = SDL_CreateWindow(pwnd->wnd_strTitle, vOrigin.x + b.x0, vOrigin.y + b.y0,
                                    std::max(1, b.x1 - b.x0), std::max(1, b.y1 - b.y0), ulSDLFlags);
  if (pw == nullptr) {
    conError("Could not create window %1\n", pwnd->wnd_strTitle);
    return;
  }
  pwnd->wnd_pvNativeWindow = pw;
  pwnd->wnd_pvPrevWindowProc = nullptr;
  pwnd->wnd_pvDeviceContext = nullptr;
  ReadFrameMargins(pwnd);
}

BOOL CWinSysImp_SDL::IsGone(const CWindow *pwnd) const {
  const void *pv = Native(pwnd);
  return pv != nullptr && std::find(wss_apvGoneWindows.begin(), wss_apvGoneWindows.end(), pv) != wss_apvGoneWindows.end();
}

void CWinSysImp_SDL::DestroyWindow(CWindow *pwnd) {
  SDL_Window *pw = Native(pwnd);
  if (pw == nullptr) return;
  // Relative mode ends together with the main window, and the flag with it, so GetCursorPos goes
  // back to the real pointer.
  if (wss_bRelative && pwnd == wsi_pwndMain) {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    wss_bRelative = FALSE;
  }
  if (IsGone(pwnd)) {
    // The preparation needs the SDL window, so it comes before SDL_DestroyWindow. The entry must
    // go too: a later window could get the same address and be taken for gone.
    wndPrepareGoneWindowRelease(pw);
    wss_apvGoneWindows.erase(std::find(wss_apvGoneWindows.begin(), wss_apvGoneWindows.end(), pw));
  }
  SDL_DestroyWindow(pw);
  pwnd->wnd_pvNativeWindow = nullptr;
  pwnd->wnd_pvDeviceContext = nullptr;
}

void CWinSysImp_SDL::SetParent(CWindow *pwnd, CWindow *) {
  // SDL has no child windows: the native window stays where it is on the
  // screen, and its rectangles are read back in the new parent's terms.
  if (Native(pwnd) != nullptr) ReadRectsBack(pwnd);
}

void CWinSysImp_SDL::Invalidate(CWindow *pwnd) {
  if (Native(pwnd) == nullptr) return;
  if (pwnd->wnd_ulFlags & WF_PLAIN) {
    PaintPlainWindow(pwnd);
  } else {
    AddPendingPaint(pwnd);
  }
}

void CWinSysImp_SDL::SetWindowText(CWindow *pwnd, const char *strText) {
  if (Native(pwnd) != nullptr) SDL_SetWindowTitle(Native(pwnd), strText);
}

void CWinSysImp_SDL::SetZOrder(CWindow *pwnd, CWindow *pwndInsertAfter) {
  // SDL can only raise a window; the other places keep the order as it is.
  if (Native(pwnd) != nullptr && pwndInsertAfter == WZO_TOP) SDL_RaiseWindow(Native(pwnd));
}

// Position (110, 70), size 200 by 100 and parent origin (100, 50) give the client box (10, 20,
// 210, 120). Margins (-4, -30, 4, 4) then make the outer box (6, -10, 214, 124).
void CWinSysImp_SDL::ReadRectsBack(CWindow *pwnd) {
  SDL_Window *pw = Native(pwnd);
  if (pw == nullptr) return;
  int iX = 0, iY = 0, iW = 0, iH = 0;
  SDL_GetWindowPosition(pw, &iX, &iY);
  SDL_GetWindowSize(pw, &iW, &iH);
  const Vector2l vOrigin = wndClientOriginOnScreen(pwnd->wnd_pwndParent);
  const Box2l boxClient(iX - vOrigin.x, iY - vOrigin.y, iX - vOrigin.x + iW, iY - vOrigin.y + iH);
  const Box2l &m = pwnd->wnd_boxMargins;
  pwnd->wnd_boxClient = boxClient;
  pwnd->wnd_boxWindow = Box2l(boxClient.x0 + m.x0, boxClient.y0 + m.y0, boxClient.x1 + m.x1, boxClient.y1 + m.y1);
}

// The reverse of ReadRectsBack: margins are subtracted from the outer box to get the client box.
// Reading back at the end stores what SDL reports, which may differ from what was asked.
void CWinSysImp_SDL::ApplyWindowRect(CWindow *pwnd) {
  SDL_Window *pw = Native(pwnd);
  if (pw == nullptr) return;
  // SDL places the client area; the outer rectangle follows from the margins.
  const Box2l &o = pwnd->wnd_boxWindow;
  const Box2l &m = pwnd->wnd_boxMargins;
  const Vector2l vOrigin = wndClientOriginOnScreen(pwnd->wnd_pwndParent);
  const Box2l c(o.x0 - m.x0, o.y0 - m.y0, o.x1 - m.x1, o.y1 - m.y1);
  SDL_SetWindowSize(pw, std::max(1, c.x1 - c.x0), std::max(1, c.y1 - c.y0));
  SDL_SetWindowPosition(pw, vOrigin.x + c.x0, vOrigin.y + c.y0);
  ReadRectsBack(pwnd);
}

void CWinSysImp_SDL::ShowWindow(CWindow *pwnd, BOOL bShow) {
  SDL_Window *pw = Native(pwnd);
  if (pw == nullptr) return;
  if (!bShow) {
    // A window that no longer exists is hidden already.
    if (!IsGone(pwnd)) SDL_HideWindow(pw);
    return;
  }
  SDL_ShowWindow(pw);
  // A frame exists only once the window is shown.
  const Box2l boxOldMargins = pwnd->wnd_boxMargins;
  ReadFrameMargins(pwnd);
  // New margins change the outer rectangle even if the client area stayed put, so both are read
  // again.
  if (!(pwnd->wnd_boxMargins == boxOldMargins)) ReadRectsBack(pwnd);
}

// State 2 maximizes, 1 minimizes and any other restores. The record's flags change even without a
// native window.
void CWinSysImp_SDL::SetWindowState(CWindow *pwnd, INDEX iState) {
  SDL_Window *pw = Native(pwnd);
  if (iState == 2) {
    if (pw != nullptr) SDL_MaximizeWindow(pw);
    pwnd->wnd_ulFlags |= WF_MAXIMIZED;
  } else if (iState == 1) {
    if (pw != nullptr) SDL_MinimizeWindow(pw);
    pwnd->wnd_ulFlags |= WF_MINIMIZED;
  } else {
    if (pw != nullptr) SDL_RestoreWindow(pw);
    // Restoring undoes one step: a window minimized while maximized loses only WF_MINIMIZED and
    // still counts as maximized.
    if (pwnd->wnd_ulFlags & WF_MINIMIZED) {
      pwnd->wnd_ulFlags &= ~WF_MINIMIZED;
    } else {
      pwnd->wnd_ulFlags &= ~WF_MAXIMIZED;
    }
  }
}

// Asks SDL and not the record's flags, so changes made by the user through the window manager are
// seen.
BOOL CWinSysImp_SDL::IsWindowState(CWindow *pwnd, INDEX iState) {
  SDL_Window *pw = Native(pwnd);
  if (pw == nullptr) return FALSE;
  const Uint32 ulFlags = SDL_GetWindowFlags(pw);
  if (iState == 2) return (ulFlags & SDL_WINDOW_MAXIMIZED) != 0;
  if (iState == 1) return (ulFlags & SDL_WINDOW_MINIMIZED) != 0;
  return FALSE;
}

CWindow *CWinSysImp_SDL::WindowFromID(ULONG ulWindowID) const {
  SDL_Window *pw = SDL_GetWindowFromID(ulWindowID);
  return FindWindowByNative(pw);
}

// ---- pointer, capture and focus

void CWinSysImp_SDL::ShowCursor(BOOL bShow) { SDL_ShowCursor(bShow ? SDL_ENABLE : SDL_DISABLE); }

void CWinSysImp_SDL::SetCursorPos(const Vector2l &vPos) {
  // The system pointer is held in relative mode, so only the virtual position moves.
  if (wss_bRelative) {
    wss_vVirtualPointer = vPos;
    return;
  }
  if (SDL_WarpMouseGlobal(vPos.x, vPos.y) == 0) return;
  // Drivers without a global warp move the pointer within the focus window.
  SDL_Window *pw = SDL_GetMouseFocus();
  CWindow *pwnd = FindWindowByNative(pw);
  if (pwnd == nullptr) return;
  // The in-window warp takes client coordinates, so the window's origin is taken off the screen
  // position.
  const Vector2l v = vPos - wndClientOriginOnScreen(pwnd);
  SDL_WarpMouseInWindow(pw, v.x, v.y);
}

Vector2l CWinSysImp_SDL::GetCursorPos(void) {
  if (wss_bRelative) return wss_vVirtualPointer;
  int iX = 0, iY = 0;
  SDL_GetGlobalMouseState(&iX, &iY);
  return Vector2l(iX, iY);
}

void CWinSysImp_SDL::ApplyCursor(void) {
  // A cursor without a native part changes nothing: SDL keeps the cursor it had.
  if (wsi_pwcCurrent == nullptr || wsi_pwcCurrent->wc_pvNative == nullptr) return;
  SDL_SetCursor((SDL_Cursor *)wsi_pwcCurrent->wc_pvNative);
}

// Clipping is what exclusive mode asks for: the window grabs the pointer and
// SDL's relative mode delivers motion without moving the system pointer. No
// system-wide setting changes, so nothing needs restoring after a crash.
void CWinSysImp_SDL::ClipCursor(const Box2l *pbox) {
  SDL_Window *pwMain = Native(wsi_pwndMain);
  if (pbox != nullptr) {
    if (pwMain != nullptr) {
      const Vector2l vOrigin = wndClientOriginOnScreen(wsi_pwndMain);
      // The box comes in screen coordinates and SDL wants it relative to the window, as position
      // and size: with the origin at (100, 50), the box (100, 50, 900, 650) becomes {0, 0, 800,
      // 600}.
      const SDL_Rect rc = {pbox->x0 - vOrigin.x, pbox->y0 - vOrigin.y, pbox->x1 - pbox->x0, pbox->y1 - pbox->y0};
      SDL_SetWindowMouseRect(pwMain, &rc);
      SDL_SetWindowGrab(pwMain, SDL_TRUE);
    }
    if (!wss_bRelative) {
      // The real position must be read before the flag is set, since GetCursorPos returns the
      // virtual pointer afterwards. If SDL refuses relative mode, the flag stays FALSE and real
      // positions remain in use.
      wss_vVirtualPointer = GetCursorPos();
      wss_bRelative = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
    }
    return;
  }
  if (pwMain != nullptr) {
    SDL_SetWindowMouseRect(pwMain, nullptr);
    SDL_SetWindowGrab(pwMain, SDL_FALSE);
  }
  if (wss_bRelative) {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    wss_bRelative = FALSE;
  }
}

void CWinSysImp_SDL::SetCapture(CWindow *pwnd) { SDL_CaptureMouse(pwnd != nullptr ? SDL_TRUE : SDL_FALSE); }

void CWinSysImp_SDL::SetFocus(CWindow *pwnd) {
  if (Native(pwnd) != nullptr) SDL_SetWindowInputFocus(Native(pwnd));
}

// The event carries only the id of the window under the point; TranslateEvent turns it into a
// WMC_REFRESH mouse event.
void CWinSysImp_SDL::PostMouseRefresh(const Vector2l &vPos) {
  CWindow *pwnd = wndWindowAtScreenPoint(this, vPos);
  if (pwnd == nullptr || Native(pwnd) == nullptr || wss_ulRefreshEvent == (ULONG)-1) return;
  SDL_Event e = {};
  e.type = wss_ulRefreshEvent;
  e.user.windowID = SDL_GetWindowID(Native(pwnd));
  SDL_PushEvent(&e);
}

// Combines SDL's current key and button state, so it reflects the events pumped so far and not one
// particular event.
ULONG CWinSysImp_SDL::GetModifierState(void) {
  ULONG ul = 0;
  const SDL_Keymod km = SDL_GetModState();
  if (km & KMOD_CTRL) ul |= WMOD_CTRL;
  if (km & KMOD_ALT) ul |= WMOD_ALT;
  if (km & KMOD_SHIFT) ul |= WMOD_SHIFT;
  const Uint8 *pubKeys = SDL_GetKeyboardState(nullptr);
  if (pubKeys != nullptr && pubKeys[SDL_SCANCODE_SPACE]) ul |= WMOD_SPACE;
  const Uint32 ulButtons = SDL_GetMouseState(nullptr, nullptr);
  if (ulButtons & SDL_BUTTON_LMASK) ul |= WMOD_LMB;
  if (ulButtons & SDL_BUTTON_RMASK) ul |= WMOD_RMB;
  if (ulButtons & SDL_BUTTON_MMASK) ul |= WMOD_MMB;
  return ul;
}

// ---- timers and drawing contexts

void CWinSysImp_SDL::SetTimer(INDEX iID, FLOAT fPeriod) {
  // Timers need a main window, although the polled list itself does not use it.
  if (CODEGUARD_CHECK(wsi_pwndMain == nullptr)) return;
  wss_ptTimers.Add(iID, fPeriod);
}

void CWinSysImp_SDL::KillTimer(INDEX iID) {
  if (CODEGUARD_CHECK(wsi_pwndMain == nullptr)) return;
  wss_ptTimers.Remove(iID);
}

// The surface belongs to SDL and becomes invalid when the window is resized, so the pointer must
// be fetched anew then. ReleaseDC only forgets it.
void CWinSysImp_SDL::GetDC(CWindow *pwnd) {
  if (Native(pwnd) != nullptr) pwnd->wnd_pvDeviceContext = SDL_GetWindowSurface(Native(pwnd));
}

void CWinSysImp_SDL::ReleaseDC(CWindow *pwnd) { pwnd->wnd_pvDeviceContext = nullptr; }

// ---- the fatal path

void CWinSysImp_SDL::OnModalBox(BOOL bShowing) {
  // Nothing is taken back when the box closes: the clip and relative mode stay off until
  // ClipCursor is called again.
  if (!bShowing) return;
  // The box needs the pointer: give up the grab and the relative mode.
  ClipCursor(nullptr);
  SDL_CaptureMouse(SDL_FALSE);
  SDL_ShowCursor(SDL_ENABLE);
}

void CWinSysImp_SDL::RestoreDesktopDisplayMode(void) {
  SDL_Window *pw = Native(wsi_pwndMain);
  // A window that is not full-screen is left untouched.
  if (pw != nullptr && (SDL_GetWindowFlags(pw) & SDL_WINDOW_FULLSCREEN)) SDL_SetWindowFullscreen(pw, 0);
}
