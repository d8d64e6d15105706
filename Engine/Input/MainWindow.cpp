#include "Engine/Input/MainWindow.h"
#include "Engine/Base/MemoryObjects.h"
#include "Engine/Base/Log.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Input/WindowlessWindowSystem.h"

IAppWindowSystem *win_pAppWindowSystem = nullptr;

void winCreateWindowSystem(void) {
  if (win_pAppWindowSystem != nullptr) return;
  win_pAppWindowSystem = new CWindowlessWindowSystem;
  win_pWindowSystem = win_pAppWindowSystem;
}

void winDestroyWindowSystem(void) {
  if (win_pAppWindowSystem == nullptr) return;
  if (win_pAppWindowSystem->HasMainWindow()) win_pAppWindowSystem->DestroyMainWindow();
  if (win_pWindowSystem == win_pAppWindowSystem) win_pWindowSystem = nullptr;
  memDeleteObject(win_pAppWindowSystem);
  win_pAppWindowSystem = nullptr;
}

BOOL appCreateMainWindow(FWindowEventCallback pfCallback) {
  winCreateWindowSystem();
  if (!win_pAppWindowSystem->CreateMainWindow(pfCallback)) {
    conError("Cannot create main window.\n");
    return FALSE;
  }
  if (!gfxStartup()) {
    win_pAppWindowSystem->DestroyMainWindow();
    return FALSE;
  }
  return TRUE;
}

void winDestroyMainWindow(void) {
  if (win_pAppWindowSystem != nullptr && win_pAppWindowSystem->HasMainWindow()) {
    win_pAppWindowSystem->DestroyMainWindow();
  }
}
