// A puppet's creation from its placed properties: the copies, the shared
// parameters, its helpers (animation events, shooter, sounds) and its model.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Behaviors/CharacterBehaviorFiles.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Puppet/Params/PuppetEffectParams.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterProperties.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

namespace {

// The fall-off comes before the hot spot here, but Setup takes them the other way round; keep the
// swap when changing either call.
CSoundSource *NewSoundSource(CPuppetEntity *pen, CAspect *pasParent, FLOAT fFallOff, FLOAT fHotSpot) {
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pss, pen, pasParent, QuatVect::Identity(), fHotSpot, fFallOff);
  return pss;
}

// An editor marker over a multi-spawner's template.
void AddTemplateMarker(CPuppetEntity *pen, CModelRenderable *pmr, const QuatVect &qv, INDEX iKind, FLOAT fSize,
                       COLOR col) {
  CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pepr->SetShape(iKind, Vector3f(fSize, fSize, fSize));
  pepr->SetColor(col);
  pepr->as_penOwner = pen;
  pepr->SetParent(pmr);
  pepr->SetAbsolutePlacement(qv);
  pepr->Activate();
}

BOOL SchemeHasSound(CModelConfiguration *pmc, const char *strTerm) {
  // Any missing link, from the configuration to the sound scheme, counts as not having the sound.
  CJorrCustomModelData *pcmd = pmc != nullptr ? dynamic_cast<CJorrCustomModelData *>(pmc->mc_pcmdScheme.Get()) : nullptr;
  CSoundScheme *pss = pcmd != nullptr ? pcmd->jcmd_pssSoundScheme.Get() : nullptr;
  return pss != nullptr && CSoundScheme::GetSound(pss, IDENT(strTerm)) != nullptr;
}

}  // namespace

// Ranges come in three layers: the defaults of CPuppetSoundRanges, then the global parameters
// chosen by alignment, then the puppet's own parameters. The alignment must be known before the
// call, which is why OnCreate takes it from the behaviour before it makes the sound sources.
void CPuppetEntity::GetPuppetSoundRanges(FLOAT &fFallOff, FLOAT &fHotSpot, BOOL bMoving) const {
  CPuppetSoundRanges psr;
  if (const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams()) {
    psr = en_baAlignment == BA_EVIL ? pggp->gpp_psrEvil : pggp->gpp_psrOther;
  }
  fFallOff = bMoving ? psr.psr_fMovingSoundsFallOff : psr.psr_fPuppetSoundsFallOff;
  fHotSpot = bMoving ? psr.psr_fMovingSoundsHotSpot : psr.psr_fPuppetSoundsHotSpot;
  if (const CPuppetParams *ppp = en_pppPuppetParams.Get()) {
    const CPuppetEffectParams &pfx = ppp->pp_pfxEffectParams;
    const FLOAT fOwnFallOff = bMoving ? pfx.pfx_fMovingSoundsFallOff : pfx.pfx_fPuppetSoundsFallOff;
    const FLOAT fOwnHotSpot = bMoving ? pfx.pfx_fMovingSoundsHotSpot : pfx.pfx_fPuppetSoundsHotSpot;
    // A negative value means that the parameters leave the range open, and each range is judged
    // alone: an own fall-off of 40 with a hot spot of -1 gives 40 together with the shared hot
    // spot. Zero counts as a real value.
    if (fOwnFallOff >= 0.0f) fFallOff = fOwnFallOff;
    if (fOwnHotSpot >= 0.0f) fHotSpot = fOwnHotSpot;
  }
}

