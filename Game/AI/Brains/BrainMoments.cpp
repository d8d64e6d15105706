// Where a brain's AI moments come from: its AI states, the periodic think
// point, damage and wounds, a new or lost foe, touches, kills, rides and
// tools. Moments that must not be lost wait as the pending moment while
// moment handling is off; the others are dropped then.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/GenericBehaviors/ThinkPointOscilatorEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Random.h"

namespace {

// A null entity, or one that is not a brain, yields null, because dynamic_cast returns null for
// both.
CPuppetEntity *PuppetOfBrain(CEntity *penBrain) {
  CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(penBrain);
  return pbr != nullptr ? pbr->GetPuppet() : nullptr;
}

// The parameters' wound damage, or 0 without parameters.
SLONG WoundedDamageOf(CPuppetEntity *pen) {
  const CPuppetParams *ppp = pen->en_pppPuppetParams.Get();
  return ppp != nullptr ? ppp->pp_phpHealth.php_slWoundedDamage : 0;
}

}  // namespace

// Ends the old AI state and begins the new one by sending EndState and BeginState as moments, each
// skipped when its state is empty. Passing the current state again is not ignored: it is ended and
// begun anew with a fresh start time.
void CBrainEntity::SetAIState(const IDENT &idState) {
  const Handle<CEntity> henThis(this);
  // EndState is sent before en_idState changes, so its handling still sees the state that is
  // ending.
  if (!en_idState.IsEmpty()) HandleAIMoment(IDENT("EndState"));
  // Handling a moment can end with this brain deleted, so the handle is asked before any member is
  // touched again.
  if (henThis.Get() == nullptr) return;
  en_idState = idState;
  // With the desired state brought level, ThinkPoint finds no difference and does not switch a
  // second time.
  en_idDesiredState = idState;
  en_tmAIStateStarted = prjGetCurrentTime();
  if (!idState.IsEmpty()) HandleAIMoment(IDENT("BeginState"));
}

// Works in a fixed order: the kept moment, then a requested change of AI state, then the regular
// decision. With a foe that decision is the current action set sent as a moment; without one it is
// at most a start of patrolling.
void CBrainEntity::ThinkPoint(void) {
  const Handle<CEntity> henThis(this);
  if (!en_idForceHandlingOfAIMoment.IsEmpty() && (en_ulExecutionAbilities & EAF_AI_MOMENT_HANDLING)) {
    const IDENT idMoment = en_idForceHandlingOfAIMoment;
    // Cleared before the handling, so that a moment kept during it stays for the next think point
    // instead of being wiped.
    en_idForceHandlingOfAIMoment = IDENT();
    HandleAIMoment(idMoment);
    if (henThis.Get() == nullptr) return;
  }
  // An empty desired state counts as no request, so an AI state cannot be cleared this way.
  if (!en_idDesiredState.IsEmpty() && en_idDesiredState != en_idState && (en_ulExecutionAbilities & EAF_AI_MOMENT_HANDLING)) {
    SetAIState(en_idDesiredState);
    if (henThis.Get() == nullptr) return;
  }
  if (HasFoe()) {
    if (!(en_ulExecutionAbilities & EAF_AI_MOMENT_HANDLING)) return;
    // Unhandled, the next think point still measures from now.
    if (!HandleAIMoment(en_idCurrentActionSet) && henThis.Get() != nullptr) MarkActionTime();
    return;
  }
  CPuppetEntity *pen = GetPuppet();
  if (pen != nullptr && pen->en_henCurrentTacticEntity.Get() == nullptr && pen->en_penCurrentPathMarker.Get() != nullptr) {
    StartPatrolling();
  }
}

