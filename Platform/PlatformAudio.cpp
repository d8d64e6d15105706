/*
 * Counts sound outputs through the registered counter if there is one, else through SDL.
 */
#include "Platform/PlatformAudio.h"
#include "Platform/PlatformSDL.h"
#include <SDL2/SDL.h>

static FCountAudioOutputDevices plt_pfCountAudioOutputDevices = nullptr;

void pltSetAudioOutputDeviceCounter(FCountAudioOutputDevices pfCount) { plt_pfCountAudioOutputDevices = pfCount; }

INDEX pltCountAudioOutputDevices(void) {
  if (plt_pfCountAudioOutputDevices != nullptr) return plt_pfCountAudioOutputDevices();
  const BOOL bStarted = SDL_WasInit(SDL_INIT_AUDIO) == 0;
  if (bStarted && !pltInitSDLSubSystem(SDL_INIT_AUDIO)) return 0;
  const INDEX ctDevices = SDL_GetNumAudioDevices(0);
  // Stops only what this call started, so audio already running for someone else goes on.
  if (bStarted) pltQuitSDLSubSystem(SDL_INIT_AUDIO);
  return ctDevices < 0 ? -1 : ctDevices;
}
