// The simple effect's life: its settings taken and limited, the effect
// renderable and the sound source built from them, the scheduled deletion,
// and the reflection with the members a client builds from.

#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Network/Replication/NetUpdateMembers.h"
#include <algorithm>
#include <cmath>

namespace {

// One broken component discards the whole vector: (NaN, 1, 0) becomes (0, 0, 0), since the
// remaining two would point somewhere arbitrary. A zero normal is a valid input further on, where
// ReflectOnNormal refuses it.
void SeeRepairVector(Vector3f &v, const char *strClass, const char *strMember) {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return;
  gmReportValueRepair(strClass, strMember, "(0, 0, 0)");
  v = Vector3f(0, 0, 0);
}

}  // namespace

// ---- properties

void CSimpleEffectProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  RepairValues();
}

// Makes every float finite and the net behaviour a known value, but does not limit ranges;
// ClampSoundSettings does that for the sound. OnCreate calls this as well as mdPostRead, so
// properties filled in by code get the same treatment. The cone angles are integers and cannot be
// NaN.
void CSimpleEffectProperties::RepairValues(void) {
  static const char strClass[] = "CSimpleEffectProperties";
  ep_fEffectStretch = gmSafeFloat(ep_fEffectStretch, 1.0f, strClass, "ep_fEffectStretch");
  ep_fEffectPower = gmSafeFloat(ep_fEffectPower, 1.0f, strClass, "ep_fEffectPower");
  ep_fVolume = gmSafeFloat(ep_fVolume, 1.0f, strClass, "ep_fVolume");
  ep_fPitch = gmSafeFloat(ep_fPitch, 1.0f, strClass, "ep_fPitch");
  ep_fPitchRnd = gmSafeFloat(ep_fPitchRnd, 0.0f, strClass, "ep_fPitchRnd");
  ep_fHotSpot = gmSafeFloat(ep_fHotSpot, 10.0f, strClass, "ep_fHotSpot");
  ep_fFallOff = gmSafeFloat(ep_fFallOff, 100.0f, strClass, "ep_fFallOff");
  ep_fConeVolume = gmSafeFloat(ep_fConeVolume, 0.0f, strClass, "ep_fConeVolume");
  SeeRepairVector(ep_vCollisionPenetration, strClass, "ep_vCollisionPenetration");
  SeeRepairVector(ep_vCollisionNormal, strClass, "ep_vCollisionNormal");
  ep_nebNetBehavior =
    (ENetBehavior)gmSafeEnum(ep_nebNetBehavior, NEB_NONE, NEB_PREDICTED, NEB_NONE, strClass, "ep_nebNetBehavior");
}

// Limits the sound settings in place, so the properties themselves change. RepairValues must have
// run first, because std::clamp hands a NaN straight back.
void CSimpleEffectProperties::ClampSoundSettings(void) {
  ep_fVolume = std::clamp(ep_fVolume, 0.0f, 1.0f);
  ep_fPitch = std::clamp(ep_fPitch, 0.1f, 10.0f);
  ep_fHotSpot = std::max(ep_fHotSpot, 0.0f);
  // The hot spot is limited first because it is the lower bound here: 50 with a fall-off of 20
  // gives 50 and 50, and -5 with -10 gives 0 and 0.
  ep_fFallOff = std::max(ep_fFallOff, ep_fHotSpot);
  ep_iConeAngle = std::clamp(ep_iConeAngle, 0, 360);
  // Relies on the line above: std::clamp needs its lower bound not to exceed the upper, and the
  // cone angle is by now at most 360. A cone of 400 with a soft angle of 90 ends as 360 and 360.
  ep_iSoftAngle = std::clamp(ep_iSoftAngle, ep_iConeAngle, 360);
  ep_fConeVolume = std::clamp(ep_fConeVolume, 0.0f, 1.0f);
}

// ---- entity

CSimpleEffectEntity::~CSimpleEffectEntity() { DeleteAspects(); }

void CSimpleEffectEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  RepairValues();
}

