#pragma once
// What the static sound entity keeps of its sound, and its fading one-shot:
// the sound starts silent (the entity fades it in), plays once even when
// its flags loop, and its end-of-sound step falls at the end of the sound.
// The entity's placement, triggering and fading belong to the entity.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Ptr.h"

class CBaseSound;
class CSoundSource;

class CStaticSoundPlayback {
public:
  CSoundSource *en_pssSound = nullptr;   // not owned
  Ptr<CBaseSound> en_pbs;
  ULONG en_ulSoundFlags = 0;             // SndFlags
  FLOAT en_fPitch = 1.0f;
  FLOAT en_fPitchRnd = 0.0f;
  FLOAT en_fSoundLength = 0.0f;          // seconds the one-shot lasts
  FLOAT en_fFadeInLength = 0.0f;
  FLOAT en_fFadeOutLength = 0.0f;
  Time en_tmStarted{0};                  // when the one-shot started
  Time en_tmEndOfSound{0};               // when its end-of-sound step is due

  // Starts the fading one-shot at the time; FALSE (nothing played) without
  // a source or a sound.
  BOOL PlayFadingOneShot(const Time &tmNow);
};
