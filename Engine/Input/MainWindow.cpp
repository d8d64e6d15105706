#include "Engine/Input/MainWindow.h"
#include "Engine/Base/MemoryObjects.h"
#include "Engine/Base/Log.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Core/ApplicationMain.h"

BOOL appCreateMainWindow(FWindowEventHandler pfHandler) {
  IWindowSystem *pws = wnd_pWindowSystem;
  if (pws == nullptr) {
    conError("Cannot create main window.\n");
    return FALSE;
  }
  if (pws->GetMainWindow() == nullptr) {
    const PIX pixWidth = gfx_pixWinWidth > 0 ? gfx_pixWinWidth : 1280;
    const PIX pixHeight = gfx_pixWinHeight > 0 ? gfx_pixWinHeight : 720;
    CWindow *pwnd = pws->NewMainWindowAt(APP_APPLICATION_NAME, gfx_pixWinPosX, gfx_pixWinPosY, pixWidth, pixHeight,
                                         WF_APP_WINDOW | WF_VISIBLE, WRK_CLIENT);
    if (pwnd == nullptr) {
      conError("Cannot create main window.\n");
      return FALSE;
    }
    pws->SetWindowEventHandler(pwnd, pfHandler, pws);
    pws->SetFocusWindow(pwnd);
  }
  if (!gfxStartup()) {
    winDestroyMainWindow();
    return FALSE;
  }
  return TRUE;
}

void winDestroyMainWindow(void) {
  if (wnd_pWindowSystem != nullptr) wnd_pWindowSystem->DeleteMainWindow();
}
