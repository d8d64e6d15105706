// The brain's side of patrols: it walks its puppet from marker to marker,
// one link per arrival, and keeps the puppet's patrol switch and the
// waiting script in step with its patrolling state.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/LevelLogic/PathMarkerEntities.h"
#include "Engine/Base/Math/QuaternionAngles.h"
#include "Engine/Base/Log/Log.h"

namespace {
// The patrol's own pace, then whatever the marker asks of the walk to it.
void PaceTowards(CPuppetEntity *pen, CPathMarkerEntity *penMarker) {
  pen->en_fSpeedMultiplier = pen->en_fPatrolSpeedMultiplier;
  pen->en_fTurningVelocityMultiplier = pen->en_fPatrolRotateSpeedMultiplier;
  pen->SetCurrentPathMarker(penMarker);
}
}  // namespace

CString CBrainEntity::StartPatrolingMarkers(CPathMarkerEntity *penMarker, BOOL bRotateOnLastMarker) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || penMarker == nullptr) return MWL_UNSET_LABEL;
  if (en_bsState == BS_PATROLLING_MARKERS) {
    conError("Markers patrolling requested twice!\n");
    pen->SetCurrentPathMarker(penMarker);
    pen->en_bRotateOnLastPatrolingMarker = bRotateOnLastMarker;
    return en_mlidPatrolLatentID.GetLabel();
  }
  // No patrol while a foe is assigned.
  if (aiBrainHasFoe(en_henFoeManager)) return MWL_UNSET_LABEL;
  en_bPatrolStartedByScript = TRUE;
  pen->SetCurrentPathMarker(penMarker);
  pen->en_bRotateOnLastPatrolingMarker = bRotateOnLastMarker;
  const CString strLabel = en_mlidPatrolLatentID.Arm();
  EnterPatrolingMarkers();
  return strLabel;
}

void CBrainEntity::ContinuePatrolingMarkers(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || pen->en_penCurrentPathMarker.Get() == nullptr) return;
  en_bPatrolStartedByScript = TRUE;
  EnterPatrolingMarkers();
}

void CBrainEntity::StopPatrolingMarkers(void) {
  DropBehavior();
  if (en_bsState == BS_PATROLLING_MARKERS) {
    LeavePatrolingMarkers();
  } else if (CPuppetEntity *pen = GetPuppet()) {
    pen->DoStopPatroling();
  }
  DropBehavior();
  ScheduleBehaviorReconsideration();
}

void CBrainEntity::EnterPatrolingMarkers(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  en_bsState = BS_PATROLLING_MARKERS;
  pen->DoStartPatroling();
  PaceTowards(pen, dynamic_cast<CPathMarkerEntity *>(pen->en_penCurrentPathMarker.Get()));
  SendPuppetTowardsCurrentMarker();
}

void CBrainEntity::LeavePatrolingMarkers(void) {
  en_bsState = BS_DEFAULT;
  en_bPatrolStartedByScript = FALSE;
  if (CPuppetEntity *pen = GetPuppet()) pen->DoStopPatroling();
  en_mlidPatrolLatentID.Notify();
}

void CBrainEntity::EndPatrolForOtherState(void) {
  if (en_bsState == BS_PATROLLING_MARKERS) LeavePatrolingMarkers();
}

void CBrainEntity::SendPuppetTowardsCurrentMarker(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  CPathMarkerEntity *penMarker = dynamic_cast<CPathMarkerEntity *>(pen->en_penCurrentPathMarker.Get());
  if (penMarker == nullptr) return;
  const QuatVect qvMarker = penMarker->GetPlacement();
  if (penMarker->en_henNextMarker.Get() != nullptr) {
    pen->SetGoalPointPassThrough(qvMarker.v);
    return;
  }
  const BOOL bThere = pen->en_bRotateOnLastPatrolingMarker
                        ? pen->SetGoalPointAndRotate(qvMarker.v, mthQuaternionToAngles(qvMarker.q))
                        : pen->SetGoalPointAndStop(qvMarker.v);
  // Already standing on the last marker: no arrival will come.
  if (bThere) AdvancePatrolMarker();
}

void CBrainEntity::AdvancePatrolMarker(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  CPathMarkerEntity *penReached = dynamic_cast<CPathMarkerEntity *>(pen->en_penCurrentPathMarker.Get());
  if (penReached == nullptr) return;
  OnMarkerReached();
  pen->en_penLastReachedMarker = penReached;
  // One link per arrival: a looping chain patrols on, a broken one ends.
  CPathMarkerEntity *penNext = dynamic_cast<CPathMarkerEntity *>(penReached->en_henNextMarker.Get());
  if (penNext == nullptr) {
    LeavePatrolingMarkers();
    return;
  }
  PaceTowards(pen, penNext);
  SendPuppetTowardsCurrentMarker();
}
