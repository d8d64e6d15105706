// The shooting process: a chain of scheduled thinks that gets the puppet
// ready (approach, wait, prepare, aim), fires rounds and puts the weapon
// away, all inside PS_SHOOTING. Leaving the state cancels the chain.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Shooting/ShootingAnimation.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr FLOAT APPROACH_RETRY = 0.1f;
}  // namespace

// Looks the process up by its ID on each call instead of keeping a pointer, so a step that runs
// after the parameters changed gets the present process or null.
const CShootingProcess *CPuppetEntity::FindCurrentShootingProcess(void) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  return ppp != nullptr ? ppp->pp_paPuppetAttack.FindShootingProcess(en_idCurrentAttackID) : nullptr;
}

// Checks the attack, enters PS_SHOOTING and leaves count and ID in the synced fields, from which
// StartShootingProcess takes them.
void CPuppetEntity::Shoot(const IDENT &idAttack, INDEX ctRounds) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  const CShootingProcess *psp = ppp != nullptr ? ppp->pp_paPuppetAttack.FindShootingProcess(idAttack) : nullptr;
  if (psp == nullptr) {
    conInfo("Shoot attack with ID \"%1\" doesn't exist in character \"%2\"\n", idAttack, en_idPuppet);
    // The brain is told that the action is over even though none began, as EndShootingState does
    // after a real attack.
    if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
    SetState(PS_DEFAULT);
    return;
  }
  // An override of -1 leaves the damage still needed for a wound as it is.
  if (ppp->pp_phpHealth.php_slFireStartWoundedDamageOverride != -1) {
    en_slDamageUntilWound = ppp->pp_phpHealth.php_slFireStartWoundedDamageOverride;
  }
  SetState(PS_SHOOTING);
  // Scripts may ask for a negative count; it fires no more than none.
  en_iSynced = std::max(ctRounds, (INDEX)0);
  en_idSynced = idAttack;
  en_ulSynced = 0;
  StartShootingProcess();
}

void CPuppetEntity::StartShootingProcess(void) {
  en_bLookAheadAllowed = FALSE;
  en_tmAttackDesired = prjGetCurrentTime();
  en_ctShootingRoundsToFire = en_iSynced;
  en_iCurrentShootingRound = 0;
  // The ID has to be set before the lookup below, which searches by it.
  en_idCurrentAttackID = en_idSynced;
  en_tmAttackStarted = prjGetCurrentTime();
  CBrainEntity *pbr = GetBrain();
  const CShootingProcess *psp = FindCurrentShootingProcess();
  // A temporary mover that is already running is not replaced. EndShootingState stops the
  // temporary mover again.
  if (pbr != nullptr && psp != nullptr && psp->sp_pmcCharacterMover != nullptr &&
      pbr->GetMoverOrigin() != CBrainEntity::MO_TEMPORARY) {
    pbr->SetTemporaryMover(psp->sp_pmcCharacterMover, -1.0f);
  }
  Shooting_ApproachFoe();
}

// Polls by scheduling itself every APPROACH_RETRY seconds until the puppet is near enough or the
// time is up. Without a target there is no distance to wait for, and the chain goes straight on.
void CPuppetEntity::Shooting_ApproachFoe(void) {
  CEntity *penTarget = en_henLookTarget.Get();
  if (penTarget == nullptr) {
    Shooting_WaitBeforePrepare();
    return;
  }
  const CShootingProcess *psp = FindCurrentShootingProcess();
  if (psp == nullptr) return;
  // Time counts 2^32 ticks a second, so a difference of 6442450944 ticks gives 1.5 seconds.
  const DOUBLE dSeconds = (DOUBLE)(prjGetCurrentTime() - en_tmAttackStarted).value / 4294967296.0;
  // A walking puppet that has not yet touched the floor, such as one just dropped in, gets up to
  // one second to land. After that the attack goes on regardless.
  if (!en_bTouchedFloorOnce && !MovesIn3D() && dSeconds < 1.0) {
    SHT_SCHEDULE_STEP(APPROACH_RETRY, Shooting_ApproachFoe);
    return;
  }
  if (psp->sp_fStartAttackDistance <= 0.0f) {
    Shooting_WaitBeforePrepare();
    return;
  }
  // The time limit is tested before the distance, so a puppet that comes into range too late still
  // gives up without firing.
  if (dSeconds > psp->sp_fMaxWaitStartAttackPeriod) {
    SetState(PS_DEFAULT);
    return;
  }
  QuatVect qvTarget;
  penTarget->GetPlacement(qvTarget);
  const Vector3f vDelta = qvTarget.v - GetPlacement().v;
  // Height is left out: a foe 3 along x, 4 along z and 10 above is 5 away.
  const FLOAT fDistance = std::sqrt(vDelta.x * vDelta.x + vDelta.z * vDelta.z);
  if (psp->sp_fStartAttackDistance > fDistance) {
    Shooting_WaitBeforePrepare();
  } else {
    SHT_SCHEDULE_STEP(APPROACH_RETRY, Shooting_ApproachFoe);
  }
}

void CPuppetEntity::Shooting_WaitBeforePrepare(void) {
  SHT_FIND_PROCESS_OR_RETURN(psp);
  // Written as a negated comparison so that NaN, like 0 or less, skips the wait.
  if (!(psp->sp_fWaitBeforeShooting > 0.0f)) {
    Shooting_Prepare();
    return;
  }
  SHT_SCHEDULE_STEP(psp->sp_fWaitBeforeShooting, Shooting_Prepare);
}

