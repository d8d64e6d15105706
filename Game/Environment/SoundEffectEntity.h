#pragma once
// The sound effect entity: a fire-and-forget sound that code spawns for a
// destruction or a hit. It plays its sound once on a sound source at its
// placement and goes when the sound has finished; a looping sound (or one
// without flags) plays until the entity is deleted otherwise.
//
//   psep->SetPlacement(qv);  psep->CreateEffectEntity(pdfxSound);

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CBaseSound;
class CDFXSound;
class CSoundSource;

class CSoundEffectProperties : public SBaseProperties {
public:
  Ptr<CBaseSound> ep_pbsSound;
  FLOAT ep_fVolume = 1.0f;
  FLOAT ep_fPitch = 1.0f;
  FLOAT ep_fRndPitch = 0.05f;
  FLOAT ep_fHotSpot = 10.0f;
  FLOAT ep_fFallOff = 100.0f;
  INDEX ep_iConeAngle = 360;
  INDEX ep_iSoftAngle = 360;
  FLOAT ep_fConeVolume = 0.0f;
  ULONG ep_ulSoundFlags = 2;  // SndFlags: SCF_3D

  CDataType *mdGetDataType(void) const override;
  // The sound of a destruction effect, its ranges made sound, at the
  // placement already set; null without the effect or when none is made.
  CEntity *CreateEffectEntity(const CDFXSound *pdfxs);
};

class CSoundEffectEntity : public SBaseEntity {
public:
  CSoundSource *en_pss = nullptr;  // owned
  Ptr<CBaseSound> en_pbs;
  ULONG en_ulSoundFlags = 0;
  Time en_tmEnd = TIME_NEVER;      // when the sound has finished

  ~CSoundEffectEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Makes the source from sound-effect properties (their values made sound
  // first) and plays the sound.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnStep(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
};
