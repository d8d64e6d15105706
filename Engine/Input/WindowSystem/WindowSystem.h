#pragma once
// The window system: the engine's only door to windows, the mouse cursor,
// focus, timers and the message queue. Everything above it talks to the one
// global object wnd_pWindowSystem; its implementation keeps the
// platform-independent bookkeeping and leaves the native side to the
// platform layer (WindowSystemImp.h). Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Input/WindowSystem/Window.h"

class CWindowSystemImp;

// Rectangle kinds of NewWindow.
#define WRK_OUTER           0  // the rectangle is the outer rectangle
#define WRK_CLIENT          1  // the rectangle is the client rectangle
#define WRK_CLIENT_OUTER_AT 2  // client size, outer top-left at the rectangle's

class IWindowSystem {
public:
  virtual ~IWindowSystem() = default;

  virtual BOOL HasPendingWork(void) = 0;
  // The message pump; 0 once the quit message arrived.
  virtual BOOL UpdateMessageQueue(void) = 0;
  virtual void RunIdleCycle(BOOL bMayWait) = 0;
  virtual void PostQuit(void) = 0;
  virtual void RequestIdlePass(void) = 0;
  // Asks the main window to close (a close request, not a deletion).
  virtual void CloseMainWindow(void) = 0;
  CWindow *NewWindowAt(CWindow *pwndParent, const char *strTitle, PIX pixX, PIX pixY, PIX pixWidth,
                       PIX pixHeight, ULONG ulFlags, INDEX iRectKind);
  virtual CWindow *NewWindow(CWindow *pwndParent, const char *strTitle, const Box2l &boxRect, ULONG ulFlags,
                             INDEX iRectKind) = 0;
  CWindow *NewMainWindowAt(const char *strTitle, PIX pixX, PIX pixY, PIX pixWidth, PIX pixHeight, ULONG ulFlags,
                           INDEX iRectKind);
  CWindow *NewMainWindow(const char *strTitle, const Box2l &boxRect, ULONG ulFlags, INDEX iRectKind);
  virtual void DeleteWindow(CWindow *pwnd) = 0;
  virtual void DeleteMainWindow(void) = 0;
  virtual void SetWindowParent(CWindow *pwnd, CWindow *pwndParent) = 0;
  CWindow *GetWindowParent(CWindow *pwnd);
  virtual void GetChildWindows(CWindow *pwnd, CStaticStackArray<CWindow *> &apwnd) = 0;
  virtual void GetTopLevelWindows(CStaticStackArray<CWindow *> &apwnd) = 0;
  virtual void SetMainWindow(CWindow *pwnd) = 0;
  virtual CWindow *GetMainWindow(void) = 0;
  virtual void SetWindowTitle(CWindow *pwnd, const char *strTitle) = 0;
  virtual CString GetWindowTitle(CWindow *pwnd) = 0;
  void SetWindowRect(CWindow *pwnd, const Box2l &box);
  void SetClientRect(CWindow *pwnd, const Box2l &box);
  void SetClientRectOuterAt(CWindow *pwnd, const Box2l &box);
  virtual void SetWindowRectEx(CWindow *pwnd, const Box2l &box, BOOL bClient, BOOL bOuterAtOrigin) = 0;
  Box2l GetWindowRect(CWindow *pwnd);
  Box2l GetClientRect(CWindow *pwnd);
  Box2l GetFrameMargins(CWindow *pwnd);
  virtual void ShowWindow(CWindow *pwnd) = 0;
  virtual void HideWindow(CWindow *pwnd) = 0;
  BOOL IsWindowVisible(CWindow *pwnd);
  virtual void RestoreWindow(CWindow *pwnd) = 0;
  virtual void MaximizeWindow(CWindow *pwnd) = 0;
  virtual void MinimizeWindow(CWindow *pwnd) = 0;
  virtual BOOL IsWindowMaximized(CWindow *pwnd) = 0;
  virtual BOOL IsWindowMaximized2(CWindow *pwnd) = 0;
  virtual BOOL IsApplicationActive(void) = 0;
  virtual INDEX GetIdleWaitCount(void) = 0;
  virtual void InvalidateWindow(CWindow *pwnd) = 0;
  virtual void SetWindowZOrder(CWindow *pwnd, CWindow *pwndInsertAfter) = 0;
  virtual void SetWindowEventHandler(CWindow *pwnd, FWindowEventHandler pfHandler, void *pvUserData) = 0;
  virtual const SWindowEvent *GetCurrentEvent(void) = 0;
  virtual void SetCurrentEvent(const SWindowEvent *pwe) = 0;
  virtual void SetCursor(SWindowCursor *pwc) = 0;
  // 32 x 32 pixels, top row first, 0xAARRGGBB.
  virtual SWindowCursor *CreateCursor(const COLOR *pcolPixels, const Vector2l &vHotSpot) = 0;
  virtual SWindowCursor *CreateStandardCursor(INDEX iKind) = 0;
  virtual void DeleteCursor(SWindowCursor *pwc) = 0;
  virtual void ShowMouseCursor(void) = 0;
  virtual void HideMouseCursor(void) = 0;
  virtual BOOL IsMouseCursorVisible(void) = 0;
  // Screen coordinates.
  virtual void SetMousePosition(const Vector2l &vPos) = 0;
  virtual Vector2l GetMousePosition(void) = 0;
  virtual void SetMouseCapture(CWindow *pwnd) = 0;
  virtual void ReleaseMouseCapture(void) = 0;
  virtual INDEX QueryReserved(void) = 0;  // no behaviour: 0
  virtual void RefreshMouseOver(void) = 0;
  virtual void ClipMouse(const Box2l &box) = 0;
  virtual void UnclipMouse(void) = 0;
  virtual void SetFocusWindow(CWindow *pwnd) = 0;
  virtual void ClearFocusWindow(void) = 0;
  virtual CWindow *GetFocusWindow(void) = 0;
  virtual ULONG GetModifierState(void) = 0;
  // Stage 2 fires in the pump, stages 1 and 0 in the idle cycle.
  virtual INDEX AddTimer(FLOAT fPeriod, INDEX iStage) = 0;
  virtual void RemoveTimer(INDEX iID) = 0;
  virtual void SuspendPainting(BOOL bSuspend) = 0;
  virtual BOOL IsPaintingSuspended(void) = 0;
  virtual void EnableMouseEvents(BOOL bEnable) = 0;
  virtual BOOL AreMouseEventsEnabled(void) = 0;
  virtual void EnableKeyboardEvents(BOOL bEnable) = 0;
  virtual BOOL AreKeyboardEventsEnabled(void) = 0;
  virtual void *GetWindowDC(CWindow *pwnd) = 0;
  virtual void ReleaseWindowDC(CWindow *pwnd) = 0;
  virtual void *GetNativeWindow(CWindow *pwnd) = 0;
};

