// A prop's damage and destruction: bursts against the health of the
// current phase, the destruction mirrored to the clients, and the phases
// along the model's destruction chain.

#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Game/WorldObjects/Destruction/DestructionSteps.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include "ScriptLua/GenericArgStack.h"

// A prop's debris falls as the prop does.
static constexpr FLOAT prop_fDebrisGravityMultiplier = 1.0f;

BOOL CPropEntity::IsDamageable(void) const { return TRUE; }

// The hit is recorded before anything can break the prop, so a Damaged handler already sees it
// through GetLastDamage and GetLastDamager. While PRF_IGNORE_DAMAGE is set a hit leaves no trace
// at all.
void CPropEntity::OnReceiveDamage(CDamage &dmg) {
  if (en_pfFlags & PRF_IGNORE_DAMAGE) return;
  en_slLastDamage = dmg.dmg_slAmount;
  en_henLastDamager = dmg.dmg_henInflictor;
  if (en_pfFlags & PRF_REPORT_DAMAGE) {
    // A report is good for one hit. The bit goes before the signal, so a handler that calls
    // ReportDamage for the next hit does not have its request wiped.
    en_pfFlags &= ~PRF_REPORT_DAMAGE;
    const ULONG ulHandle = GetHandle().GetValue();
    if (conGetCurrentConsole() != nullptr && scrHasEventHandler(&ulHandle, IDENT("Damaged"))) {
      if (CDamagedScriptEvent *pse = scrNewScriptEvent<CDamagedScriptEvent>()) {
        // The cast gives null for an inflictor that is gone or is no CBaseEntity; the event is
        // still sent.
        pse->se_henInflictor = Handle<CBaseEntity>(dynamic_cast<CBaseEntity *>(en_henLastDamager.Get()));
        pse->se_slDamageAmount = en_slLastDamage;
        scrSignalEvent(&ulHandle, pse);
      }
    }
  }
  BOOL bCascade = FALSE;
  if (dstAccumulateDamageBurst(this, GetCurrentModel(), dmg, en_slAccuDamage, en_tmLastDamage, bCascade,
                               "CPropEntity")) {
    Destroy(bCascade);
  }
}

BOOL CPropEntity::HasDestruction(void) { return TRUE; }

// This is the health set in the current model's data, not what remains: accumulated damage is not
// subtracted, and the value changes with the model.
SLONG CPropEntity::GetHealth(void) const {
  const CModelDestructionCustomData *pmdcd = dstDestructionCustomData(GetCurrentModel());
  return pmdcd != nullptr ? pmdcd->mdcd_slHealth : -1;
}

void CPropEntity::ReportDamage(void) { en_pfFlags |= PRF_REPORT_DAMAGE; }
SLONG CPropEntity::GetLastDamage(void) { return en_slLastDamage; }
Handle<CEntity> CPropEntity::GetLastDamager(void) { return en_henLastDamager; }

// ---- destruction

void CPropEntity::Destroy(BOOL bCascadeDestruction) {
  if (netHasAuthority()) {
    // Only the server breaks props: a client's call would break them for
    // everyone.
    INDEX iSender = -1;
    if (gieTakeReceivedCall(&iSender) && iSender >= 0) {
      conWarning("CPropEntity::Destroy(): Call from client %1 refused.\n", iSender);
      return;
    }
  }
  // The call is packed with the prop as its object and the flag as 1 or 0. A false answer below
  // ends it, which is how a client's own call stops before anything breaks.
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushINDEX(bCascadeDestruction ? 1 : 0);
  if (!gieRunsFromAuthority(as, "Destroy")) return;

  // What rests on the prop must not float once it is gone.
  if (CMechanism *pmch = en_hmcMechanism.Get()) pmch->WakeUpPartSurroundings();
  const Handle<CEntity> henThis(this);
  // With the bit set OnReceiveDamage returns at once, so damage that reaches the prop during the
  // base call cannot start a second Destroy inside this one.
  en_pfFlags |= PRF_IGNORE_DAMAGE;
  CBaseEntity::Destroy(bCascadeDestruction);
  // The destruction may have deleted the prop.
  if (henThis.Get() == nullptr) return;
  en_pfFlags &= ~PRF_IGNORE_DAMAGE;
}

// The flag is passed on unchanged, so with it set the later phases run here too.
void CPropEntity::DestroyOnePhase(BOOL bCascadeDestruction) { Destroy(bCascadeDestruction); }

// A piercing projectile bypasses the damage count and asks for the full cascade, but still goes
// through the server check in Destroy.
void CPropEntity::BeDestroyedByPeircingProjectile(CEntity *, const Vector3f &, const Vector3f &, FLOAT, INDEX) {
  Destroy(TRUE);
}

void CPropEntity::BeDestroyedByPeircingProjectile(const Vector3f &, const IDENT &, CEntity *) { Destroy(TRUE); }

