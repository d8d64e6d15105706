#pragma once
// The windowless platform layer: every window operation works without an
// operating-system window. The pump reports the quit once it was posted (or
// a quit signal arrived); timers are checked by the pump itself.

#include "Engine/Input/WindowSystem/WindowSystemImp.h"

class CWinSysImp_NULL : public CWindowSystemImp {
public:
  BOOL wsn_bQuit = FALSE;
  Vector2l wsn_vCursorPos = Vector2l(0, 0);
  CPolledTimers wsn_ptTimers;
  // Refreshes posted for windows under the pointer, delivered by the pump.
  CStaticStackArray<CWindow *> wsn_apwndRefreshes;

  void WaitForMessage(void) override;
  BOOL HasMessage(void) override;
  BOOL ProcessOneMessage(void) override;
  void PostQuit(void) override { wsn_bQuit = TRUE; }
  void PostCloseMainWindow(void) override { wsn_bQuit = TRUE; }
  void CreateWindow(CWindow *) override {}
  void DestroyWindow(CWindow *pwnd) override;
  void SetParent(CWindow *, CWindow *) override {}
  void Invalidate(CWindow *) override {}
  void SetWindowText(CWindow *, const char *) override {}
  void SetZOrder(CWindow *, CWindow *) override {}
  void ApplyWindowRect(CWindow *) override {}
  void ShowWindow(CWindow *, BOOL) override {}
  void SetWindowState(CWindow *, INDEX) override {}
  BOOL IsWindowState(CWindow *pwnd, INDEX iState) override;
  void ShowCursor(BOOL) override {}
  void SetCursorPos(const Vector2l &vPos) override { wsn_vCursorPos = vPos; }
  void ApplyCursor(void) override {}
  void ClipCursor(const Box2l *) override {}
  Vector2l GetCursorPos(void) override { return wsn_vCursorPos; }
  void SetCapture(CWindow *) override {}
  void SetFocus(CWindow *) override {}
  void PostMouseRefresh(const Vector2l &vPos) override;
  ULONG GetModifierState(void) override { return 0; }
  SWindowCursor *CreateCursor(const COLOR *, const Vector2l &) override { return wndNewCursor(nullptr); }
  SWindowCursor *CreateStandardCursor(INDEX) override { return wndNewCursor(nullptr); }
  void DeleteCursor(SWindowCursor *pwc) override { wndDeleteCursor(pwc); }
  void SetTimer(INDEX iID, FLOAT fPeriod) override { wsn_ptTimers.Add(iID, fPeriod); }
  void KillTimer(INDEX iID) override { wsn_ptTimers.Remove(iID); }
  void GetDC(CWindow *) override {}
  void ReleaseDC(CWindow *) override {}
};