// The entity's counterpart to the repair of the properties, needed because a client's entity is
// built straight from its own members. A new float member that reaches the effect or the sound
// belongs here too.
void CSimpleEffectEntity::RepairValues(void) {
  static const char strClass[] = "CSimpleEffectEntity";
  en_fLifeTime = gmSafeFloat(en_fLifeTime, SEE_MIN_LIFE_TIME, strClass, "en_fLifeTime");
  en_nebNetBehavior =
    (ENetBehavior)gmSafeEnum(en_nebNetBehavior, NEB_NONE, NEB_PREDICTED, NEB_NONE, strClass, "en_nebNetBehavior");
  en_qvInitialPlacement = gmSafePlacement(en_qvInitialPlacement);
  en_fEffectStretch = gmSafeFloat(en_fEffectStretch, 1.0f, strClass, "en_fEffectStretch");
  en_fEffectPower = gmSafeFloat(en_fEffectPower, 1.0f, strClass, "en_fEffectPower");
  SeeRepairVector(en_vCollisionNormal, strClass, "en_vCollisionNormal");
  SeeRepairVector(en_vCollisionPenetration, strClass, "en_vCollisionPenetration");
  en_fVolume = gmSafeFloat(en_fVolume, 1.0f, strClass, "en_fVolume");
  en_fPitch = gmSafeFloat(en_fPitch, 1.0f, strClass, "en_fPitch");
  en_fPitchRnd = gmSafeFloat(en_fPitchRnd, 0.0f, strClass, "en_fPitchRnd");
  en_fHotSpot = gmSafeFloat(en_fHotSpot, 10.0f, strClass, "en_fHotSpot");
  en_fFallOff = gmSafeFloat(en_fFallOff, 100.0f, strClass, "en_fFallOff");
  en_fConeVolume = gmSafeFloat(en_fConeVolume, 0.0f, strClass, "en_fConeVolume");
}

// Fills the members, then builds from the members alone, so both ways of creation share the
// building code. With properties the members are copied from them; without, they are taken to hold
// what the server sent and are only repaired.
void CSimpleEffectEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // Made again (a reinitialisation): the old effect and sound go first.
  DeleteAspects();
  // The life time for an entity with neither effect nor sound. BuildEffect replaces it and
  // BuildSound can only raise it.
  en_fLifeTime = SEE_MIN_LIFE_TIME;
  CSimpleEffectProperties *psep = dynamic_cast<CSimpleEffectProperties *>(pep);
  if (psep != nullptr) {
    // Comes before both the copying and the clamping, so that nothing that is not finite reaches
    // the members.
    psep->RepairValues();
    en_nebNetBehavior = psep->ep_nebNetBehavior;
    en_pfxEffect = psep->ep_pfxEffect;
    en_fEffectStretch = psep->ep_fEffectStretch;
    en_fEffectPower = psep->ep_fEffectPower;
    en_vCollisionNormal = psep->ep_vCollisionNormal;
    en_vCollisionPenetration = psep->ep_vCollisionPenetration;
    // A placement read from outside bytes may be broken.
    en_qvInitialPlacement = gmSafePlacement(psep->GetAbsolutePlacement());
    psep->ClampSoundSettings();
    en_fVolume = psep->ep_fVolume;
    en_fPitch = psep->ep_fPitch;
    en_fPitchRnd = psep->ep_fPitchRnd;
    en_fHotSpot = psep->ep_fHotSpot;
    en_fFallOff = psep->ep_fFallOff;
    en_fConeVolume = psep->ep_fConeVolume;
    en_iConeAngle = psep->ep_iConeAngle;
    en_iSoftAngle = psep->ep_iSoftAngle;
    en_pbsSound = psep->ep_pbsSound;
    en_ulSoundFlags = psep->ep_ulSoundFlags;
    en_henEmmiter = psep->ep_penEmmiter;
  } else {
    // A client's twin: what the server sent must be usable.
    RepairValues();
  }
  // The effect must be built first: it sets the life time outright, while the sound takes the
  // larger of the two. An effect of 2 seconds with a sound of 3.5 gives 3.5; the other way round
  // the sound's length would be lost.
  if (CEffect *pef = en_pfxEffect.Get()) BuildEffect(pef);
  if (CBaseSound *pbs = en_pbsSound.Get()) BuildSound(pbs);
  // Scheduled last, when the life time is final. The entity then deletes itself without further
  // help.
  ScheduleThink(en_fLifeTime, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
}

// Mirrors the penetration on the plane of the normal: v - 2(v.n)n with n of unit length. For a
// normal along +y, (1, -1, 0) has the dot product -1 and becomes (1, 1, 0). On FALSE the output is
// left as it was.
BOOL CSimpleEffectEntity::ReflectOnNormal(const Vector3f &vNormal, const Vector3f &vPenetration,
                                          Vector3f &vReflection) {
  // Written as a negated comparison so that a NaN length is refused along with a short one; a
  // plain "less than" would let NaN through.
  if (!(Length(vNormal) > SEE_MIN_NORMAL_LENGTH)) return FALSE;
  const Vector3f vN = Normalize(vNormal);
  vReflection = vPenetration - vN * (2.0f * Dot(vPenetration, vN));
  return TRUE;
}

