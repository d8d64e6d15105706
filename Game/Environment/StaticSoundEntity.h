#pragma once
// The static sound: a sound placed in a level with its volume, pitch, play
// flags and 3D range. Other entities (the first-episode shooter's launch
// sound) play it on their own sources with its settings.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CBaseSound;

class CStaticSoundProperties : public SBaseProperties {
public:
  Ptr<CBaseSound> ep_pbsSound;
  ULONG ep_ulSoundFlags = 2;  // SndFlags: SCF_3D
  FLOAT ep_fVolume = 1.0f;
  FLOAT ep_fPitch = 1.0f;
  FLOAT ep_fPitchRnd = 0.0f;
  FLOAT ep_fHotSpot = 10.0f;
  FLOAT ep_fFallOff = 50.0f;
  FLOAT ep_fConeVolume = 1.0f;  // outside the cone
  INDEX ep_iConeAngle = 360;    // degrees
  INDEX ep_iSoftAngle = 360;

  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults.
  void mdPostRead(void) override;
};

class CStaticSoundEntity : public SBaseEntity {
public:
  Ptr<CBaseSound> en_pbs;
  ULONG en_ulSoundFlags = 0;  // SndFlags
  FLOAT en_fVolume = 1.0f;
  FLOAT en_fPitch = 1.0f;
  FLOAT en_fPitchRnd = 0.0f;
  // The 3D range, as the properties give it.
  FLOAT en_fHotSpot = 10.0f;
  FLOAT en_fFallOff = 50.0f;
  FLOAT en_fConeVolume = 1.0f;
  INDEX en_iConeAngle = 360;
  INDEX en_iSoftAngle = 360;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  // Takes the sound and its settings from the properties.
  void OnCreate(CEntityProperties *pep) override;
};
