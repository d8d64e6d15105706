#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Environment/ParticleEffects/EffectEntityLife.h"
#include "Engine/Effects/Destruction/Kinds/DFXParticles.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Game/Support/ValueRepairs.h"

CDataType *CParticleEffectProperties::mdGetDataType(void) const { return mdTypeOf<CParticleEffectProperties>(); }
CDataType *CParticleEffectEntity::mdGetDataType(void) const { return mdTypeOf<CParticleEffectEntity>(); }

CEntity *CParticleEffectProperties::CreateEffectEntity(const CWeightedParticlesEffect &wpe, FLOAT fStretchFactor) {
  ep_pefEffect = wpe.wpe_pefEffect;
  ep_fStretch = wpe.wpe_fStretch * fStretchFactor;
  ep_bSpawnedEffect = TRUE;
  return CreateEntity();
}

void CParticleEffectProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = "CParticleEffectProperties";
  ep_fStretch = gmSafeFloat(ep_fStretch, 1.0f, strClass, "ep_fStretch");
  ep_fPitch = gmSafeFloat(ep_fPitch, 1.0f, strClass, "ep_fPitch");
  ep_fPitchRnd = gmSafeFloat(ep_fPitchRnd, 0.0f, strClass, "ep_fPitchRnd");
}

CParticleEffectEntity::~CParticleEffectEntity() {
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  if (en_pss != nullptr) en_pss->DeleteSubtree();
  en_pre = nullptr;
  en_pss = nullptr;
}

void CParticleEffectEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  const CParticleEffectProperties *ppep = dynamic_cast<CParticleEffectProperties *>(pep);
  if (ppep == nullptr || en_pre != nullptr) return;
  en_bSpawnedEffect = ppep->ep_bSpawnedEffect;
  en_bAutoStart = ppep->ep_bAutoStart;
  en_bControlledFromScript = ppep->ep_bControlledFromScript;
  en_pbsSound = ppep->ep_pbsSound;
  en_ulSndFlags = ppep->ep_ulSndFlags;
  en_fPitch = ppep->ep_fPitch;
  en_fPitchRnd = ppep->ep_fPitchRnd;
  CEffect *pef = ppep->ep_pefEffect.Get();
  if (pef == nullptr) {
    // Nothing to play: a spawned entity has nothing to wait for.
    if (en_bSpawnedEffect) envStartLife(this, en_tmEnd, 0.0f);
    return;
  }
  en_fxltLifeType = pef->ef_fxltLifeType;
  CEffectRenderable *pre = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  pre->as_penOwner = this;
  pre->SetRelativePlacement(ppep->GetAbsolutePlacement());
  pre->SetParticleEffect(pef, ppep->ep_fStretch, 1.0f);
  en_pre = pre;
  pre->Activate();
  if (en_bAutoStart) {
    en_pesEffectState = PES_STARTED;
    StartEffect(FALSE);
  }
}

