// Full-screen display modes of the main window through SDL: an exclusive
// full-screen mode of the window, and back to the desktop.

#include "Engine/Input/MainWindow.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include <SDL2/SDL.h>

// Null without a window system, a main window or its native window, so callers check the result
// before use.
static SDL_Window *MainSDLWindow(void) {
  IWindowSystem *pws = wnd_pWindowSystem;
  if (pws == nullptr || pws->GetMainWindow() == nullptr) return nullptr;
  return (SDL_Window *)pws->GetNativeWindow(pws->GetMainWindow());
}

// Takes the closest mode SDL offers, refuses it unless size and rate fit, then makes the window
// exclusive full-screen. A rate of 0 accepts any rate, and a format of 0 leaves the pixel format
// to SDL.
static BOOL TrySetMode(SDL_Window *pwin, PIX pixWidth, PIX pixHeight, INDEX iBits, INDEX iRefreshRate) {
  SDL_DisplayMode dmWanted = {};
  dmWanted.w = pixWidth;
  dmWanted.h = pixHeight;
  dmWanted.refresh_rate = iRefreshRate;
  dmWanted.format = iBits == 16 ? SDL_PIXELFORMAT_RGB565 : iBits == 15 ? SDL_PIXELFORMAT_RGB555
                    : iBits == 24 ? SDL_PIXELFORMAT_RGB24 : iBits == 32 ? SDL_PIXELFORMAT_RGB888 : 0;
  SDL_DisplayMode dmClosest;
  if (SDL_GetClosestDisplayMode(0, &dmWanted, &dmClosest) == nullptr) return FALSE;
  // SDL may answer with a larger mode: 1000x700 answered by 1024x768 is refused. Setting SDL's
  // error gives the caller a reason to log.
  if (dmClosest.w != pixWidth || dmClosest.h != pixHeight) {
    SDL_SetError("No %dx%d mode", pixWidth, pixHeight);
    return FALSE;
  }
  if (iRefreshRate > 0 && dmClosest.refresh_rate != 0 && dmClosest.refresh_rate != iRefreshRate) {
    SDL_SetError("No %d Hz mode", iRefreshRate);
    return FALSE;
  }
  // The mode goes first, since the switch to full-screen uses the mode stored for the window.
  if (SDL_SetWindowDisplayMode(pwin, &dmClosest) != 0) return FALSE;
  return SDL_SetWindowFullscreen(pwin, SDL_WINDOW_FULLSCREEN) == 0;
}

BOOL wndChangeDisplayMode(PIX pixWidth, PIX pixHeight, INDEX iBitsPerPixel, INDEX iRefreshRate) {
  SDL_Window *pwin = MainSDLWindow();
  if (pwin == nullptr) {
    conError("CDS error: %1\n", "no window");
    return FALSE;
  }
  // The attempts loosen step by step: the wanted depth and rate, the same depth at any rate, then
  // 15 bits for 16 or 24 for 32.
  const INDEX iFallbackBits = iBitsPerPixel == 16 ? 15 : iBitsPerPixel == 32 ? 24 : 0;
  BOOL bOK = TrySetMode(pwin, pixWidth, pixHeight, iBitsPerPixel, iRefreshRate);
  if (!bOK && iRefreshRate > 0) {
    bOK = TrySetMode(pwin, pixWidth, pixHeight, iBitsPerPixel, 0);
    conWarning("CDS: %1 Hz refresh rate is not supported.\n", iRefreshRate);
  }
  if (!bOK && iFallbackBits != 0) bOK = TrySetMode(pwin, pixWidth, pixHeight, iFallbackBits, 0);
  if (!bOK) {
    conError("CDS error: %1\n", SDL_GetError());
    return FALSE;
  }
  return TRUE;
}

void wndRestoreDesktopMode(void) {
  SDL_Window *pwin = MainSDLWindow();
  if (pwin != nullptr) SDL_SetWindowFullscreen(pwin, 0);
}
