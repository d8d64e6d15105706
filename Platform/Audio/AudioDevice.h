#pragma once
// The machine's sound output through SDL's audio layer: the audio
// subsystem while the object lives, and one device playing float samples at
// a set rate, in two channels or as many as the device has (up to six). The
// device's own thread asks the renderer for frames; locking the device keeps
// that thread out.

#include "Engine/Base/Types.h"

// Fills the interleaved frames (the device's channels each).
typedef void (*FAudioRender)(void *pvUser, FLOAT *pfFrames, INDEX ctFrames);

class CAudioOutputDevice {
public:
  // SDL's audio subsystem started; null when it cannot start (SDL's error
  // tells why: pltGetSDLError).
  static CAudioOutputDevice *Start(void);
  // Closes the device and stops the audio subsystem.
  ~CAudioOutputDevice();
  CAudioOutputDevice(const CAudioOutputDevice &) = delete;
  CAudioOutputDevice &operator=(const CAudioOutputDevice &) = delete;

  // Opens the default device for the rate and channels (0: two, or what the
  // device gives up to six), paused. FALSE when it cannot open, or is open.
  BOOL Open(ULONG ulRate, INDEX ctChannels, FAudioRender pfRender, void *pvUser);
  // The device's thread starts asking for frames.
  void Resume(void);
  BOOL IsOpen(void) const { return aod_ulDevice != 0; }
  INDEX GetChannelCount(void) const { return aod_ctChannels; }
  ULONG GetRate(void) const { return aod_ulRate; }
  // The device's name as the system gives it, else the driver's.
  const char *GetName(void) const { return aod_achName; }
  void Lock(void);
  void Unlock(void);

private:
  CAudioOutputDevice() = default;
  ULONG aod_ulDevice = 0;  // SDL's device number; 0 while closed
  INDEX aod_ctChannels = 0;
  ULONG aod_ulRate = 0;
  char aod_achName[128] = {};
  FAudioRender aod_pfRender = nullptr;
  void *aod_pvUser = nullptr;

  static void Callback(void *pvDevice, UBYTE *pubStream, int iBytes);
};
