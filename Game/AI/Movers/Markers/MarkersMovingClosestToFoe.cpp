// The walk to the marker nearest the foe: the best marker is chosen again
// every check period, optionally only among markers that see the foe, and
// reached directly or along the chain, running through the markers on the
// way and stopping at the best one.
#include "Game/AI/Movers/Markers/MarkerMovers.h"
#include "Game/AI/Movers/Markers/MarkerMoverSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Base/Log/Log.h"

namespace {
// Past this many links a walk along the chain has met neither end nor goal.
constexpr INDEX ctMaxPathLinks = 1001;
}  // namespace

CDataType *CMCMarkersMovingClosestToFoe::mdGetDataType(void) const {
  return mdTypeOf<CMCMarkersMovingClosestToFoe>();
}

void CMCMarkersMovingClosestToFoe::mdPostRead(void) {
  static const char strOwner[] = "CMCMarkersMovingClosestToFoe::mdPostRead()";
  SMoveCharacter::mdPostRead();
  // A period of 0 makes MoveStep choose again on each step, since the time passed is then never
  // too short.
  aiFixMarkerPeriod(mmctf_fBestMarkerCheckPeriod, strOwner, "mmctf_fBestMarkerCheckPeriod");
}

CharacterMoverResult CMCMarkersMovingClosestToFoe::FirstTimeExecuted(void) {
  SMoveCharacter::FirstTimeExecuted();
  // A start 100 seconds before time zero makes the first MoveStep choose at once: even at time 0,
  // 100 seconds count as passed against the default period of 2.
  mmctf_tmLastCheckTime = aiSecondsTime(-100.0);
  if (mmctf_bMustFollowPath) ChooseMarkerAlongPath();
  return CMR_OK;
}

CPathMarkerEntity *CMCMarkersMovingClosestToFoe::FindClosestMarker(const Vector3f &vPoint,
                                                                  const CPathMarkerRoute &aMarkers) {
  CPathMarkerEntity *penBest = nullptr;
  FLOAT fBest = 0.0f;
  for (INDEX i = 0; i < aMarkers.Count(); i++) {
    CPathMarkerEntity *pen = aMarkers[i].Get();
    // Handles whose marker is gone are skipped, so an empty route or one of dead handles gives
    // null.
    if (pen == nullptr) continue;
    const FLOAT fDistance = Length(pen->GetPlacement().v - vPoint);
    if (penBest == nullptr || fDistance < fBest) {
      penBest = pen;
      fBest = fDistance;
    }
  }
  return penBest;
}

void CMCMarkersMovingClosestToFoe::FindBestMarker(void) {
  // Cleared first, so each early return below leaves no best marker rather than an old one.
  mmctf_henCurrentBestMarker = nullptr;
  CPathMarkerEntity *penCurrent = aiCurrentPathMarker(this);
  CPuppetEntity *penFoe = GetFoePuppet();
  if (penCurrent == nullptr || penFoe == nullptr) return;
  CPathMarkerRoute aRoute;
  penCurrent->CollectRoute(aRoute);
  const Vector3f vFoe = GetFoePosition();
  if (!mmctf_bTestLOS) {
    mmctf_henCurrentBestMarker = FindClosestMarker(vFoe, aRoute);
    return;
  }
  static const IDENT idSees("character_sees_character");
  // Takes the nearest marker, tests it and drops it if it does not see the foe: with markers at 5,
  // 9 and 12 metres and the first one blocked, the one at 9 is tested next and wins if it sees the
  // foe.
  for (;;) {
    CPathMarkerEntity *penBest = FindClosestMarker(vFoe, aRoute);
    if (penBest == nullptr) return;
    CLOSRequest lrq;
    lrq.TestEntities(Handle<CBaseEntity>(penBest), Handle<CBaseEntity>(penFoe), LRP_LOOK, idSees, IDENT());
    if (lrq.lrq_bIsEntitySeen) {
      mmctf_henCurrentBestMarker = penBest;
      return;
    }
    // Every listed copy of the marker goes, so the loop ends.
    for (INDEX i = aRoute.Count() - 1; i >= 0; i--) {
      if (aRoute[i].Get() == penBest) aRoute.RemoveAtKeepOrder(i);
    }
  }
}

