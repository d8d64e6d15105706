// The particle effect entity's properties and life: the renderable, the
// editor box and the sound source made from the properties, hung on the
// parent's part, placed, booted, shut down and deleted.

#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Destruction/Kinds/DFXParticles.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Aspects/EffectPlacementProvider.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Network/Replication/NetUpdateMembers.h"
#include <algorithm>

// Turns a set of level properties into a live entity that plays a particle effect with a sound.
// Creation reads the properties and builds three aspects, the renderable en_pre, the editor box
// en_pedr and the sound source en_pss, which later calls move, parent, collect and delete
// together. A null en_pre means there is no effect, so methods test it before they use it. Boot,
// shutdown and destroy store en_pesEffectState before they start, stop or terminate the effect.
// The tables at the end describe members, types and methods to the reflection system and refer to
// each other by index.
CDataType *CParticleEffectProperties::mdGetDataType(void) const { return mdTypeOf<CParticleEffectProperties>(); }
CDataType *CParticleEffectEntity::mdGetDataType(void) const { return mdTypeOf<CParticleEffectEntity>(); }

// ---- properties

void CParticleEffectProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  static const char strClass[] = "CParticleEffectProperties";
  // The fallbacks here and below equal the initial values in the class, so a repaired member looks
  // like one nobody has set.
  ep_fStretch = gmSafeFloat(ep_fStretch, 1.0f, strClass, "ep_fStretch");
  // The sound settings are a nested member and are repaired here, under their own class name.
  CParticleEffectSound &pes = ep_pesSound;
  static const char strSound[] = "CParticleEffectSound";
  pes.pes_fVolume = gmSafeFloat(pes.pes_fVolume, 1.0f, strSound, "pes_fVolume");
  pes.pes_fPitch = gmSafeFloat(pes.pes_fPitch, 1.0f, strSound, "pes_fPitch");
  pes.pes_fRndPitch = gmSafeFloat(pes.pes_fRndPitch, 0.01f, strSound, "pes_fRndPitch");
  pes.pes_fHotSpot = gmSafeFloat(pes.pes_fHotSpot, 5.0f, strSound, "pes_fHotSpot");
  pes.pes_fFallOff = gmSafeFloat(pes.pes_fFallOff, 10.0f, strSound, "pes_fFallOff");
}

Box3f CParticleEffectProperties::GetEditorBox(void) {
  // With an entity the box comes from its GetBoundingBox, so for a particle effect entity without
  // an effect the edge grows from 1 to 2 once the entity exists.
  if (CEntity *pen = GetEntity()) {
    Box3f box;
    pen->GetBoundingBox(box);
    return box;
  }
  return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
}

BOOL CParticleEffectProperties::SetEditorSize(const Vector3f &vSize) {
  // A size of (2, 5, 7) stores 2, and GetEditorSize then gives (2, 2, 2). The renderable gets its
  // stretch in OnCreate, so this line alone does not change one that already plays.
  ep_fStretch = vSize.x;
  return TRUE;
}

BOOL CParticleEffectProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_fStretch, ep_fStretch, ep_fStretch);
  return TRUE;
}

Handle<CEntity> CParticleEffectProperties::CreateEffectEntity(CWeightedParticlesEffect *pwpe, FLOAT fStretch) {
  // Both null checks come before the first write, so a call that ends at either leaves the
  // properties as they were.
  if (pwpe == nullptr) return Handle<CEntity>();
  CEffect *pef = pwpe->wpe_pefEffect.Get();
  if (pef == nullptr) return Handle<CEntity>();
  ep_pefEffect = pef;
  // Has to be set before CreateEntity, because the entity copies the flag in OnCreate and decides
  // by it how it ends.
  ep_bSpawnedEffect = TRUE;
  ep_fStretch = pwpe->wpe_fStretch * fStretch;
  CEntity *pen = CBaseProperties::CreateEntity();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CBaseEntity>())) return Handle<CEntity>();
  return Handle<CEntity>(pen);
}

// ---- entity

