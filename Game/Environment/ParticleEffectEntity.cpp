/*
 * Plays a particle effect through an effect renderable that the entity owns, and ends the entity
 * after the effect if code spawned it. Creation copies the flags from the properties, builds and
 * places the renderable, and may start the effect. For a spawned effect that does not loop,
 * creation also sets the end time en_tmEnd, which OnStep then checks. Placement is not stored
 * separately: it is read from and written to the renderable, so an entity without an effect has
 * none of its own.
 */
#include "Game/Environment/ParticleEffectEntity.h"
#include "Game/Environment/EffectEntityLife.h"
#include "Engine/Effects/Destruction/Kinds/DFXParticles.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CParticleEffectProperties::mdGetDataType(void) const { return mdTypeOf<CParticleEffectProperties>(); }
CDataType *CParticleEffectEntity::mdGetDataType(void) const { return mdTypeOf<CParticleEffectEntity>(); }

// Overwrites the effect, stretch and spawned flag of these properties, then creates the entity
// from them. The placement is not touched, so it has to be set beforehand.
CEntity *CParticleEffectProperties::CreateEffectEntity(const CWeightedParticlesEffect &wpe, FLOAT fStretchFactor) {
  ep_pefEffect = wpe.wpe_pefEffect;
  // An entry stretch of 2.0 with a factor of 1.5 gives 3.0.
  ep_fStretch = wpe.wpe_fStretch * fStretchFactor;
  ep_bSpawnedEffect = TRUE;
  return CreateEntity();
}

CParticleEffectEntity::~CParticleEffectEntity() {
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  // Cleared here and in OnDelete, so whichever runs second finds nothing to delete.
  en_pre = nullptr;
}

void CParticleEffectEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  const CParticleEffectProperties *ppep = dynamic_cast<CParticleEffectProperties *>(pep);
  // An entity that already has its renderable keeps it; building another would lose the first.
  if (ppep == nullptr || en_pre != nullptr) return;
  en_bSpawnedEffect = ppep->ep_bSpawnedEffect;
  en_bAutoStart = ppep->ep_bAutoStart;
  CEffect *pef = ppep->ep_pefEffect.Get();
  if (pef == nullptr) {
    // Nothing to play: a spawned entity has nothing to wait for.
    if (en_bSpawnedEffect) envStartLife(this, en_tmEnd, 0.0f);
    // A placed entity without an effect stays, with en_pre null, and the other methods check for
    // that.
    return;
  }
  CEffectRenderable *pre = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  pre->as_penOwner = this;
  pre->SetRelativePlacement(ppep->GetAbsolutePlacement());
  pre->SetParticleEffect(pef, ppep->ep_fStretch, 1.0f);
  en_pre = pre;
  pre->Activate();
  if (en_bAutoStart) pre->StartEffect(FALSE);
  // The life runs for the renderable's dying time. A looping effect gets no end, so en_tmEnd stays
  // TIME_NEVER and OnStep does not delete the entity.
  if (en_bSpawnedEffect && pef->ef_fxltLifeType != FXLT_LOOPING) envStartLife(this, en_tmEnd, pre->GetDyingTime());
}

void CParticleEffectEntity::OnDelete(void) {
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_pre = nullptr;
  SBaseEntity::OnDelete();
}

void CParticleEffectEntity::OnStep(void) {
  SBaseEntity::OnStep();
  envStepLife(this, en_tmEnd);
}

void CParticleEffectEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CParticleEffectEntity::SetPlacement(const QuatVect &qvPlacement) {
  // Without a renderable there is nowhere to keep a placement, so the call has no effect and
  // GetPlacement still answers identity.
  if (en_pre != nullptr) en_pre->SetAbsolutePlacement(qvPlacement);
}

void CParticleEffectEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_pre != nullptr) caAspects.Add(en_pre);
}

namespace {
constexpr SDeclMember _admParticleEffectProperties[] = {
  MD_MEMBER(CParticleEffectProperties, ep_pefEffect, mdByIndex(0)).Display("Effect"),
  MD_MEMBER(CParticleEffectProperties, ep_fStretch, "FLOAT").Display("Stretch"),
  MD_MEMBER(CParticleEffectProperties, ep_bSpawnedEffect, "BOOL"),
  MD_MEMBER(CParticleEffectProperties, ep_bAutoStart, "BOOL").Display("Auto start"),
};
// The renderable is the rendering domain's to store: the entity keeps a
// reference, so a placed effect plays again in a loaded level.
constexpr SDeclMember _admParticleEffectEntity[] = {
  MD_MEMBER(CParticleEffectEntity, en_pre, mdByIndex(1)),
  MD_MEMBER(CParticleEffectEntity, en_bSpawnedEffect, "BOOL"),
  MD_MEMBER(CParticleEffectEntity, en_bAutoStart, "BOOL"),
};
constexpr SDeclRecord _adrParticleEffectEntity[] = {
  mdSmartPointerType(0, "Ptr<CEffect>", "CEffect"),
  mdPointerType(1, "CEffectRenderable*", "CEffectRenderable"),
  mdStruct<CParticleEffectProperties>("CParticleEffectProperties").Base("SBaseProperties")
    .Members(_admParticleEffectProperties),
  mdStruct<CParticleEffectEntity>("CParticleEffectEntity").Base("SBaseEntity").FormerName("CEffectEntity")
    .Members(_admParticleEffectEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/ParticleEffectEntity", _adrParticleEffectEntity);