// The foe manager hears of the damage first, then the behaviour, and the Damage moment comes last.
// With an amount of 0 or less only the behaviour is told.
void CBrainEntity::OnDamage(const Handle<CEntity> &henSourceBrain, SLONG slDamage) {
  const Handle<CEntity> henThis(this);
  CFoeManagerEntity *pfm = GetFoeManager();
  if (pfm != nullptr && slDamage > 0) pfm->OnDamaged(henSourceBrain, slDamage);
  if (henThis.Get() == nullptr) return;
  if (CBehaviorEntity *penBehavior = en_henBehavior.Get()) penBehavior->OnPuppetDamaged(slDamage);
  if (henThis.Get() == nullptr) return;
  if (slDamage > 0) HandleAIMoment(IDENT("Damage"));
}

// The Wound moment is handled before the animation is chosen, so its outcome can still affect
// which one plays. An empty animation name leaves the brain in its present state.
void CBrainEntity::OnWound(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || pen->en_psState == PS_FROZEN || en_bsState == BS_SLEEPING) return;
  const Handle<CEntity> henThis(this);
  HandleAIMoment(IDENT("Wound"));
  if (henThis.Get() == nullptr) return;
  // Fetched again because handling the moment may have parted the brain from its puppet.
  pen = GetPuppet();
  if (pen == nullptr) return;
  const IDENT idAnim = pen->GetWoundAnimation();
  if (idAnim.IsEmpty()) return;
  // Going through the default state runs the old state's leave action before the animation starts.
  // A second wound thus first gets back the rotation and abilities that the first took away, and
  // the lines below remove them again.
  SetState(BS_DEFAULT);
  pen->DoGenericAnimation(idAnim);
  pen->en_ulPuppetExecutionAbilities &= ~(ULONG)PEAF_ENABLE_ROTATION;
  SetState(BS_BEING_WOUNDED);
  // The end of the animation gives them back (OnPuppetActionFinished).
  SetExecutionAbilities(en_ulExecutionAbilities & ~(ULONG)(EAF_AI_MOMENT_HANDLING | EAF_MOVER_ENABLED));
}

// Plays the fixed Wound animation without sending a moment. Unlike OnWound, it does nothing while
// a wound is already being played.
void CBrainEntity::PlayWoundAnimation(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || !CanBeWounded() || en_bsState == BS_BEING_WOUNDED) return;
  SetState(BS_DEFAULT);
  pen->DoGenericAnimation(IDENT("Wound"));
  pen->en_ulPuppetExecutionAbilities &= ~(ULONG)PEAF_ENABLE_ROTATION;
  SetState(BS_BEING_WOUNDED);
  SetExecutionAbilities(en_ulExecutionAbilities & ~(ULONG)(EAF_AI_MOMENT_HANDLING | EAF_MOVER_ENABLED));
}

void CBrainEntity::OnFoeAssigned(void) {
  if (en_bsState == BS_PATROLLING_MARKERS) StopPatrolling();
  else if (en_bsState == BS_EXAMINE_THREAT_SOUND) StopIdle();
  // The brain's own placement at this moment is kept; the distance to a first foe is measured from
  // it below.
  GetPlacement(en_qvFoeAssignPlacement);
  CFoeManagerEntity *pfm = GetFoeManager();
  CPuppetEntity *penFoe = pfm != nullptr ? PuppetOfBrain(pfm->en_henFoe.Get()) : nullptr;
  CPuppetEntity *pen = GetPuppet();
  if (pen != nullptr) {
    pen->SetLookTarget(penFoe);
    // Alert: the flag clients see, and the damage count until the next wound anew.
    pen->en_pnfNetFlags |= PNF_HAS_FOE;
    // A count of -1 means that damage is not counted towards a wound, and it stays -1 here.
    if (pen->en_slDamageUntilWound != -1) pen->en_slDamageUntilWound = WoundedDamageOf(pen);
  }
  if (!en_bFoeAssignedBefore) {
    // The short delay is the default for a first foe. With a threat range of 20, a foe 30 away
    // replaces it with 0.5 or 1.0 at random, while one 15 away leaves it.
    en_fNextThinkPointDelay = BRAIN_NEXT_STEP_DELAY;
    const CCharacterBehavior *pcb = pen != nullptr ? pen->en_pcbCharacterBehavior.Get() : nullptr;
    if (pcb != nullptr && penFoe != nullptr) {
      QuatVect qvFoe;
      penFoe->GetPlacement(qvFoe);
      // A first foe far away is not met at once.
      if (Length(qvFoe.v - en_qvFoeAssignPlacement.v) > pcb->cb_fThreatRange) {
        en_fNextThinkPointDelay = mthRndF() > 0.5f ? 0.5f : 1.0f;
      }
    }
    en_bFoeAssignedBefore = TRUE;
  }
  if (CThinkPointOscilatorEntity *pto = dynamic_cast<CThinkPointOscilatorEntity *>(en_henBehavior.Get())) pto->Restart();
  // Sent last, so that its handling finds the look target, the net flag and the think delay
  // already set.
  HandleAIMoment(IDENT("FoeAssigned"));
}