CParticleEffectEntity::~CParticleEffectEntity() {
  // OnDelete leaves all three pointers null, so after it there is nothing to do here; this covers
  // an entity destroyed without that call.
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  if (en_pedr != nullptr) en_pedr->DeleteSubtree();
  if (en_pss != nullptr) en_pss->DeleteSubtree();
  en_pre = nullptr;
  en_pedr = nullptr;
  en_pss = nullptr;
}

void CParticleEffectEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  static const char strClass[] = "CParticleEffectEntity";
  // The allowed range is 0 to 3, so a stored 7 becomes PES_NONE. The replicated copy below gets
  // the same check.
  en_pesEffectState = (ParticleEffectState)gmSafeEnum(en_pesEffectState, PES_NONE, PES_STOPPED, PES_NONE, strClass,
                                                      "en_pesEffectState");
  en_pesNetEffectState = (ParticleEffectState)gmSafeEnum(en_pesNetEffectState, PES_NONE, PES_STOPPED, PES_NONE,
                                                         strClass, "en_pesNetEffectState");
  en_fxltLifeType =
    (EffectLifeType)gmSafeEnum(en_fxltLifeType, FXLT_ONCE, FXLT_INFINITE, FXLT_ONCE, strClass, "en_fxltLifeType");
  // Both pitches fall back to 0, this class's own initial value, not to the 1 and 0.01 of the
  // sound settings.
  en_fPitch = gmSafeFloat(en_fPitch, 0.0f, strClass, "en_fPitch");
  en_fPitchRnd = gmSafeFloat(en_fPitchRnd, 0.0f, strClass, "en_fPitchRnd");
}

// The order matters: flags first, then editor box, renderable and sound source, and the start
// last, when everything it plays through is in place. Without an effect the three aspect pointers
// stay null, which the other methods allow for.
void CParticleEffectEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CParticleEffectProperties *ppep = dynamic_cast<CParticleEffectProperties *>(pep);
  // A renderable means the entity is already set up; going on would overwrite the pointers and
  // lose the first set of aspects.
  if (ppep == nullptr || en_pre != nullptr) return;
  // The flags hold without an effect too, so that a spawned entity that
  // has nothing to play still goes when it is terminated or shut down.
  en_bSpawnedEffect = ppep->ep_bSpawnedEffect;
  en_bAutoStart = ppep->ep_bAutoStart;
  en_bControlledFromScript = ppep->ep_bControlledFromScript;
  CEffect *pef = ppep->ep_pefEffect.Get();
  if (pef == nullptr) return;
  // Part, attachment and placement are kept on the entity because OnBoot needs them again and gets
  // no properties passed in.
  en_idParentPart = ppep->ep_idParentPart;
  en_idParentPartAttachment = ppep->ep_idParentPartAttachment;
  en_qvOrgPlacement = ppep->GetAbsolutePlacement();

  CEditorPrimitiveRenderable *pedr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pedr->SetShape(PRT_BOX, Vector3f(1.0f, 1.0f, 1.0f));
  pedr->SetColor(PFX_EDITOR_BOX_COLOR);
  pedr->as_penOwner = this;
  en_pedr = pedr;
  pedr->Activate();
  pedr->SetAbsolutePlacement(en_qvOrgPlacement);

  en_fxltLifeType = pef->ef_fxltLifeType;

  CEffectRenderable *pre = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  // Spawned effects are short-lived: not worth classifying into sectors.
  if (en_bSpawnedEffect) pre->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
  // Owner, placement, effect and rendering group are all set before Activate, so the renderable
  // does not become active without something to play.
  pre->as_penOwner = this;
  pre->SetAbsPlacement(en_qvOrgPlacement);
  pre->SetParticleEffect(pef, ppep->ep_fStretch, 1.0f);
  pre->SetRenderingGroup(ppep->ep_strCustomVisSectors);
  en_pre = pre;
  pre->Activate();
  pre->er_pgaGenericAnimator = ppep->ep_pgaGenericAnimator;
  // If the relevant entity does not exist yet, nothing is set here; OnUpdateProperties looks it up
  // again later.
  if (CEntityProperties *pepRelevant = ppep->ep_hepRelevantEntity.Get()) {
    if (CEntity *penRelevant = pepRelevant->GetEntity()) pre->SetRelevantEntity(Handle<CEntity>(penRelevant));
  }

  // Sound, flags and pitch are copied to the entity, while volume and fall-off go straight to the
  // channel in SetUpSoundSource. That is why OnAfterRestore needs the properties for a new source
  // but can replay from the copies.
  const CParticleEffectSound &pes = ppep->ep_pesSound;
  en_pbsSound = pes.pes_pbsSound;
  en_ulSndFlags = pes.pes_ulFlags;
  en_fPitch = pes.pes_fPitch;
  en_fPitchRnd = pes.pes_fRndPitch;
  SetUpSoundSource(ppep);

  // Comes after SetUpSoundSource because StartEffect starts the sound as well as the particles.
  if (en_bAutoStart) {
    en_pesEffectState = PES_STARTED;
    StartEffect();
  }
}

