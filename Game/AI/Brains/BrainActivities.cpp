// The brain's activities as states: going to a point, waiting for an
// animation, idling, sleeping, generic actions, wounds and threat sounds.
// Their behaviour entities come later; here each enters and leaves its
// state as the state table says.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <cmath>

// A sleeping brain looks at its puppet this often.
static constexpr FLOAT BRAIN_SLEEP_THINK_PERIOD = 0.1f;

void CBrainEntity::GoToPoint(const Vector3f &vPoint, BOOL bPassThrough, BOOL bRotateOnGoal, const Vector3f &vRotation) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  if (bPassThrough) {
    pen->SetGoalPointPassThrough(vPoint);
  } else if (bRotateOnGoal) {
    pen->SetGoalPointAndRotate(vPoint, vRotation);
  } else {
    pen->SetGoalPointAndStop(vPoint);
  }
}

CString CBrainEntity::WaitForAnimation(FLOAT fLength) {
  // A length that is not finite or negative would never end the wait.
  en_fAnimToWaitLen = (std::isfinite(fLength) && fLength > 0.0f) ? fLength : 0.0f;
  SetState(BS_WAITING_ANIM_TO_END);
  return en_mlidLatentID.Arm();
}

void CBrainEntity::WaitingAnimToEndState(void) {
  ScheduleThink(en_fAnimToWaitLen > 0.0f ? en_fAnimToWaitLen : BRAIN_NEXT_STEP_DELAY,
                &mdMethodThunk<&CBrainEntity::WaitingAnimFinished>);
}

void CBrainEntity::WaitingAnimFinished(void) {
  en_mlidLatentID.Notify();
  SetExecutionAbilities(EAF_ALL);
  StopIdle();
}

void CBrainEntity::Idle(FLOAT fSeconds) {
  SetState(BS_IDLE);
  if (CPuppetEntity *pen = GetPuppet()) pen->StartIdleBehavior(fSeconds);
  ScheduleThink(std::isfinite(fSeconds) && fSeconds > 0.0f ? fSeconds : BRAIN_NEXT_STEP_DELAY,
                &mdMethodThunk<&CBrainEntity::StopIdle>);
}

void CBrainEntity::OrderPuppetToSleep(void) {
  if (CPuppetEntity *pen = GetPuppet()) pen->OrderToSleep();
}

void CBrainEntity::SleepThinkPoint(void) {
  if (en_bsState != BS_SLEEPING) return;
  ScheduleThink(BRAIN_SLEEP_THINK_PERIOD, &mdMethodThunk<&CBrainEntity::SleepThinkPoint>);
}

void CBrainEntity::OnGoalPointReached(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  switch (en_bsState) {
    case BS_EXAMINE_THREAT_SOUND:
    case BS_CUSTOM_GOAL_POINT:
      pen->StopMoving();
      StopIdle();
      break;
    case BS_PATROLLING_MARKERS: AdvancePatrolMarker(); break;
    default: NotifyGoalReached(); break;
  }
}

void CBrainEntity::OnMarkerReached(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  switch (en_bsState) {
    case BS_ENTERING_RIDE:
      en_bSuccessfullyEnteredRide = TRUE;
      SetBehaviorEntity(nullptr);
      StopIdle();
      break;
    case BS_PATROLLING_MARKERS: AdvancePatrolMarker(); break;
    case BS_EXECUTING_GENERIC_ACTION:
    case BS_EXECUTE_GENERIC_ATTACK: StopIdle(); break;
    default: pen->ApplyMarkerSenses(); break;
  }
}

void CBrainEntity::RunGenericBehavior(CBehaviorEntity *penBehavior, BOOL bKeepMover) {
  // A list only takes over and starts: its actions change the state.
  if (CGBActionListBehaviorEntity *penList = dynamic_cast<CGBActionListBehaviorEntity *>(penBehavior)) {
    SetBehaviorEntity(penList);
    penList->ExecuteNextAction();
    return;
  }
  SetState(BS_DEFAULT);
  if (!bKeepMover) SetExecutionAbilities(en_ulExecutionAbilities & ~EAF_MOVER_ENABLED);
  if (CGBActionListBehaviorEntity *penList = dynamic_cast<CGBActionListBehaviorEntity *>(en_henBehavior.Get())) {
    penList->AddChildBehavior(Handle<CEntity>(penBehavior));
  } else {
    SetBehaviorEntity(penBehavior);
  }
  SetState(BS_EXECUTING_GENERIC_ACTION);
}

void CBrainEntity::StartGenericAction(BOOL bKeepMover) {
  if (!bKeepMover) SetExecutionAbilities(en_ulExecutionAbilities & ~EAF_MOVER_ENABLED);
  SetState(BS_EXECUTING_GENERIC_ACTION);
}

void CBrainEntity::StartGenericActionWithoutAbilities(void) {
  SetExecutionAbilities(EAF_NONE);
  SetState(BS_EXECUTING_GENERIC_ACTION);
}

void CBrainEntity::StartGenericActionMoving(BOOL bKeepMover) { StartGenericAction(bKeepMover); }

void CBrainEntity::OnGenericBehaviorFinished(void) {
  if (en_bResetTimerAfterBehaviorAction) {
    en_bResetTimerAfterBehaviorAction = FALSE;
    MarkActionTime();
  }
  if (CPuppetEntity *pen = GetPuppet()) pen->OnGenericBehaviorEnded();
  OnMarkerReached();
}

void CBrainEntity::ExamineThreatSound(const Vector3f &vPoint) {
  SetState(BS_EXAMINE_THREAT_SOUND);
  GoToPoint(vPoint, FALSE, FALSE, Vector3f(0, 0, 0));
}
