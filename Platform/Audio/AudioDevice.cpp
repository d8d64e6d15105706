#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/AudioFormat.h"
#include "Platform/PlatformSDL.h"
#include <SDL2/SDL.h>
#include <cstdio>
#include <cstring>

CAudioOutputDevice *CAudioOutputDevice::Start(void) {
  if (!pltInitSDLSubSystem(SDL_INIT_AUDIO)) return nullptr;
  return new CAudioOutputDevice;
}

CAudioOutputDevice::~CAudioOutputDevice() {
  if (aod_ulDevice != 0) SDL_CloseAudioDevice(aod_ulDevice);
  aod_ulDevice = 0;
  pltQuitSDLSubSystem(SDL_INIT_AUDIO);
}

void CAudioOutputDevice::Callback(void *pvDevice, UBYTE *pubStream, int iBytes) {
  CAudioOutputDevice *paod = static_cast<CAudioOutputDevice *>(pvDevice);
  const INDEX ctFrames = iBytes / (INDEX)(sizeof(FLOAT) * (size_t)paod->aod_ctChannels);
  paod->aod_pfRender(paod->aod_pvUser, reinterpret_cast<FLOAT *>(pubStream), ctFrames);
}

BOOL CAudioOutputDevice::Open(ULONG ulRate, INDEX ctChannels, FAudioRender pfRender, void *pvUser) {
  if (aod_ulDevice != 0 || pfRender == nullptr || ctChannels < 0 || ctChannels > AUD_MAX_CHANNELS) return FALSE;
  aod_pfRender = pfRender;
  aod_pvUser = pvUser;
  SDL_AudioSpec asWanted, asGot;
  SDL_zero(asWanted);
  asWanted.freq = (int)ulRate;
  asWanted.format = AUDIO_F32SYS;
  asWanted.channels = (Uint8)(ctChannels == 0 ? 2 : ctChannels);
  asWanted.samples = 1024;
  asWanted.callback = &CAudioOutputDevice::Callback;
  asWanted.userdata = this;
  CSDLDriverAllocations sdaDrivers;
  // The rate and the sample format are ours; SDL converts to the device's.
  const int iChanges = ctChannels == 0 ? SDL_AUDIO_ALLOW_CHANNELS_CHANGE : 0;
  SDL_AudioDeviceID idDevice = SDL_OpenAudioDevice(nullptr, 0, &asWanted, &asGot, iChanges);
  if (idDevice != 0 && (asGot.channels < 1 || asGot.channels > AUD_MAX_CHANNELS)) {
    // More speakers than the mixer lays out: SDL folds two channels down.
    SDL_CloseAudioDevice(idDevice);
    asWanted.channels = 2;
    idDevice = SDL_OpenAudioDevice(nullptr, 0, &asWanted, &asGot, 0);
  }
  if (idDevice == 0) return FALSE;
  aod_ulDevice = idDevice;
  aod_ctChannels = asGot.channels;
  aod_ulRate = (ULONG)asGot.freq;
  char *strName = nullptr;
  SDL_AudioSpec asDefault;
  if (SDL_GetDefaultAudioInfo(&strName, &asDefault, 0) == 0 && strName != nullptr) {
    snprintf(aod_achName, sizeof(aod_achName), "%s", strName);
  } else {
    const char *strDriver = SDL_GetCurrentAudioDriver();
    snprintf(aod_achName, sizeof(aod_achName), "Default output (%s)", strDriver != nullptr ? strDriver : "SDL");
  }
  SDL_free(strName);
  return TRUE;
}

void CAudioOutputDevice::Resume(void) {
  if (aod_ulDevice != 0) SDL_PauseAudioDevice(aod_ulDevice, 0);
}

void CAudioOutputDevice::Lock(void) {
  if (aod_ulDevice != 0) SDL_LockAudioDevice(aod_ulDevice);
}

void CAudioOutputDevice::Unlock(void) {
  if (aod_ulDevice != 0) SDL_UnlockAudioDevice(aod_ulDevice);
}
