#pragma once
// The window system without a display: no window, no input. Its pump reports
// a quit once a quit signal arrived (Platform/PlatformSignals.h).

#include "Engine/Input/AppWindowSystem.h"

class CWindowlessWindowSystem : public IAppWindowSystem {
public:
  BOOL wws_bMainWindow = FALSE;
  FWindowEventCallback wws_pfCallback = nullptr;

  void OnModalBox(BOOL) override {}
  void RestoreDesktopDisplayMode(void) override {}

  BOOL CreateMainWindow(FWindowEventCallback pfCallback) override;
  void DestroyMainWindow(void) override;
  BOOL HasMainWindow(void) const override { return wws_bMainWindow; }
  BOOL PumpMessages(void) override;
  // Nothing can take the focus away.
  BOOL IsApplicationActive(void) const override { return TRUE; }
  BOOL IsMainWindowMaximized(void) const override { return FALSE; }
  ULONG GetModifiers(void) const override { return 0; }
  void GetCursorPosition(PIX &pixX, PIX &pixY) const override;
  void GetClientRect(PIX &pixLeft, PIX &pixTop, PIX &pixRight, PIX &pixBottom) const override;
  void GetWindowPosition(PIX &pixX, PIX &pixY) const override;
};
