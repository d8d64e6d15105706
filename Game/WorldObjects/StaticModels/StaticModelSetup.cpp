// The static model's set-up: initialisation from its properties, property
// updates, the collision of its mechanism, the reset and the boot, and the
// hand-over of its renderable to a rendering group.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Environment/RenderingGroups/RenderingGroupEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Modifiers/OvenShaderModifiers.h"
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Addons/ModelAddonDataList.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/AnimationRemap.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Lights/ProbeLightSource.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Aspects/ParentingComponent.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Network/NetworkState.h"

namespace {

// The owner's parenting component, or null.
CParentingComponent *FindParenting(CModelComponent *pmc) {
  CEntity *pen = pmc->eco_penOwner;
  if (pen == nullptr) return nullptr;
  // The lookup asks for exactly this type, which is why the static cast is enough; a null result
  // stays null.
  return static_cast<CParentingComponent *>(pen->FindComponent(mdTypeOf<CParentingComponent>()));
}

BOOL HasLiveParent(const CParentingComponent *ppc) { return ppc != nullptr && ppc->eco_henParent.Get() != nullptr; }

// For 64, 64 & 63 is 0; for 96, 96 & 95 leaves 64. Zero and negative sizes are turned away first,
// as 0 would pass the bit test.
BOOL IsPowerOfTwo(PIX pix) { return pix > 0 && (pix & (pix - 1)) == 0; }

// The entity of the properties' parent when it is a base entity, or null.
CBaseEntity *ParentEntityOf(CEntityProperties *pep) {
  if (pep == nullptr || pep->ep_pepParent == nullptr) return nullptr;
  return dynamic_cast<CBaseEntity *>(pep->ep_pepParent->ep_penEntity);
}

void SetFlag(ULONG &ulFlags, ULONG ulFlag, BOOL bSet) {
  if (bSet) {
    ulFlags |= ulFlag;
  } else {
    ulFlags &= ~ulFlag;
  }
}

}  // namespace

// ---- initialisation

void CStaticModelEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CStaticModelProperties *psmp = dynamic_cast<CStaticModelProperties *>(pep);

  CreateComponents(psmp);
  if (psmp != nullptr) {
    en_idMechanism = psmp->ep_idMechanism;
    en_cltCollisionType = psmp->ep_cltCollisionType;
    en_bCastShadow = psmp->ep_bCastShadow;
    en_bIgnoreDistantLights = psmp->ep_bIgnoreDistantLights;
    en_bExportToGI = psmp->ep_bExportToGI;
    en_bControlByMacro = psmp->ep_bControlByMacro;
    en_bActive = psmp->ep_bActive;
    // Reset moves the model back to this placement, at creation as well as at boot.
    en_qvOriginalPlacement = psmp->GetAbsolutePlacement();
    SetFlag(en_mfFlags, MF_PROPERTIES_DISABLE_DESTRUCTION, psmp->ep_bDisableDestruction);
    en_idAutoStartAnim = psmp->ep_idAutoStartAnim;
  }
  en_henParent = Handle<CEntity>();
  en_hmrModel = Handle<CModelRenderable>();
  // Two records of the model: the original is what OnBoot returns to, the current one follows
  // changes through OnModelChanged and is what RebuildComponents brings back.
  en_pmcOrgModel = en_pecoModel->GetModelConfiguration();
  en_pmcCurrentModel = en_pmcOrgModel;

  // Copied before ApplyRenderableSettings, which hands en_pprProbeLight on to the renderable.
  if (psmp != nullptr) en_pprProbeLight = psmp->ep_pprProbeLight;
  ApplyRenderableSettings();
  if (psmp != nullptr) CheckLightMaps(psmp);

  CBaseEntity *penParent = ParentEntityOf(psmp);
  if (penParent != nullptr) {
    en_henParent = penParent;
    en_idParentPart = psmp->ep_idParentPart;
  }
  SetupCollision(en_pecoModel->GetModelConfiguration());

  if (psmp != nullptr) {
    en_bMoveHulls = psmp->ep_bMoveHulls;
    if (psmp->ep_bIgnoredByNavigation) en_ulFlags |= ENF_IGNOREDBYNAVIGATION;
    // Written back, so the editor shows what the sounds use.
    psmp->ep_fSndHotSpot = mthMaxF(0.0f, psmp->ep_fSndHotSpot);
    // The fall-off ends up no smaller than the hot spot: a pair of 8 and 5 becomes 8 and 8, a pair
    // of -3 and 2 becomes 0 and 2.
    psmp->ep_fSndFallOff = mthMaxF(psmp->ep_fSndHotSpot, psmp->ep_fSndFallOff);
    en_fSoundHotSpot = psmp->ep_fSndHotSpot;
    en_fSoundFallOff = psmp->ep_fSndFallOff;
  }
  // Runs after the sound ranges are set: when the auto-start animation carries events, Reset
  // creates the event data, and that takes over en_fSoundHotSpot and en_fSoundFallOff.
  Reset();
  if (psmp != nullptr) HandOverToRenderingGroup(psmp);
  CreateAddons_EDT();
}

