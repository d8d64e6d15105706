#pragma once
// The simple effect entity: a short-lived effect that code spawns at a point
// (bullet and material hits, explosions, breaking props, the appear effect):
// a particle effect with an optional sound, turned by the collision normal
// and the penetration direction of the hit. It builds everything when it is
// created, starts the effect at once, plays the sound when booted and goes
// once both have run out. Whoever spawns it chooses whether it replicates; a
// client builds its twin from the replicated members alone.
//
//   CSimpleEffectProperties *psep = new (mdTypeOf<CSimpleEffectProperties>()) CSimpleEffectProperties;
//   psep->SetPlacement(qv);  psep->ep_pfxEffect = pef;  psep->CreateEntity();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Physics/Carriers/CarrierVelocityProvider.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEffect;
class CBaseSound;
class CSoundSource;

// The life of an entity with neither an effect nor a sound: gone at the
// next chance.
#define SEE_MIN_LIFE_TIME 0.00001f
// Normals shorter than this say nothing of a direction: no reflection.
#define SEE_MIN_NORMAL_LENGTH 1.2e-7f

class CSimpleEffectProperties : public SBaseProperties {
public:
  Ptr<CEffect> ep_pfxEffect;
  FLOAT ep_fEffectStretch = 1.0f;
  FLOAT ep_fEffectPower = 1.0f;
  Ptr<CBaseSound> ep_pbsSound;
  ULONG ep_ulSoundFlags = SCF_3D;  // SndFlags
  FLOAT ep_fVolume = 1.0f;
  FLOAT ep_fPitch = 1.0f;
  FLOAT ep_fPitchRnd = 0.0f;
  FLOAT ep_fHotSpot = 10.0f;
  FLOAT ep_fFallOff = 100.0f;
  INDEX ep_iConeAngle = 360;  // degrees
  INDEX ep_iSoftAngle = 360;
  FLOAT ep_fConeVolume = 0.0f;  // outside the cone
  Vector3f ep_vCollisionPenetration = Vector3f(0, 0, 0);
  Vector3f ep_vCollisionNormal = Vector3f(0, 0, 0);
  ENetBehavior ep_nebNetBehavior = NEB_NONE;
  // Read once by the entity's creation; never saved or copied.
  CEntity *ep_penEmmiter = nullptr;  // not owned
  IDENT ep_idEmmiterAspect;          // not read by the entity

  CDataType *mdGetDataType(void) const override;
  // Values that cannot be used take their defaults.
  void mdPostRead(void) override;
  // FLOATs that are not finite take their defaults (reported).
  void RepairValues(void);
  // The sound's settings brought into their limits, in the order they
  // depend on one another (the fall-off on the hot spot, the soft angle on
  // the cone).
  void ClampSoundSettings(void);
};

// The velocity of the entity that emits an effect, for the effect's
// renderable: what it emits moves on with the emitter.
class CEmitterVelocityProvider : public CEffectVelocityProvider {
public:
  CEntityCarrierVelocityProvider evp_ecvpEmitter;

  CDataType *mdGetDataType(void) const override;
  Vector3f GetEffectVelocity(void) override { return evp_ecvpEmitter.GetVelocity(); }
};

class CSimpleEffectEntity : public SBaseEntity {
public:
  CEffectRenderable *en_pre = nullptr;  // owned; null without an effect
  Handle<CSoundSource> en_hss;          // owned; empty without a sound
  FLOAT en_fLifeTime = SEE_MIN_LIFE_TIME;  // seconds from creation to deletion
  ENetBehavior en_nebNetBehavior = NEB_NONE;
  // Replicated: a client builds the effect from these.
  ULONG en_ulSoundFlags = SCF_3D;  // SndFlags
  Ptr<CBaseSound> en_pbsSound;
  Ptr<CEffect> en_pfxEffect;
  QuatVect en_qvInitialPlacement = QuatVect::Identity();
  FLOAT en_fEffectStretch = 1.0f;
  FLOAT en_fEffectPower = 1.0f;
  Vector3f en_vCollisionNormal = Vector3f(0, 0, 0);
  Vector3f en_vCollisionPenetration = Vector3f(0, 0, 0);
  FLOAT en_fVolume = 1.0f;
  FLOAT en_fPitch = 1.0f;
  FLOAT en_fPitchRnd = 0.0f;
  FLOAT en_fHotSpot = 10.0f;
  FLOAT en_fFallOff = 100.0f;
  INDEX en_iConeAngle = 360;
  INDEX en_iSoftAngle = 360;
  FLOAT en_fConeVolume = 0.0f;
  Handle<CEntity> en_henEmmiter;

  CSimpleEffectEntity() = default;
  CSimpleEffectEntity(const CSimpleEffectEntity &) = delete;
  CSimpleEffectEntity &operator=(const CSimpleEffectEntity &) = delete;
  ~CSimpleEffectEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved values that cannot be used take safe ones.
  void mdPostRead(void) override;

  // From simple-effect properties, or (none: a client's twin) from the
  // replicated members: the effect started, the sound source ready, and
  // the deletion scheduled after the life time.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The renderable's placement, else the sound source's, else the identity.
  void GetPlacement(QuatVect &qvPlacement) const override;
  ENetBehavior GetNetBehavior(void) const override;
  // The effect's fall-off distance; 0 without an effect.
  FLOAT GetRelevantDistance(void) const override;
  // Deleted at once.
  void OnShutDown(void) override;
  // Plays the sound.
  void OnBoot(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // The reflection of the penetration on the plane of the normal; FALSE
  // (nothing set) for a normal too short to give a direction.
  static BOOL ReflectOnNormal(const Vector3f &vNormal, const Vector3f &vPenetration, Vector3f &vReflection);

private:
  void RepairValues(void);
  void BuildEffect(CEffect *pef);
  void BuildSound(CBaseSound *pbs);
  void DeleteAspects(void);
};
