#pragma once
// The platform layer under the window system: an object of a class derived
// from CWindowSystemImp, chosen at start-up by name from the registry of
// implementations (WindowSystemRegistry.h). The base holds the bookkeeping
// that the window system and both layers share; the layers provide the
// native side through the virtual operations.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Input/WindowSystem/Window.h"

struct SWindowTimer {
  BOOL wt_bBusy;
  FLOAT wt_fPeriod;   // seconds
  INDEX wt_iID;
  INDEX wt_iStage;
};

// Native timers that the pump checks itself: each fires once its period has
// passed since its start and starts again.
class CPolledTimers {
public:
  struct STimer {
    Time pt_tmStart;
    INDEX pt_iID;
    FLOAT pt_fPeriod;
  };
  CStaticStackArray<STimer> pt_atm;

  CPolledTimers() { pt_atm.SetAllocationStep(16); }
  void Add(INDEX iID, FLOAT fPeriod);
  // Removes the last timer with that identifier.
  void Remove(INDEX iID);
  // Adds the identifiers of the timers due at that time to the list (once).
  void Fire(const Time &tmNow, CStaticStackArray<INDEX> &aiPending);
};

class CWindowSystemImp {
public:
  CWindow *wsi_pwndMain = nullptr;
  CStaticStackArray<CWindow *> wsi_apwndWindows;
  CStaticStackArray<CWindow *> wsi_apwndPendingPaints;
  CStaticStackArray<CWindow *> wsi_apwndPendingMoves;
  CStaticStackArray<INDEX> wsi_aiPendingTimers;
  CWindow *wsi_pwndCapture = nullptr;
  CWindow *wsi_pwndFocus = nullptr;
  BOOL wsi_bCursorHidden = FALSE;
  Vector2l wsi_vLastMovePos = Vector2l(-1, -1);
  SWindowCursor *wsi_pwcCurrent = nullptr;
  Vector2l wsi_vHoverPos = Vector2l(INT32_MIN, INT32_MIN);
  CWindow *wsi_pwndHover = nullptr;
  BOOL wsi_bPainting = FALSE;
  BOOL wsi_bDispatchingMoves = FALSE;
  const SWindowEvent *wsi_pweCurrent = nullptr;
  BOOL wsi_bMainWindowDeletionAllowed = FALSE;
  BOOL wsi_bApplicationActive = TRUE;
  BOOL wsi_bBackgroundEraseSuppressed = FALSE;
  INDEX wsi_ctPaintingSuspended = 0;
  BOOL wsi_bMouseEventsEnabled = TRUE;
  BOOL wsi_bKeyboardEventsEnabled = TRUE;
  INDEX wsi_ctIdleWaits = 0;
  ULONG wsi_ulIdleRequest = 0;
  ULONG wsi_ulIdleDone = 0;
  ULONG wsi_ulRedrawRequested = 0;
  ULONG wsi_ulRedrawPainted = 0;
  INDEX wsi_iLastTimerID = 0;
  CStaticStackArray<SWindowTimer> wsi_atmTimers;
  // Copies of lists that a paint pass or a move dispatch walks; a deleted
  // window is nulled in them.
  CStaticStackArray<CWindow *> *wsi_papwndPaintPass = nullptr;
  CStaticStackArray<CWindow *> *wsi_papwndMoveDispatch = nullptr;

  CWindowSystemImp();
  // Frees the records of windows still in the list (their native windows
  // are the derived layer's to destroy first).
  virtual ~CWindowSystemImp();

  virtual void WaitForMessage(void) = 0;
  virtual BOOL HasMessage(void) = 0;
  // 0 once the quit message arrived.
  virtual BOOL ProcessOneMessage(void) = 0;
  virtual void PostQuit(void) = 0;
  virtual void PostCloseMainWindow(void) = 0;
  virtual void CreateWindow(CWindow *pwnd) = 0;
  virtual void DestroyWindow(CWindow *pwnd) = 0;
  virtual void SetParent(CWindow *pwnd, CWindow *pwndParent) = 0;
  // Appends the windows whose parent is the given one, in window-list order.
  virtual void GetChildWindows(CWindow *pwnd, CStaticStackArray<CWindow *> &apwnd);
  virtual void Invalidate(CWindow *pwnd) = 0;
  virtual void SetWindowText(CWindow *pwnd, const char *strText) = 0;
  virtual void SetZOrder(CWindow *pwnd, CWindow *pwndInsertAfter) = 0;
  // Moves the native window to the stored outer rectangle and reads all
  // three rectangles back.
  virtual void ApplyWindowRect(CWindow *pwnd) = 0;
  virtual void ShowWindow(CWindow *pwnd, BOOL bShow) = 0;
  // 0 restore, 1 minimize, 2 maximize.
  virtual void SetWindowState(CWindow *pwnd, INDEX iState) = 0;
  virtual BOOL IsWindowState(CWindow *pwnd, INDEX iState) = 0;
  virtual void ShowCursor(BOOL bShow) = 0;
  virtual void SetCursorPos(const Vector2l &vPos) = 0;
  virtual void ApplyCursor(void) = 0;
  virtual void ClipCursor(const Box2l *pbox) = 0;
  virtual Vector2l GetCursorPos(void) = 0;
  virtual void SetCapture(CWindow *pwnd) = 0;
  virtual void SetFocus(CWindow *pwnd) = 0;
  virtual void PostMouseRefresh(const Vector2l &vPos) = 0;
  virtual ULONG GetModifierState(void) = 0;
  virtual SWindowCursor *CreateCursor(const COLOR *pcolPixels, const Vector2l &vHotSpot) = 0;
  virtual SWindowCursor *CreateStandardCursor(INDEX iKind) = 0;
  virtual void DeleteCursor(SWindowCursor *pwc) = 0;
  virtual void SetTimer(INDEX iID, FLOAT fPeriod) = 0;
  virtual void KillTimer(INDEX iID) = 0;
  virtual void GetDC(CWindow *pwnd) = 0;
  virtual void ReleaseDC(CWindow *pwnd) = 0;

  // Every delivery of an event to a window goes through here: the
  // pre-filter, then the window's handler. Non-zero when handled (or
  // swallowed by the pre-filter).
  INDEX SendEvent(CWindow *pwnd, const SWindowEvent &we);
  // TRUE when the pre-filter swallows the event.
  BOOL PreFilter(CWindow *pwnd, const SWindowEvent &we);
  // Adds without duplicates.
  void AddPendingPaint(CWindow *pwnd);
  void AddPendingMove(CWindow *pwnd);
  void AddPendingTimer(INDEX iID);
  // The window whose native window this is, or null.
  CWindow *FindWindowByNative(void *pvNative) const;
  BOOL IsWindowInList(const CWindow *pwnd) const;
};

// Place SetZOrder's insert-after value can take besides a window.
#define WZO_BOTTOM ((CWindow *)(uintptr_t)1)
#define WZO_TOP    ((CWindow *)(uintptr_t)2)

// The screen position of a window's client origin (parents' origins added).
Vector2l wndClientOriginOnScreen(const CWindow *pwnd);
// The window whose client area holds the screen point: the last made of the
// visible windows that do (children are made after their parents).
CWindow *wndWindowAtScreenPoint(const CWindowSystemImp *pwsi, const Vector2l &vPos);
