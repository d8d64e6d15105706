#include "Engine/Input/WindowServices.h"

IWindowSystemHooks *win_pWindowSystemHooks = nullptr;

void winRestoreDesktopDisplayMode(void) {
  if (win_pWindowSystemHooks != nullptr) win_pWindowSystemHooks->RestoreDesktopDisplayMode();
}

void winNotifyModalBox(BOOL bShowing) {
  if (win_pWindowSystemHooks != nullptr) win_pWindowSystemHooks->OnModalBox(bShowing);
}