// Adds up the links one by one. In a ring A, B, C with A-B 10, B-C 5 and C-A 8, the way from A to
// C is 15 forward and 8 backward; in an open chain that starts at A, backward gives -1.
FLOAT CMCMarkersMovingClosestToFoe::GetPathLength(CPathMarkerEntity *penFrom, CPathMarkerEntity *penTo, BOOL bForward) {
  if (penFrom == penTo) return 0.0f;
  if (penFrom == nullptr) return -1.0f;
  FLOAT fLength = 0.0f;
  CPathMarkerEntity *pen = penFrom;
  // The limit ends a walk caught in a loop that does not contain the start, such as A, B, C, B,
  // where the test for penFrom never holds.
  for (INDEX iLink = 0; iLink < ctMaxPathLinks; iLink++) {
    CPathMarkerEntity *penNext = bForward ? pen->en_henNextMarker.Get() : pen->en_henPrevMarker.Get();
    if (penNext == nullptr) return -1.0f;
    fLength += Length(penNext->GetPlacement().v - pen->GetPlacement().v);
    if (penNext == penTo) return fLength;
    // Back at the start without meeting the goal: the ring does not contain it.
    if (penNext == penFrom) {
      conWarning("Invalid path provided to GetPathLength()\n");
      return -1.0f;
    }
    pen = penNext;
  }
  conWarning("GetPathLength(): Markers %1 and %2 are not properly connected (neither a straight line, nor a circle).\n",
             aiMarkerIdentity(penFrom), aiMarkerIdentity(penTo));
  return -1.0f;
}

// Picks the best marker, finds the marker nearest the puppet's brain, and walks from that one
// along the shorter way towards the best.
void CMCMarkersMovingClosestToFoe::ChooseMarkerAlongPath(void) {
  FindBestMarker();
  CPuppetEntity *pen = GetPuppet();
  CBrainEntity *pbr = GetBrain();
  if (pen == nullptr || pbr == nullptr) return;
  CPathMarkerEntity *penBest = mmctf_henCurrentBestMarker.Get();
  CPathMarkerEntity *penCurrent = aiCurrentPathMarker(this);
  if (penBest == nullptr || penCurrent == nullptr) {
    pen->StopMoving();
    return;
  }
  CPathMarkerRoute aRoute;
  penCurrent->CollectRoute(aRoute);
  CPathMarkerEntity *penClosest = FindClosestMarker(pbr->GetPlacement().v, aRoute);
  if (penClosest == nullptr) {
    pen->StopMoving();
    return;
  }
  const FLOAT fForward = GetPathLength(penClosest, penBest, TRUE);
  const FLOAT fBackward = GetPathLength(penClosest, penBest, FALSE);
  BOOL bForward = FALSE;
  if (fForward >= 0.0f) {
    // -1 marks a way that does not exist, so it must not win as the smaller number: 15 against -1
    // goes forward, 15 against 8 backward. Equal lengths go backward.
    bForward = fBackward < 0.0f || fForward < fBackward;
  } else if (fBackward < 0.0f) {
    conWarning("Invalid situation occured in <closest to foe> character mover: both forward and backward paths are "
               "invalid\n");
    return;
  }
  mmctf_bMovingForwardAlongPath = bForward;
  CPathMarkerEntity *penLastReached = mmctf_henLastReachedMarker.Get();
  if (penLastReached == penBest) {
    pen->StopMoving();
  } else if (penLastReached == penClosest) {
    GoToMarker(bForward ? penClosest->en_henNextMarker.Get() : penClosest->en_henPrevMarker.Get());
  } else {
    GoToMarker(penClosest);
  }
}

void CMCMarkersMovingClosestToFoe::GoToMarker(CPathMarkerEntity *penMarker) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  if (penMarker == nullptr) {
    pen->StopMoving();
    return;
  }
  // The target becomes the current path marker before the move, because OnGoalReached reads that
  // marker as the one reached.
  pen->SetCurrentPath(Handle<CPathMarkerEntity>(penMarker));
  // Only the best marker is a stop; the others are run through.
  aiSendToMarker(this, penMarker, penMarker != mmctf_henCurrentBestMarker.Get());
}

void CMCMarkersMovingClosestToFoe::GoToCurrentMarker(void) {
  // Between checks the order to the current marker is repeated. Without a best marker nothing is
  // sent, so a puppet stopped for lack of one stays where it is.
  if (mmctf_henCurrentBestMarker.Get() != nullptr) GoToMarker(aiCurrentPathMarker(this));
}

void CMCMarkersMovingClosestToFoe::OnGoalReached(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  // Noted before the next choice, since ChooseMarkerAlongPath decides by the last reached marker
  // whether to stop, go on or join the chain.
  mmctf_henLastReachedMarker = aiCurrentPathMarker(this);
  if (mmctf_bMustFollowPath) ChooseMarkerAlongPath();
}

CharacterMoverResult CMCMarkersMovingClosestToFoe::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  if (GetPuppet() == nullptr) return CMR_OK;
  if (aiCurrentPathMarker(this) == nullptr) return CMR_REPLACE_ME;
  const Time tmNow = prjGetCurrentTime();
  if (timToSeconds(tmNow - mmctf_tmLastCheckTime) >= mmctf_fBestMarkerCheckPeriod) {
    mmctf_tmLastCheckTime = tmNow;
    if (mmctf_bMustFollowPath) {
      ChooseMarkerAlongPath();
    } else {
      // The best marker must be set before GoToMarker, which compares its target with it; a null
      // best marker stops the puppet there.
      FindBestMarker();
      GoToMarker(mmctf_henCurrentBestMarker.Get());
    }
  } else {
    GoToCurrentMarker();
  }
  return CMR_OK;
}
