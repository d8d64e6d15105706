#pragma once
// The window system as the application's start-up and main loop use it: one
// main window, its message pump and what the queued events need to know.
// With no display the windowless window system stands here.

#include "Engine/Base/Types.h"
#include "Engine/Input/WindowEvent.h"
#include "Engine/Input/WindowServices.h"

// The bit of the modifier word that tells Alt is held.
#define WIN_MODIFIER_ALT 0x40000000UL

class IAppWindowSystem : public IWindowSystem {
public:
  // Creates the main window; its events go to the callback. FALSE when it
  // could not be made.
  virtual BOOL CreateMainWindow(FWindowEventCallback pfCallback) = 0;
  virtual void DestroyMainWindow(void) = 0;
  virtual BOOL HasMainWindow(void) const = 0;
  // Handles the waiting messages; TRUE when the application must quit.
  virtual BOOL PumpMessages(void) = 0;
  // Whether the application's window has the focus.
  virtual BOOL IsApplicationActive(void) const = 0;
  virtual BOOL IsMainWindowMaximized(void) const = 0;
  virtual ULONG GetModifiers(void) const = 0;
  virtual void GetCursorPosition(PIX &pixX, PIX &pixY) const = 0;
  // Client rectangle: left, top, right, bottom.
  virtual void GetClientRect(PIX &pixLeft, PIX &pixTop, PIX &pixRight, PIX &pixBottom) const = 0;
  virtual void GetWindowPosition(PIX &pixX, PIX &pixY) const = 0;

  // The event being dispatched; null outside a dispatch.
  const SWindowEvent *GetCurrentEvent(void) const { return aws_pweCurrent; }
  void SetCurrentEvent(const SWindowEvent *pwe) { aws_pweCurrent = pwe; }

private:
  const SWindowEvent *aws_pweCurrent = nullptr;
};

// The application's window system (also win_pWindowSystem); null while there
// is none.
extern IAppWindowSystem *win_pAppWindowSystem;
