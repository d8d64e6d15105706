// SDL's events as window events. Key and button transitions reach the raw
// input listener (the keyboard-and-mouse device) first, then the window.
#include "Engine/Input/WindowSystem/SDL/WinSysImpSDL.h"
#include "Engine/Input/WindowSystem/KeyboardTable.h"
#include "Engine/Input/WindowSystem/RawInput.h"
#include <SDL2/SDL.h>
#include <cmath>
#include <cstring>

// A handler may remove the window, so the list is checked before each send and not just once. A
// null window or a count of 0 sends nothing.
void CWinSysImp_SDL::SendRepeated(CWindow *pwnd, const SWindowEvent &we, INDEX ctRepeat) {
  for (INDEX i = 0; i < ctRepeat && pwnd != nullptr && IsWindowInList(pwnd); i++) SendEvent(pwnd, we);
}

BOOL CWinSysImp_SDL::TranslateEvent(const SDL_Event &e) {
  if (e.type == SDL_QUIT) return FALSE;
  // This type is given out by SDL at run time, so it cannot be a case label below.
  if (e.type == wss_ulRefreshEvent) {
    SWindowEvent we = wndMakeEvent(WET_MOUSE);
    we.we_aulWords[WE_MOUSECODE] = WMC_REFRESH;
    SendRepeated(WindowFromID(e.user.windowID), we, 1);
    return TRUE;
  }
  switch (e.type) {
    case SDL_WINDOWEVENT: TranslateWindowEvent(e); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKeyEvent(e); break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: TranslateMouseEvent(e); break;
    case SDL_DISPLAYEVENT:
      SendRepeated(wsi_pwndMain, wndMakeEvent(WET_DISPLAY_CHANGED), 1);
      break;
    case SDL_SYSWMEVENT: OnNativeWindowDestroyed(e); break;
    default: break;
  }
  return TRUE;
}

// The window of our own that takes the focus next, when its event waits.
static CWindow *PendingFocusWindow(const CWinSysImp_SDL *pwss) {
  // Peeks without removing, so the focus event is still handled in its turn. At most 32 waiting
  // window events are looked at, and focus gained by an unknown window is passed over.
  SDL_Event ae[32];
  const int ct = SDL_PeepEvents(ae, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < ct; i++) {
    if (ae[i].window.event != SDL_WINDOWEVENT_FOCUS_GAINED) continue;
    CWindow *pwnd = pwss->WindowFromID(ae[i].window.windowID);
    if (pwnd != nullptr) return pwnd;
  }
  return nullptr;
}

void CWinSysImp_SDL::TranslateWindowEvent(const SDL_Event &e) {
  CWindow *pwnd = WindowFromID(e.window.windowID);
  if (pwnd == nullptr) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // Activation is sent ahead of the focus event, and only while the application is not marked
      // active, so a switch between its own windows does not repeat it.
      if (!wsi_bApplicationActive) SendRepeated(pwnd, wndMakeEvent(WET_APP_ACTIVATED), 1);
      SendRepeated(pwnd, wndMakeEvent(WET_FOCUS_GAINED), 1);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      // The application stays active while another of its windows takes the focus.
      SWindowEvent we = wndMakeEvent(WET_FOCUS_LOST);
      we.we_pwndOther = PendingFocusWindow(this);
      SendRepeated(pwnd, we, 1);
      // With a focus gain of another own window waiting, only WET_FOCUS_LOST is sent; without one,
      // deactivation follows it.
      if (we.we_pwndOther == nullptr && wsi_bApplicationActive) {
        SendRepeated(pwnd, wndMakeEvent(WET_APP_DEACTIVATED), 1);
      }
      break;
    }
    case SDL_WINDOWEVENT_CLOSE: SendRepeated(pwnd, wndMakeEvent(WET_CLOSE), 1); break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      // The rectangles are brought up to date before the move is queued, so the record is current
      // when the move is handled.
      ReadRectsBack(pwnd);
      AddPendingMove(pwnd);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      if (pwnd->wnd_ulFlags & WF_PLAIN) {
        PaintPlainWindow(pwnd);
      } else {
        AddPendingPaint(pwnd);
      }
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      // Other windows changing displays is of no interest here; only the main window passes it on.
      if (pwnd == wsi_pwndMain) SendRepeated(pwnd, wndMakeEvent(WET_DISPLAY_CHANGED), 1);
      break;
    default: break;
  }
}

// A plain window gets no paint events: the layer fills it with the
// background colour, RGB(64, 64, 64).
void CWinSysImp_SDL::PaintPlainWindow(CWindow *pwnd) {
  SDL_Window *pw = (SDL_Window *)pwnd->wnd_pvNativeWindow;
  SDL_Surface *ps = pw != nullptr ? SDL_GetWindowSurface(pw) : nullptr;
  if (ps == nullptr) return;
  SDL_FillRect(ps, nullptr, SDL_MapRGB(ps->format, 64, 64, 64));
  // The fill reaches the screen only with this update.
  SDL_UpdateWindowSurface(pw);
}

