#pragma once
// The sound that goes with a particle effect: what plays, how loud, at what
// pitch and how far it carries.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"

class CParticleEffectSound {
public:
  Ptr<CBaseSound> pes_pbsSound;
  FLOAT pes_fVolume = 1.0f;
  FLOAT pes_fPitch = 1.0f;
  FLOAT pes_fRndPitch = 0.01f;    // the pitch varies by up to this much either way
  FLOAT pes_fHotSpot = 5.0f;
  FLOAT pes_fFallOff = 10.0f;
  ULONG pes_ulFlags = SCF_3D;     // SndFlags
};