void CBrainEntity::OnFoeLost(void) {
  if (CPuppetEntity *pen = GetPuppet()) {
    pen->SetState(PS_DEFAULT);
    pen->en_pnfNetFlags &= ~(ULONG)PNF_HAS_FOE;
    // Wounded damage of -5 gives -1, which the next foe leaves alone; 40 gives 0, which
    // OnFoeAssigned raises to 40.
    pen->en_slDamageUntilWound = WoundedDamageOf(pen) < 0 ? -1 : 0;
    pen->StopMoving();
    pen->SetLookTarget(nullptr);
  }
  SetBehaviorEntity(nullptr);
  en_fNextThinkPointDelay = 1.0f + mthRndF();
  // Schedules ReconsiderBehavior2, which gives a living puppet with a character behaviour a new
  // think point oscillator.
  StopIdle();
}

void CBrainEntity::OnTouchedBy(CEntity *penToucher) {
  CFoeManagerEntity *pfm = GetFoeManager();
  CEntity *penFoe = pfm != nullptr ? pfm->en_henFoe.Get() : nullptr;
  CPuppetEntity *penTouching = dynamic_cast<CPuppetEntity *>(penToucher);
  // Without the foe check, a touching puppet that has no brain would match a missing foe, since
  // both are null.
  if (penFoe == nullptr || penTouching == nullptr) return;
  // The foe handle holds a brain, not a puppet, so the toucher's brain is what gets compared.
  if (penTouching->en_henBrain.Get() == penFoe) HandleAIMoment(IDENT("FoeTouched"));
}

void CBrainEntity::OnToolPicked(void) { HandleAIMoment(IDENT("ToolPicked")); }

namespace {
// At once while moments are handled, else the pending moment.
void HandleOrKeep(CBrainEntity *pbr, const char *strMoment) {
  if (pbr->en_ulExecutionAbilities & EAF_AI_MOMENT_HANDLING) {
    pbr->HandleAIMoment(IDENT(strMoment));
  } else {
    // There is a single slot, so a later moment replaces an earlier one: MyFoeDied followed by
    // AllFoesDied before the next think point leaves only AllFoesDied.
    pbr->en_idForceHandlingOfAIMoment = IDENT(strMoment);
  }
}
}  // namespace

void CBrainEntity::OnKilledSomeFoe(void) { HandleOrKeep(this, "IKilledSomeFoe"); }
void CBrainEntity::OnKilledMyFoe(void) { HandleOrKeep(this, "IKilledMyFoe"); }
void CBrainEntity::OnMyFoeDied(void) { HandleOrKeep(this, "MyFoeDied"); }
void CBrainEntity::OnAllFoesDied(void) { HandleOrKeep(this, "AllFoesDied"); }
void CBrainEntity::OnStartRiding(void) { HandleOrKeep(this, "StartRiding"); }
void CBrainEntity::OnStopRiding(void) { HandleOrKeep(this, "StopRiding"); }
