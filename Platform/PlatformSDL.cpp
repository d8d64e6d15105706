#include "Platform/PlatformSDL.h"
#include <SDL2/SDL.h>

BOOL pltInitSDLSubSystem(ULONG ulFlags) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Joystick and controller events arrive while the window is in the
  // background too, as a pad read directly would.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  return SDL_InitSubSystem(ulFlags) == 0;
}

void pltQuitSDLSubSystem(ULONG ulFlags) { SDL_QuitSubSystem(ulFlags); }

const char *pltGetSDLError(void) { return SDL_GetError(); }
