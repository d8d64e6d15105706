#include "Platform/PlatformMessageBox.h"
#include <cstdlib>

#if __has_include(<SDL2/SDL.h>)
#include <SDL2/SDL.h>
#define PLT_HAS_SDL 1
#else
#define PLT_HAS_SDL 0
#endif

static BOOL HasDisplay(void) {
  const char *strX = getenv("DISPLAY");
  const char *strWayland = getenv("WAYLAND_DISPLAY");
  return (strX != nullptr && strX[0] != 0) || (strWayland != nullptr && strWayland[0] != 0);
}

BOOL pltShowErrorMessageBox(const char *strTitle, const char *strText) {
  if (!HasDisplay()) return FALSE;
#if PLT_HAS_SDL
  const BOOL bStarted = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (bStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return FALSE;
  const int iResult = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, strTitle != nullptr ? strTitle : "",
                                               strText != nullptr ? strText : "", nullptr);
  if (bStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return iResult == 0;
#else
  (void)strTitle;
  (void)strText;
  return FALSE;
#endif
}
