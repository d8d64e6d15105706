// The ordered marker walk: along the chain in one direction, waiting on
// each marker for a while, and at the chain's end going back, staying,
// giving up, disappearing or dying as the data says.
#include "Game/AI/Movers/Markers/MarkerMovers.h"
#include "Game/AI/Movers/Markers/MarkerMoverSupport.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Random.h"

// Walks the puppet along a linked chain of path markers in the direction held by
// mm_bMovingTowardNextMarker. FirstTimeExecuted picks that direction, GoToMarker makes a marker
// the puppet's current one and sends it there, and OnGoalReached records the arrival and draws a
// wait. MoveStep then ends the wait, turns around after a set period or carries out the chain's
// end. The puppet's current path marker is the walk's position, so the methods read it afresh
// instead of keeping a copy.
CDataType *CMCMarkersMovingOrdered::mdGetDataType(void) const { return mdTypeOf<CMCMarkersMovingOrdered>(); }

void CMCMarkersMovingOrdered::mdPostRead(void) {
  static const char strOwner[] = "CMCMarkersMovingOrdered::mdPostRead()";
  SMoveCharacter::mdPostRead();
  rvcFixEnum(mm_imdInitMarkersDir, IMD_FORWARD, IMD_LAST, IMD_FORWARD, strOwner, "mm_imdInitMarkersDir");
  rvcFixEnum(mm_bolmBehaviorOnLastMarker, BOLM_GO_BACK, BOLM_LAST, BOLM_STAY_FOREVER, strOwner,
             "mm_bolmBehaviorOnLastMarker");
  aiFixMarkerPeriod(mm_fChangeDirectionPeriod, strOwner, "mm_fChangeDirectionPeriod");
  aiFixMarkerPeriod(mm_fWaitOnMarkerMin, strOwner, "mm_fWaitOnMarkerMin");
  aiFixMarkerPeriod(mm_fWaitOnMarkerMax, strOwner, "mm_fWaitOnMarkerMax");
  aiFixMarkerPeriod(mm_fWaitOnMarker, strOwner, "mm_fWaitOnMarker");
}

CPathMarkerEntity *CMCMarkersMovingOrdered::MarkerAfter(CPathMarkerEntity *penMarker) const {
  if (penMarker == nullptr) return nullptr;
  return mm_bMovingTowardNextMarker ? penMarker->en_henNextMarker.Get() : penMarker->en_henPrevMarker.Get();
}

CharacterMoverResult CMCMarkersMovingOrdered::FirstTimeExecuted(void) {
  SMoveCharacter::FirstTimeExecuted();
  // The period for turning around counts from the first step, not from the creation of the mover.
  mm_tmLastDirectionChange = prjGetCurrentTime();
  mm_tmMarkerReached = aiSecondsTime(-100.0);
  switch (mm_imdInitMarkersDir) {
    case IMD_FORWARD: mm_bMovingTowardNextMarker = TRUE; break;
    case IMD_BACKWARD: mm_bMovingTowardNextMarker = FALSE; break;
    case IMD_RANDOM: mm_bMovingTowardNextMarker = mthRndF() > 0.5f; break;
    // An unlisted value leaves the direction flag as it was.
    default: break;
  }
  // Without a current marker this does nothing, and MoveStep then answers CMR_REPLACE_ME after the
  // base step.
  GoToMarker(aiCurrentPathMarker(this));
  return CMR_OK;
}

// Last depends on the direction: in a chain A-B-C, C is last going forward and A going backward. A
// null marker also counts as last.
BOOL CMCMarkersMovingOrdered::IsLastMarker(CPathMarkerEntity *penMarker) {
  return MarkerAfter(penMarker) == nullptr;
}

void CMCMarkersMovingOrdered::GoToMarker(CPathMarkerEntity *penMarker) {
  CPuppetEntity *pen = GetPuppet();
  if (penMarker == nullptr || pen == nullptr) return;
  const BOOL bLast = IsLastMarker(penMarker);
  // MoveStep sends the puppet to its current marker again and again, so the reached flag is
  // cleared only on a change of marker. Clearing it on a repeat would start a new arrival and a
  // new wait at the same place.
  if (pen->en_penCurrentPathMarker.Get() != penMarker) {
    mm_bMarkerReached = FALSE;
    pen->SetCurrentPath(Handle<CPathMarkerEntity>(penMarker));
  }
  // Stop only where the walk waits or ends for good.
  const BOOL bPassThrough = mm_fWaitOnMarker == 0.0f && !(bLast && mm_bolmBehaviorOnLastMarker == BOLM_STAY_FOREVER);
  aiSendToMarker(this, penMarker, bPassThrough);
}

