#pragma once
// The feeder of a static sound: it only binds a voice to the sound's
// uploaded buffer; the sound system ends the voice when the buffer has
// played.

#include "Engine/Sound/Feeders/SoundFeeder.h"

class CStaticSound;

class CStaticSoundFeeder : public CSoundFeeder {
public:
  CStaticSound *ssf_pssSound = nullptr;   // not counted: the channel holds the sound

  CDataType *mdGetDataType(void) const override;
  SFXHANDLE Start(SFXHANDLE iVoice, ULONG ulSndFlags) override;
  BOOL Feed(BOOL) override { return TRUE; }
};