void CWinSysImp_SDL::TranslateKeyEvent(const SDL_Event &e) {
  const BOOL bDown = e.type == SDL_KEYDOWN;
  // A key without a scan code gives 0: the raw listener hears nothing, but the window still gets
  // its event. Auto-repeats reach the listener as further presses, since raw input has no repeat
  // mark.
  const INDEX iScanCode = wndScanCodeFromSDL(e.key.keysym.scancode);
  if (iScanCode != 0) wndFeedRawInput(SRawInput{RIK_KEY, iScanCode, bDown});

  SWindowEvent we = wndMakeEvent(WET_KEY);
  we.we_aulWords[WE_KEYINDEX] = (ULONG)wndGetKeyIndexFromScanCode(iScanCode);
  we.we_aulWords[WE_KEYREPEAT] = e.key.repeat != 0 ? 1 : 0;
  we.we_aulWords[WE_KEYSTATE] = bDown ? WEKS_PRESSED : WEKS_RELEASED;
  we.SetKeyText("");
  if (bDown) {
    // The text this key typed arrives as the next event of the same pump.
    SDL_Event eText;
    SDL_PumpEvents();
    // Only the very next event counts. Text that comes later stays in the queue and is ignored by
    // TranslateEvent.
    if (SDL_PeepEvents(&eText, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && eText.type == SDL_TEXTINPUT) {
      // The text is taken out even when Ctrl or Alt is held, and is then dropped, so shortcuts
      // carry no text.
      SDL_PeepEvents(&eText, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
      const BOOL bCtrlOrAlt = (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT)) != 0;
      if (!bCtrlOrAlt) we.SetKeyText(eText.text.text);
    }
  }
  SendRepeated(WindowFromID(e.key.windowID), we, 1);
}

// SDL numbers the middle button before the right one, while the engine's order is left, right,
// middle. 0 marks a button without a number here.
static INDEX ButtonIndex(Uint8 ubButton) {
  switch (ubButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    case SDL_BUTTON_X1: return 4;
    case SDL_BUTTON_X2: return 5;
    default: return 0;
  }
}

void CWinSysImp_SDL::TranslateMouseEvent(const SDL_Event &e) {
  SWindowEvent we = wndMakeEvent(WET_MOUSE);
  if (e.type == SDL_MOUSEMOTION) {
    // In relative mode the offsets add up: (100, 100) moved by (5, -3) becomes (105, 97), which
    // GetCursorPos then returns.
    if (wss_bRelative) wss_vVirtualPointer = wss_vVirtualPointer + Vector2l(e.motion.xrel, e.motion.yrel);
    we.we_aulWords[WE_MOUSECODE] = WMC_MOVE;
    SendRepeated(WindowFromID(e.motion.windowID), we, 1);
    return;
  }
  if (e.type == SDL_MOUSEWHEEL) {
    FLOAT fNotches = e.wheel.preciseY;
    // A flipped wheel reports the opposite sign, so it is turned back to keep positive as up.
    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) fNotches = -fNotches;
    // Whole notches only; a fraction of a notch gives nothing.
    const INDEX ctNotches = (INDEX)std::trunc(fNotches);
    if (ctNotches == 0) return;
    // The listener gets one input with the signed count, the window one event per notch: -2.7
    // becomes -2, fed once as -2 and sent as two WMC_WHEEL_DOWN events.
    wndFeedRawInput(SRawInput{RIK_WHEEL, ctNotches, FALSE});
    we.we_aulWords[WE_MOUSECODE] = ctNotches > 0 ? WMC_WHEEL_UP : WMC_WHEEL_DOWN;
    SendRepeated(WindowFromID(e.wheel.windowID), we, ctNotches > 0 ? ctNotches : -ctNotches);
    return;
  }
  const BOOL bDown = e.type == SDL_MOUSEBUTTONDOWN;
  const INDEX iButton = ButtonIndex(e.button.button);
  if (iButton != 0) wndFeedRawInput(SRawInput{RIK_BUTTON, iButton, bDown});
  // Buttons 4 and 5 end here: they reach the raw listener but have no window event code.
  if (iButton < 1 || iButton > 3) return;
  // Codes 3..11: up, down, double click for left, right, middle.
  const BOOL bDouble = bDown && e.button.clicks >= 2 && (e.button.clicks % 2) == 0;
  // The right button, 2, has base 6: 6 is up, 7 down and 8 double click. Even click counts are
  // double clicks, so four quick presses give down, double, down, double.
  const ULONG ulBase = 3 + 3 * (ULONG)(iButton - 1);
  we.we_aulWords[WE_MOUSECODE] = bDown ? (bDouble ? ulBase + 2 : ulBase + 1) : ulBase;
  SendRepeated(WindowFromID(e.button.windowID), we, 1);
}
