// A test's own X client, over Xlib.
#include "Platform/Tests/Support/TestXClient.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

// Opens a separate X connection through which a test finds a window by its focus and title, sends
// it input or a close request, and reads its pixels. WaitForFocus yields the window id that the
// sending and reading methods take. Each open connection is registered in a mutex-guarded set,
// which the process-wide error handler consults to swallow that connection's errors; FilterErrors
// has to be called for this to take effect.
#define TXC_DISPLAY ((Display *)txc_pvDisplay)

static std::mutex txc_mxClients;
static std::set<Display *> txc_apdpyClients;
static XErrorHandler txc_pfBefore = nullptr;
// Guards against a second installation: XSetErrorHandler would then return FilterClientError
// itself as the earlier handler, and an unfiltered error would recurse without end.
static BOOL txc_bFiltering = FALSE;

// The request code of X_SendEvent (<X11/Xproto.h>, whose BOOL clashes with
// ours).
static constexpr unsigned char TXC_X_SEND_EVENT = 25;

static int FilterClientError(Display *pdpy, XErrorEvent *pee) {
  // An event sent to a window that closed meanwhile (the box's own, as SDL
  // lets its display go while the test's client still speaks of it) harms
  // nobody.
  if (pee->error_code == BadWindow && pee->request_code == TXC_X_SEND_EVENT) return 0;
  {
    // The lock ends with this block, so the earlier handler runs without holding the mutex.
    std::lock_guard<std::mutex> lg(txc_mxClients);
    if (txc_apdpyClients.count(pdpy) != 0) return 0;
  }
  return txc_pfBefore != nullptr ? txc_pfBefore(pdpy, pee) : 0;
}

void CTestXClient::FilterErrors(void) {
  std::lock_guard<std::mutex> lg(txc_mxClients);
  if (txc_bFiltering) return;
  txc_bFiltering = TRUE;
  txc_pfBefore = XSetErrorHandler(FilterClientError);
}

CTestXClient::CTestXClient(const std::string &strDisplay) {
  txc_pvDisplay = XOpenDisplay(strDisplay.c_str());
  std::lock_guard<std::mutex> lg(txc_mxClients);
  // A failed open leaves the pointer null and registers nothing; the destructor then returns at
  // once.
  if (txc_pvDisplay != nullptr) txc_apdpyClients.insert(TXC_DISPLAY);
}

CTestXClient::~CTestXClient() {
  if (txc_pvDisplay == nullptr) return;
  // Closing comes before taking the lock and erasing: closing may still report errors, and the
  // handler needs the mutex free and the display registered to swallow them.
  XCloseDisplay(TXC_DISPLAY);
  std::lock_guard<std::mutex> lg(txc_mxClients);
  txc_apdpyClients.erase(TXC_DISPLAY);
}

// Compares the whole title, case included. A window without a name, or one that has gone, counts
// as not matching.
static BOOL HasTitle(Display *pdpy, Window w, const char *strTitle) {
  char *strName = nullptr;
  if (XFetchName(pdpy, w, &strName) == 0 || strName == nullptr) return FALSE;
  const BOOL bSame = strcmp(strName, strTitle) == 0;
  XFree(strName);
  return bSame;
}

