// The prop's life: initialisation from its properties, the reset, its
// mechanism, the boot, the shut-down, the step and the deletion, and the
// framework's queries.

#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Mechanisms/MatchPhysicsToAnim.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <algorithm>
#include <cmath>

namespace {

// The destruction sound's range without the game's parameters.
constexpr FLOAT prop_fDefaultDestructionHotSpot = 10.0f;
constexpr FLOAT prop_fDefaultDestructionFallOff = 100.0f;
// The bounds of a prop's stretch.
constexpr FLOAT prop_fMinStretch = 0.00001f;
// Just below the largest finite float, about 3.4e38, so a clamped stretch stays a finite number.
constexpr FLOAT prop_fMaxStretch = 3e38f;

// Gives a null pointer when the resource is not a CEffect, since the dynamic_cast then fails.
// Callers have to take null as "no effect".
Ptr<CEffect> PropObtainEffect(const char *strFile) {
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CEffect>(), 0, FALSE, FALSE, 3, strFile, "");
  return Ptr<CEffect>(dynamic_cast<CEffect *>(pres.Get()));
}

// A unit rotation; the identity for one of no length.
QuatVect PropNormalizedPlacement(QuatVect qv) {
  // Only the rotation is touched, the position passes through. A quaternion (0, 0, 0, 2) has a
  // squared length of 4 and comes out as (0, 0, 0, 1). One with a NaN fails the comparison with
  // zero and an infinite one fails isfinite, so both give the identity instead of spreading bad
  // numbers into the placement.
  const FLOAT fLength2 = Dot(qv.q, qv.q);
  qv.q = fLength2 > 0.0f && std::isfinite(fLength2) ? Normalize(qv.q) : Quaternion::Identity();
  return qv;
}

// Walks every played animation in every list of the queue and stops at the first one that carries
// events. It looks at what is playing now, so the animation has to be added before the call, as
// OnBoot does.
BOOL PropAnimsHaveEvents(CModelRenderable *pmr) {
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr || pmi->mi_aqAnimQueue.aq_paqi == nullptr) return FALSE;
  CAnimHost *pah = pmi->mi_aqAnimQueue.GetAnimHost();
  const CStaticStackArray<PlayedListImp> &apli = pmi->mi_aqAnimQueue.aq_paqi->aq_aplLists;
  for (INDEX iState = 0; iState < apli.Count(); iState++) {
    const CStaticStackArray<PlayedAnimImp> &apai = apli[iState].pli_apaPlayedAnims;
    for (INDEX i = 0; i < apai.Count(); i++) {
      const CAnimation *pan = CAnimHost::FindAnimation(pah, apai[i].pai_idAnimation);
      if (pan != nullptr && pan->an_paehHolder != nullptr && pan->an_paehHolder->aeh_caeEvents.Count() > 0) {
        return TRUE;
      }
    }
  }
  return FALSE;
}

// An editing marker of the multi-spawner template on the renderable.
void PropAddTemplateMarker(CPropEntity *pen, CModelRenderable *pmr, const QuatVect &qv, INDEX iKind, FLOAT fSize,
                       COLOR col) {
  // The prop keeps no handle to the marker. It hangs on the renderable and goes when that subtree
  // is deleted.
  CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pepr->SetShape(iKind, Vector3f(fSize, fSize, fSize));
  pepr->SetColor(col);
  pepr->as_penOwner = pen;
  pepr->SetParent(pmr);
  pepr->SetAbsolutePlacement(qv);
  pepr->Activate();
}

}  // namespace

// After OnDelete the handles are null and these steps do nothing. Otherwise the order counts: the
// mechanism goes before the renderable, because clearing it releases the renderable from the root
// part.
CPropEntity::~CPropEntity() {
  // An entity deleted outside its world still lets go of what it owns.
  if (CSoundSource *pss = en_hssDestruction.Get()) pss->DeleteSubtree();
  en_hssDestruction = nullptr;
  if (CJorrAnimEventHandler *paeh = en_hsaehAnimEventHandler.Get()) obDeleteObject(paeh);
  en_hsaehAnimEventHandler = nullptr;
  DeleteMechanism();
  if (CModelRenderable *pmr = en_hre.Get()) pmr->DeleteSubtree();
  en_hre = nullptr;
}

// ---- initialisation

void CPropEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  en_pfxSplash = PropObtainEffect(PROP_SPLASH_EFFECT);
  en_pfxDust = PropObtainEffect(PROP_DUST_EFFECT);

  // Properties of another type leave ppp null. The prop then keeps the values its members already
  // hold, and the renderable is placed from en_qvNetPlacement further down.
  CPropProperties *ppp = dynamic_cast<CPropProperties *>(pep);
  BOOL bHasSpawner = FALSE;
  if (ppp != nullptr) {
    en_henSpawnerWhoSpawnedMe = ppp->ep_henSpawnerWhoSpawnedMe;
    if (ppp->ep_pmcModel.Get() == nullptr) {
      // Invisible, but a prop: an empty model of its own, kept by the
      // properties.
      Ptr<CModelConfiguration> pmcEmpty = CModelConfiguration::CreateObject();
      pmcEmpty->AddMesh(CMesh::CreateObject());
      ppp->ep_pmcModel = pmcEmpty.Get();
    }
    // Two references to the model: ChangeToModel replaces the current one, while the default one
    // stays and is what Reset goes back to.
    en_pmcDefaultModel = ppp->ep_pmcModel;
    en_pmcCurrentModel = ppp->ep_pmcModel;
    en_bActiveOnStart = ppp->ep_bActiveOnStart;
    en_bSpawnEffects = ppp->ep_bSpawnEffects;
    en_fMinCollisionSpeedFX = ppp->ep_fMinCollisionSpeedFX;
    en_fMaxCollisionSpeedFX = ppp->ep_fMaxCollisionSpeedFX;
    en_idMechanismName = ppp->ep_idMechanismName;
    en_idParentPart = ppp->ep_idParentPart;
    en_bMultiSpawnerTemplate = ppp->ep_bMultiSpawnerTemplate;
    // Reset puts the prop back at this placement, so it is made a unit rotation once here.
    en_qvOriginalPlacement = PropNormalizedPlacement(ppp->GetAbsolutePlacement());

    // A stretch per axis is folded into one uniform stretch by its mean: (1, 2, 3) gives 2. The
    // vector is then zeroed, so a second set-up with the same properties skips this and uses
    // ep_fStretch.
    if (Length(ppp->ep_vStretch) > 0.0f) {
      ppp->ep_fStretch = (ppp->ep_vStretch.x + ppp->ep_vStretch.y + ppp->ep_vStretch.z) / 3.0f;
      ppp->ep_vStretch = Vector3f(0, 0, 0);
    }
    // A stretch that is no number (scripts set it too) is none.
    const FLOAT fStretch = std::isfinite(ppp->ep_fStretch) ? std::fabs(ppp->ep_fStretch) : 1.0f;
    // The sign is already gone, so -2 becomes 2, and a stretch of 0 is raised to 0.00001 and never
    // reaches the renderable as zero. The result is written back, so properties and prop agree.
    ppp->ep_fStretch = std::clamp(fStretch, prop_fMinStretch, prop_fMaxStretch);
    en_fStretch = ppp->ep_fStretch;

    en_fFadeLength = ppp->ep_fFadeLength;
    en_fCullDistance = ppp->ep_fCullDistance;
    en_estShadows = propSafeShadowType(ppp->ep_estShadows);
    en_bPhysicsEnabled = ppp->ep_bPhysicsEnabled;
    en_idLoopingAnimation = ppp->ep_idLoopingAnimation;
    en_idPoseAnimation = ppp->ep_idPoseAnimation;
    en_bNoGravity = ppp->ep_bNoGravity;
    // Bits outside the defined mask are dropped here, as mdPostRead does for values that were
    // read.
    en_ulDefaultObjectManipulationFlags = ppp->ep_ulDefaultObjectManipulationFlags & PROP_OMF_MASK_DEFINED;
    en_ulCurrentObjectManipulationFlags = en_ulDefaultObjectManipulationFlags;

    CBaseProperties *pbpSpawner = dynamic_cast<CBaseProperties *>(ppp->ep_hspSpawner.Get());
    bHasSpawner = pbpSpawner != nullptr;
    // A prop that names a spawner becomes that spawner's template. The spawner of an earlier
    // set-up is deleted first, and the handle is kept only if the new entity really is a
    // CSpawnerEntity. Whether the handle is set decides bTemplate below and the early return in
    // OnBoot.
    if (pbpSpawner != nullptr && !en_bMultiSpawnerTemplate) {
      if (CEntity *penOld = en_henSpawner.Get()) penOld->Delete();
      en_henSpawner = nullptr;
      CEntity *penSpawner = pbpSpawner->CreateEntity();
      if (dynamic_cast<CSpawnerEntity *>(penSpawner) != nullptr) en_henSpawner = penSpawner;
    }
  }

  // A second set-up replaces what the first one made.
  if (CSoundSource *pss = en_hssDestruction.Get()) pss->DeleteSubtree();
  en_hssDestruction = nullptr;
  DeleteMechanism();
  // What others have hung on the old renderable is detached first, or it would be deleted along
  // with the subtree.
  if (CModelRenderable *pmrOld = en_hre.Get()) {
    pmrOld->DetachForeignChildren();
    pmrOld->DeleteSubtree();
  }
  en_hre = nullptr;

  // A template gets the editor's kind of renderable. It also gets no mirror level, shadow flag or
  // shader modifiers here.
  const BOOL bTemplate = en_henSpawner.Get() != nullptr || en_bMultiSpawnerTemplate;
  CModelRenderable *pmr = bTemplate ? new (mdTypeOf<CEditorModelRenderable>()) CEditorModelRenderable
                                    : new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  if (!bTemplate) pmr->re_mlMirrorLevel = ML_DESTRUCTABLES;
  pmr->SetModelConfiguration(en_pmcCurrentModel.Get());
  pmr->SetStretch(Vector3f(en_fStretch, en_fStretch, en_fStretch));
  pmr->mr_fFadeLength = en_fFadeLength;
  pmr->mr_fMaxDistance = en_fCullDistance;
  pmr->as_penOwner = this;
  // Without prop properties there is no original placement to trust, so the net placement is used,
  // normalised in the same way.
  pmr->SetAbsolutePlacement(ppp != nullptr ? en_qvOriginalPlacement : PropNormalizedPlacement(en_qvNetPlacement));
  pmr->as_ulFlags |= ASF_DYNAMIC_DECALS;
  en_hre = pmr;
  pmr->Activate();

  // Needs en_hre to be set, since the sound source becomes a child of the renderable.
  SetUpDestructionSound();

  if (!bTemplate) {
    // The flag is cleared first so that the shadow type alone decides: EST_DYNAMIC casts, the
    // other types do not.
    pmr->as_ulFlags &= ~(ULONG)ASF_CAST_SHADOW;
    if (en_estShadows == EST_DYNAMIC) pmr->as_ulFlags |= ASF_CAST_SHADOW;
    if (ppp != nullptr) UpdateShaderModifiers(ppp);
  }

  if (en_bMultiSpawnerTemplate && ppp != nullptr) {
    const Box3f box = ppp->GetEditorBox();
    QuatVect qvMarker = en_qvOriginalPlacement;
    // Lifts the markers by the height of the editor box plus 0.25. A box from y -1 to 1 puts them
    // 2.25 above the prop's placement. The box and the sphere share that point.
    qvMarker.v.y += box.y1 - box.y0 + 0.25f;
    PropAddTemplateMarker(this, pmr, qvMarker, PRT_BOX, 0.5f, 0xFF00FFFFUL);
    PropAddTemplateMarker(this, pmr, qvMarker, PRT_SPHERE, 0.6f, 0xFFFFFF00UL);
  }

  // A template of a multi-spawner that names a spawner of its own as well
  // is neither: it stays without mechanism.
  if (bHasSpawner && en_bMultiSpawnerTemplate) {
    conWarning("Spawner named: %1 is marked as multi spawner template and that cannot be.\n", ppp->ep_strName);
    return;
  }

  // Reset has to come before the pose, because the mechanism it creates clears the renderable's
  // animations when it is done.
  Reset();
  if (!en_idPoseAnimation.IsEmpty()) {
    pmr->NewClearState(0.0f);
    pmr->AddAnimation(en_idPoseAnimation, 0, 1.0f, 1.0f, 0);
  }
}

