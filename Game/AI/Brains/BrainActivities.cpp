// The brain's activities besides patrols, rides and generic actions: going
// to a point, waiting for an animation, idling, sleeping, examining a
// threat sound and moving into another puppet.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Game/AI/GenericBehaviors/GoToPointBehaviorEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <cmath>

// A sleeping brain looks at its puppet this often.
static constexpr FLOAT BRAIN_SLEEP_THINK_PERIOD = 0.1f;
// How far a brain looks for a puppet to move into.
static constexpr FLOAT BRAIN_POSSESS_RAY_LENGTH = 3e38f;

void CBrainEntity::GoToPoint(const Vector3f &vPoint, BOOL bPassThrough, BOOL bRotateOnGoal, const Vector3f &vRotation) {
  if (GetPuppet() == nullptr) return;
  CGoToPointProperties *pep = new (mdTypeOf<CGoToPointProperties>()) CGoToPointProperties;
  pep->ep_henBrain = this;
  pep->ep_vPoint = vPoint;
  pep->ep_bPassThroughGoalPoint = bPassThrough;
  pep->ep_bRotateOnGoalPoint = bRotateOnGoal;
  pep->ep_vGoalPointRotationEul = vRotation;
  CEntity *pen = pep->CreateEntity();
  obDeleteObject(pep);
  CGoToPointEntity *penGoTo = dynamic_cast<CGoToPointEntity *>(pen);
  if (penGoTo == nullptr) {
    if (pen != nullptr) pen->Delete();
    return;
  }
  SetBehaviorEntity(penGoTo);
}

void CBrainEntity::OnGoalPointReached(void) {
  switch (en_bsState) {
    case BS_EXAMINE_THREAT_SOUND:
    case BS_CUSTOM_GOAL_POINT:
      if (CPuppetEntity *pen = GetPuppet()) pen->StopMoving();
      StopIdle();
      break;
    default: NotifyGoalReached(); break;
  }
}

void CBrainEntity::OnMarkerReached(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  switch (en_bsState) {
    case BS_ENTERING_RIDE:
      en_bSuccessfullyEnteredRide = TRUE;
      pen->OnSeatedInRide();
      SetBehaviorEntity(nullptr);
      StopIdle();
      break;
    case BS_PATROLLING_MARKERS: AdvancePatrolMarker(); break;
    case BS_EXECUTING_GENERIC_ACTION:
    case BS_EXECUTE_GENERIC_ATTACK: StopIdle(); break;
    default: pen->ApplyMarkerSenses(); break;
  }
}

CString CBrainEntity::WaitForAnimation(FLOAT fLength) {
  // A length that is not finite or negative would never end the wait.
  en_fAnimToWaitLen = (std::isfinite(fLength) && fLength > 0.0f) ? fLength : 0.0f;
  // The state first: leaving an earlier wait notifies the link.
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
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  pen->OrderToSleep();
  SleepThinkPoint();
}

void CBrainEntity::SleepThinkPoint(void) {
  if (en_bsState != BS_SLEEPING) return;
  // A state asked for while asleep is taken at once.
  if (!en_idDesiredState.IsEmpty() && !(en_idDesiredState == en_idState) &&
      (en_ulExecutionAbilities & EAF_AI_MOMENT_HANDLING)) {
    SetAIState(en_idDesiredState);
  }
  ScheduleThink(BRAIN_SLEEP_THINK_PERIOD, &mdMethodThunk<&CBrainEntity::SleepThinkPoint>);
}

void CBrainEntity::ExamineThreatSound(const Vector3f &vPoint) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  // A puppet held within its range does not leave it to look.
  if (pen->en_fAllowedMovingRange >= 0.0f) return;
  GoToPoint(vPoint, FALSE, TRUE, Vector3f(0, 0, 0));
  SetState(BS_EXAMINE_THREAT_SOUND);
}

void CBrainEntity::MoveIntoPuppet(CPuppetEntity *penNew) {
  CPuppetEntity *penOld = GetPuppet();
  if (penNew == nullptr || penNew == penOld) return;
  if (penOld != nullptr) penOld->RestoreDefaultBrain();
  penNew->SetBrain(this);
}

void CBrainEntity::PossessPuppetInFront(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  const QuatVect qvView = pen->GetViewPlacement();
  // The view looks along its rotation's -Z axis.
  const Vector3f vForward = -mthQuaternionToMatrix(qvView.q).Column(2);
  CCollisionRayCaster crc;
  crc.SetRay(qvView.v, vForward);
  crc.SetMaxDistance(BRAIN_POSSESS_RAY_LENGTH);
  crc.SetIgnoredEntity(pen);
  if (!crc.CastRay() || crc.GetHitObject() == nullptr) return;
  MoveIntoPuppet(dynamic_cast<CPuppetEntity *>(crc.GetHitObject()->GetOwner()));
}

void CBrainEntity::ReturnToDefaultPuppet(void) { MoveIntoPuppet(en_henDefaultPuppet.Get()); }
