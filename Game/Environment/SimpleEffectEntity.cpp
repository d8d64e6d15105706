/*
 * Plays a particle effect and a sound at one point and lets the entity go when the longer of the
 * two is over. OnCreate copies the settings, then StartEffect and StartSound each make one aspect,
 * or none when their resource is not set, and the life handed to envStartLife is read from those
 * aspects. OnStep passes the resulting end time on to envStepLife. The entity owns both aspects
 * through raw pointers, which DeleteAspects frees and clears, whether OnDelete or the destructor
 * gets there first.
 */
#include "Game/Environment/SimpleEffectEntity.h"
#include "Game/Environment/ParticleEffects/EffectEntityLife.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include <algorithm>
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSimpleEffectProperties::mdGetDataType(void) const { return mdTypeOf<CSimpleEffectProperties>(); }
CDataType *CSimpleEffectEntity::mdGetDataType(void) const { return mdTypeOf<CSimpleEffectEntity>(); }

void CSimpleEffectEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  const CSimpleEffectProperties *psep = dynamic_cast<CSimpleEffectProperties *>(pep);
  // Properties of another class start nothing: both aspect pointers stay null and en_tmEnd keeps
  // TIME_NEVER.
  if (psep == nullptr) return;
  en_pfxEffect = psep->ep_pfxEffect;
  en_fEffectStretch = psep->ep_fEffectStretch;
  en_fEffectPower = psep->ep_fEffectPower;
  en_pbsSound = psep->ep_pbsSound;
  en_ulSoundFlags = psep->ep_ulSoundFlags;
  en_fVolume = psep->ep_fVolume;
  en_fPitch = psep->ep_fPitch;
  en_fPitchRnd = psep->ep_fPitchRnd;
  en_fHotSpot = psep->ep_fHotSpot;
  en_fFallOff = psep->ep_fFallOff;
  en_qvPlacement = psep->GetAbsolutePlacement();
  // A second call refreshes the copied settings but must not start anything again: new aspects
  // would overwrite the owned pointers, and the old ones could no longer be deleted from here.
  if (en_per != nullptr || en_pss != nullptr) return;
  StartEffect(*psep);
  StartSound(*psep);
  // The longer of the effect's dying time and the sound's duration.
  FLOAT fLife = 0.0f;
  // Both aspects must have been started by now, since the life is read from them. An effect that
  // takes 2 s to die with a sound of 3.5 s gives 3.5; with neither, the life is 0.
  if (en_per != nullptr) fLife = std::max(fLife, en_per->GetDyingTime());
  if (en_pss != nullptr) fLife = std::max(fLife, en_pss->ss_pscChannel->GetDuration());
  envStartLife(this, en_tmEnd, fLife);
}

void CSimpleEffectEntity::StartEffect(const CSimpleEffectProperties &sep) {
  CEffect *pef = sep.ep_pfxEffect.Get();
  // Having no effect is a normal case: en_per stays null and the sound alone decides the life.
  if (pef == nullptr) return;
  CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  per->as_penOwner = this;
  per->SetRelativePlacement(en_qvPlacement);
  per->SetParticleEffect(pef, sep.ep_fEffectStretch, sep.ep_fEffectPower);
  // The collision vectors are written into the effect instance ahead of StartEffect, so they are
  // in place when the effect begins.
  per->er_ei.ei_vCollisionNormal = sep.ep_vCollisionNormal;
  per->er_ei.ei_vCollisionPenetration = sep.ep_vCollisionPenetration;
  en_per = per;
  per->Activate();
  per->StartEffect(FALSE);
}

void CSimpleEffectEntity::StartSound(const CSimpleEffectProperties &sep) {
  CBaseSound *pbs = sep.ep_pbsSound.Get();
  if (pbs == nullptr) return;
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pss, this, nullptr, en_qvPlacement, sep.ep_fHotSpot, sep.ep_fFallOff);
  pss->ss_pscChannel->SetFalloff(sep.ep_fHotSpot, sep.ep_fFallOff, sep.ep_fConeVolume, sep.ep_iSoftAngle,
                                 sep.ep_iConeAngle);
  pss->SetVolume(sep.ep_fVolume);
  pss->SetPitch(sep.ep_fPitch, sep.ep_fPitchRnd);
  // Played last, so that the sound starts with the falloff, volume and pitch set above.
  pss->Play(pbs, sep.ep_ulSoundFlags);
  en_pss = pss;
}