// Makes and activates a source but plays nothing. It overwrites en_pss without looking at it, so
// call it only while that pointer is null.
void CParticleEffectEntity::SetUpSoundSource(CParticleEffectProperties *ppep) {
  const CParticleEffectSound &pes = ppep->ep_pesSound;
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  pss->as_penOwner = this;
  en_pss = pss;
  // A volume of 1.8 becomes 1 and one of -0.3 becomes 0. The clamp would let a NaN through;
  // mdPostRead replaces those when the properties are read.
  pss->ss_pscChannel->SetVolume(std::clamp(pes.pes_fVolume, 0.0f, 1.0f));
  pss->ss_pscChannel->SetFalloff(pes.pes_fHotSpot, pes.pes_fFallOff, 1.0f, 360, 360);
  pss->SetAbsolutePlacement(ppep->GetAbsolutePlacement());
  pss->Activate();
}

void CParticleEffectEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // The sound source is not saved: it is made again from the placed
  // settings, on the parent's part, and a looping sound plays on.
  if (en_pre == nullptr || en_pss != nullptr) return;
  // The entity keeps no pointer to its properties, so the world is asked for them. If there are
  // none, en_pss stays null and the effect goes on without a source.
  CParticleEffectProperties *ppep = dynamic_cast<CParticleEffectProperties *>(wldFindEntityProperties(this));
  if (ppep == nullptr) return;
  SetUpSoundSource(ppep);
  // The renderable's parent tells which part the new source has to follow.
  if (en_pre->as_pasParent != nullptr) en_pss->SetParent(en_pre->as_pasParent);
  // Only a loop is taken up again, and only for an effect that was started and emitting; a
  // one-shot sound would be heard a second time.
  if (en_pesEffectState == PES_STARTED && en_bEmitting && (en_ulSndFlags & SCF_LOOPING)) {
    en_pss->SetPitch(en_fPitch, en_fPitchRnd);
    if (CBaseSound *pbs = en_pbsSound.Get()) en_pss->Play(pbs, en_ulSndFlags);
  }
}

void CParticleEffectEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CParticleEffectProperties *ppep = dynamic_cast<CParticleEffectProperties *>(pep);
  if (ppep == nullptr) return;
  // If no parent part is found, the present attachment and en_henParent stay as they are.
  if (CAspect *pasParent = FindParentPartAspect(pep, ppep->ep_idParentPart)) {
    AttachToPart(pasParent, ppep->ep_idParentPartAttachment);
    // The handle ends up empty when the part's owner is not a CBaseEntity. OnBoot,
    // OrderForIteration and GetNetBehavior all work from it.
    en_henParent = Handle<CEntity>(dynamic_cast<CBaseEntity *>(pasParent->GetOwner()));
  }
  if (en_pre == nullptr) return;
  CEntityProperties *pepRelevant = ppep->ep_hepRelevantEntity.Get();
  // Unlike OnCreate, this passes on an empty handle too, so a relevant entity taken out of the
  // properties is also cleared from the renderable.
  en_pre->SetRelevantEntity(Handle<CEntity>(pepRelevant != nullptr ? pepRelevant->GetEntity() : nullptr));
}