// Builds the puppet in a fixed order: copied properties and resources, base creation, spawner and
// placement, alignment, model, then whatever hangs on the model, such as sounds, effects and
// attachments. Properties of another kind, or none, leave ppp null; the puppet is then built from
// what its fields already hold, including its network position and heading.
void CPuppetEntity::OnCreate(CEntityProperties *pep) {
  CPuppetProperties *ppp = dynamic_cast<CPuppetProperties *>(pep);
  if (ppp != nullptr) {
    en_henSpawnerWhoSpawnedMe = ppp->ep_henSpawnerWhoSpawnedMe;
    en_idPuppet = ppp->ep_idPuppetObsolete;
    en_pmcInstanceModel = ppp->ep_pmcInstanceModel;
    en_bMultiSpawnerTemplate = ppp->ep_bMultiSpawnerTemplate;
    en_fPatrolSpeedMultiplier = ppp->ep_fPatrolSpeedMultiplier;
    en_fPatrolRotateSpeedMultiplier = ppp->ep_fPatrolRotateSpeedMultiplier;
    en_fPatrolThrustAddingAngle = ppp->ep_fPatrolThrustAddingAngle;
    en_maPatrolingMoveAbilities = ppp->ep_maPatrolMovingAbilities;
    en_fFOVInstanceOverride = ppp->ep_fFOVInstanceOverride;
    en_fStretch = ppp->ep_fStretch;
    en_fInstanceFlockingRange = ppp->ep_fFlockingRange;
    en_fInstanceFlockingCacheTime = ppp->ep_fFlockingCacheTime;
    en_idDefaultState = ppp->ep_idDefaultState;
    en_bcBarrierCollision = ppp->ep_bcBarrierCollision;
    en_fReflexMin = ppp->ep_fReflexMin;
    en_fReflexMax = ppp->ep_fReflexMax;
    en_vAmbientBias = ppp->ep_vAmbientBias;
    en_fGiveUpTime = ppp->ep_fGiveUpTime;
    en_amtMountedTools = ppp->ep_amtMountedTools;
    CopyInstanceMounts(ppp);
    // Older properties name the behaviour; the index knows its file. A name
    // no file has keeps the identifier and leaves the puppet without one.
    if (ppp->ep_pcbCharacterBehavior.Get() == nullptr && !ppp->ep_idBehaviorObsolete.IsEmpty()) {
      const CString strFile = FindBehaviorFile(ppp->ep_idBehaviorObsolete);
      if (!strFile.IsEmpty()) {
        Ptr<CResource> pres;
        resObtainResource(pres, mdTypeOf<CCharacterBehavior>(), 0, TRUE, TRUE, 3, strFile, "");
        // The found behaviour is written back into the properties and the old name cleared, so
        // creating another puppet from the same properties does not search again. A resource of
        // another type ends up as null through the cast.
        ppp->ep_pcbCharacterBehavior = Ptr<CCharacterBehavior>(dynamic_cast<CCharacterBehavior *>(pres.Get()));
        ppp->ep_idBehaviorObsolete = IDENT();
      }
    }
    en_pcbCharacterBehavior = ppp->ep_pcbCharacterBehavior;
    if (ppp->ep_pppPuppetParams.Get() == nullptr) {
      // Same pattern as for the behaviour. Clearing the name loses nothing, since en_idPuppet took
      // its copy further up.
      ppp->ep_pppPuppetParams = LoadParamsByName(ppp->ep_idPuppetObsolete);
      ppp->ep_idPuppetObsolete = IDENT();
    }
    en_pppPuppetParams = ppp->ep_pppPuppetParams;
  }

  CPuppetParams *pppParams = en_pppPuppetParams.Get();
  if (pppParams != nullptr) {
    const CString strFile = pppParams->GetFileName();
    // Parameters that come from a file give the puppet its identifier, replacing the one copied
    // from the properties.
    if (!strFile.IsEmpty()) en_idPuppet = IDENT(strFile.ConstData());
    RefindCameras();
  }

  SBaseEntity::OnCreate(pep);

  if (ppp != nullptr) {
    CEntityProperties *pepSpawner = ppp->ep_hspSpawner.Get();
    if (pepSpawner != nullptr && !en_bMultiSpawnerTemplate) {
      // A spawner left from an earlier creation is deleted before its handle is cleared, so the
      // puppet does not end up with two.
      if (CEntity *penOld = en_henSpawner.Get()) penOld->Delete();
      en_henSpawner = nullptr;
      CBaseProperties *pbp = dynamic_cast<CBaseProperties *>(pepSpawner);
      CEntity *penSpawner = pbp != nullptr ? pbp->CreateEntity() : nullptr;
      // Only a real spawner entity is kept. The handle matters later: a puppet that holds one gets
      // no shooter or animation event handler and is not stepped.
      if (dynamic_cast<CSpawnerEntity *>(penSpawner) != nullptr) en_henSpawner = penSpawner;
    }
    CopyMomentHandler(ppp);
    QuatVect qv = ppp->GetAbsolutePlacement();
    // An all-zero rotation (a broken file) stands for no rotation.
    qv.q = Dot(qv.q, qv.q) > 0.0f ? Normalize(qv.q) : Quaternion::Identity();
    en_qvOriginalPlacement = qv;
  }

  // This must come before CreateSoundSources, which picks its ranges by alignment;
  // GetMaxHealthFromParams relies on it later as well.
  if (CCharacterBehavior *pcb = en_pcbCharacterBehavior.Get()) en_baAlignment = pcb->cb_baAligment;

  if (en_henSpawner.Get() == nullptr) {
    en_hpaehAnimEventHandler = new (mdTypeOf<CPuppetAnimEventHandler>()) CPuppetAnimEventHandler;
    en_hpaehAnimEventHandler->saeh_henEntity = Handle<CEntity>(this);
    CreateShooter();
  }

  QuatVect qvMechanism = en_qvOriginalPlacement;
  if (ppp == nullptr) {
    Vector3f vAngles = mthQuaternionToAngles(en_qvOriginalPlacement.q);
    // Only the heading and the position come from the network fields; the other two angles are
    // kept from the original placement, which itself stays unchanged.
    vAngles.x = en_fNetHeading;
    qvMechanism = QuatVect(mthAnglesToQuaternion(vAngles), en_vNetPosition);
  }
  // The model must exist before the sound sources and effects, because they take en_pre as their
  // parent.
  SetupModel(qvMechanism);

  if (ppp != nullptr) {
    // A spawned puppet does not mount its riders here; OnBoot does so where the game has
    // authority.
    if (!ppp->ep_bIsSpawned) MountDefaultRiders();
    // A puppet cannot be a template and own a spawner at once. The warning ends creation early, so
    // the remaining property copies, the sound sources, the stepping and the fast light are all
    // left out.
    if (ppp->ep_hspSpawner.Get() != nullptr && ppp->ep_bMultiSpawnerTemplate) {
      conWarning("Spawner named: %1 is marked as multi spawner template and that cannot be.\n", ppp->ep_strName);
      return;
    }
    if (en_bMultiSpawnerTemplate && en_pre != nullptr) {
      const Box3f box = ppp->GetEditorBox();
      QuatVect qvMarker = en_qvOriginalPlacement;
      // Lifts the markers above the editor box by its height and a quarter unit: a box from 0 to 2
      // puts them 2.25 above the placement.
      qvMarker.v.y += box.y1 - box.y0 + 0.25f;
      AddTemplateMarker(this, en_pre, qvMarker, PRT_BOX, 0.5f, 0xFF00FFFFUL);
      AddTemplateMarker(this, en_pre, qvMarker, PRT_SPHERE, 0.6f, 0xFFFFFF00UL);
    }
    en_tsDefaultThreatSensitivity = ppp->ep_tsDefaultThreatSensitivity;
    en_fAllowedMovingRange = ppp->ep_fAllowedMovingRange;
    en_fInstanceSenseRange = ppp->ep_fInstanceSenseRange;
    en_bCanAttackOwnAligment = ppp->ep_bCanAttackOwnAligment;
    en_bDisableThreatSoundCheck = ppp->ep_bDisableThreatSoundCheck;
    en_bDisableNavigation = ppp->ep_bDisableNavigation;
    en_bDisableFeelers = ppp->ep_bDisableFeelers;
    en_bDisableDeblocking = ppp->ep_bDisableDeblocking;
  }

  CreateSoundSources();

  if (!IsTemplate()) StartAliveEffects();
  StartSteppingUnlessTemplate();
  ResetState();

  // A negative time in the parameters means that none is given and keeps 0.2. Zero is accepted as
  // it is.
  en_fAnimLerpTime = 0.2f;
  if (pppParams != nullptr && pppParams->pp_pbpBody.pbp_fDefaultAnimationLerpTime >= 0.0f) {
    en_fAnimLerpTime = pppParams->pp_pbpBody.pbp_fDefaultAnimationLerpTime;
  }
  SetUpMountedTools();
  ShowParamAttachments();

  CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  // One of these four sounds is enough to give the puppet a moving source. The flag tells OnBoot
  // to start the "NotMoving" sound on it.
  if (SchemeHasSound(pmc, "MovingHasFoe") || SchemeHasSound(pmc, "Moving") || SchemeHasSound(pmc, "NotMoving") ||
      SchemeHasSound(pmc, "Diving")) {
    en_plfLocalFlags |= PLF_USES_MOVING_SOUNDS;
    FLOAT fFallOff, fHotSpot;
    GetPuppetSoundRanges(fFallOff, fHotSpot, TRUE);
    en_pssMoving = NewSoundSource(this, en_pre, fFallOff, fHotSpot);
  }

  // Parameters that are not in a file exist only in this puppet's own data, so creation goes on
  // but reports it.
  if (pppParams != nullptr && !pppParams->IsInFile()) {
    conReportOnce(LL_WARNING, "Puppet at coordinates %1,%2,%3 uses local resource. That will not work in network.\n",
                  en_qvOriginalPlacement.v.x, en_qvOriginalPlacement.v.y, en_qvOriginalPlacement.v.z);
  }

  // The old component has to be freed before its pointer is overwritten, or a repeated creation
  // would lose it.
  FreeFastLightComponent();
  en_ppflcFastLightComponent = memNewTypedObject<CPuppetFastLightComponent>(mdTypeOf<CPuppetFastLightComponent>());
  if (pppParams != nullptr && pppParams->pp_pfxEffectParams.pfx_pflpFastLight.Get() != nullptr) {
    // The parameters give the offset in the puppet's own frame.
    StartFastLight(pppParams->pp_pfxEffectParams.pfx_pflpFastLight.Get(),
                   GetPlacement().q.Rotate(pppParams->pp_pfxEffectParams.pfx_vFastLightOffsetRel));
  }

  if (ppp != nullptr && ppp->ep_bSpawnEffect) en_pnfNetFlags |= PNF_CREATE_SPAWN_EFFECT;
  if (en_pnfNetFlags & PNF_CREATE_SPAWN_EFFECT) {
    en_tmTeleportEffectStart = prjGetCurrentTime();
    SpawnAppearEffect(en_pre);
    // Marking the bit in the last step's flags too makes both sets agree on it, so the effect
    // started here does not look like a change that came in since.
    en_pnfLastStepNetFlags |= PNF_CREATE_SPAWN_EFFECT;
  }

  if (en_pre != nullptr) {
    en_pre->NewClearState(0.0f);
    PlayAliveAnimation();
    OnCreateFinished();
  }
  // Starting equal to the current health means that the first comparison between frames sees no
  // loss or gain.
  en_slLastFrameHealth = en_slHealth.Get();
}

