#pragma once
// The simple effect entity: a short-lived effect spawned at a point (a
// particle effect with an optional sound), made from simple-effect
// properties filled by the code that spawns it. It plays the effect through
// an effect renderable and the sound through a sound source at its
// placement, and goes once both have run out.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEffect;
class CBaseSound;
class CEffectRenderable;
class CSoundSource;

class CSimpleEffectProperties : public SBaseProperties {
public:
  Ptr<CEffect> ep_pfxEffect;
  FLOAT ep_fEffectStretch = 1.0f;
  FLOAT ep_fEffectPower = 1.0f;
  Ptr<CBaseSound> ep_pbsSound;
  ULONG ep_ulSoundFlags = 2;          // SndFlags: SCF_3D
  FLOAT ep_fVolume = 1.0f;
  FLOAT ep_fPitch = 1.0f;
  FLOAT ep_fPitchRnd = 0.0f;
  FLOAT ep_fHotSpot = 10.0f;
  FLOAT ep_fFallOff = 100.0f;
  INDEX ep_iConeAngle = 360;
  INDEX ep_iSoftAngle = 360;
  FLOAT ep_fConeVolume = 0.0f;
  Vector3f ep_vCollisionPenetration = Vector3f(0, 0, 0);
  Vector3f ep_vCollisionNormal = Vector3f(0, 0, 0);
  SLONG ep_nebNetBehavior = 0;        // ENetBehavior: NEB_NONE
  CEntity *ep_penEmmiter = nullptr;   // not owned
  IDENT ep_idEmmiterAspect;

  CDataType *mdGetDataType(void) const override;
};

class CSimpleEffectEntity : public SBaseEntity {
public:
  // What the entity plays, taken from its properties at creation.
  Ptr<CEffect> en_pfxEffect;
  FLOAT en_fEffectStretch = 1.0f;
  FLOAT en_fEffectPower = 1.0f;
  Ptr<CBaseSound> en_pbsSound;
  ULONG en_ulSoundFlags = 0;
  FLOAT en_fVolume = 1.0f;
  FLOAT en_fPitch = 1.0f;
  FLOAT en_fPitchRnd = 0.0f;
  FLOAT en_fHotSpot = 0.0f;
  FLOAT en_fFallOff = 0.0f;
  QuatVect en_qvPlacement = QuatVect::Identity();
  CEffectRenderable *en_per = nullptr;   // owned; null without an effect
  CSoundSource *en_pss = nullptr;        // owned; null without a sound
  Time en_tmEnd = TIME_NEVER;            // when the effect and the sound are over

  ~CSimpleEffectEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Takes what it plays and its placement from simple-effect properties and
  // starts the effect and the sound.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Deletes itself once its end has come.
  void OnStep(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

private:
  void StartEffect(const CSimpleEffectProperties &sep);
  void StartSound(const CSimpleEffectProperties &sep);
  void DeleteAspects(void);
};