void CParticleEffectEntity::OnDelete(void) {
  // What others hung on the aspects stays with them.
  if (en_pre != nullptr) {
    // Must come before DeleteSubtree, which takes along whatever still hangs below the renderable.
    en_pre->DetachForeignChildren();
    en_pre->DeleteSubtree();
  }
  en_pre = nullptr;
  if (en_pedr != nullptr) {
    en_pedr->DetachForeignChildren();
    en_pedr->DeleteSubtree();
  }
  en_pedr = nullptr;
  if (en_pss != nullptr) en_pss->DeleteSubtree();
  en_pss = nullptr;
  SBaseEntity::OnDelete();
}

// Leaves en_qvOrgPlacement alone, so OnBoot can bring the entity back to where it was created
// however far it has been moved.
void CParticleEffectEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pre != nullptr) en_pre->SetAbsPlacement(qvPlacement);
  if (en_pedr != nullptr) en_pedr->SetAbsolutePlacement(qvPlacement);
  if (en_pss != nullptr) en_pss->SetAbsolutePlacement(qvPlacement);
}

void CParticleEffectEntity::GetPlacement(QuatVect &qvPlacement) const {
  // The renderable speaks for all three aspects, since SetPlacement and AttachToPart treat them
  // alike.
  qvPlacement = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CParticleEffectEntity::OrderForIteration(void) {
  CEntity *penParent = en_henParent.Get();
  // Two effects on each other would order each other without end.
  if (penParent != nullptr && dynamic_cast<CParticleEffectEntity *>(penParent) == nullptr) {
    penParent->OrderForIteration();
  }
  SBaseEntity::OrderForIteration();
}

ENetBehavior CParticleEffectEntity::GetNetBehavior(void) const {
  // Script control decides first, whatever the parent. After that an empty handle, a parent that
  // is no CBaseEntity and one that is no replication parent all give NEB_NONE.
  if (en_bControlledFromScript) return NEB_STATIC;
  const CBaseEntity *penParent = dynamic_cast<const CBaseEntity *>(en_henParent.Get());
  return penParent != nullptr && penParent->IsReplicationParent() ? NEB_STATIC : NEB_NONE;
}

FLOAT CParticleEffectEntity::GetRelevantDistance(void) const {
  if (en_pre == nullptr) return 0.0f;
  // This is the fall-off distance of the effect, not pes_fFallOff, which belongs to the sound.
  const CEffect *pef = en_pre->er_ei.GetEffect();
  return pef != nullptr ? pef->ef_fFallOffDistance : 0.0f;
}

void CParticleEffectEntity::GetBoundingBox(Box3f &boxBounds) const {
  boxBounds = en_pre != nullptr ? en_pre->GetBoundingBox() : Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
}

void CParticleEffectEntity::OnShutDown(void) {
  if (en_bSpawnedEffect) {
    // The test keeps Delete from being called again when the shutdown arrives during deletion. The
    // return skips the stop, the hiding and the base's shutdown, which are for placed effects.
    if (!IsBeingDeleted()) Delete();
    return;
  }
  en_pesEffectState = PES_STOPPED;
  StopEffectAndSound();
  // Hidden, not deleted: the aspects stay, so OnBoot can place, attach and start them without
  // building anything.
  if (en_pre != nullptr) en_pre->Hide();
  SBaseEntity::OnShutDown();
}

void CParticleEffectEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  SetPlacement(en_qvOrgPlacement);
  if (CEntity *penParent = en_henParent.Get()) {
    // The part is looked up by its ident at every boot instead of through a kept pointer, so a
    // parent that has remade its aspects gives the current one. If it has no such part, the
    // attachment is not touched.
    if (CAspect *pasParent = penParent->GetAspect(en_idParentPart)) AttachToPart(pasParent, en_idParentPartAttachment);
  }
  // Without auto start nothing here changes the state, so an effect that OnShutDown stopped stays
  // PES_STOPPED.
  if (en_bAutoStart) {
    en_pesEffectState = PES_STARTED;
    StartEffect();
  }
}

void CParticleEffectEntity::OnDestroy(INDEX iReason) {
  // Terminating, unlike the stop in OnShutDown, lets particles already emitted live out their
  // time.
  en_pesEffectState = PES_TERMINATING;
  TerminateEffect();
  SBaseEntity::OnDestroy(iReason);
}

