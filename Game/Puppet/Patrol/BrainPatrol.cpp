// The brain's side of patrols: it walks its puppet from marker to marker,
// one link per arrival. The patrolling state's leave action switches the
// puppet's patrol off and lets a waiting macro go on.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Game/AI/GenericBehaviors/GoToPointBehaviorEntity.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Log/Log.h"
#include "ScriptLua/Interface/ScriptInterface.h"

namespace {
// The patrol's own pace, then whatever the marker asks of the walk to it.
void PaceTowards(CPuppetEntity *pen, CPathMarkerEntity *penMarker) {
  pen->en_fSpeedMultiplier = pen->en_fPatrolSpeedMultiplier;
  pen->en_fTurningVelocityMultiplier = pen->en_fPatrolRotateSpeedMultiplier;
  pen->SetCurrentPathMarker(penMarker);
}

// Only scripts that wait for the event hear of it, and only where scripts run.
void PostPuppetEvent(CPuppetEntity *pen, const char *strEvent) {
  if (conGetCurrentConsole() != nullptr) scrPostEntityEvent(pen, IDENT(strEvent));
}
}  // namespace

BOOL CBrainEntity::StartPatrolling(void) {
  if (en_bsState == BS_PATROLLING_MARKERS) {
    conError("Markers patrolling requested twice!\n");
    return FALSE;
  }
  // No patrol while a foe is assigned.
  if (HasFoe()) return FALSE;
  SetState(BS_PATROLLING_MARKERS);
  return TRUE;
}

CString CBrainEntity::PatrolMarkers(CPathMarkerEntity *penMarker, BOOL bRotateOnLastMarker) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || penMarker == nullptr) return MWL_UNSET_LABEL;
  if (en_bsState == BS_PATROLLING_MARKERS) {
    conError("Markers patrolling requested twice!\n");
    pen->SetCurrentPathMarker(penMarker);
    pen->en_bRotateOnLastPatrolingMarker = bRotateOnLastMarker;
    return en_mlidLatentID.GetLabel();
  }
  if (HasFoe()) return MWL_UNSET_LABEL;
  pen->SetCurrentPathMarker(penMarker);
  pen->en_bRotateOnLastPatrolingMarker = bRotateOnLastMarker;
  if (!StartPatrolling()) return MWL_UNSET_LABEL;
  // Armed after the state change, whose leave actions notify the link.
  en_bMacroStartedPatroling = TRUE;
  const CString strLabel = en_mlidLatentID.Arm();
  // The walk starts at once; the state's think only repeats it.
  PaceTowards(pen, dynamic_cast<CPathMarkerEntity *>(pen->en_penCurrentPathMarker.Get()));
  SendPuppetTowardsCurrentMarker();
  return strLabel;
}

void CBrainEntity::ContinuePatrolling(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || pen->en_penCurrentPathMarker.Get() == nullptr) return;
  SetState(BS_PATROLLING_MARKERS);
  en_bMacroStartedPatroling = TRUE;
  en_mlidLatentID.Arm();
  PaceTowards(pen, dynamic_cast<CPathMarkerEntity *>(pen->en_penCurrentPathMarker.Get()));
  SendPuppetTowardsCurrentMarker();
}

void CBrainEntity::StopPatrolling(void) {
  SetBehaviorEntity(nullptr);
  if (en_bsState == BS_PATROLLING_MARKERS) {
    SetState(BS_DEFAULT);
  } else if (CPuppetEntity *pen = GetPuppet()) {
    pen->StopPatrolling();
  }
  StopIdle();
}

void CBrainEntity::EndPatrolForOtherState(void) {
  if (en_bsState == BS_PATROLLING_MARKERS) SetState(BS_DEFAULT);
}

void CBrainEntity::SetPatrolSpeedMultiplier(FLOAT fMultiplier) {
  CPuppetEntity *pen = GetPuppet();
  if (pen != nullptr && en_bsState == BS_PATROLLING_MARKERS) pen->en_fSpeedMultiplier = fMultiplier;
}

void CBrainEntity::SetPatrolTurnMultiplier(FLOAT fMultiplier) {
  CPuppetEntity *pen = GetPuppet();
  if (pen != nullptr && en_bsState == BS_PATROLLING_MARKERS) pen->en_fTurningVelocityMultiplier = fMultiplier;
}

void CBrainEntity::SendPuppetTowardsCurrentMarker(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  CPathMarkerEntity *penMarker = dynamic_cast<CPathMarkerEntity *>(pen->en_penCurrentPathMarker.Get());
  if (penMarker == nullptr) return;
  const QuatVect qvMarker = penMarker->GetPlacement();
  // Through the marker while it leads on; on the last one the puppet stops,
  // turned as the marker when asked.
  const BOOL bPassThrough = penMarker->en_henNextMarker.Get() != nullptr;
  const BOOL bRotate = !bPassThrough && pen->en_bRotateOnLastPatrolingMarker;
  const Vector3f vRotation = bRotate ? mthQuaternionToAngles(qvMarker.q) : Vector3f(0, 0, 0);
  // The state's first think repeats the start: a walk under way there is
  // kept, as its behaviour sends the puppet only at its own first think.
  if (CGoToPointEntity *penGoTo = dynamic_cast<CGoToPointEntity *>(en_henBehavior.Get())) {
    if (penGoTo->en_vPoint == qvMarker.v && penGoTo->en_bPassThroughGoalPoint == bPassThrough &&
        penGoTo->en_bRotateOnGoalPoint == bRotate && penGoTo->en_vGoalPointRotationEul == vRotation) {
      return;
    }
  }
  GoToPoint(qvMarker.v, bPassThrough, bRotate, vRotation);
}

void CBrainEntity::AdvancePatrolMarker(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  CPathMarkerEntity *penReached = dynamic_cast<CPathMarkerEntity *>(pen->en_penCurrentPathMarker.Get());
  if (penReached == nullptr) return;
  pen->ApplyMarkerSenses();
  pen->en_penLastReachedMarker = penReached;
  // One link per arrival: a looping chain patrols on, a broken one ends.
  CPathMarkerEntity *penNext = dynamic_cast<CPathMarkerEntity *>(penReached->en_henNextMarker.Get());
  if (penNext != nullptr) {
    PaceTowards(pen, penNext);
    SendPuppetTowardsCurrentMarker();
  } else {
    pen->SetCurrentPathMarker(nullptr);
    StopPatrolling();
  }
  PostPuppetEvent(pen, "MarkerReached");
  if (penNext == nullptr) PostPuppetEvent(pen, "LastPatrolMarkerReached");
}