void CPuppetEntity::Shooting_Prepare(void) {
  SHT_FIND_PROCESS_OR_RETURN(psp);
  if (psp->sp_idPrepareAnimation.IsEmpty()) {
    Shooting_Aim();
    return;
  }
  const IDENT idAnim = shtResolveAnim(this, psp->sp_idPrepareAnimation);
  shtCloneAnimState(this, en_fAnimLerpTime);
  shtPlayAction(this, idAnim, 0, 1.0f);
  // The next step is due one time step before the animation's end, so the pose is still on the
  // channel when Shooting_PrepareEnded clones it.
  SHT_SCHEDULE_STEP(shtAnimLength(this, idAnim) - prjGetTimeStep(), Shooting_PrepareEnded);
}

void CPuppetEntity::Shooting_PrepareEnded(void) {
  // A fade of 0 switches at once from the finished prepare pose to whatever comes next.
  shtCloneAnimState(this, 0.0f);
  shtClearAction(this);
  Shooting_Aim();
}

void CPuppetEntity::Shooting_Aim(void) {
  SHT_FIND_PROCESS_OR_RETURN(psp);
  // Aiming needs both a time and an animation; if either is missing, the first round is fired at
  // once.
  if (!(psp->sp_fAimTime > 0.0f) || psp->sp_idAimAnimation.IsEmpty()) {
    Shooting_FireOneRound();
    return;
  }
  shtCloneAnimState(this, psp->sp_bLerpInAimAnimation ? en_fAnimLerpTime : 0.0f);
  shtPlayAction(this, shtResolveAnim(this, psp->sp_idAimAnimation), 0, 1.0f);
  SHT_SCHEDULE_STEP(psp->sp_fAimTime, Shooting_AimingEnded);
}

void CPuppetEntity::Shooting_AimingEnded(void) {
  SHT_FIND_PROCESS_OR_RETURN(psp);
  shtCloneAnimState(this, psp->sp_bLerpOutAimAnimation ? en_fAnimLerpTime : 0.0f);
  shtClearAction(this);
  Shooting_FireOneRound();
}

void CPuppetEntity::Shooting_Reload(void) {
  shtCloneAnimState(this, en_fAnimLerpTime);
  shtClearAction(this);
  // Counted before the process lookup and before either path to Shooting_FireOneRound, so the next
  // round starts with the new number.
  en_iCurrentShootingRound++;
  SHT_FIND_PROCESS_OR_RETURN(psp);
  if (psp->sp_idReloadAnimation.IsEmpty()) {
    Shooting_FireOneRound();
    return;
  }
  const IDENT idAnim = shtResolveAnim(this, psp->sp_idReloadAnimation);
  shtPlayAction(this, idAnim, 0, 1.0f);
  SHT_SCHEDULE_STEP(shtAnimLength(this, idAnim), Shooting_ReloadEnded);
}

void CPuppetEntity::Shooting_ReloadEnded(void) {
  shtCloneAnimState(this, en_fAnimLerpTime);
  shtClearAction(this);
  Shooting_FireOneRound();
}

void CPuppetEntity::Shooting_Finish(void) {
  SHT_FIND_PROCESS_OR_RETURN(psp);
  // A looping shoot animation would not end by itself and has to be taken off the channel. Only
  // the first entry's flag decides this.
  if (psp->sp_asaShootAnimations.Count() > 0 && psp->sp_asaShootAnimations[0].sa_bLoopShootAnimation) {
    shtCloneAnimState(this, en_fAnimLerpTime);
    shtClearAction(this);
  }
  const FLOAT fWait = std::max(psp->sp_fWaitAfterShooting, 0.0f);
  // The put-away animations are named as the model knows them.
  IDENT idPutAway;
  ULONG ulFlags = 0;
  // Playing the prepare animation with other flags wins over an unprepare animation of its own,
  // even when both are set.
  if (!psp->sp_idPrepareAnimation.IsEmpty() && psp->sp_bUnprepareAsInvertedPrepare) {
    idPutAway = psp->sp_idPrepareAnimation;
    ulFlags = 4;
  } else if (psp->sp_idUnprepareAnimation.IsEmpty()) {
    SetState(PS_DEFAULT);
    return;
  } else {
    idPutAway = psp->sp_idUnprepareAnimation;
  }
  shtCloneAnimState(this, en_fAnimLerpTime);
  shtPlayAction(this, idPutAway, ulFlags, 1.0f);
  // The length is shortened by the fade time, because EndShootingState fades the channel out over
  // that same time. With a length of 1.2, a fade of 0.2 and no wait, the state ends after 1.0
  // second.
  const FLOAT fLength = std::max(shtAnimLength(this, idPutAway) - en_fAnimLerpTime, PUPPET_THINK_ASAP);
  SHT_SCHEDULE_STEP(fWait + fLength, SetDefaultState);
}

void CPuppetEntity::EndShootingState(void) {
  shtCloneAnimState(this, en_fAnimLerpTime);
  shtClearAction(this);
  // The process must be fetched before the ID is emptied at the end, or the test for its mover
  // would find nothing.
  const CShootingProcess *psp = FindCurrentShootingProcess();
  if (CBrainEntity *pbr = GetBrain()) {
    if (pbr->GetMoverOrigin() == CBrainEntity::MO_TEMPORARY && psp != nullptr && psp->sp_pmcCharacterMover != nullptr) {
      pbr->StopCurrentMover();
    }
    pbr->OnPuppetActionFinished();
  }
  en_bLookAheadAllowed = TRUE;
  en_ulPuppetExecutionAbilities |= PEAF_APPLY_OPERATOR_MOVE;
  en_idCurrentAttackID = IDENT();
}