// Null pointers are kept out of the container. An aspect added to this class also needs its place
// in SetPlacement, AttachToPart, OnDelete and the destructor.
void CParticleEffectEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_pre != nullptr) caAspects.Add(en_pre);
  if (en_pedr != nullptr) caAspects.Add(en_pedr);
  if (en_pss != nullptr) caAspects.Add(en_pss);
}

void CParticleEffectEntity::AttachToPart(CAspect *pasParent, const IDENT &idAttachment) {
  // A null parent does not detach anything; the aspects keep the parent they have.
  if (pasParent == nullptr) return;
  if (en_pre != nullptr) {
    en_pre->SetParent(pasParent);
    en_pre->SetModelAttachment(idAttachment);
  }
  if (en_pedr != nullptr) en_pedr->SetParent(pasParent);
  if (en_pss != nullptr) en_pss->SetParent(pasParent);
}

void CParticleEffectEntity::SetPlacementProvider(const Handle<CEffectPlacementProvider> &hfxpp) {
  // Without a renderable the provider is dropped, not kept for later.
  if (en_pre != nullptr) en_pre->er_hfxppPlacementProvider = hfxpp;
}

// ---- declarations

namespace {
// Put on en_pesNetEffectState and en_bNetEmitting only: those copies travel, the live state and
// en_bEmitting do not.
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};

// mdByIndex(n) names the record with index n in the record table below, so 0 is the effect pointer
// and 7 the properties handle. ep_bSpawnedEffect alone has no display name; CreateEffectEntity
// sets it.
constexpr SDeclMember _admParticleEffectProperties[] = {
  MD_MEMBER(CParticleEffectProperties, ep_pefEffect, mdByIndex(0)).Display("Effect"),
  MD_MEMBER(CParticleEffectProperties, ep_pesSound, "CParticleEffectSound").Display("Sound"),
  MD_MEMBER(CParticleEffectProperties, ep_fStretch, "FLOAT").Display("Stretch"),
  MD_MEMBER(CParticleEffectProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CParticleEffectProperties, ep_idParentPartAttachment, "IDENT").Display("Parent part attachment"),
  MD_MEMBER(CParticleEffectProperties, ep_bSpawnedEffect, "BOOL"),
  MD_MEMBER(CParticleEffectProperties, ep_bAutoStart, "BOOL").Display("Auto start"),
  MD_MEMBER(CParticleEffectProperties, ep_hepRelevantEntity, mdByIndex(7)).Display("Relevant entity"),
  MD_MEMBER(CParticleEffectProperties, ep_bControlledFromScript, "BOOL").Display("Controlled from script"),
  MD_MEMBER(CParticleEffectProperties, ep_strCustomVisSectors, "CString").Display("Custom visibility sectors"),
  MD_MEMBER(CParticleEffectProperties, ep_pgaGenericAnimator, mdByIndex(8)).Display("Animator"),
};
// The renderables are the rendering domain's to store: the entity keeps a
// reference, so a placed effect plays again in a loaded level. The sound
// source is its own and is not stored.
constexpr SDeclMember _admParticleEffectEntity[] = {
  MD_MEMBER(CParticleEffectEntity, en_pedr, mdByIndex(9)),
  MD_MEMBER(CParticleEffectEntity, en_pre, mdByIndex(1)),
  MD_MEMBER(CParticleEffectEntity, en_fxltLifeType, "EffectLifeType"),
  MD_MEMBER(CParticleEffectEntity, en_bSpawnedEffect, "BOOL"),
  MD_MEMBER(CParticleEffectEntity, en_bAutoStart, "BOOL"),
  MD_MEMBER(CParticleEffectEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CParticleEffectEntity, en_idParentPartAttachment, "IDENT"),
  MD_MEMBER(CParticleEffectEntity, en_henParent, mdByIndex(10)),
  MD_MEMBER(CParticleEffectEntity, en_pss, mdByIndex(11)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CParticleEffectEntity, en_ulSndFlags, "SndFlags"),
  MD_MEMBER(CParticleEffectEntity, en_pbsSound, mdByIndex(2)),
  MD_MEMBER(CParticleEffectEntity, en_fPitch, "FLOAT"),
  MD_MEMBER(CParticleEffectEntity, en_fPitchRnd, "FLOAT"),
  MD_MEMBER(CParticleEffectEntity, en_qvOrgPlacement, "QuatVect"),
  MD_MEMBER(CParticleEffectEntity, en_pesEffectState, "ParticleEffectState"),
  MD_MEMBER(CParticleEffectEntity, en_pesNetEffectState, "ParticleEffectState").Hints(_adhSync),
  MD_MEMBER(CParticleEffectEntity, en_bEmitting, "BOOL"),
  MD_MEMBER(CParticleEffectEntity, en_bControlledFromScript, "BOOL"),
  MD_MEMBER(CParticleEffectEntity, en_bNetEmitting, "BOOL").Hints(_adhSync),
};
// A new state needs an entry here and, if it lies beyond PES_STOPPED, a wider range in mdPostRead.
constexpr SDeclEnumEntry _adeeParticleEffectState[] = {
  {PES_NONE, "PES_NONE", nullptr},
  {PES_STARTED, "PES_STARTED", nullptr},
  {PES_TERMINATING, "PES_TERMINATING", nullptr},
  {PES_STOPPED, "PES_STOPPED", nullptr},
};
// The arguments stand in the order of the C++ signature.
constexpr SDeclArgument _adaCreateEffectEntity[] = {{mdByIndex(12), "pwpe"}, {"FLOAT", "fStretch"}};
constexpr SDeclTypeLink _adtlParticleEffectPropertiesMethods[] = {mdByIndex(20)};
// In order: Terminate, Stop, EnableEmitting, DisableEmitting, Start and ClearEmittedParticles.
constexpr SDeclTypeLink _adtlParticleEffectMethods[] = {mdByIndex(3), mdByIndex(4), mdByIndex(5),
                                                        mdByIndex(6), mdByIndex(13), mdByIndex(14)};
