// A static model's destruction: phase after phase along the chain of its
// model's destruction configurations, mirrored to the clients.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/WorldObjects/Destruction/DestructionSteps.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/LevelLogic/Spawning/MultiSpawnerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Projectiles/RangeDamage.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Network/NetworkState.h"
#include "ScriptLua/GenericArgStack.h"
#include <cmath>

namespace {

// The game parameters' own default, for a game without them.
constexpr FLOAT SM_DEFAULT_DEBRIS_GRAVITY_MULTIPLIER = 0.33f;

// Does nothing for a null configuration or one whose scheme lacks the sound, so a sound source is
// obtained only when there is something to play.
void PlayModelSound(CModelConfiguration *pmc, const char *strTerm, CStaticModelEntity *pen, CSoundSource *&pss) {
  if (pmc == nullptr || sndGetSchemeSound(pmc, IDENT(strTerm)) == nullptr) return;
  sndPlaySchemeSound(pmc, IDENT(strTerm), pen->ObtainSoundSource(pss));
}

// Ignoring is mutual, so each mechanism is entered in the other's list, and Contains prevents
// double entries. Null and a mechanism paired with itself are passed over.
void IgnoreEachOther(CMechanism *pmchA, CMechanism *pmchB) {
  if (pmchA == nullptr || pmchB == nullptr || pmchA == pmchB) return;
  if (!pmchA->mch_cmechIgnoreList.Contains(pmchB)) pmchA->mch_cmechIgnoreList.Add(pmchB);
  if (!pmchB->mch_cmechIgnoreList.Contains(pmchA)) pmchB->mch_cmechIgnoreList.Add(pmchA);
}

}  // namespace

CDestructionConfig *CStaticModelEntity::GetFirstDestructionConfig(CModelConfiguration *pmc) {
  return dstFirstDestructionConfig(pmc);
}

CModelDestructionCustomData *CStaticModelEntity::GetDestructionCustomData(CModelConfiguration *pmc) {
  return dstDestructionCustomData(pmc);
}

// Null while the entity has no model component.
CModelConfiguration *CStaticModelEntity::GetCurrentModel(void) const {
  return en_pecoModel != nullptr ? en_pecoModel->GetModelConfiguration() : nullptr;
}

BOOL CStaticModelEntity::HasDestruction(void) { return GetDestructionCustomData(GetCurrentModel()) != nullptr; }

// ---- the entries

void CStaticModelEntity::Destroy(BOOL bCascadeDestruction) {
  if (netHasAuthority()) {
    // Only the server breaks models: a client's call would break them for
    // everyone.
    INDEX iSender = -1;
    // Only a received call whose sender is 0 or higher is refused; a call made on the server
    // itself goes on.
    if (gieTakeReceivedCall(&iSender) && iSender >= 0) {
      conWarning("CStaticModelEntity::Destroy(): Call from client %1 refused.\n", iSender);
      return;
    }
  }
  CGenericArgStack as;
  gieBeginCall(as, this);
  // The cascade flag travels as exactly 1 or 0. The call is packed before the authority check
  // because gieRunsFromAuthority takes the finished stack; when it answers FALSE, nothing is
  // broken here.
  as.PushINDEX(bCascadeDestruction ? 1 : 0);
  if (!gieRunsFromAuthority(as, "Destroy")) return;

  // What rests on the model must not float once it is gone.
  if (CMechanism *pmch = GetMechanism()) pmch->WakeUpPartSurroundings();
  const Handle<CEntity> henThis(this);
  // While this is set, IsHitIgnored turns away every hit, so damage set off by the break cannot
  // start another one through OnReceiveDamage.
  en_mfFlags |= MF_IGNORE_DAMAGE;
  CBaseEntity::Destroy(bCascadeDestruction);
  // A destruction target may have deleted the model.
  if (henThis.Get() == nullptr) return;
  en_mfFlags &= ~MF_IGNORE_DAMAGE;
}

void CStaticModelEntity::DestroyOnePhase(BOOL bCascadeDestruction) {
  CheckMacroControl("macDestroyOnePhase");
  Destroy(bCascadeDestruction);
}

// A model that ignores kicks or yields only to the damager stays whole here; any other is
// destroyed with cascading.
void CStaticModelEntity::DestroySelf(void) {
  if (en_mfFlags & (MF_IGNORE_KICKING_DAMAGE | MF_BLOWUP_BY_DAMAGER)) return;
  CBaseEntity::Destroy(TRUE);
}

