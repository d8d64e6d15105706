#pragma once
// What the base of the engine uses of the window system: two calls a fatal
// error makes on whatever platform layer is up. The layer installs its hooks
// while it runs; without one both calls do nothing.

#include "Engine/Base/Types.h"

class IWindowSystemHooks {
public:
  virtual ~IWindowSystemHooks() = default;
  // TRUE just before a modal platform box shows (full screen and input
  // capture are given up), FALSE once it has closed.
  virtual void OnModalBox(BOOL bShowing) = 0;
  // Puts the desktop's display mode back after a full-screen mode change.
  virtual void RestoreDesktopDisplayMode(void) = 0;
};

// The installed hooks; null while there are none.
extern IWindowSystemHooks *win_pWindowSystemHooks;

// Each does nothing while there are no hooks.
void winRestoreDesktopDisplayMode(void);
void winNotifyModalBox(BOOL bShowing);