// Can be called repeatedly: with a source already known, or without a renderable, it does nothing.
// OnCreate, OnBoot and OnAfterRestore all rely on this.
void CPropEntity::SetUpDestructionSound(void) {
  CModelRenderable *pmr = en_hre.Get();
  if (pmr == nullptr || en_hssDestruction.Get() != nullptr) return;
  // A sound source written with the renderable (as its child) is no longer
  // known to the prop: it goes, a new one takes its place.
  for (CAspect *pas = pmr->as_pasFirstChild; pas != nullptr;) {
    // The sibling is read before the deletion, since the deleted aspect can no longer be asked for
    // it. Sound sources of other owners stay.
    CAspect *pasNext = pas->as_pasNextSibling;
    if (pas->as_penOwner == this && dynamic_cast<CSoundSource *>(pas) != nullptr) pas->DeleteSubtree();
    pas = pasNext;
  }
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pss, this, pmr, QuatVect::Identity(),
                      pggp != nullptr ? pggp->ggp_fDestructionSoundHotSpot : prop_fDefaultDestructionHotSpot,
                      pggp != nullptr ? pggp->ggp_fDestructionSoundFallOff : prop_fDefaultDestructionFallOff);
  en_hssDestruction = pss;
}

// Turns references between properties into handles to the live entities. This is done here and not
// in OnCreate because a referenced entity need not exist when the prop is created. Each handle is
// set only if the entity has the expected type, and is null otherwise.
void CPropEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CPropProperties *ppp = dynamic_cast<CPropProperties *>(pep);
  if (ppp == nullptr) return;
  CEntityProperties *pepParent = ppp->ep_henParentMechanism.Get();
  CEntity *penParent = pepParent != nullptr ? pepParent->ep_penEntity : nullptr;
  en_henParentProp = dynamic_cast<CPropEntity *>(penParent) != nullptr ? penParent : nullptr;
  // CreateMechanism joins too, but at that time the parent handle may still be unset. This call
  // catches up and does nothing while either mechanism is missing.
  JoinParentMechanism();
  // A spawned prop skips this and keeps the death spawner already in its properties. The type
  // check that follows applies to both cases.
  if (!ppp->ep_bIsSpawned) {
    CEntityProperties *pepDeath = ppp->ep_hepDeathSpawner.Get();
    CEntity *penDeath = pepDeath != nullptr ? pepDeath->ep_penEntity : nullptr;
    if (dynamic_cast<CSpawnerEntity *>(penDeath) != nullptr) ppp->ep_henDeathSpawner = penDeath;
  }
  CEntity *penDeath = ppp->ep_henDeathSpawner.Get();
  en_henDeathSpawner = dynamic_cast<CSpawnerEntity *>(penDeath) != nullptr ? penDeath : nullptr;
  if (CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(en_henSpawner.Get())) {
    // The spawner receives this prop's properties and a handle to the prop itself as what it is to
    // spawn, and then its own properties are updated.
    pspn->SetSpawnProperties(ppp, Handle<CEntity>(this));
    if (CEntityProperties *pepSpawner = ppp->ep_hspSpawner.Get()) pspn->OnUpdateProperties(pepSpawner);
  }
}

