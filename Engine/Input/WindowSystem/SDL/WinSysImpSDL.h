#pragma once
// The platform layer over SDL2: native windows for window records, SDL's
// events turned into window events, the cursor, clip, capture, focus and the
// timers that the pump checks itself. Relative mouse motion (exclusive mode)
// moves a virtual pointer, so pointer positions keep their meaning while SDL
// holds the real one still.

#include "Engine/Input/WindowSystem/WindowSystemImp.h"
#include "Engine/Input/WindowServices.h"
#include <vector>

union SDL_Event;

class CWinSysImp_SDL : public CWindowSystemImp, public IWindowSystemHooks {
public:
  BOOL wss_bVideoStarted = FALSE;
  CPolledTimers wss_ptTimers;
  ULONG wss_ulRefreshEvent = 0;     // SDL user event of posted mouse refreshes
  BOOL wss_bRelative = FALSE;       // relative mouse mode on
  Vector2l wss_vVirtualPointer = Vector2l(0, 0);
  // The display's errors already told (the first is logged, those after a
  // window of ours was destroyed from outside are expected), and whether one
  // was.
  INDEX wss_ctDisplayErrorsTold = 0;
  BOOL wss_bWindowDestroyedOutside = FALSE;
  // The native windows (SDL_Window) that another client destroyed.
  std::vector<const void *> wss_apvGoneWindows;

  CWinSysImp_SDL();
  ~CWinSysImp_SDL() override;
  // Whether SDL's video started; the factory falls back to the windowless
  // layer when not.
  BOOL IsStarted(void) const { return wss_bVideoStarted; }

  void WaitForMessage(void) override;
  BOOL HasMessage(void) override;
  BOOL ProcessOneMessage(void) override;
  void PostQuit(void) override;
  void PostCloseMainWindow(void) override;
  void CreateWindow(CWindow *pwnd) override;
  void DestroyWindow(CWindow *pwnd) override;
  void SetParent(CWindow *pwnd, CWindow *pwndParent) override;
  void Invalidate(CWindow *pwnd) override;
  void SetWindowText(CWindow *pwnd, const char *strText) override;
  void SetZOrder(CWindow *pwnd, CWindow *pwndInsertAfter) override;
  void ApplyWindowRect(CWindow *pwnd) override;
  void ShowWindow(CWindow *pwnd, BOOL bShow) override;
  void SetWindowState(CWindow *pwnd, INDEX iState) override;
  BOOL IsWindowState(CWindow *pwnd, INDEX iState) override;
  void ShowCursor(BOOL bShow) override;
  void SetCursorPos(const Vector2l &vPos) override;
  void ApplyCursor(void) override;
  void ClipCursor(const Box2l *pbox) override;
  Vector2l GetCursorPos(void) override;
  void SetCapture(CWindow *pwnd) override;
  void SetFocus(CWindow *pwnd) override;
  void PostMouseRefresh(const Vector2l &vPos) override;
  ULONG GetModifierState(void) override;
  SWindowCursor *CreateCursor(const COLOR *pcolPixels, const Vector2l &vHotSpot) override;
  SWindowCursor *CreateStandardCursor(INDEX iKind) override;
  void DeleteCursor(SWindowCursor *pwc) override;
  void SetTimer(INDEX iID, FLOAT fPeriod) override;
  void KillTimer(INDEX iID) override;
  void GetDC(CWindow *pwnd) override;
  void ReleaseDC(CWindow *pwnd) override;

  // Hooks of the fatal path.
  void OnModalBox(BOOL bShowing) override;
  void RestoreDesktopDisplayMode(void) override;

  // Reads the client and outer rectangles of the native window back.
  void ReadRectsBack(CWindow *pwnd);
  void ReadFrameMargins(CWindow *pwnd);
  CWindow *WindowFromID(ULONG ulWindowID) const;
  // Turns one SDL event into window events; FALSE on the quit.
  BOOL TranslateEvent(const SDL_Event &e);
  void TranslateWindowEvent(const SDL_Event &e);
  void TranslateKeyEvent(const SDL_Event &e);
  void TranslateMouseEvent(const SDL_Event &e);
  void SendRepeated(CWindow *pwnd, const SWindowEvent &we, INDEX ctRepeat);
  void PaintPlainWindow(CWindow *pwnd);
  // A window of ours that another client destroyed asks to close, as its
  // close button would: the run ends the ordinary way.
  void OnNativeWindowDestroyed(const SDL_Event &e);
  BOOL IsGone(const CWindow *pwnd) const;
  // Logs the first display error that no destroyed window explains.
  void TellDisplayErrors(void);
};

// The factory of "WindowSystem.Standard": the SDL layer, or the windowless
// one (with the reason logged) when SDL's video cannot start.
CWindowSystemImp *wndNewWinSysImpSDL(void);

// A cursor pixel (0xAARRGGBB) as the cursor shows it: alpha below 0x80 is
// transparent, anything else opaque.
COLOR wndCursorPixel(COLOR col);