// Makes the effect renderable, starts it and takes the life time from it. The order matters:
// parent, then placement, then the effect itself, and the collision vectors before the start.
void CSimpleEffectEntity::BuildEffect(CEffect *pef) {
  CEffectRenderable *pre = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  pre->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
  // Without an emitter, or when it has already gone, the effect simply stands alone: no velocity
  // provider and no parent.
  if (CEntity *penEmmiter = en_henEmmiter.Get()) {
    CEmitterVelocityProvider *pevp = new (mdTypeOf<CEmitterVelocityProvider>()) CEmitterVelocityProvider;
    pevp->evp_ecvpEmitter.vcvp_henEntity = en_henEmmiter;
    pre->er_hcvpVelocityProvider = pevp;
    // Hangs the effect on the emitter so that it moves along. The absolute placement is set only
    // afterwards, so the effect still begins at the initial placement.
    if (CAspect *pasEmmiter = penEmmiter->GetAspect(IDENT())) pre->SetParent(pasEmmiter);
  }
  pre->as_penOwner = this;
  const Quaternion &q = en_qvInitialPlacement.q;
  const FLOAT fLength2 = Dot(q, q);
  // Normalizing needs a length: a zero quaternion would divide by zero, and huge components
  // overflow the squared length to infinity. Both give the identity. The result is written back to
  // the member, so BuildSound places its source with the corrected rotation.
  en_qvInitialPlacement.q = fLength2 > 0.0f && std::isfinite(fLength2) ? Normalize(q) : Quaternion::Identity();
  pre->SetAbsolutePlacement(en_qvInitialPlacement);
  pre->SetParticleEffect(pef, en_fEffectStretch, en_fEffectPower);
  en_pre = pre;
  pre->Activate();
  CEffectInstance &ei = pre->er_ei;
  ei.ei_vCollisionNormal = en_vCollisionNormal;
  ei.ei_vCollisionPenetration = en_vCollisionPenetration;
  // The result is ignored on purpose: without a usable normal the instance keeps the reflection it
  // already had.
  ReflectOnNormal(en_vCollisionNormal, en_vCollisionPenetration, ei.ei_vCollisionReflection);
  pre->StartEffect(FALSE);
  // Asked only once the effect has been set and started. This replaces the minimum life time from
  // OnCreate.
  en_fLifeTime = pre->GetDyingTime();
}

void CSimpleEffectEntity::BuildSound(CBaseSound *pbs) {
  // The sound's own length: a pitch that stretches it is not counted.
  en_fLifeTime = std::max(en_fLifeTime, pbs->bs_fDuration);
  // The source is made, set up and placed here but not played; OnBoot does that.
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  pss->as_penOwner = this;
  // Properties have been clamped already, but values that came with a client's entity have not
  // passed ClampSoundSettings.
  pss->SetVolume(std::clamp(en_fVolume, 0.0f, 1.0f));
  pss->SetPitch(en_fPitch, en_fPitchRnd);
  pss->ss_pscChannel->SetFalloff(en_fHotSpot, en_fFallOff, en_fConeVolume, en_iConeAngle, en_iSoftAngle);
  pss->SetAbsolutePlacement(en_qvInitialPlacement);
  en_hss = pss;
  pss->Activate();
}

void CSimpleEffectEntity::DeleteAspects(void) {
  if (CEffectRenderable *pre = en_pre) {
    // The provider is ours: it goes counted, before the renderable would
    // free it.
    obDeleteObject(pre->er_hcvpVelocityProvider.Get());
    // Cleared before DeleteSubtree, so that the renderable no longer holds the provider just
    // deleted and does not free it a second time.
    pre->er_hcvpVelocityProvider = nullptr;
    pre->DetachForeignChildren();
    pre->DeleteSubtree();
  }
  en_pre = nullptr;
  // The source is held by a handle, so one that has already gone reads as null and is skipped.
  if (CSoundSource *pss = en_hss.Get()) pss->DeleteSubtree();
  en_hss = nullptr;
}

void CSimpleEffectEntity::OnDelete(void) {
  DeleteAspects();
  SBaseEntity::OnDelete();
}

// The effect is asked first because it may move with its emitter, while the sound source was
// placed once at the start. The sound answers only for an entity without an effect.
void CSimpleEffectEntity::GetPlacement(QuatVect &qvPlacement) const {
  if (en_pre != nullptr) {
    qvPlacement = en_pre->GetAbsolutePlacement();
  } else if (const CSoundSource *pss = en_hss.Get()) {
    qvPlacement = pss->GetAbsolutePlacement();
  } else {
    qvPlacement = QuatVect::Identity();
  }
}

ENetBehavior CSimpleEffectEntity::GetNetBehavior(void) const { return en_nebNetBehavior; }