void CParticleEffectEntity::OnDelete(void) {
  if (en_pesEffectState != PES_STOPPED) {
    en_pesEffectState = PES_TERMINATING;
    TerminateEffect();
  }
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  if (en_pss != nullptr) en_pss->DeleteSubtree();
  en_pre = nullptr;
  en_pss = nullptr;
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
  MD_MEMBER(CParticleEffectProperties, ep_bControlledFromScript, "BOOL").Display("Controlled from script"),
  MD_MEMBER(CParticleEffectProperties, ep_pbsSound, mdByIndex(2)).Display("Sound"),
  MD_MEMBER(CParticleEffectProperties, ep_ulSndFlags, "SndFlags").Display("Sound flags"),
  MD_MEMBER(CParticleEffectProperties, ep_fPitch, "FLOAT").Display("Pitch"),
  MD_MEMBER(CParticleEffectProperties, ep_fPitchRnd, "FLOAT").Display("Pitch random"),
};
// The renderable is the rendering domain's to store: the entity keeps a
// reference, so a placed effect plays again in a loaded level.
constexpr SDeclMember _admParticleEffectEntity[] = {
  MD_MEMBER(CParticleEffectEntity, en_pre, mdByIndex(1)),
  MD_MEMBER(CParticleEffectEntity, en_bSpawnedEffect, "BOOL"),
  MD_MEMBER(CParticleEffectEntity, en_bAutoStart, "BOOL"),
  MD_MEMBER(CParticleEffectEntity, en_pesEffectState, "ParticleEffectState"),
  MD_MEMBER(CParticleEffectEntity, en_pesNetEffectState, "ParticleEffectState"),
  MD_MEMBER(CParticleEffectEntity, en_bEmitting, "BOOL"),
  MD_MEMBER(CParticleEffectEntity, en_bNetEmitting, "BOOL"),
  MD_MEMBER(CParticleEffectEntity, en_bControlledFromScript, "BOOL"),
  MD_MEMBER(CParticleEffectEntity, en_fxltLifeType, "EffectLifeType"),
  MD_MEMBER(CParticleEffectEntity, en_pbsSound, mdByIndex(2)),
  MD_MEMBER(CParticleEffectEntity, en_ulSndFlags, "SndFlags"),
  MD_MEMBER(CParticleEffectEntity, en_fPitch, "FLOAT"),
  MD_MEMBER(CParticleEffectEntity, en_fPitchRnd, "FLOAT"),
};
constexpr SDeclEnumEntry _adeeParticleEffectState[] = {
  {PES_NONE, "PES_NONE", nullptr},
  {PES_STARTED, "PES_STARTED", nullptr},
  {PES_TERMINATING, "PES_TERMINATING", nullptr},
  {PES_STOPPED, "PES_STOPPED", nullptr},
};
constexpr SDeclTypeLink _adtlParticleEffectMethods[] = {mdByIndex(3), mdByIndex(4), mdByIndex(5), mdByIndex(6)};
constexpr SDeclRecord _adrParticleEffectEntity[] = {
  mdSmartPointerType(0, "Ptr<CEffect>", "CEffect"),
  mdPointerType(1, "CEffectRenderable*", "CEffectRenderable"),
  mdSmartPointerType(2, "Ptr<CBaseSound>", "CBaseSound"),
  mdFunctionType<&CParticleEffectEntity::Terminate>(3, "CParticleEffectEntity", "Terminate", "void"),
  mdFunctionGlobal<&CParticleEffectEntity::Terminate>("CParticleEffectEntity::Terminate", 3),
  mdFunctionType<&CParticleEffectEntity::Stop>(4, "CParticleEffectEntity", "Stop", "void"),
  mdFunctionGlobal<&CParticleEffectEntity::Stop>("CParticleEffectEntity::Stop", 4),
  mdFunctionType<&CParticleEffectEntity::EnableEmitting>(5, "CParticleEffectEntity", "EnableEmitting", "void"),
  mdFunctionGlobal<&CParticleEffectEntity::EnableEmitting>("CParticleEffectEntity::EnableEmitting", 5),
  mdFunctionType<&CParticleEffectEntity::DisableEmitting>(6, "CParticleEffectEntity", "DisableEmitting", "void"),
  mdFunctionGlobal<&CParticleEffectEntity::DisableEmitting>("CParticleEffectEntity::DisableEmitting", 6),
  mdEnum<ParticleEffectState>("ParticleEffectState", _adeeParticleEffectState),
  mdStruct<CParticleEffectProperties>("CParticleEffectProperties").Base("SBaseProperties")
    .Members(_admParticleEffectProperties),
  mdStruct<CParticleEffectEntity>("CParticleEffectEntity").Base("SBaseEntity").FormerName("CEffectEntity")
    .Members(_admParticleEffectEntity).Methods(_adtlParticleEffectMethods),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/ParticleEffectEntity", _adrParticleEffectEntity);
