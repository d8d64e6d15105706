#pragma once
// Sound schemes ("*.scs"): a scheme maps a term (an identifier game code and
// animation events use, such as "Fire") to weighted variations of sounds,
// each with its play flags, volume and pitch spread; a scheme falls back to
// its base scheme for the terms it lacks.
//
//   CWeightedSound *pws = CSoundScheme::GetSound(pss, IDENT("Fire"));
//   if (pws != nullptr) pws->Play(pssMouth);
//
// Main thread only (the choice draws from the global random generator).

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Sound/Resources/BaseSound.h"

class CSoundSource;

// The limits of a variation's play values; a value that is not a number
// becomes the lower bound.
FLOAT sndClampSchemeValue(FLOAT f, FLOAT fMin, FLOAT fMax);

class CWeightedSound {
public:
  INDEX ws_iWeight = 1;
  Ptr<CBaseSound> ws_pbsSound;
  ULONG ws_ulSoundFlags = 0x02;   // SndFlags: SCF_3D
  FLOAT ws_fVolume = 1.0f;
  FLOAT ws_fPitch = 1.0f;
  FLOAT ws_fPitchRandom = 0.0f;
  ULONG ws_ulPlatforms = 0xFFFFFFFFUL;  // EPlatform bits it exists on

  // Volume to 0..1, pitch to 0.1..10, pitch variation to 0..9.
  void mdPostChange(void);
  // Sets the source's volume and pitch and plays the sound on it; false,
  // doing nothing, without a source or a sound.
  BOOL Play(CSoundSource *pss) const;
};

class CSoundInScheme {
public:
  IDENT sis_idName;
  CStaticStackArray<CWeightedSound> sis_awsWeightedSounds;
  ULONG sis_ulAutooptimizedPlatforms = 0xFFFFFFFFUL;  // EPlatform bits

  CSoundInScheme() { sis_awsWeightedSounds.SetAllocationStep(16); }
  // A single variation at once, else one drawn by weight (weights of 0 or
  // less are never drawn); null without one.
  CWeightedSound *ChooseWeightedSound(void);
  // Keeps the variations of the platform mask, or only the heaviest one
  // where the term is optimised for the mask.
  void OptimizeForPlatforms(ULONG ulPlatforms);
};

class CSoundScheme : public CResource {
public:
  CStaticStackArray<CSoundInScheme> ss_apsisSounds;
  Ptr<CSoundScheme> ss_pssBase;

  CSoundScheme() { ss_apsisSounds.SetAllocationStep(16); }
  ~CSoundScheme() override;
  CDataType *mdGetDataType(void) const override;
  void Finalize(ULONG ulPlatforms) override;

  // The variation chosen for the term in the scheme, else in its chain of
  // base schemes (a chain that comes back to a scheme ends with a warning);
  // null for the empty term or when no scheme has it.
  static CWeightedSound *GetSound(CSoundScheme *pss, const IDENT &idTerm);
};

CSoundScheme *sndNewSoundScheme(void);

// Start and stop of the service "SoundScheme": the file type "*.scs".
void svcStartSoundScheme(void);
void svcStopSoundScheme(void);
