// The larva's moves: every tenth of a second it heads for its target (the
// charger or the foe) one grid marker at a time, and stops when near.
#include "Game/PuppetKinds/FirstEpisode/RezorazLarva/RezorazLarvaPuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/WorldObjects/FirstEpisode/LarvaChargerEntity.h"
#include "Engine/World/Simulation/SimulationTime.h"

// The foe manager's handle names the foe's brain, not its body, so the puppet is reached through
// that brain. A missing link anywhere on the way gives null.
CPuppetEntity *CVQ1RezorazLarvaPuppetEntity::GetFoePuppet(void) {
  CBrainEntity *pbr = GetBrain();
  CFoeManagerEntity *pfm = pbr != nullptr ? pbr->GetFoeManager() : nullptr;
  CBrainEntity *pbrFoe = pfm != nullptr ? dynamic_cast<CBrainEntity *>(pfm->en_henFoe.Get()) : nullptr;
  return pbrFoe != nullptr ? pbrFoe->GetPuppet() : nullptr;
}

CEntity *CVQ1RezorazLarvaPuppetEntity::GetMovementTarget(void) {
  // The foe is no fallback here: while the flag is set and the charger is gone the result is null,
  // and UpdateMovement gives no new order.
  if (en_bMovingTowardsCharger) return en_henRecharger.Get();
  return GetFoePuppet();
}

CVQ1NavigationMarkerEntity *CVQ1RezorazLarvaPuppetEntity::FindNextGridMarker(CVQ1NavigationMarkerEntity *penStart,
                                                                           const Vector3f &vTarget) {
  return navFindNextGridMarker(penStart, vTarget);
}

void CVQ1RezorazLarvaPuppetEntity::UpdateMovement(void) {
  // Rearmed before the early returns below, so waiting for a target or a marker does not end the
  // updates.
  en_tmMovementUpdate = prjGetCurrentTime() + simSecondsToTime(0.1);
  if (en_lpfsPlasmaFiringState != LPFS_NONE) {
    StopMoving();
    return;
  }
  CEntity *penTarget = GetMovementTarget();
  if (penTarget == nullptr) return;
  const Vector3f vTarget = penTarget->GetPlacement().v;
  // The foe's 25 units lie well inside the 100 within which DecideFiring shoots, while the charger
  // has to be reached almost exactly.
  const FLOAT fRadius = en_bMovingTowardsCharger ? 0.5f : 25.0f;
  if (Length(vTarget - GetPlacement().v) <= fRadius) {
    StopMoving();
    return;
  }
  // A larva without a grid marker waits for one.
  CVQ1NavigationMarkerEntity *penMarker = en_henMarkerNew.Get();
  if (penMarker == nullptr) return;
  const Vector3f vMarker = penMarker->GetPlacement().v;
  // Exact comparison works because goal points are copied from marker placements. Until this
  // marker is the last point reached, its goal is given again and no path is searched.
  if (!(en_vLastReachedGoalPoint == vMarker)) {
    SetGoalPointAndStop(vMarker);
    return;
  }
  CVQ1NavigationMarkerEntity *penNext = FindNextGridMarker(penMarker, vTarget);
  if (penNext != nullptr && penNext != penMarker) {
    SetGoalPointAndStop(penNext->GetPlacement().v);
    en_henMarkerNew = penNext;
  }
}
