/*
 * Takes over Xlib's error handler and recognises windows destroyed by another client, both only
 * while SDL runs its x11 driver. For errors, the handler fills a counter and a text buffer, which
 * the two getters read from outside; install and remove bracket its life. For windows, events are
 * switched on first, each SDL event can then be tested against a window, and a window found gone
 * is prepared before SDL releases it. Built without SDL's X11 support, the same functions are
 * stubs that report no errors and no destroyed window.
 */
#include "Engine/Input/WindowSystem/SDL/X11Display.h"
#include <cstdio>
#include <cstring>
// Xlib's names would meet the engine's (its "Time" above all).
#define Time X11Time
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif
#undef Time

#if defined(SDL_VIDEO_DRIVER_X11)

static BOOL wnd_bDisplayHandlerInstalled = FALSE;
static int (*wnd_pfPreviousDisplayHandler)(Display *, XErrorEvent *) = nullptr;
static INDEX wnd_ctDisplayErrors = 0;
static char wnd_strFirstDisplayError[256] = "";

static BOOL IsX11Driver(void) {
  const char *strDriver = SDL_GetCurrentVideoDriver();
  return strDriver != nullptr && strcmp(strDriver, "x11") == 0;
}

// Called by Xlib on the thread whose request failed; it must make no
// request of its own (looking the error's text up makes none).
static int OnDisplayError(Display *pdpy, XErrorEvent *pee) {
  // The fetch-add returns the count from before the increment, so of several threads failing at
  // once only the one that gets 0 writes the text.
  if (__atomic_fetch_add(&wnd_ctDisplayErrors, 1, __ATOMIC_ACQ_REL) == 0) {
    char strText[160] = "";
    XGetErrorText(pdpy, pee->error_code, strText, sizeof(strText));
    snprintf(wnd_strFirstDisplayError, sizeof(wnd_strFirstDisplayError), "%s (request %d.%d, resource 0x%lx)",
             strText, (int)pee->request_code, (int)pee->minor_code, (unsigned long)pee->resourceid);
  }
  return 0;
}

void wndInstallDisplayErrorHandler(void) {
  // SDL names no driver until its video runs, so a call made too early installs nothing and can be
  // repeated. The flag also keeps a second call from saving OnDisplayError as its own predecessor.
  if (wnd_bDisplayHandlerInstalled || !IsX11Driver()) return;
  wnd_pfPreviousDisplayHandler = XSetErrorHandler(OnDisplayError);
  wnd_bDisplayHandlerInstalled = TRUE;
}

void wndRemoveDisplayErrorHandler(void) {
  if (!wnd_bDisplayHandlerInstalled) return;
  XSetErrorHandler(wnd_pfPreviousDisplayHandler);
  wnd_pfPreviousDisplayHandler = nullptr;
  wnd_bDisplayHandlerInstalled = FALSE;
}

INDEX wndGetDisplayErrorCount(void) { return __atomic_load_n(&wnd_ctDisplayErrors, __ATOMIC_ACQUIRE); }

const char *wndGetFirstDisplayError(void) { return wndGetDisplayErrorCount() > 0 ? wnd_strFirstDisplayError : ""; }

void wndWatchDisplayEvents(void) {
  // SDL leaves this event type disabled by default.
  if (IsX11Driver()) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

BOOL wndIsWindowDestroyedEvent(const void *pvSDLEvent, void *pvSDLWindow) {
  const SDL_Event &e = *(const SDL_Event *)pvSDLEvent;
  if (e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr || pvSDLWindow == nullptr) return FALSE;
  const SDL_SysWMmsg &msg = *e.syswm.msg;
  if (msg.subsystem != SDL_SYSWM_X11 || msg.msg.x11.event.type != DestroyNotify) return FALSE;
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo checks the version the caller filled in and fails without it.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo((SDL_Window *)pvSDLWindow, &info) || info.subsystem != SDL_SYSWM_X11) return FALSE;
  return msg.msg.x11.event.xdestroywindow.window == info.info.x11.window;
}

void wndPrepareGoneWindowRelease(void *pvSDLWindow) {
  if (pvSDLWindow == nullptr) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo((SDL_Window *)pvSDLWindow, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XEvent e;
  memset(&e, 0, sizeof(e));
  e.xunmap.type = UnmapNotify;
  e.xunmap.display = info.info.x11.display;
  e.xunmap.event = info.info.x11.window;
  e.xunmap.window = info.info.x11.window;
  // The event goes to the head of Xlib's local queue without a request to the server, so it does
  // not matter that the window no longer exists there.
  XPutBackEvent(info.info.x11.display, &e);
}

#else

void wndInstallDisplayErrorHandler(void) {}
void wndRemoveDisplayErrorHandler(void) {}
INDEX wndGetDisplayErrorCount(void) { return 0; }
const char *wndGetFirstDisplayError(void) { return ""; }
void wndWatchDisplayEvents(void) {}
BOOL wndIsWindowDestroyedEvent(const void *, void *) { return FALSE; }
void wndPrepareGoneWindowRelease(void *) {}

#endif