// Makes two sets of clones: one the prop keeps, one for the model instance. The prop's set
// outlives the instance, which lets RestoreRenderableModel put the modifiers on again.
void CPropEntity::UpdateShaderModifiers(CPropProperties *ppp) {
  en_smlModifiers.Clear();
  for (INDEX i = 0; i < ppp->ep_smlModifiers.Count(); i++) {
    if (const CShaderModifier *psm = ppp->ep_smlModifiers[i]) en_smlModifiers.Add(psm->Clone());
  }
  CModelRenderable *pmr = en_hre.Get();
  // With no modifiers the instance's list is left alone and not even obtained.
  if (en_smlModifiers.Count() == 0 || pmr == nullptr || pmr->GetModelInstance() == nullptr) return;
  CShaderModifierList *psml = pmr->GetModelInstance()->ObtainModifierList();
  psml->Clear();
  for (INDEX i = 0; i < en_smlModifiers.Count(); i++) {
    if (const CShaderModifier *psm = en_smlModifiers[i]) psml->Add(psm->Clone());
  }
}

// The way back: the properties get clones of their own, so neither list depends on the lifetime of
// the other.
void CPropEntity::CopyShaderModifiersToProperties(CPropProperties *ppp) const {
  ppp->ep_smlModifiers.Clear();
  for (INDEX i = 0; i < en_smlModifiers.Count(); i++) {
    if (const CShaderModifier *psm = en_smlModifiers[i]) ppp->ep_smlModifiers.Add(psm->Clone());
  }
}

// ---- the own operations

IDENT CPropEntity::GetCollisionLayerName(void) const { return IDENT("prop"); }

// May be called with no mechanism. The handle is emptied before the clearing starts, so anything
// that asks the prop for its mechanism meanwhile finds none.
void CPropEntity::DeleteMechanism(void) {
  CMechanism *pmch = en_hmcMechanism.Get();
  en_hmcMechanism = nullptr;
  if (pmch == nullptr) return;
  // Without a renderable the mechanism's link to it is stale.
  if (en_hre.Get() == nullptr) pmch->mch_pre = nullptr;
  // Clearing lets the renderable go from the root part it hangs on.
  pmch->Clear();
  memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
}

