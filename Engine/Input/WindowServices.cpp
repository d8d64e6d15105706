#include "Engine/Input/WindowServices.h"
#include "Engine/Base/Log/FatalError.h"

IWindowSystemHooks *win_pWindowSystemHooks = nullptr;

void winRestoreDesktopDisplayMode(void) {
  if (win_pWindowSystemHooks != nullptr) win_pWindowSystemHooks->RestoreDesktopDisplayMode();
}

void winNotifyModalBox(BOOL bShowing) {
  if (win_pWindowSystemHooks != nullptr) win_pWindowSystemHooks->OnModalBox(bShowing);
}

// A fatal error in any layer gives the desktop its display back and tells the
// window system of its message box.
static const BOOL _bFatalDisplayHooked =
  (sysSetFatalDisplayHooks(winRestoreDesktopDisplayMode, winNotifyModalBox), TRUE);