// The one window system; null while the "WindowSystem" service is down.
extern IWindowSystem *wnd_pWindowSystem;

// Its implementation: a pointer to the platform layer, nothing else.
class CStdWndSystem : public IWindowSystem {
public:
  CWindowSystemImp *sws_pwsi = nullptr;

  ~CStdWndSystem() override;

  BOOL HasPendingWork(void) override;
  BOOL UpdateMessageQueue(void) override;
  void RunIdleCycle(BOOL bMayWait) override;
  void PostQuit(void) override;
  void RequestIdlePass(void) override;
  void CloseMainWindow(void) override;
  CWindow *NewWindow(CWindow *pwndParent, const char *strTitle, const Box2l &boxRect, ULONG ulFlags,
                     INDEX iRectKind) override;
  void DeleteWindow(CWindow *pwnd) override;
  void DeleteMainWindow(void) override;
  void SetWindowParent(CWindow *pwnd, CWindow *pwndParent) override;
  void GetChildWindows(CWindow *pwnd, CStaticStackArray<CWindow *> &apwnd) override;
  void GetTopLevelWindows(CStaticStackArray<CWindow *> &apwnd) override;
  void SetMainWindow(CWindow *pwnd) override;
  CWindow *GetMainWindow(void) override;
  void SetWindowTitle(CWindow *pwnd, const char *strTitle) override;
  CString GetWindowTitle(CWindow *pwnd) override;
  void SetWindowRectEx(CWindow *pwnd, const Box2l &box, BOOL bClient, BOOL bOuterAtOrigin) override;
  void ShowWindow(CWindow *pwnd) override;
  void HideWindow(CWindow *pwnd) override;
  void RestoreWindow(CWindow *pwnd) override;
  void MaximizeWindow(CWindow *pwnd) override;
  void MinimizeWindow(CWindow *pwnd) override;
  BOOL IsWindowMaximized(CWindow *pwnd) override;
  BOOL IsWindowMaximized2(CWindow *pwnd) override;
  BOOL IsApplicationActive(void) override;
  INDEX GetIdleWaitCount(void) override;
  void InvalidateWindow(CWindow *pwnd) override;
  void SetWindowZOrder(CWindow *pwnd, CWindow *pwndInsertAfter) override;
  void SetWindowEventHandler(CWindow *pwnd, FWindowEventHandler pfHandler, void *pvUserData) override;
  const SWindowEvent *GetCurrentEvent(void) override;
  void SetCurrentEvent(const SWindowEvent *pwe) override;
  void SetCursor(SWindowCursor *pwc) override;
  SWindowCursor *CreateCursor(const COLOR *pcolPixels, const Vector2l &vHotSpot) override;
  SWindowCursor *CreateStandardCursor(INDEX iKind) override;
  void DeleteCursor(SWindowCursor *pwc) override;
  void ShowMouseCursor(void) override;
  void HideMouseCursor(void) override;
  BOOL IsMouseCursorVisible(void) override;
  void SetMousePosition(const Vector2l &vPos) override;
  Vector2l GetMousePosition(void) override;
  void SetMouseCapture(CWindow *pwnd) override;
  void ReleaseMouseCapture(void) override;
  INDEX QueryReserved(void) override { return 0; }
  void RefreshMouseOver(void) override;
  void ClipMouse(const Box2l &box) override;
  void UnclipMouse(void) override;
  void SetFocusWindow(CWindow *pwnd) override;
  void ClearFocusWindow(void) override;
  CWindow *GetFocusWindow(void) override;
  ULONG GetModifierState(void) override;
  INDEX AddTimer(FLOAT fPeriod, INDEX iStage) override;
  void RemoveTimer(INDEX iID) override;
  void SuspendPainting(BOOL bSuspend) override;
  BOOL IsPaintingSuspended(void) override;
  void EnableMouseEvents(BOOL bEnable) override;
  BOOL AreMouseEventsEnabled(void) override;
  void EnableKeyboardEvents(BOOL bEnable) override;
  BOOL AreKeyboardEventsEnabled(void) override;
  void *GetWindowDC(CWindow *pwnd) override;
  void ReleaseWindowDC(CWindow *pwnd) override;
  void *GetNativeWindow(CWindow *pwnd) override;

  // Whether a redraw is due: painting not suspended, no paint pass running
  // and a redraw requested since the last one painted.
  BOOL IsRedrawDue(void);
  void DispatchPendingMoves(void);
  void TrackHover(void);
  void FireTimers(INDEX iStage);
  void RunPaintPass(void);

private:
  // Null when there is no platform layer; every operation then does nothing.
  CWindowSystemImp *Imp(void) const { return sws_pwsi; }
};

// The default main-window handler: closes on WET_CLOSE by posting the quit.
INDEX wndDefaultMainWindowHandler(CWindow *pwnd, const SWindowEvent &we, void *pvUserData);