// Replaces the present mechanism by one built from the current model. A missing renderable, model
// or name, or a model without a mechanism of that name, leaves the prop with no mechanism and no
// warning. Callers therefore have to check the handle afterwards.
void CPropEntity::CreateMechanism(void) {
  DeleteMechanism();
  CModelRenderable *pmr = en_hre.Get();
  CModelConfiguration *pmc = en_pmcCurrentModel.Get();
  if (pmr == nullptr || pmc == nullptr || en_idMechanismName.IsEmpty() || !pmc->HasMechanism(en_idMechanismName)) {
    return;
  }
  CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  en_hmcMechanism = pmch;
  // The model is brought into its pose, if it has one, before the mechanism is made from it.
  // Animations that were playing are dropped.
  pmr->NewClearState(0.0f);
  if (!en_idPoseAnimation.IsEmpty()) pmr->AddAnimation(en_idPoseAnimation, 0, 1.0f, 1.0f, 0);
  pmch->mch_penOwner = this;
  pmch->CreateFromModel(en_idMechanismName, pmr);
  pmch->mch_penOwner = this;
  // The bodies exist only after CreateFromModel, so the flag is set on them here. A part may have
  // no body.
  if (en_bNoGravity) {
    for (INDEX i = 0; i < pmch->GetPartCount(); i++) {
      if (CBody *pbo = pmch->mch_aptMechanismParts[i].mp_pboBody) pbo->as_ulFlags |= ASF_NOGRAVITY;
    }
  }
  // The pose has served its purpose and is taken off again. A caller that wants an animation to
  // play has to add it after this method.
  pmr->NewClearState(0.0f);
  pmch->SetCollisionType(GetCollisionLayerName());
  JoinParentMechanism();
}

// Ties the root part of this mechanism to the named part of the parent's. It returns quietly when
// either mechanism is missing, when the prop is its own parent, when there are no parts or when
// the parent has no such part, so it can be called at any stage.
void CPropEntity::JoinParentMechanism(void) {
  CMechanism *pmch = en_hmcMechanism.Get();
  CPropEntity *penParent = dynamic_cast<CPropEntity *>(en_henParentProp.Get());
  CMechanism *pmchParent = penParent != nullptr ? penParent->en_hmcMechanism.Get() : nullptr;
  if (pmch == nullptr || pmchParent == nullptr || pmch == pmchParent || pmch->GetPartCount() == 0) return;
  const INDEX iPart = pmchParent->GetPartIndex(en_idParentPart);
  if (iPart < 0) return;
  CMechanismPart &mpParent = pmchParent->mch_aptMechanismParts[iPart];
  // The link to the parent is set even when the root has no joint. In that case the two mechanisms
  // know of each other but are not physically attached.
  pmch->mch_hmchParentMechanism = pmchParent;
  CMechanismPart &mpRoot = pmch->mch_aptMechanismParts[0];
  if (mpRoot.mp_pjoJoint != nullptr && mpRoot.mp_pboBody != nullptr && mpParent.mp_pboBody != nullptr) {
    // The joint keeps the prop where it is now relative to the parent part.
    QuatVect qvInSrc, qvInDst;
    mpRoot.mp_pjoJoint->GetAnchors(qvInSrc, qvInDst);
    // The anchor is given in the root body's space, and multiplying by the body's placement takes
    // it to the world. With an unrotated body at (10, 0, 0) and an anchor at (0, 1, 0) the joint
    // is attached at (10, 1, 0).
    mpRoot.mp_pjoJoint->Attach(this, mpRoot.mp_pboBody, mpParent.mp_pboBody,
                               mpRoot.mp_pboBody->GetAbsolutePlacement() * qvInSrc);
  }
}

// Brings the prop back to its state at the start: default model, original placement, no damage,
// flags or tool state. Animations have to be added after it, and flags in en_pfFlags set after it.
void CPropEntity::Reset(void) {
  en_tmLastFluidTouch = Time{0};
  en_tmLastGroundTouch = Time{0};
  en_slAccuDamage = 0;
  // A hundred seconds before time zero, so even at the very start of the clock the last damage
  // lies well in the past.
  en_tmLastDamage = Time{-100 * TIM_ONESECOND};
  en_ulCurrentObjectManipulationFlags = en_ulDefaultObjectManipulationFlags;
  en_pfFlags = 0;
  en_slLastDamage = 0;
  en_bPickedAsTool = FALSE;
  en_pmcCurrentModel = en_pmcDefaultModel;
  // The old mechanism goes before the renderable is moved, since the renderable hangs on its root
  // part. The new one is created after the move, so it starts at the original placement.
  DeleteMechanism();
  if (CModelRenderable *pmr = en_hre.Get()) {
    if (pmr->GetModelConfiguration() != en_pmcCurrentModel.Get()) pmr->SetModelConfiguration(en_pmcCurrentModel.Get());
    pmr->Show();
    pmr->SetAbsolutePlacement(PropNormalizedPlacement(en_qvOriginalPlacement));
  }
  // Without physics the prop is left as a plain renderable, shown at its original placement.
  if (!en_bPhysicsEnabled) return;
  CreateMechanism();
  if (CMechanism *pmch = en_hmcMechanism.Get()) {
    // A prop that is not active on start has its mechanism, but it sleeps until something wakes
    // it.
    if (!en_bActiveOnStart) pmch->Sleep();
  }
}