// Clearing the pointers makes a second call do nothing, which matters because the destructor calls
// this again after OnDelete has.
void CSimpleEffectEntity::DeleteAspects(void) {
  if (en_per != nullptr) en_per->DeleteSubtree();
  if (en_pss != nullptr) en_pss->DeleteSubtree();
  en_per = nullptr;
  en_pss = nullptr;
}

CSimpleEffectEntity::~CSimpleEffectEntity() { DeleteAspects(); }

void CSimpleEffectEntity::OnDelete(void) {
  DeleteAspects();
  SBaseEntity::OnDelete();
}

void CSimpleEffectEntity::OnStep(void) {
  SBaseEntity::OnStep();
  envStepLife(this, en_tmEnd);
}

void CSimpleEffectEntity::GetPlacement(QuatVect &qvPlacement) const { qvPlacement = en_qvPlacement; }

void CSimpleEffectEntity::SetPlacement(const QuatVect &qvPlacement) {
  // The entity's own copy is what GetPlacement returns, so the placement holds even when there is
  // no aspect to move.
  en_qvPlacement = qvPlacement;
  if (en_per != nullptr) en_per->SetAbsolutePlacement(qvPlacement);
  if (en_pss != nullptr) en_pss->SetAbsolutePlacement(qvPlacement);
}

void CSimpleEffectEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  // Null pointers are left out, so whoever walks the container gets existing aspects from here.
  if (en_per != nullptr) caAspects.Add(en_per);
  if (en_pss != nullptr) caAspects.Add(en_pss);
}

namespace {
// mdByIndex(0) and mdByIndex(1) refer to the smart pointer types numbered 0 and 1 in the record
// table below; the other types are found by name.
constexpr SDeclMember _admSimpleEffectProperties[] = {
  MD_MEMBER(CSimpleEffectProperties, ep_pfxEffect, mdByIndex(0)),
  MD_MEMBER(CSimpleEffectProperties, ep_fEffectStretch, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_fEffectPower, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_pbsSound, mdByIndex(1)),
  MD_MEMBER(CSimpleEffectProperties, ep_ulSoundFlags, "SndFlags"),
  MD_MEMBER(CSimpleEffectProperties, ep_fVolume, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_fPitch, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_fPitchRnd, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_fHotSpot, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_fFallOff, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_iConeAngle, "INDEX"),
  MD_MEMBER(CSimpleEffectProperties, ep_iSoftAngle, "INDEX"),
  MD_MEMBER(CSimpleEffectProperties, ep_fConeVolume, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_vCollisionPenetration, "Vector3f"),
  MD_MEMBER(CSimpleEffectProperties, ep_vCollisionNormal, "Vector3f"),
  MD_MEMBER(CSimpleEffectProperties, ep_nebNetBehavior, "SLONG"),
  MD_MEMBER(CSimpleEffectProperties, ep_idEmmiterAspect, "IDENT"),
};
// A changed type number here has to be changed in the member table too, or a property would be
// read as the wrong pointer type.
constexpr SDeclRecord _adrSimpleEffectEntity[] = {
  mdSmartPointerType(0, "Ptr<CEffect>", "CEffect"),
  mdSmartPointerType(1, "Ptr<CBaseSound>", "CBaseSound"),
  mdStruct<CSimpleEffectProperties>("CSimpleEffectProperties").Base("SBaseProperties")
    .Members(_admSimpleEffectProperties),
  mdStruct<CSimpleEffectEntity>("CSimpleEffectEntity").Base("SBaseEntity"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/SimpleEffectEntity", _adrSimpleEffectEntity);
