// The random marker walk: from marker to marker of the path, drawn at
// random but never the one the puppet stands on (unless it is the only
// one), waiting a random while on each.
#include "Game/AI/Movers/Markers/MarkerMovers.h"
#include "Game/AI/Movers/Markers/MarkerMoverSupport.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <algorithm>

// Sends the puppet between the markers of its path in random order. OnGoalReached notes the
// arrival and draws a wait; with no wait it calls PickNextMarker at once, otherwise MoveStep does
// so when the time is up. Both ways end in GoToMarker, which changes the puppet's current marker
// and clears the reached flag. MoveStep needs a current marker to start from and asks to be
// replaced without one.
CDataType *CMCMarkersMovingRandom::mdGetDataType(void) const { return mdTypeOf<CMCMarkersMovingRandom>(); }

void CMCMarkersMovingRandom::mdPostRead(void) {
  static const char strOwner[] = "CMCMarkersMovingRandom::mdPostRead()";
  SMoveCharacter::mdPostRead();
  aiFixMarkerPeriod(mmr_fWaitOnMarkerMin, strOwner, "mmr_fWaitOnMarkerMin");
  aiFixMarkerPeriod(mmr_fWaitOnMarkerMax, strOwner, "mmr_fWaitOnMarkerMax");
  aiFixMarkerPeriod(mmr_fWaitOnMarker, strOwner, "mmr_fWaitOnMarker");
}

CharacterMoverResult CMCMarkersMovingRandom::FirstTimeExecuted(void) {
  SMoveCharacter::FirstTimeExecuted();
  mmr_tmMarkerReached = aiSecondsTime(-100.0);
  mmr_bMarkerReached = FALSE;
  return CMR_OK;
}

void CMCMarkersMovingRandom::GoToMarker(CPathMarkerEntity *penMarker) {
  CPuppetEntity *pen = GetPuppet();
  if (penMarker == nullptr || pen == nullptr) return;
  // The flag falls only when the marker really changes, so the repeated sends from MoveStep do not
  // undo an arrival.
  if (pen->en_penCurrentPathMarker.Get() != penMarker) {
    mmr_bMarkerReached = FALSE;
    pen->SetCurrentPath(Handle<CPathMarkerEntity>(penMarker));
  }
  // The wait is still the one drawn at the last arrival, so after a positive wait the puppet is
  // sent to stop at its next marker.
  aiSendToMarker(this, penMarker, mmr_fWaitOnMarker == 0.0f);
}

void CMCMarkersMovingRandom::GoToCurrentMarker(void) { GoToMarker(aiCurrentPathMarker(this)); }

void CMCMarkersMovingRandom::PickNextMarker(void) {
  CPathMarkerEntity *penCurrent = aiCurrentPathMarker(this);
  if (penCurrent == nullptr) return;
  CPathMarkerRoute aRoute;
  penCurrent->CollectRoute(aRoute);
  const INDEX ctMarkers = aRoute.Count();
  if (ctMarkers <= 0) return;
  // The generator's largest draw rounds to 1 in single precision.
  INDEX iMarker = std::min((INDEX)(mthRndF() * (FLOAT)ctMarkers), ctMarkers - 1);
  // A draw that hits the current marker moves on to the following one, wrapping at the end: with 4
  // markers, 0.8 gives index 3, which becomes 0 if the puppet is there. The marker after the
  // current one is thus drawn about twice as often as each other one. A route of one marker yields
  // the same marker again.
  if (aRoute[iMarker].Get() == penCurrent) iMarker = (iMarker + 1) % ctMarkers;
  GoToMarker(aRoute[iMarker].Get());
}

void CMCMarkersMovingRandom::OnGoalReached(void) {
  if (mmr_bMarkerReached) return;
  mmr_tmMarkerReached = prjGetCurrentTime();
  // Must precede PickNextMarker, whose GoToMarker clears the flag again for the new marker.
  mmr_bMarkerReached = TRUE;
  mmr_fWaitOnMarker = mmr_fWaitOnMarkerMin + (mmr_fWaitOnMarkerMax - mmr_fWaitOnMarkerMin) * mthRndF();
  if (mmr_fWaitOnMarker <= 0.0f) {
    PickNextMarker();
  } else if (CPuppetEntity *pen = GetPuppet()) {
    pen->StopMoving();
  }
}

CharacterMoverResult CMCMarkersMovingRandom::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  if (GetPuppet() == nullptr) return CMR_OK;
  if (aiCurrentPathMarker(this) == nullptr) return CMR_REPLACE_ME;
  // The wait must be positive here, since OnGoalReached has already picked the next marker when
  // there is none.
  if (mmr_bMarkerReached && mmr_fWaitOnMarker > 0.0f &&
      timToSeconds(prjGetCurrentTime() - mmr_tmMarkerReached) >= mmr_fWaitOnMarker) {
    PickNextMarker();
  }
  // Sends to the marker as it stands now, so after a pick this already aims at the new one.
  GoToCurrentMarker();
  return CMR_OK;
}
