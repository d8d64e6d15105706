#include "Engine/Input/WindowServices.h"

IWindowSystem *win_pWindowSystem = nullptr;

void winRestoreDesktopDisplayMode(void) {
  if (win_pWindowSystem != nullptr) win_pWindowSystem->RestoreDesktopDisplayMode();
}

void winNotifyModalBox(BOOL bShowing) {
  if (win_pWindowSystem != nullptr) win_pWindowSystem->OnModalBox(bShowing);
}
