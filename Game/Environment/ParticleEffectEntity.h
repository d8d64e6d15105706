#pragma once
// The particle effect entity: an entity that plays a particle effect
// through an effect renderable at its placement, placed in a level or
// spawned by code. A spawned entity goes once its effect has died (a
// looping effect never dies).
//
//   ppep->SetPlacement(qv);  ppep->CreateEffectEntity(wpe, 1.0f);

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CEffect;
class CEffectRenderable;
struct CWeightedParticlesEffect;

class CParticleEffectProperties : public SBaseProperties {
public:
  Ptr<CEffect> ep_pefEffect;
  FLOAT ep_fStretch = 1.0f;
  BOOL ep_bSpawnedEffect = FALSE;  // made by code: goes when the effect has died
  BOOL ep_bAutoStart = TRUE;

  CDataType *mdGetDataType(void) const override;
  // The entity of a weighted entry, stretched by the entry's stretch times
  // the factor, at the placement already set; null when none is made.
  CEntity *CreateEffectEntity(const CWeightedParticlesEffect &wpe, FLOAT fStretchFactor);
};

class CParticleEffectEntity : public SBaseEntity {
public:
  CEffectRenderable *en_pre = nullptr;  // owned; null without an effect
  BOOL en_bSpawnedEffect = FALSE;
  BOOL en_bAutoStart = TRUE;
  Time en_tmEnd = TIME_NEVER;           // when a spawned effect has died

  ~CParticleEffectEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Makes the renderable from particle-effect properties and starts the
  // effect when asked to start by itself.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // A spawned entity goes once its effect has died.
  void OnStep(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
};