void CStaticModelEntity::BeDestroyedByPeircingProjectile(CEntity *, const Vector3f &, const Vector3f &, FLOAT, INDEX) {
  Destroy(TRUE);
}

void CStaticModelEntity::BeDestroyedByPeircingProjectile(const Vector3f &, const IDENT &, CEntity *) { Destroy(TRUE); }

// The order matters: range damage and the "Destruction" sound are taken from the current model, so
// both come before RunDestructionPhase replaces it. The handle is checked after the spawn and
// after the event, before any member is touched again.
void CStaticModelEntity::OnDestroy(INDEX iCascade) {
  if ((en_mfFlags & MF_PROPERTIES_DISABLE_DESTRUCTION) || IsDisappeared()) return;
  // Spawns, events and damage may run what deletes the model.
  const Handle<CEntity> henThis(this);
  if (CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(en_henDeathSpawner.Get())) {
    pspn->SpawnAtDestroyedPlacement(CEntity::GetPlacement());
    if (henThis.Get() == nullptr) return;
  }
  if (SBaseEntity *penTarget = dynamic_cast<SBaseEntity *>(en_henDestructionTarget.Get())) {
    SBaseEntity *penCauser = dynamic_cast<SBaseEntity *>(en_henLastDamager.Get());
    SendEntityEvent(this, penTarget, EET_TRIGGER, penCauser);
    if (henThis.Get() == nullptr) return;
  }
  // FALSE ends the destruction here, with neither sound nor phase change.
  if (!dstInflictRangeDamage(this, GetCurrentModel(), "CStaticModelEntity")) return;
  PlayModelSound(GetCurrentModel(), "Destruction", this, en_pssDestruction);
  RunDestructionPhase(iCascade != 0, TRUE);
}

// ---- the phases

void CStaticModelEntity::RunDestructionPhase(BOOL bCascade, BOOL bFirstLoop) {
  // The single phase is handed over as a callback whose answer tells whether a new model took
  // over, and so whether there may be a further phase to break.
  dstRunCascade(this, bCascade, bFirstLoop, en_pmcOrgModel.Get(), [this](BOOL bFirst) { return RunOnePhase(bFirst); });
}

BOOL CStaticModelEntity::RunOnePhase(BOOL bFirstLoop) {
  // The configuration belongs to the model, which the change below lets go.
  const Ptr<CModelConfiguration> pmcCurrent = GetCurrentModel();
  CDestructionConfig *pdc = GetFirstDestructionConfig(pmcCurrent.Get());
  if (pdc == nullptr) return FALSE;
  CModelConfiguration *pmcNext = pdc->dc_pmcModel.Get();
  // A configuration that leads to itself would never reach an end, so it is reported and the model
  // hidden instead.
  if (pmcNext != nullptr && pmcNext == pmcCurrent.Get()) {
    dstReportLoop(pmcNext);
    HideModel();
    return FALSE;
  }

  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const Handle<CEntity> henThis(this);
  // Runs before the model changes, because the effects are given the renderable of the phase that
  // is breaking. The stretch is reduced to one average number for them.
  dstSpawnPhaseEffects(pdc, GetModelRenderable(), dstAverageStretch(en_pecoModel->GetStretch()), this,
                       Vector3f(0, 0, 0), bFirstLoop,
                       pggp != nullptr ? pggp->ggp_fStaticModelDebrisGravityMultiplier
                                       : SM_DEFAULT_DEBRIS_GRAVITY_MULTIPLIER);
  if (henThis.Get() == nullptr) return FALSE;

  BOOL bChanged = FALSE;
  // With dc_bKeepOriginalModel the model and its "Alive" sound stay, and the method returns FALSE.
  // Otherwise the old sound stops first, and without a next model the entity is hidden.
  if (!pdc->dc_bKeepOriginalModel) {
    if (en_pssAlive != nullptr) en_pssAlive->ss_pscChannel->Stop();
    if (pmcNext != nullptr) {
      ChangeModelKeepingIgnores(pmcNext);
      PlayModelSound(pmcNext, "Alive", this, en_pssAlive);
      bChanged = TRUE;
    } else {
      HideModel();
    }
  }

  // The animations of the configuration just used, on the new phase's model.
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr != nullptr && pmr->GetModelInstance() != nullptr) {
    // pdc can still be read after the change only because pmcCurrent holds on to the old
    // configuration.
    dstPlayPhaseAnimations(pmr, pdc);
    if (PlayingAnimsHaveEvents()) EnsureAnimEventsData();
  }
  return bChanged;
}

