/*
 * Hands out the mixer in use through one shared pointer. While that pointer is null a built-in
 * mixer without devices stands in, so callers always get an object to call.
 */
#include "Platform/Audio/AudioMixer.h"

namespace {

// No system mixer is reachable here: no devices, and nothing opens.
class CNoAudioMixer : public IAudioMixer {
public:
  INDEX GetDeviceCount(void) override { return 0; }
  INDEX Open(INDEX) override { return AMX_ERROR_NODEVICE; }
  void Close(void) override {}
  INDEX GetDestination(ULONG, SAudioMixerLine &) override { return AMX_ERROR_NODEVICE; }
  INDEX GetSource(const SAudioMixerLine &, INDEX, SAudioMixerLine &) override { return AMX_ERROR_NODEVICE; }
  INDEX GetControl(ULONG, AudioMixerControlType, SAudioMixerControl &) override { return AMX_ERROR_NODEVICE; }
  INDEX GetValues(const SAudioMixerControl &, INDEX, ULONG *) override { return AMX_ERROR_NODEVICE; }
  INDEX SetValues(const SAudioMixerControl &, INDEX, const ULONG *) override { return AMX_ERROR_NODEVICE; }
};

CNoAudioMixer _amNone;
// Not owned: setting another mixer deletes nothing, so whoever sets one must keep it alive until
// it is replaced.
IAudioMixer *_pamCurrent = nullptr;

}  // namespace

IAudioMixer *pltGetAudioMixer(void) { return _pamCurrent != nullptr ? _pamCurrent : &_amNone; }
void pltSetAudioMixer(IAudioMixer *pam) { _pamCurrent = pam; }