// Changes the current model only, so the next Reset returns to the default one. The mechanism was
// built from the old model and has to be rebuilt. If the new model has none of that name, the prop
// goes on without.
void CPropEntity::ChangeToModel(CModelConfiguration *pmc) {
  CModelRenderable *pmr = en_hre.Get();
  if (pmr == nullptr) {
    conWarning("SPropEntity::ChangeToModel() Can't change to given model since renderable doesn't exist.\n");
    return;
  }
  en_pmcCurrentModel = pmc;
  pmr->SetModelConfiguration(pmc);
  DeleteMechanism();
  if (en_bPhysicsEnabled) CreateMechanism();
}

// ---- boot, shut-down, step, deletion

void CPropEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  if (CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(en_henDeathSpawner.Get())) pspn->en_bDeathSpawner = TRUE;
  // A prop read from a world file has its renderable but neither its
  // model nor its sound.
  RestoreRenderableModel();
  SetUpDestructionSound();
  // A template stops here: it is not reset, plays no animation and does not step.
  if (en_henSpawner.Get() != nullptr || en_bMultiSpawnerTemplate) return;
  ChangeToModel(en_pmcDefaultModel.Get());
  Reset();
  EnterRenderingDomain();
  CModelRenderable *pmr = en_hre.Get();
  // Added after Reset, which clears both the animations and en_pfFlags. Set earlier, the loop and
  // the event flag would be lost, and OnStep would never evaluate the events.
  if (pmr != nullptr && !en_idLoopingAnimation.IsEmpty()) {
    pmr->NewClearState(0.0f);
    pmr->AddAnimation(en_idLoopingAnimation, PAF_LOOPING, 1.0f, 1.0f, 0);
    if (PropAnimsHaveEvents(pmr)) en_pfFlags |= PRF_EVALUATES_EVENTS;
  }
  StartStepping(0);
}

// Acts only on a renderable that has an instance but no model configuration. In the other cases it
// returns at once, so calling it on a prop that was set up normally changes nothing.
void CPropEntity::RestoreRenderableModel(void) {
  CModelRenderable *pmr = en_hre.Get();
  if (pmr == nullptr || pmr->GetModelInstance() == nullptr || pmr->GetModelConfiguration() != nullptr) return;
  // The renderable is written without its model instance: the model, the
  // stretch and the modifiers go on it again.
  pmr->SetModelConfiguration(en_pmcCurrentModel.Get());
  pmr->SetStretch(Vector3f(en_fStretch, en_fStretch, en_fStretch));
  if (en_smlModifiers.Count() == 0) return;
  CShaderModifierList *psml = pmr->GetModelInstance()->ObtainModifierList();
  psml->Clear();
  for (INDEX i = 0; i < en_smlModifiers.Count(); i++) {
    if (const CShaderModifier *psm = en_smlModifiers[i]) psml->Add(psm->Clone());
  }
}

void CPropEntity::EnterRenderingDomain(void) {
  // The renderable is read as it was written, initialised but in no world's
  // domains: views would never draw it.
  CModelRenderable *pmr = en_hre.Get();
  if (pmr != nullptr && pmr->IsInitialized() && !pmr->IsInDomain()) pmr->Reactivate();
}

// Takes the place of OnBoot for a restored world, but without Reset: damage, flags and placement
// stay as they were written.
void CPropEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  CModelRenderable *pmr = en_hre.Get();
  if (pmr == nullptr) return;
  RestoreRenderableModel();
  EnterRenderingDomain();
  SetUpDestructionSound();
  // Nothing boots a restored world: the written mechanism goes on as it
  // was; one that is missing is made at the renderable's placement.
  if (en_hmcMechanism.Get() != nullptr) return;
  const BOOL bTemplate = en_henSpawner.Get() != nullptr || en_bMultiSpawnerTemplate;
  // A prop that is hidden, picked up or a template is meant to be without a mechanism. Disappear,
  // for one, deletes it, and making one here would leave an unseen body in the world.
  if (!en_bPhysicsEnabled || en_bHidden || en_bPickedAsTool || bTemplate || pmr->IsHidden()) return;
  CreateMechanism();
  CMechanism *pmch = en_hmcMechanism.Get();
  if (pmch != nullptr && !en_bActiveOnStart) pmch->Sleep();
}

void CPropEntity::OnShutDown(void) {
  SBaseEntity::OnShutDown();
  // A prop made during the game is not kept for another boot, so it is deleted. Nothing of the
  // prop is used after Delete. The others only lose their mechanism, are hidden and stop stepping;
  // OnBoot brings them back through Reset.
  if (en_henSpawnerWhoSpawnedMe.Get() != nullptr || en_bDynamicallyCreated) {
    Delete();
    return;
  }
  DeleteMechanism();
  HideRenderable();
  StopStepping();
}