// RunOnePhase hides the renderable after the last phase, so the first test keeps a later call from
// notifying the spawners again. Each step that may delete the prop is followed by a test before
// members are used again.
void CPropEntity::OnDestroy(INDEX iCascade) {
  CModelRenderable *pmr = en_hre.Get();
  if (pmr == nullptr || pmr->IsHidden()) return;
  // Spawners, damage and effects may run what deletes the prop.
  const Handle<CEntity> henThis(this);
  if (CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(en_henSpawnerWhoSpawnedMe.Get())) {
    pspn->OnSpawneeKilled(this);
    if (henThis.Get() == nullptr) return;
  }
  if (CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(en_henDeathSpawner.Get())) {
    pspn->SpawnAtDestroyedPlacement(CEntity::GetPlacement());
    if (henThis.Get() == nullptr) return;
  }
  DeleteRuntimeChildren();
  if (henThis.Get() == nullptr) return;
  // The result replaces the handle test used above: on FALSE no member is touched any more.
  if (!dstInflictRangeDamage(this, GetCurrentModel(), "CPropEntity")) return;
  CModelConfiguration *pmc = GetCurrentModel();
  CSoundSource *pss = en_hssDestruction.Get();
  // The sound is looked up before the phases run, since they replace or clear the current model
  // that names it.
  if (pmc != nullptr && pss != nullptr && sndGetSchemeSound(pmc, IDENT("Destruction")) != nullptr) {
    sndPlaySchemeSound(pmc, IDENT("Destruction"), pss);
  }
  RunDestructionPhase(iCascade != 0, TRUE);
  if (henThis.Get() == nullptr) return;
  // A copy goes with its first destruction, whatever phases its model has.
  if (en_henSpawnerWhoSpawnedMe.Get() != nullptr) scrScheduleEntityDeletion(this);
}

// The lambda's result says whether there is a next model to go on from. For a chain of model A,
// model B, nothing: the first phase changes to B and returns TRUE, the second hides the prop and
// returns FALSE.
void CPropEntity::RunDestructionPhase(BOOL bCascade, BOOL bFirstLoop) {
  dstRunCascade(this, bCascade, bFirstLoop, en_pmcDefaultModel.Get(), [this](BOOL bFirst) { return RunOnePhase(bFirst); });
}

// FALSE covers three endings: the model has no destruction configuration, the effects deleted the
// prop, or this was the last phase.
BOOL CPropEntity::RunOnePhase(BOOL bFirstLoop) {
  // The configuration belongs to the model, which the change below lets go.
  const Ptr<CModelConfiguration> pmcCurrent = GetCurrentModel();
  CDestructionConfig *pdc = dstFirstDestructionConfig(pmcCurrent.Get());
  if (pdc == nullptr) return FALSE;
  // Held: the next model may be the configuration's only owner.
  const Ptr<CModelConfiguration> pmcNext = pdc->dc_pmcModel.Get();
  CModelRenderable *pmr = en_hre.Get();
  Vector3f vVelocity(0, 0, 0);
  // Read while the old mechanism still exists, because ChangeToModel makes a new one.
  GetLinearVelocity(vVelocity);
  const Handle<CEntity> henThis(this);
  dstSpawnPhaseEffects(pdc, pmr, pmr != nullptr ? dstAverageStretch(pmr->GetStretch()) : 1.0f, this, vVelocity,
                       bFirstLoop, prop_fDebrisGravityMultiplier);
  if (henThis.Get() == nullptr) return FALSE;
  // No next model: the prop stays as an entity without picture or body, and the null model makes
  // IsDestroyed answer TRUE.
  if (pmcNext.Get() == nullptr) {
    HideRenderable();
    DeleteMechanism();
    en_pmcCurrentModel = nullptr;
    return FALSE;
  }
  const IDENT idShake = pdc->dc_idShakeAnimation;
  const IDENT idLife = pdc->dc_idLifeAnimation;
  ChangeToModel(pmcNext.Get());
  if (CModelRenderable *pmrNew = en_hre.Get()) {
    // Clearing comes first, or it would take the new animations with it. The shake is removed when
    // it ends, the life animation loops, and an empty name adds nothing.
    pmrNew->NewClearState(0.0f);
    if (!idShake.IsEmpty()) pmrNew->AddAnimation(idShake, PAF_REMOVEONEND, 1.0f, 1.0f, 1);
    if (!idLife.IsEmpty()) pmrNew->AddAnimation(idLife, PAF_LOOPING, 1.0f, 1.0f, 0);
  }
  return TRUE;
}

// TRUE means that no phase is left to run, which also holds for an untouched prop whose model has
// no destruction configuration.
BOOL CPropEntity::IsDestroyed(void) const {
  return GetCurrentModel() == nullptr || dstFirstDestructionConfig(GetCurrentModel()) == nullptr;
}


// A prop that is the template of a death spawner is skipped unless the count comes through that
// spawner, so it is not counted twice. The rest pass on their own death spawner's content: a
// template whose spawner has an en_ctTotal of 5 counts it for 5 props, a prop without a template
// spawner for 1.
void CPropEntity::ContributeToGameTotalStats(CGameStats &gs, INDEX, BOOL bThroughDeathSpawner) {
  CSpawnerEntity *pspnTemplate = dynamic_cast<CSpawnerEntity *>(en_henSpawner.Get());
  if (pspnTemplate != nullptr && pspnTemplate->en_bDeathSpawner && !bThroughDeathSpawner) return;
  if (en_henDeathSpawner.Get() == nullptr) return;
  dstContributeThroughDeathSpawner(en_henDeathSpawner.Get(), gs,
                                   pspnTemplate != nullptr ? pspnTemplate->en_ctTotal : (INDEX)1);
}
