#pragma once
// Feeders: what connects one playing channel to the data of one sound. The
// channel gets a feeder from the sound (CBaseSound::CreateFeeder), starts
// it, which makes the voice, and feeds it once a frame while it plays; the
// channel stops when Feed gives 0 and deletes the feeder.
//
//   const SFXHANDLE iVoice = psf->Start(iOldVoice, ulSndFlags);   // -1: none
//   if (!psf->Feed(ulSndFlags & SCF_MUSIC)) ...stop...
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Sound/System/SoundTypes.h"

class CSoundFeeder : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
  // Makes the voice (reusing the given one, or -1 for a new one) with the
  // channel's play flags (SndFlags); the voice, or -1 when none was made.
  virtual SFXHANDLE Start(SFXHANDLE iVoice, ULONG ulSndFlags) = 0;
  // Keeps the voice fed; TRUE for a sound played as music. 0 when the sound
  // has ended and the channel is to stop it, 1 to go on.
  virtual BOOL Feed(BOOL bMusic) = 0;
};

// The voice flags of a channel's voice: owned by the channel, and voice-over
// for SCF_VOICEOVER.
ULONG sndChannelVoiceFlags(ULONG ulSndFlags);