void CPropEntity::OnStep(void) {
  SBaseEntity::OnStep();
  // The mechanism is handled before the animation events, and also for props that evaluate none.
  if (CMechanism *pmch = en_hmcMechanism.Get()) phyMatchPhysicsToAnim(pmch);
  CModelRenderable *pmr = en_hre.Get();
  if (!(en_pfFlags & PRF_EVALUATES_EVENTS) || pmr == nullptr || pmr->GetModelInstance() == nullptr) return;
  CJorrAnimEventHandler *paeh = en_hsaehAnimEventHandler.Get();
  // The handler is made on the first step that needs it. Its last evaluation is set to the current
  // time, so events from before that moment are not played.
  if (paeh == nullptr) {
    paeh = memNewTypedObject<CJorrAnimEventHandler>(mdTypeOf<CJorrAnimEventHandler>());
    paeh->saeh_henEntity = GetHandle();
    paeh->saeh_tmLastEvaluation = tim_tmCurrentTime;
    en_hsaehAnimEventHandler = paeh;
  }
  paeh->EvaluateAnimEvents(&pmr->GetModelInstance()->mi_aqAnimQueue);
}

// Children of others are detached first, so they survive the deletion of the renderable. The
// mechanism then lets go of the renderable, and the sound goes before the parent it hangs on. The
// base class comes last, when the prop owns nothing more.
void CPropEntity::OnDelete(void) {
  CModelRenderable *pmr = en_hre.Get();
  if (pmr != nullptr) pmr->DetachForeignChildren();
  DeleteMechanism();
  if (CEntity *penSpawner = en_henSpawner.Get()) penSpawner->Delete();
  en_henSpawner = nullptr;
  if (CSoundSource *pss = en_hssDestruction.Get()) pss->DeleteSubtree();
  en_hssDestruction = nullptr;
  if (CJorrAnimEventHandler *paeh = en_hsaehAnimEventHandler.Get()) obDeleteObject(paeh);
  en_hsaehAnimEventHandler = nullptr;
  if (pmr != nullptr) pmr->DeleteSubtree();
  en_hre = nullptr;
  SBaseEntity::OnDelete();
}

// ---- placement and the framework's queries

void CPropEntity::SetPlacement(const QuatVect &qvPlacement) {
  // With a mechanism the bodies have to be moved, since the renderable hangs on the root part. The
  // renderable is placed directly only when there is none.
  if (CMechanism *pmch = en_hmcMechanism.Get()) {
    pmch->SetPlacement(qvPlacement);
  } else if (CModelRenderable *pmr = en_hre.Get()) {
    pmr->SetAbsolutePlacement(qvPlacement);
  }
}

// Read from the renderable in both cases. Without one the answer is the identity, not the original
// placement.
void CPropEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CModelRenderable *pmr = en_hre.Get();
  qvPlacement = pmr != nullptr ? pmr->GetAbsolutePlacement() : QuatVect::Identity();
}

// The flag is ignored and the placement is not tested for room, so the answer is always TRUE.
BOOL CPropEntity::PlaceAt(const QuatVect &qvPlacement, BOOL) {
  SetPlacement(qvPlacement);
  return TRUE;
}

ENetBehavior CPropEntity::GetNetBehavior(void) const {
  return en_bMultiSpawnerTemplate || en_henSpawner.Get() != nullptr ? NEB_STATIC : NEB_DYNAMIC;
}

// A picked-up prop is relevant at practically any distance, whatever its cull distance. One
// without renderable or model is relevant at none, and that test comes first.
FLOAT CPropEntity::GetRelevantDistance(void) const {
  const CModelRenderable *pmr = en_hre.Get();
  if (pmr == nullptr || pmr->GetModelConfiguration() == nullptr) return 0.0f;
  if (en_bPickedAsTool) return 3e38f;
  return pmr->GetCullDistance();
}

void CPropEntity::GetBoundingBox(Box3f &boxBounds) const {
  const CModelRenderable *pmr = en_hre.Get();
  // Without a renderable the box is two units wide around the origin, not around the prop's last
  // placement.
  boxBounds = pmr != nullptr ? pmr->GetBoundingBox() : Box3f(Vector3f(-1, -1, -1), Vector3f(1, 1, 1));
}

// An empty name means the renderable, any other a mechanism part, whose body is returned. Null
// comes back without a mechanism, for an unknown part and for a part without a body.
CAspect *CPropEntity::GetAspect(const IDENT &idName) {
  if (idName.IsEmpty()) return en_hre.Get();
  CMechanism *pmch = en_hmcMechanism.Get();
  if (pmch == nullptr) return nullptr;
  const INDEX iPart = pmch->GetPartIndex(idName);
  return iPart >= 0 ? pmch->mch_aptMechanismParts[iPart].mp_pboBody : nullptr;
}

void CPropEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (CModelRenderable *pmr = en_hre.Get()) caAspects.Add(pmr);
  if (CMechanism *pmch = en_hmcMechanism.Get()) pmch->CollectPartAspects(caAspects);
}

CModelRenderable *CPropEntity::GetModelRenderable(void) { return en_hre.Get(); }
CMechanism *CPropEntity::GetMechanism(void) { return en_hmcMechanism.Get(); }

// The body of part 0, the root. It can be null even when there are parts, so the velocity setters
// below test it and do nothing without one.
CBody *CPropEntity::GetFirstBody(void) const {
  const CMechanism *pmch = en_hmcMechanism.Get();
  if (pmch == nullptr || pmch->GetPartCount() == 0) return nullptr;
  return pmch->mch_aptMechanismParts[0].mp_pboBody;
}

void CPropEntity::SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  if (CBody *pbo = GetFirstBody()) pbo->SetLinearVelocity(Vector3f(fX, fY, fZ));
}

void CPropEntity::SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  if (CBody *pbo = GetFirstBody()) pbo->SetAngularVelocity(Vector3f(fX, fY, fZ));
}

// Manipulation and usage share the current flags, which Reset takes back to the default ones.
BOOL CPropEntity::IsReplicationParent(void) const { return TRUE; }
ULONG CPropEntity::GetManipulationFlags(void) const { return en_ulCurrentObjectManipulationFlags; }
ULONG CPropEntity::GetUsageFlags(void) const { return en_ulCurrentObjectManipulationFlags; }

void CPropEntity::HideRenderable(void) {
  CModelRenderable *pmr = en_hre.Get();
  if (pmr != nullptr && !pmr->IsHidden()) pmr->Hide();
}

// Used when the prop is picked up. The prop itself lives on, and en_bPickedAsTool keeps
// OnAfterRestore from giving it a mechanism again. Appear undoes all three steps.
void CPropEntity::Disappear(void) {
  HideRenderable();
  DeleteMechanism();
  en_bPickedAsTool = TRUE;
}

void CPropEntity::Appear(void) {
  CModelRenderable *pmr = en_hre.Get();
  if (pmr != nullptr && pmr->IsHidden()) pmr->Show();
  // The mechanism is created at the renderable's placement, so a new placement should be set
  // before Appear.
  if (en_hmcMechanism.Get() == nullptr) CreateMechanism();
  en_bPickedAsTool = FALSE;
}

// ---- script-callable

void CPropEntity::DisablePhysics(void) { DeleteMechanism(); }

// Neither this nor DisablePhysics changes en_bPhysicsEnabled. The next Reset or ChangeToModel goes
// by that flag again. An existing mechanism is kept with its motion.
void CPropEntity::EnablePhysics(void) {
  if (en_hmcMechanism.Get() == nullptr) CreateMechanism();
}

// Works on each body in turn and passes over parts without one. Without a mechanism the loop does
// not run at all.
void CPropEntity::WakeUp(void) {
  CMechanism *pmch = en_hmcMechanism.Get();
  for (INDEX i = 0; pmch != nullptr && i < pmch->GetPartCount(); i++) {
    if (CBody *pbo = pmch->mch_aptMechanismParts[i].mp_pboBody) pbo->WakeUp();
  }
}

void CPropEntity::GoToSleep(void) {
  CMechanism *pmch = en_hmcMechanism.Get();
  for (INDEX i = 0; pmch != nullptr && i < pmch->GetPartCount(); i++) {
    if (CBody *pbo = pmch->mch_aptMechanismParts[i].mp_pboBody) pbo->Sleep();
  }
}

void CPropEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  // Values that were read may hold anything, so they are brought into range before other methods
  // use them: unknown bits are masked off and the rotation is made a unit one.
  en_estShadows = propSafeShadowType(en_estShadows);
  en_pfFlags &= PRF_MASK_DEFINED;
  en_ulDefaultObjectManipulationFlags &= PROP_OMF_MASK_DEFINED;
  en_ulCurrentObjectManipulationFlags &= PROP_OMF_MASK_DEFINED;
  // Unlike OnCreate, which turns -2 into 2 and raises 0 to the minimum, a stretch of zero, below
  // zero or not finite becomes 1 here.
  if (!std::isfinite(en_fStretch) || en_fStretch <= 0.0f) en_fStretch = 1.0f;
  en_qvOriginalPlacement = PropNormalizedPlacement(en_qvOriginalPlacement);
}