void CStaticModelEntity::CreateComponents(CStaticModelProperties *psmp) {
  // Parenting first, then the model (whose renderable the animation binds
  // to).
  en_pecoParenting = new (mdTypeOf<CParentingComponent>()) CParentingComponent;
  // Each component gets its owner before it is initialised from the properties. FindParenting
  // relies on the owner to get from the model component to the parenting one.
  en_pecoParenting->SetOwner(this);
  en_pecoParenting->InitializeFromProperties(psmp);
  en_pecoModel = new (mdTypeOf<CModelComponent>()) CModelComponent;
  if (psmp != nullptr) {
    en_pecoModel->mc_strRenderingGroup = psmp->ep_strCustomVisSectors;
  } else {
    // Without properties (a restored model whose placed record is gone)
    // the entity's own copies stand in for them.
    en_pecoModel->mc_pmcModel = en_pmcOrgModel;
    en_pecoModel->mc_idMechanism = en_idMechanism;
    en_pecoModel->mc_cltCollisionType = en_cltCollisionType;
    en_pecoModel->mc_vStretch = en_vSavedStretch;
    en_pecoModel->mc_qvPlacement = en_qvSavedPlacement;
    en_pecoParenting->eco_henParent = en_henParent;
    en_pecoParenting->eco_idParentPart = en_idParentPart;
  }
  en_pecoModel->mc_bStatic = TRUE;
  en_pecoModel->SetOwner(this);
  en_pecoModel->InitializeFromProperties(psmp);
  en_pecoAnimation = new (mdTypeOf<CAnimationComponent>()) CAnimationComponent;
  en_pecoAnimation->SetOwner(this);
  en_pecoAnimation->InitializeFromProperties(psmp);
}

// The flags live on the renderable, not the entity, so they are applied both at creation and after
// RebuildComponents has made new components. Without a renderable the probe light is not touched
// either.
void CStaticModelEntity::ApplyRenderableSettings(void) {
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr == nullptr) return;
  SetFlag(pmr->as_ulFlags, ASF_CAST_SHADOW, en_bCastShadow);
  SetFlag(pmr->as_ulFlags, ASF_IGNORE_DIST_LIGHTS, en_bIgnoreDistantLights);
  SetFlag(pmr->as_ulFlags, ASF_EXPORT_TO_GI, en_bExportToGI);
  ApplyProbeLight();
}

// Brings the light source in line with en_pprProbeLight: no probe deletes the source and empties
// the renderable's handle, a probe creates the source on first use and afterwards only exchanges
// the probe in it. The entity's side is done even without a renderable.
void CStaticModelEntity::ApplyProbeLight(void) {
  CModelRenderable *pmr = GetModelRenderable();
  if (en_pprProbeLight.Get() == nullptr) {
    if (en_pplsProbeLight != nullptr) {
      obDeleteObject(en_pplsProbeLight);
      en_pplsProbeLight = nullptr;
    }
    if (pmr != nullptr) pmr->mr_pprProbeLight = Handle<CProbeLightSource>();
    return;
  }
  // The renderable lights itself by a probe light source: one of the
  // entity's own that holds the probe, never entering the light domain
  // (it lights this model only).
  if (en_pplsProbeLight == nullptr) {
    en_pplsProbeLight = new (mdTypeOf<CProbeLightSource>()) CProbeLightSource;
    en_pplsProbeLight->as_penOwner = this;
  }
  en_pplsProbeLight->ls_ppr = en_pprProbeLight;
  if (pmr != nullptr) pmr->mr_pprProbeLight = en_pplsProbeLight;
}