void CPuppetEntity::CreateShooter(void) {
  CShooterProperties *psp = new (mdTypeOf<CShooterProperties>()) CShooterProperties;
  CEntity *pen = psp->CreateEntity();
  if (CShooterEntity *pshe = dynamic_cast<CShooterEntity *>(pen)) {
    en_henShooter = pshe;
    pshe->SetOwner(this);
  }
  // The properties serve only to create the shooter and are deleted straight afterwards, whether
  // or not it could be created.
  obDeleteObject(psp);
}

void CPuppetEntity::CreateSoundSources(void) {
  FLOAT fFallOff, fHotSpot;
  GetPuppetSoundRanges(fFallOff, fHotSpot, FALSE);
  // The alive sound has ranges of its own, 15 and 5 unless there are parameters. The other sources
  // here share the puppet's general ranges, and the moving source is made separately in OnCreate.
  FLOAT fAliveFallOff = 15.0f, fAliveHotSpot = 5.0f;
  if (const CPuppetParams *ppp = en_pppPuppetParams.Get()) {
    fAliveFallOff = ppp->pp_pfxEffectParams.pp_ffAliveSoundFallOff;
    fAliveHotSpot = ppp->pp_pfxEffectParams.pp_ffAliveSoundHotSpot;
  }
  en_pssMouth = NewSoundSource(this, en_pre, fFallOff, fHotSpot);
  en_pssAlive = NewSoundSource(this, en_pre, fAliveFallOff, fAliveHotSpot);
  en_pss0 = NewSoundSource(this, en_pre, fFallOff, fHotSpot);
  en_pss1 = NewSoundSource(this, en_pre, fFallOff, fHotSpot);
  en_pss2 = NewSoundSource(this, en_pre, fFallOff, fHotSpot);
  en_pss3 = NewSoundSource(this, en_pre, fFallOff, fHotSpot);
  en_hssBulletFlyBy1 = NewSoundSource(this, en_pre, fFallOff, fHotSpot);
  en_hssBulletFlyBy2 = NewSoundSource(this, en_pre, fFallOff, fHotSpot);
}

SLONG CPuppetEntity::GetMaxHealthFromParams(void) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  const SLONG slMax = ppp != nullptr ? ppp->pp_phpHealth.php_slMaxHealth : 100;
  if (en_baAlignment != BA_EVIL) return slMax;
  // Only evil puppets are scaled by difficulty. The cast drops the fraction: 25 with a factor of
  // 1.5 gives 37.5 and ends as 37.
  return (SLONG)((FLOAT)slMax * GetEnemyHealthFactor());
}

void CPuppetEntity::ShowParamAttachments(void) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return;
  for (INDEX i = 0; i < ppp->pp_aiShownAttachments.Count(); i++) ShowAttachment(ppp->pp_aiShownAttachments[i]);
}

FLOAT CPuppetEntity::GetEnemyHealthFactor(void) const {
  CGameInfoEntity *pgie = wldGetGameInfo();
  // Without game info the factor is 1, so health stays as the parameters give it.
  return pgie != nullptr ? pgie->en_dpDifficulty.dif_fEnemyHealthMultiplier : 1.0f;
}
