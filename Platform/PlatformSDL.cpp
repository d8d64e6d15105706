#include "Platform/PlatformSDL.h"
#include <SDL2/SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

BOOL pltInitSDLSubSystem(ULONG ulFlags) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Joystick and controller events arrive while the window is in the
  // background too, as a pad read directly would.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  CSDLDriverAllocations sdaDrivers;
  return SDL_InitSubSystem(ulFlags) == 0;
}

void pltQuitSDLSubSystem(ULONG ulFlags) { SDL_QuitSubSystem(ulFlags); }

const char *pltGetSDLError(void) { return SDL_GetError(); }

#if defined(__SANITIZE_ADDRESS__)
CSDLDriverAllocations::CSDLDriverAllocations() { __lsan_disable(); }
CSDLDriverAllocations::~CSDLDriverAllocations() { __lsan_enable(); }
#else
CSDLDriverAllocations::CSDLDriverAllocations() {}
CSDLDriverAllocations::~CSDLDriverAllocations() {}
#endif