// Taken from the effect resource alone: the sound's fall-off does not count, and without an effect
// the distance is 0.
FLOAT CSimpleEffectEntity::GetRelevantDistance(void) const {
  const CEffect *pef = en_pfxEffect.Get();
  return pef != nullptr ? pef->ef_fFallOffDistance : 0.0f;
}

// Simple effects have no state worth resting in, so shutting down deletes them outright, without
// the base's shutdown.
void CSimpleEffectEntity::OnShutDown(void) { Delete(); }

void CSimpleEffectEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  CSoundSource *pss = en_hss.Get();
  CBaseSound *pbs = en_pbsSound.Get();
  // The sound starts here and not in OnCreate, so the source must have been built by then. Both
  // checks are needed: the source can have gone while the sound resource is still held.
  if (pss != nullptr && pbs != nullptr) pss->Play(pbs, en_ulSoundFlags);
}

// Call it after OnCreate to see anything: before that, and after DeleteAspects, only the base's
// aspects are reported.
void CSimpleEffectEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_pre != nullptr) caAspects.Add(en_pre);
  if (CSoundSource *pss = en_hss.Get()) caAspects.Add(pss);
}

// ---- reflection

CDataType *CSimpleEffectProperties::mdGetDataType(void) const { return mdTypeOf<CSimpleEffectProperties>(); }
CDataType *CEmitterVelocityProvider::mdGetDataType(void) const { return mdTypeOf<CEmitterVelocityProvider>(); }
CDataType *CSimpleEffectEntity::mdGetDataType(void) const { return mdTypeOf<CSimpleEffectEntity>(); }

namespace {
// Marks the members a client receives.
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};

// The emitter and its aspect name are set for one spawning only, so they are neither saved nor
// copied.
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
  MD_MEMBER(CSimpleEffectProperties, ep_nebNetBehavior, "ENetBehavior"),
  MD_MEMBER(CSimpleEffectProperties, ep_penEmmiter, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CSimpleEffectProperties, ep_idEmmiterAspect, "IDENT").Flags(MDF_NOTSAVEDORCOPIED),
};

// The hinted members are the inputs of BuildEffect and BuildSound on a client, where OnCreate gets
// no effect properties. A new setting read by either needs the hint too, or the client builds with
// its default. The life time goes without, as OnCreate works it out again on each machine.
constexpr SDeclMember _admSimpleEffectEntity[] = {
  MD_MEMBER(CSimpleEffectEntity, en_pre, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CSimpleEffectEntity, en_hss, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CSimpleEffectEntity, en_fLifeTime, "FLOAT"),
  MD_MEMBER(CSimpleEffectEntity, en_nebNetBehavior, "ENetBehavior"),
  MD_MEMBER(CSimpleEffectEntity, en_ulSoundFlags, "SndFlags").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_pbsSound, mdByIndex(1)).Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_pfxEffect, mdByIndex(0)).Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_qvInitialPlacement, "QuatVect").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_fEffectStretch, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_fEffectPower, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_vCollisionNormal, "Vector3f").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_vCollisionPenetration, "Vector3f").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_fVolume, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_fPitch, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_fPitchRnd, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_fHotSpot, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_fFallOff, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_iConeAngle, "INDEX").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_iSoftAngle, "INDEX").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_fConeVolume, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CSimpleEffectEntity, en_henEmmiter, mdByIndex(5)).Hints(_adhSync),
};

// Member tables refer to the types by these numbers. The emitter appears twice, as a plain pointer
// (2) in the properties and as a handle (5) in the entity, which can outlive its emitter.
constexpr SDeclRecord _adrSimpleEffectEntity[] = {
  mdSmartPointerType(0, "Ptr<CEffect>", "CEffect"),
  mdSmartPointerType(1, "Ptr<CBaseSound>", "CBaseSound"),
  mdPointerType(2, "CEntity*", "CEntity"),
  mdPointerType(3, "CEffectRenderable*", "CEffectRenderable"),
  mdHandleType(4, "Handle<CSoundSource>", "CSoundSource"),
  mdHandleType(5, "Handle<CEntity>", "CEntity"),
  mdStruct<CSimpleEffectProperties>("CSimpleEffectProperties").Base("SBaseProperties")
    .Members(_admSimpleEffectProperties),
  mdStruct<CEmitterVelocityProvider>("CEmitterVelocityProvider").Base("CEffectVelocityProvider"),
  mdStruct<CSimpleEffectEntity>("CSimpleEffectEntity").Base("SBaseEntity").Members(_admSimpleEffectEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Effects/SimpleEffectEntity", _adrSimpleEffectEntity);