void CMCMarkersMovingOrdered::GoToCurrentMarker(void) { GoToMarker(aiCurrentPathMarker(this)); }

void CMCMarkersMovingOrdered::AdvanceMarker(void) {
  CPathMarkerEntity *penNext = MarkerAfter(aiCurrentPathMarker(this));
  if (penNext != nullptr) {
    GoToMarker(penNext);
  } else if (mm_bolmBehaviorOnLastMarker == BOLM_GO_BACK) {
    ReverseDirection();
  }
}

// The flag flips before the neighbour is looked up, so the walk goes to the marker it would have
// come from: heading for B from A, it turns back to A. Going forward at the end C of A-B-C, it
// goes to B. A chain of one marker has no neighbour, and GoToMarker ignores the null.
void CMCMarkersMovingOrdered::ReverseDirection(void) {
  mm_bMovingTowardNextMarker = !mm_bMovingTowardNextMarker;
  mm_tmLastDirectionChange = prjGetCurrentTime();
  GoToMarker(MarkerAfter(aiCurrentPathMarker(this)));
}

void CMCMarkersMovingOrdered::OnGoalReached(void) {
  // One arrival is handled once; later calls for the same marker must not draw a new wait or post
  // the event again.
  if (mm_bMarkerReached) return;
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  mm_tmMarkerReached = prjGetCurrentTime();
  // Set before AdvanceMarker, because GoToMarker clears the flag for the new marker. Setting it
  // afterwards would mark the new marker as already reached.
  mm_bMarkerReached = TRUE;
  // A linear draw between the limits: 2 and 4 seconds with a draw of 0.25 give 2.5 seconds.
  mm_fWaitOnMarker = mm_fWaitOnMarkerMin + (mm_fWaitOnMarkerMax - mm_fWaitOnMarkerMin) * mthRndF();
  pen->en_penLastReachedMarker = pen->en_penCurrentPathMarker;
  // Taken before AdvanceMarker, which may change both the current marker and the direction; the
  // event below must describe the marker just reached.
  const BOOL bLast = IsLastMarker(aiCurrentPathMarker(this));
  if (bLast) mm_bLastMarkerReached = TRUE;
  const BOOL bEnds = mm_bolmBehaviorOnLastMarker == BOLM_DESTROY_MOVER ||
                     mm_bolmBehaviorOnLastMarker == BOLM_DISAPPEAR || mm_bolmBehaviorOnLastMarker == BOLM_DIE;
  // With a wait the puppet stands and MoveStep advances it later. Without one it goes on at once,
  // except at an end that MoveStep has to carry out.
  if (mm_fWaitOnMarker > 0.0f) {
    pen->StopMoving();
  } else if (!(bLast && bEnds)) {
    AdvanceMarker();
  }
  aiPostMarkerEvent(pen, bLast ? "LastTacticMarkerReached" : "TacticMarkerReached");
}

CharacterMoverResult CMCMarkersMovingOrdered::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return CMR_OK;
  if (aiCurrentPathMarker(this) == nullptr) return CMR_REPLACE_ME;
  // Staying, disappearing and dying return here, so neither the turning period nor the wait below
  // applies to them. BOLM_GO_BACK takes the default branch and keeps walking.
  if (mm_bLastMarkerReached) {
    switch (mm_bolmBehaviorOnLastMarker) {
      case BOLM_DESTROY_MOVER: return CMR_REPLACE_ME;
      case BOLM_STAY_FOREVER: GoToCurrentMarker(); return CMR_OK;
      case BOLM_DISAPPEAR:
        // The disappearing animation is not restarted at every step.
        if (pen->en_psState != PS_DISAPPEARING) pen->Disappear(FALSE);
        return CMR_OK;
      case BOLM_DIE: pen->Kill(Vector3f(0, 0, 0), DMT_NONE, pen); return CMR_OK;
      default: break;
    }
  }
  const Time tmNow = prjGetCurrentTime();
  // A period of 0 turns this off. With a period of 10 and the last change at second 5, the first
  // step at or after second 15 turns around, and ReverseDirection restarts the count.
  if (mm_fChangeDirectionPeriod > 0.0f && timToSeconds(tmNow - mm_tmLastDirectionChange) >= mm_fChangeDirectionPeriod) {
    ReverseDirection();
  }
  if (mm_bMarkerReached && mm_fWaitOnMarker > 0.0f && timToSeconds(tmNow - mm_tmMarkerReached) >= mm_fWaitOnMarker) {
    // Zeroed before the advance, because GoToMarker reads it to choose between passing through and
    // stopping. The next arrival draws a new wait.
    mm_fWaitOnMarker = 0.0f;
    AdvanceMarker();
    return CMR_OK;
  }
  GoToCurrentMarker();
  return CMR_OK;
}