void CStaticModelEntity::CheckLightMaps(CStaticModelProperties *psmp) {
  CModelRenderable *pmr = GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  const CShaderModifierList *psml = pmi != nullptr ? pmi->mi_psmlModifiers : nullptr;
  if (psml == nullptr) return;
  BOOL bLightMapOven = FALSE;
  for (INDEX i = 0; i < psml->Count(); i++) {
    CShaderModifier *psm = (*psml)[i];
    if (auto *ptosm = dynamic_cast<CTextureOvenShaderModifier *>(psm)) {
      CTexture *ptex = ptosm->sm_valTex.value.Get();
      if (ptex == nullptr) continue;
      const PIX pixW = ptex->GetWidth();
      const PIX pixH = ptex->GetHeight();
      // A texture with a size of 0 in either direction is not reported. 512 by 256 passes, 512 by
      // 300 is warned about, as 300 & 299 is 296.
      if (pixW != 0 && pixH != 0 && (!IsPowerOfTwo(pixW) || !IsPowerOfTwo(pixH))) {
        conWarning("Static model \"%1\" (ID = %2 at %3) has a non power of two light map size (%4x%5) in texture "
                   "owen shader modifier!\n",
                   en_strName, en_ulEntityID, CString::FromWorldLocation(en_qvOriginalPlacement.v), pixW, pixH);
      }
    } else if (dynamic_cast<CLightmapOvenShaderModifier *>(psm) != nullptr) {
      bLightMapOven = TRUE;
    }
  }
  if (bLightMapOven && psmp->ep_pprProbeLight.Get() != nullptr) {
    conWarning("Model %1 has both lightmap oven and custom probe light, and that is not allowed.\n",
               CString::FromObjectAddress(this, mdGetDataType()->GetNameText()));
    psmp->ep_pprProbeLight = nullptr;
  }
}

// ---- property update

void CStaticModelEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CStaticModelProperties *psmp = dynamic_cast<CStaticModelProperties *>(pep);
  // The components are updated even when the properties are of another type; they then get a null
  // pointer, and the rest of this method is skipped.
  if (en_pecoParenting != nullptr) en_pecoParenting->UpdateFromProperties(psmp);
  if (en_pecoModel != nullptr) en_pecoModel->UpdateFromProperties(psmp);
  if (en_pecoAnimation != nullptr) en_pecoAnimation->UpdateFromProperties(psmp);
  if (psmp == nullptr) return;

  CBaseEntity *penParent = ParentEntityOf(psmp);
  if (penParent != nullptr) {
    en_henParent = penParent;
    en_idParentPart = psmp->ep_idParentPart;
  } else {
    // Unlike at creation, a missing parent is written too, so a model whose parent was taken away
    // in the properties loses the old one.
    en_henParent = Handle<CEntity>();
    en_idParentPart = IDENT();
  }
  en_qvOriginalPlacement = psmp->GetAbsolutePlacement();
  AttachToParentPart(en_qvOriginalPlacement);

  // Only a spawner can spawn the remains.
  CEntityProperties *pepSpawner = psmp->ep_hepDeathSpawner.Get();
  if (pepSpawner != nullptr) {
    // An entity of another kind makes the cast null, and that null is stored in both handles. With
    // no properties linked at all, the earlier spawner is kept.
    CSpawnerEntity *penSpawner = dynamic_cast<CSpawnerEntity *>(pepSpawner->ep_penEntity);
    psmp->ep_henDeathSpawner = penSpawner;
    en_henDeathSpawner = penSpawner;
  }
  HandOverToRenderingGroup(psmp);
  CEntityProperties *pepTarget = psmp->ep_hepDestructionTarget.Get();
  // Written in either case: an empty link clears the earlier target.
  en_henDestructionTarget = pepTarget != nullptr ? pepTarget->ep_penEntity : nullptr;
}

