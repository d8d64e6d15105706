#pragma once
// What the base of the engine uses of the window system: the one window
// system object, when there is one, and the calls a fatal error makes on it.

#include "Engine/Base/Types.h"
#include "Engine/Base/MemoryObjects.h"

class IWindowSystem : public CMemoryObject {
public:
  virtual ~IWindowSystem() = default;
  // TRUE just before a modal platform box shows (full screen and input
  // capture are given up), FALSE once it has closed.
  virtual void OnModalBox(BOOL bShowing) = 0;
  // Puts the desktop's display mode back after a full-screen mode change.
  virtual void RestoreDesktopDisplayMode(void) = 0;
};

// The window system; null while there is none.
extern IWindowSystem *win_pWindowSystem;

// Each does nothing while there is no window system.
void winRestoreDesktopDisplayMode(void);
void winNotifyModalBox(BOOL bShowing);
