#pragma once
// SDL's window layer on its offscreen driver (no display needed), with a
// main window, for tests of the layer and of what draws into its windows.

#include "Engine/Input/WindowSystem/SDL/WinSysImpSDL.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include <SDL2/SDL.h>
#include <cstdlib>
#include <string>

// Starts the layer in the window system and makes the main window with that
// client rectangle. Returns an empty text when both are up, else why not
// (the test skips with it).
inline std::string sdlStartOffscreenLayer(CStdWndSystem &sws, CWindow *&pwnd, const char *strTitle, PIX pixX,
                                          PIX pixY, PIX pixWidth, PIX pixHeight) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  CWinSysImp_SDL *pwss = new CWinSysImp_SDL;
  if (!pwss->IsStarted()) {
    delete pwss;
    return std::string("SDL's offscreen video driver cannot start here: ") + SDL_GetError();
  }
  sws.sws_pwsi = pwss;
  pwnd = sws.NewMainWindowAt(strTitle, pixX, pixY, pixWidth, pixHeight, WF_APP_WINDOW | WF_VISIBLE, WRK_CLIENT);
  if (pwnd == nullptr || pwnd->wnd_pvNativeWindow == nullptr) {
    return std::string("SDL's offscreen driver makes no windows here: ") + SDL_GetError();
  }
  return std::string();
}