// Does nothing unless the parent is a base entity with an aspect for the part and the renderable
// exists. After the move SetupCollision builds the mechanism anew, so that its first part is
// attached through the parenting component again.
void CStaticModelEntity::AttachToParentPart(const QuatVect &qvAbsolute) {
  CBaseEntity *penParent = dynamic_cast<CBaseEntity *>(en_henParent.Get());
  CModelRenderable *pmr = GetModelRenderable();
  CAspect *pasParent = penParent != nullptr ? penParent->GetAspect(en_idParentPart) : nullptr;
  if (pasParent == nullptr || pmr == nullptr) return;
  pmr->SetParent(pasParent);
  // Set after the parent, so the model ends at this absolute placement whatever the parent's own
  // placement is.
  pmr->SetAbsolutePlacement(qvAbsolute);
  SetupCollision(pmr->GetModelConfiguration());
}

void CStaticModelEntity::HandOverToRenderingGroup(CStaticModelProperties *psmp) {
  CEntityProperties *pepGroup = psmp->ep_hepRenderingGroup.Get();
  CRenderingGroupEntity *pen = pepGroup != nullptr ? dynamic_cast<CRenderingGroupEntity *>(pepGroup->ep_penEntity)
                                                   : nullptr;
  CModelRenderable *pmr = GetModelRenderable();
  if (pen == nullptr || pmr == nullptr) return;
  if (CODEGUARD_CHECK(pen->en_pmgrModelGroup == nullptr)) return;
  pen->en_pmgrModelGroup->AddModel(pmr, psmp->ep_pixCachedTextureSize);
}

// ---- collision

IDENT CStaticModelEntity::GetCollisionLayerName(CollisionType clt) {
  // Indexed by the value of CollisionType, so the names must keep the order of the enum. A kind
  // added after CT_GHOST_EFFECTOR needs an entry here and a wider range check below.
  static const char *const astrLayers[] = {"",           "solid",          "shootable_ghost", "shoot_trough_solid",
                                           "block_characters", "block_player", "break_on_touch", "ghost_effector"};
  if (clt <= CT_NO_COLLISION || clt > CT_GHOST_EFFECTOR) return IDENT();
  return IDENT(astrLayers[clt]);
}

// The argument serves as a check that there is a model and gives the file name for the warning;
// the mechanism itself is built from the model the component shows.
void CStaticModelEntity::SetupCollision(CModelConfiguration *pmc) {
  if (pmc == nullptr || en_pecoModel == nullptr) return;
  const IDENT idLayer = GetCollisionLayerName(en_cltCollisionType);
  if (idLayer.IsEmpty()) return;
  SetupCollision(en_pecoModel, idLayer);
  // Bodies would fall and push: a static model's mechanism must hold none.
  CMechanism *pmch = GetMechanism();
  if (pmch == nullptr) return;
  // Stops at the first part with a body, so one warning is given per call however many there are.
  // The mechanism is kept.
  for (INDEX i = 0; i < pmch->GetPartCount(); i++) {
    if (pmch->mch_aptMechanismParts[i].mp_pboBody == nullptr) continue;
    conWarning("Static model \"%1\" (ID = %2, model = %3) is set up to use mechanism \"%4\"\nwhich contains "
               "bodies! Remove all bodies from the mechanism!\n",
               en_strName, en_ulEntityID, pmc->GetFileName(), CString(en_idMechanism.GetName()));
    return;
  }
}