// A record is found by its own index, not by its position in the array: 20 follows 14 directly.
// Renumbering one means changing every mdByIndex that names it.
constexpr SDeclRecord _adrParticleEffectEntity[] = {
  mdSmartPointerType(0, "Ptr<CEffect>", "CEffect"),
  mdPointerType(1, "CEffectRenderable*", "CEffectRenderable"),
  mdSmartPointerType(2, "Ptr<CBaseSound>", "CBaseSound"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 3, CParticleEffectEntity, Terminate, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 4, CParticleEffectEntity, Stop, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 5, CParticleEffectEntity, EnableEmitting, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 6, CParticleEffectEntity, DisableEmitting, "void"),
  mdHandleType(7, "Handle<CEntityProperties>", "CEntityProperties"),
  mdSmartPointerType(8, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  mdPointerType(9, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  mdHandleType(10, "Handle<CEntity>", "CEntity"),
  mdPointerType(11, "CSoundSource*", "CSoundSource"),
  mdPointerType(12, "CWeightedParticlesEffect*", "CWeightedParticlesEffect"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 13, CParticleEffectEntity, Start, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 14, CParticleEffectEntity, ClearEmittedParticles, "void"),
  // Destruction effects call it; level content does not.
  mdFunctionType<&CParticleEffectProperties::CreateEffectEntity, _adaCreateEffectEntity>(
    20, "CParticleEffectProperties", "CreateEffectEntity", mdByIndex(10)),
  mdFunctionGlobal<&CParticleEffectProperties::CreateEffectEntity>("CParticleEffectProperties::CreateEffectEntity",
                                                                   20),
  mdEnum<ParticleEffectState>("ParticleEffectState", _adeeParticleEffectState),
  mdStruct<CParticleEffectProperties>("CParticleEffectProperties").Base("SBaseProperties")
    .Members(_admParticleEffectProperties).Methods(_adtlParticleEffectPropertiesMethods),
  mdStruct<CParticleEffectEntity>("CParticleEffectEntity").Base("SBaseEntity").FormerName("CEffectEntity")
    .Members(_admParticleEffectEntity).Methods(_adtlParticleEffectMethods),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/ParticleEffectEntity", _adrParticleEffectEntity);