void CStaticModelEntity::ChangeModelKeepingIgnores(CModelConfiguration *pmcNext) {
  // Filled before ReleaseMechanism, as the old mechanism's list cannot be relied on afterwards.
  // Handles are kept instead of pointers, so a mechanism deleted in the meantime comes back as
  // null and is skipped.
  CStaticStackArray<Handle<CMechanism>> ahmchIgnored;
  if (CMechanism *pmchOld = GetMechanism()) {
    for (INDEX i = 0; i < pmchOld->mch_cmechIgnoreList.Count(); i++) {
      CMechanism *pmch = pmchOld->mch_cmechIgnoreList[i];
      if (pmch != nullptr && pmch != pmchOld) ahmchIgnored.Push() = pmch;
    }
  }
  ReleaseMechanism();
  mdlDestroyModelAddonData(en_cbmadAddonData);
  // The component sets up the new model's collision.
  en_pecoModel->ChangeToModel(pmcNext);
  // Rebuilds for the new model the addons whose data was destroyed above.
  CreateAddons_EDT();
  CMechanism *pmchNew = GetMechanism();
  for (INDEX i = 0; i < ahmchIgnored.Count(); i++) IgnoreEachOther(pmchNew, ahmchIgnored[i].Get());
}

// ---- the answers

BOOL CStaticModelEntity::IsDestroyed(void) const {
  // Without a visible model there is nothing left to break.
  if (en_pecoModel == nullptr || !en_pecoModel->HasModel() || en_pecoModel->IsHidden()) return TRUE;
  CModelConfiguration *pmc = GetCurrentModel();
  // A remaining configuration means another phase can follow. Without one, only a model that
  // differs from the original counts as destroyed: an unbreakable model still in its first state
  // gives FALSE.
  if (GetFirstDestructionConfig(pmc) != nullptr) return FALSE;
  return pmc != en_pmcOrgModel.Get();
}

// Counts the breaks from the original model on, whatever the current phase. If A leads to B and
// B's configuration has no next model, the answer is 2: one for A turning into B, one for B
// vanishing. -1 means no original model or a chain that is too long.
INDEX CStaticModelEntity::GetCountOfDestructionPhases(void) {
  CModelConfiguration *pmcInitial = en_pmcOrgModel.Get();
  if (pmcInitial == nullptr) return -1;
  INDEX ctPhases = 0;
  for (CModelConfiguration *pmc = pmcInitial; pmc != nullptr;) {
    CDestructionConfig *pdc = GetFirstDestructionConfig(pmc);
    if (pdc == nullptr || pdc->dc_bKeepOriginalModel) break;
    ctPhases++;
    // Stops chains that run in a circle over several models, which would otherwise never end.
    if (ctPhases > DST_MAX_DESTRUCTION_PHASES) {
      dstReportLoop(pmcInitial);
      return -1;
    }
    pmc = pdc->dc_pmcModel.Get();
  }
  return ctPhases;
}

// Counts the steps from the original model to the current one: 0 for an unbroken model, 1 once A
// has become B. If the current model is not on the chain, the answer is the number of steps to the
// chain's end.
INDEX CStaticModelEntity::GetCurrentDestructionPhase(void) {
  CModelConfiguration *pmcInitial = en_pmcOrgModel.Get();
  if (pmcInitial == nullptr) return -1;
  CModelConfiguration *pmcCurrent = GetCurrentModel();
  INDEX ctSteps = 0;
  for (CModelConfiguration *pmc = pmcInitial;;) {
    if (pmc == pmcCurrent) return ctSteps;
    CDestructionConfig *pdc = GetFirstDestructionConfig(pmc);
    if (pdc == nullptr || pdc->dc_bKeepOriginalModel) return ctSteps;
    CModelConfiguration *pmcNext = pdc->dc_pmcModel.Get();
    if (pmcNext == nullptr) return ctSteps;
    ctSteps++;
    if (ctSteps > DST_MAX_DESTRUCTION_PHASES) {
      dstReportLoop(pmcInitial);
      return -1;
    }
    pmc = pmcNext;
  }
}

// What the model adds to the statistics comes through its death spawner alone.
void CStaticModelEntity::ContributeToGameTotalStats(CGameStats &gs, INDEX iMultiplier, BOOL) {
  dstContributeThroughDeathSpawner(en_henDeathSpawner.Get(), gs, iMultiplier);
}