void CStaticModelEntity::SetupCollision(CModelComponent *pmc, const IDENT &idCollisionType) {
  if (pmc == nullptr || pmc->mc_cltCollisionType == CT_NO_COLLISION) return;
  CModelRenderable *pmr = pmc->mc_pmrModel;
  CModelConfiguration *pmcShown = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  if (pmcShown == nullptr) return;
  // Kept on the component because OnModelChanged passes it back in, to give the next model the
  // same layer.
  pmc->mc_idCollisionTypeToRestore = idCollisionType;
  RemoveMechanism(pmc);

  const IDENT &idMechanism = pmc->mc_idMechanism;
  const BOOL bShownHasIt = !idMechanism.IsEmpty() && pmcShown->HasMechanism(idMechanism);
  CModelConfiguration *pmcOwn = pmc->mc_pmcModel.Get();
  // The shown model can differ from the component's own one. If only the own model has the named
  // mechanism, the call ends here, and as the old mechanism is already removed the model has none.
  // If neither has it, or no name is given, the hull is used instead.
  if (!idMechanism.IsEmpty() && !bShownHasIt && pmcOwn != nullptr && pmcOwn->HasMechanism(idMechanism)) {
    conInfo("StaticModelEntity::SetupCollision(): Model %1 doesn't have required mechanism: %2.\n",
            fmtOption(pmcShown->GetFileName(), "q"), fmtOption(CString(idMechanism.GetName()), "q"));
    return;
  }

  CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  if (bShownHasIt) {
    pmch->CreateFromModel(idMechanism, pmr);
  } else {
    pmch->CreateFromModelHull(pmr, pmc->mc_bCreateKinematicBodyForMeshMechanism);
  }
  pmc->mc_pmchMechanism = pmch;

  CParentingComponent *ppc = FindParenting(pmc);
  if (HasLiveParent(ppc) && pmch->GetPartCount() > 0) {
    // The aspect of part 0 is what gets attached to the parent. The pointer is borrowed from the
    // mechanism, so it must not outlive it.
    ppc->eco_pasAttachedAspect = pmch->GetPartAspect(0);
    ppc->Attach();
  }
  pmch->SetCollisionType(pmc->mc_idCollisionTypeToRestore);
  pmch->SetPlacement(pmc->GetPlacement(), 0);
}

void CStaticModelEntity::RemoveMechanism(CModelComponent *pmc) {
  if (pmc == nullptr) return;
  CParentingComponent *ppc = FindParenting(pmc);
  // The attached aspect belongs to the mechanism deleted below, so it is detached and set to null
  // first; left in place the pointer would dangle.
  if (ppc != nullptr && ppc->eco_pasAttachedAspect != nullptr) {
    if (HasLiveParent(ppc)) ppc->eco_pasAttachedAspect->SetParent(nullptr);
    ppc->eco_pasAttachedAspect = nullptr;
  }
  CMechanism *pmch = pmc->mc_pmchMechanism;
  if (pmch == nullptr) return;
  // Taken off the component before Clear, so nothing that looks at the component during the
  // clean-up finds a half-cleared mechanism.
  pmc->mc_pmchMechanism = nullptr;
  pmch->Clear();
  memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
}

// Records the new model in the entity, which is what a save keeps, and builds a mechanism to fit
// it. A hidden model gets none here.
void CStaticModelEntity::OnModelChanged(CModelComponent *pmc) {
  if (pmc == nullptr) return;
  if (auto *pen = dynamic_cast<CStaticModelEntity *>(pmc->eco_penOwner)) {
    pen->en_pmcCurrentModel = pmc->GetModelConfiguration();
  }
  if (!pmc->IsHidden()) SetupCollision(pmc, pmc->mc_idCollisionTypeToRestore);
}

void CStaticModelEntity::ReleaseMechanism(void) { RemoveMechanism(en_pecoModel); }

// ---- reset and boot

void CStaticModelEntity::Reset(void) {
  en_slAccuDamage = 0;
  // A hundred seconds before time zero, so at time 0 the last damage already counts as 100 seconds
  // old.
  en_tmLastDamage = timFromSeconds(-100.0f);
  en_mfFlags &= ~MF_MASK_RESET;
  en_slLastDamage = 0;
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr == nullptr) return;
  ResetCommand();
  CModelInstance *pmi = pmr->GetModelInstance();
  CAnimQueue *paq = pmi != nullptr ? &pmi->mi_aqAnimQueue : nullptr;
  if (paq != nullptr) {
    // A clear state with no fade time counts as faded in at once, so it hides the older states and
    // PruneStates can then drop them.
    CAnimQueue::NewClearState(paq, 0.0f);
    CAnimQueue::PruneStates(paq);
  }
  SetPlacement(en_qvOriginalPlacement);
  if (!en_idAutoStartAnim.IsEmpty() && paq != nullptr) {
    CModelConfiguration *pmc = pmr->GetModelConfiguration();
    // The remapped name is the one looked up and played; if the model has no such animation, the
    // queue stays with the empty state from above.
    const IDENT idAnim = mdlRemapAnimName(pmc, en_idAutoStartAnim);
    if (pmc != nullptr && CModelConfiguration::HasAnimation(pmc, idAnim)) {
      CAnimQueue::NewClearState(paq, 0.0f);
      CAnimQueue::AddAnim(paq, idAnim, PAF_LOOPING, 1.0f, 1.0f, 0);
    }
  }
  // Comes after the auto-start animation is in the queue, because the event data is made only for
  // what is already playing.
  if (PlayingAnimsHaveEvents()) EnsureAnimEventsData();
}