// Looks before checking the deadline, so even zero seconds gives one look, unlike WaitForFocus,
// which then returns 0 unasked. Focus on no window, or on one with another title, counts as having
// left.
BOOL CTestXClient::WaitForFocusToLeave(const char *strTitle, DOUBLE dSeconds) {
  if (!IsOpen()) return FALSE;
  const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::duration<DOUBLE>(dSeconds);
  for (;;) {
    Window w = 0;
    int iRevert = 0;
    XGetInputFocus(TXC_DISPLAY, &w, &iRevert);
    if (w <= 1 || !HasTitle(TXC_DISPLAY, w, strTitle)) return TRUE;
    if (std::chrono::steady_clock::now() >= tmEnd) return FALSE;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

unsigned long CTestXClient::WaitForFocus(const char *strTitle, DOUBLE dSeconds) {
  if (!IsOpen()) return 0;
  const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::duration<DOUBLE>(dSeconds);
  while (std::chrono::steady_clock::now() < tmEnd) {
    Window w = 0;
    int iRevert = 0;
    XGetInputFocus(TXC_DISPLAY, &w, &iRevert);
    // PointerRoot (1) and None (0) are no windows.
    if (w > 1 && HasTitle(TXC_DISPLAY, w, strTitle)) return w;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

// Fills the fields through xkey for key, button and motion events alike, because Xlib lays these
// out identically in those three structures.
static XEvent InputEvent(Display *pdpy, Window w, int iType) {
  XEvent e;
  memset(&e, 0, sizeof(e));
  e.type = iType;
  e.xkey.display = pdpy;
  e.xkey.window = w;
  e.xkey.root = DefaultRootWindow(pdpy);
  e.xkey.subwindow = None;
  e.xkey.time = CurrentTime;
  e.xkey.same_screen = True;
  return e;
}

void CTestXClient::PressKey(unsigned long ulWindow, const char *strKey, BOOL bShift) {
  SendKey(ulWindow, strKey, TRUE, bShift);
  SendKey(ulWindow, strKey, FALSE, bShift);
}

// Shift travels only in the state mask; no Shift key event is sent. "a" with bShift is the keycode
// of "a" plus ShiftMask.
void CTestXClient::SendKey(unsigned long ulWindow, const char *strKey, BOOL bDown, BOOL bShift) {
  if (!IsOpen()) return;
  XEvent e = InputEvent(TXC_DISPLAY, ulWindow, bDown ? KeyPress : KeyRelease);
  e.xkey.x = e.xkey.y = 1;
  e.xkey.keycode = XKeysymToKeycode(TXC_DISPLAY, XStringToKeysym(strKey));
  e.xkey.state = bShift ? ShiftMask : 0;
  XSendEvent(TXC_DISPLAY, ulWindow, True, bDown ? KeyPressMask : KeyReleaseMask, &e);
  // Waits until the server has handled the request, so any error surfaces here and not in a later
  // call.
  XSync(TXC_DISPLAY, False);
}

void CTestXClient::Click(unsigned long ulWindow, int iX, int iY) {
  if (!IsOpen()) return;
  // The pointer comes to the point first, as a hand moves it there.
  XEvent eMove = InputEvent(TXC_DISPLAY, ulWindow, MotionNotify);
  eMove.xmotion.x = iX;
  eMove.xmotion.y = iY;
  XSendEvent(TXC_DISPLAY, ulWindow, True, PointerMotionMask, &eMove);
  XSync(TXC_DISPLAY, False);
  // A click that comes with the focus is the one that gives it, and SDL
  // drops that; a hand's click comes later.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (const int iType : {ButtonPress, ButtonRelease}) {
    XEvent e = InputEvent(TXC_DISPLAY, ulWindow, iType);
    e.xbutton.x = iX;
    e.xbutton.y = iY;
    e.xbutton.button = Button1;
    // X reports the buttons as they were just before the event: none for the press, Button1 for
    // the release.
    e.xbutton.state = iType == ButtonRelease ? Button1Mask : 0;
    XSendEvent(TXC_DISPLAY, ulWindow, True, iType == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    XSync(TXC_DISPLAY, False);
  }
}

// Sends the message a window manager sends for its close button. The window's owner decides what
// follows; nothing is destroyed here.
void CTestXClient::AskToClose(unsigned long ulWindow) {
  if (!IsOpen()) return;
  XEvent e;
  memset(&e, 0, sizeof(e));
  e.xclient.type = ClientMessage;
  e.xclient.window = ulWindow;
  e.xclient.message_type = XInternAtom(TXC_DISPLAY, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(TXC_DISPLAY, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers to the client that created the window.
  XSendEvent(TXC_DISPLAY, ulWindow, False, NoEventMask, &e);
  XSync(TXC_DISPLAY, False);
}

// Any failure leaves both sizes 0 and the vector empty, as they are set only once the image is
// there. Rows are packed without padding: at width 640, pixel (3, 2) is at 2 * 640 + 3 = 1283.
void CTestXClient::ReadPixels(unsigned long ulWindow, int &iWidth, int &iHeight, std::vector<ULONG> &aulPixels) {
  iWidth = iHeight = 0;
  aulPixels.clear();
  if (!IsOpen()) return;
  XWindowAttributes wa;
  if (XGetWindowAttributes(TXC_DISPLAY, ulWindow, &wa) == 0) return;
  XImage *pim = XGetImage(TXC_DISPLAY, ulWindow, 0, 0, (unsigned)wa.width, (unsigned)wa.height, AllPlanes, ZPixmap);
  if (pim == nullptr) return;
  iWidth = wa.width;
  iHeight = wa.height;
  aulPixels.resize((size_t)iWidth * (size_t)iHeight);
  for (int y = 0; y < iHeight; y++) {
    // Keeps the low 24 bits, so 0xFF102030 becomes 0x102030.
    for (int x = 0; x < iWidth; x++) aulPixels[(size_t)y * iWidth + x] = (ULONG)(XGetPixel(pim, x, y) & 0xFFFFFF);
  }
  XDestroyImage(pim);
}