// Brings the model to its starting state: components if missing, original model, reset, then
// showing, sound and addon data, and last the hiding of an inactive model. That last step has to
// follow ShowModel, which would otherwise bring the model back.
void CStaticModelEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  // A model read from a world file has none of its components: they are
  // not written, and a fresh world boots without a restore.
  if (en_pecoModel == nullptr) RebuildComponents();
  if (CSpawnerEntity *penSpawner = dynamic_cast<CSpawnerEntity *>(en_henDeathSpawner.Get())) {
    penSpawner->en_bDeathSpawner = TRUE;
  }
  // Done before Reset, so the auto-start animation is looked up in the original model, not in one
  // swapped in during play.
  if (en_pecoModel != nullptr && en_pmcOrgModel.Get() != nullptr &&
      en_pecoModel->GetModelConfiguration() != en_pmcOrgModel.Get()) {
    en_pecoModel->ChangeToModel(en_pmcOrgModel);
  }
  Reset();
  // A client shows what the server last sent; a server or a game without
  // network shows the model.
  if (!netIsClient() || !en_bHidden) ShowModel();
  CModelConfiguration *pmcOrg = en_pmcOrgModel.Get();
  // The source is obtained only for a model whose scheme has this sound; en_pssAlive keeps it for
  // later boots.
  if (pmcOrg != nullptr && sndGetSchemeSound(pmcOrg, IDENT("Alive")) != nullptr) {
    sndPlaySchemeSound(pmcOrg, IDENT("Alive"), ObtainSoundSource(en_pssAlive));
  }
  mdlRestartModelAddonData(en_cbmadAddonData);
  if (!en_bActive) {
    // Templates boot to be copied: they keep their model shown.
    CWorldInfoEntity *pwie = wldGetWorldInfo();
    if (pwie == nullptr || pwie->en_cbtChapterBootType != CBT_BOOT_TEMPLATES) HideModel();
  }
}

// Takes the pointer by reference: the source made on the first call is stored in the caller's
// member and returned by later calls. Its sound ranges are passed at that first call only.
CSoundSource *CStaticModelEntity::ObtainSoundSource(CSoundSource *&pss) {
  if (pss != nullptr) return pss;
  pss = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pss, this, GetModelRenderable(), QuatVect::Identity(), en_fSoundHotSpot, en_fSoundFallOff);
  return pss;
}

// ---- saving

void CStaticModelEntity::mdPreWrite(void) {
  // The components are not saved: what a restore needs to build them again.
  GetPlacement(en_qvSavedPlacement);
  // Without a model component the stretch and visibility already held in the members are left as
  // they are.
  if (en_pecoModel == nullptr) return;
  // Values only: a model set here would come too late for the writer, so
  // the model is recorded as it changes (OnModelChanged).
  en_vSavedStretch = en_pecoModel->GetStretch();
  en_bHidden = en_pecoModel->IsHidden();
}

void CStaticModelEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CStaticModelEntity";
  en_cltCollisionType = (CollisionType)gmSafeEnum(en_cltCollisionType, CT_NO_COLLISION, CT_GHOST_EFFECTOR,
                                                  CT_NORMAL_COLLISION, strClass, "en_cltCollisionType");
  en_smaaAnimAction = (StaticModelAnimAction)gmSafeEnum(en_smaaAnimAction, SMAA_NONE, SMAA_REMOVE_ANIM, SMAA_NONE,
                                                        strClass, "en_smaaAnimAction");
  en_smaaNetAnimAction = (StaticModelAnimAction)gmSafeEnum(en_smaaNetAnimAction, SMAA_NONE, SMAA_REMOVE_ANIM,
                                                           SMAA_NONE, strClass, "en_smaaNetAnimAction");
  en_mfFlags &= MF_MASK_DEFINED;
  // One row per float: where it lives, what it falls back to, and the name to report. The loop
  // below repairs each row, so another float member needs only a row here.
  const struct {
    FLOAT *pf;
    FLOAT fDefault;
    const char *strMember;
  } afr[] = {
    {&en_fSleepTime, 0.0f, "en_fSleepTime"},
    {&en_fSoundHotSpot, 5.0f, "en_fSoundHotSpot"},
    {&en_fSoundFallOff, 10.0f, "en_fSoundFallOff"},
    {&en_fAnimFadeInTime, 0.2f, "en_fAnimFadeInTime"},
    {&en_fAnimCutBackTime, 0.0f, "en_fAnimCutBackTime"},
    {&en_fAnimSpeedMultiplier, 1.0f, "en_fAnimSpeedMultiplier"},
    {&en_fAnimStrength, 1.0f, "en_fAnimStrength"},
    {&en_fAnimLoopsCount, -1.0f, "en_fAnimLoopsCount"},
    {&en_fAnimFadeInNewState, 0.2f, "en_fAnimFadeInNewState"},
    {&en_fClientOffsetError, 0.0f, "en_fClientOffsetError"},
    {&en_fNetAnimFadeInTime, 0.2f, "en_fNetAnimFadeInTime"},
    {&en_fNetAnimCutBackTime, 0.0f, "en_fNetAnimCutBackTime"},
    {&en_fNetAnimFadeInNewState, 0.2f, "en_fNetAnimFadeInNewState"},
    {&en_fNetAnimSpeedMultiplier, 1.0f, "en_fNetAnimSpeedMultiplier"},
    {&en_fNetAnimStrength, 1.0f, "en_fNetAnimStrength"},
    {&en_fNetAnimLoopsCount, -1.0f, "en_fNetAnimLoopsCount"},
    {&en_fNetCurrentAnimOffset, 0.0f, "en_fNetCurrentAnimOffset"},
    {&en_vSavedStretch.x, 1.0f, "en_vSavedStretch"},
    {&en_vSavedStretch.y, 1.0f, "en_vSavedStretch"},
    {&en_vSavedStretch.z, 1.0f, "en_vSavedStretch"},
  };
  for (const auto &fr : afr) *fr.pf = gmSafeFloat(*fr.pf, fr.fDefault, strClass, fr.strMember);
  en_qvOriginalPlacement = gmSafePlacement(en_qvOriginalPlacement);
  en_qvSavedPlacement = gmSafePlacement(en_qvSavedPlacement);
}

void CStaticModelEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // OnBoot makes the same test, so the components are built once, by whichever runs first.
  if (en_pecoModel == nullptr) RebuildComponents();
}

// Creates the components and puts the saved state over them. Stretch, model and placement come
// before SetupCollision, since the mechanism is built from the shown model and takes the
// component's placement.
void CStaticModelEntity::RebuildComponents(void) {
  CStaticModelProperties *psmp = dynamic_cast<CStaticModelProperties *>(wldFindEntityProperties(this));
  CreateComponents(psmp);
  // What the model was when saved wins over what the properties place.
  en_pecoModel->SetStretch(en_vSavedStretch);
  CModelConfiguration *pmcSaved = en_pmcCurrentModel.Get();
  if (pmcSaved != nullptr && pmcSaved != en_pecoModel->GetModelConfiguration()) en_pecoModel->ChangeToModel(pmcSaved);
  SetPlacement(en_qvSavedPlacement);
  ApplyRenderableSettings();
  SetupCollision(en_pecoModel->GetModelConfiguration());
  // Does nothing without a parent part; with one it sets the saved placement again under the
  // parent and builds the mechanism anew.
  AttachToParentPart(en_qvSavedPlacement);
  if (en_bHidden) {
    en_pecoModel->Hide();
  } else {
    CreateAddons_EDT();
  }
}
