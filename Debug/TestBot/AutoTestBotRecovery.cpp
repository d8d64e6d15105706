// How the test bot gives up and recovers: out of goals or blocked at its
// marker, off the navigation, or stuck on the way.
#include "Debug/TestBot/AutoTestBot.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Environment/Cameras/CameraEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <algorithm>
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Network/NetworkState.h"
#include <cmath>
#include <cstdio>
#include "Debug/TestBot/AutoTestBotInternal.h"

// ---- Giving up and recovering -------------------------------------------

BOOL CAutoTestBotEntity::IsOutOfGoalsOrBlocked(void) {
  // Two deadlines are watched, and which one depends on the top goal: with the dummy goal the time
  // since the bot ran out of goals, with another goal the time allowed for the current marker. An
  // empty stack counts as neither.
  CBaseGoalInfo *pgi = GetTopGoal();
  if (pgi == nullptr) return FALSE;
  const Time tmNow = prjGetCurrentTime();
  CPlayerPuppetEntity *ppup = GetPuppet();
  const CString strWhere = CString::FromWorldLocation(ppup != nullptr ? atbPositionOf(ppup) : Vector3f(0, 0, 0));
  if (pgi->bgi_gkKind == ATBGK_DUMMY) {
    if (!atbIsSet(en_tmDummyTimeout)) {
      // The first call with the dummy goal on top only sets the deadline; later calls compare with
      // it.
      en_tmDummyTimeout = TimeIn(ATB_OUT_OF_GOALS_MINUTES * 60.0f);
      return FALSE;
    }
    if (tmNow.value <= en_tmDummyTimeout.value) return FALSE;
    conError("Auto test bot didn't finish level but it has run out of goals at %1.\n", strWhere);
    return TRUE;
  }
  // A real goal on top cancels the out of goals deadline, so the next dummy goal gets the full
  // time again.
  en_tmDummyTimeout = atbUnsetTime();
  // An unset deadline means that no marker is being timed, which has to be tested first: its value
  // of -1 would otherwise look long past.
  if (!atbIsSet(en_tmConsideredBlockedAtCurrentMarker) || tmNow.value <= en_tmConsideredBlockedAtCurrentMarker.value) {
    return FALSE;
  }
  CAutoTestBotMarkerEntity *penMarker = GetCurrentMarker();
  char achMinutes[32];
  std::snprintf(achMinutes, sizeof(achMinutes), "%.1f", (DOUBLE)ATB_BLOCKED_MINUTES);
  conError("Auto test bot (currently at %1) failed to reach the marker (ID = %2 at %3) for %4 minutes so it is "
           "considered blocked!\n",
           strWhere, penMarker != nullptr ? penMarker->en_ulEntityID : 0xFFFFFFFFUL,
           CString::FromWorldLocation(penMarker != nullptr ? atbPositionOf(penMarker) : Vector3f(0, 0, 0)),
           CString(achMinutes));
  return TRUE;
}

void CAutoTestBotEntity::GiveUp(void) {
  // Mode 2 keeps the run going by putting the bot on its current marker and starting the route
  // again from there; the other modes pause the game. Without a marker there is nowhere to restart
  // from, so mode 2 pauses as well.
  if (cht_iAutoTestBot == 2) {
    CAutoTestBotMarkerEntity *penMarker = GetCurrentMarker();
    if (penMarker == nullptr) {
      conReportOnce(LL_ERROR, "Bot can't continue since it has run out of markers! Pausing game.\n");
      if (atbHasAuthority()) simPause();
      return;
    }
    const QuatVect qvMarker = penMarker->GetPlacement();
    conReportOnce(LL_ERROR, "Teleporting the bot to current marker (ID = %1 at %2) and reseting it!\n",
                  penMarker->en_ulEntityID, CString::FromWorldLocation(qvMarker.v));
    atbTeleportTo(GetPuppet(), penMarker);
    StartFromMarker(penMarker);
    return;
  }
  conError("Bot will now pause the game!\n");
  if (atbHasAuthority()) simPause();
}

BOOL CAutoTestBotEntity::IsOffNavigation(void) {
  const CPathFindingService *ppfs = atbPathFinding();
  CPlayerPuppetEntity *ppup = GetPuppet();
  // Without a navigation service or a puppet the answer is FALSE, so a level with no mesh does not
  // count as having been left.
  if (ppfs == nullptr || ppup == nullptr) return FALSE;
  Vector3f vFound;
  return !ppfs->FindNearestNavigationPoint(atbPositionOf(ppup), ATB_NAVIGATION_SEARCH_DISTANCE, GetPuppetRadius(),
                                          vFound);
}

BOOL CAutoTestBotEntity::IsPositionOnNavigationMesh(const Vector3f &vPosition) {
  if (CODEGUARD_CHECK(wldGetCurrentWorld() == nullptr)) return FALSE;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return FALSE;
  Vector3f vFound;
  if (!pwie->en_pfsPathFindingService.FindNearestNavigationPoint(vPosition, ATB_NAVIGATION_SEARCH_DISTANCE,
                                                                 GetPuppetRadius(), vFound)) {
    return FALSE;
  }
  // The search also succeeds for a point beside the mesh, so the found point must lie within 1 mm
  // of the asked one on the ground plane. An offset of 0.0005 m gives 2.5e-7 and passes, 0.01 m
  // gives 1e-4 and fails. The height may differ by whatever the search allowed.
  const FLOAT dx = vFound.x - vPosition.x, dz = vFound.z - vPosition.z;
  return dx * dx + dz * dz <= 1e-6f;
}

void CAutoTestBotEntity::CheckNavigation(void) {
  CBaseGoalInfo *pgiTop = GetTopGoal();
  // The recovery is already under way; without this test each check off the mesh would push
  // another one on top.
  if (pgiTop != nullptr && pgiTop->bgi_gkKind == ATBGK_RECOVER_NAVIGATION) return;
  if (IgnoresNavigation()) return;
  const CPathFindingService *ppfs = atbPathFinding();
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppfs == nullptr || ppup == nullptr) return;
  const Vector3f vPuppet = atbPositionOf(ppup);
  Vector3f vFound;
  if (!ppfs->FindNearestNavigationPoint(vPuppet, ATB_NAVIGATION_SEARCH_DISTANCE, GetPuppetRadius(), vFound)) {
    // With no valid position recorded yet there is no place to lead the puppet back to, so no
    // recovery starts.
    if (!atbIsDefined(en_vLastValidPos)) return;
    conInfo("Auto test bot fell outside navigation at location %1! Starting the recovery process!\n",
            CString::FromWorldLocation(vPuppet));
    CBaseGoalInfo *pgi = NewRecoverNavigationGoal(ppup, nullptr);
    pgi->bgi_vGoalPos = en_vLastValidPos;
    PushGoal(pgi);
    return;
  }
  // Stricter than the search above: a puppet near the mesh but not on it neither starts a recovery
  // nor changes the last valid position, which therefore stays a spot the puppet really had on the
  // mesh.
  if (IsPositionOnNavigationMesh(vPuppet)) en_vLastValidPos = vPuppet;
}

BOOL CAutoTestBotEntity::IsStuck(void) {
  CBaseGoalInfo *pgi = GetTopGoal();
  if (pgi == nullptr || !pgi->UsesStuckDetection()) return FALSE;
  CPlayerPuppetEntity *ppup = GetPuppet();
  // Without a point to walk to, standing still is no sign of being stuck, so the whole measurement
  // is dropped and starts afresh with the next point.
  if (!atbIsDefined(en_vGoalPoint) || ppup == nullptr) {
    en_vStuckGoalPoint = atbUndefinedVector();
    en_fStuckDistanceToGoalPoint = -1.0f;
    en_tmStuckDistanceToGoalPointLastUpdate = atbUnsetTime();
    return FALSE;
  }
  const FLOAT fDist = DistanceForPuppet(atbPositionOf(ppup), en_vGoalPoint);
  const Time tmNow = prjGetCurrentTime();
  // A new goal point falls through to the new measurement below, as distances to different points
  // cannot be compared.
  if (!(en_vGoalPoint == en_vStuckGoalPoint)) {
    en_vStuckGoalPoint = en_vGoalPoint;
  } else if (en_fStuckDistanceToGoalPoint != -1.0f &&
             std::fabs(fDist - en_fStuckDistanceToGoalPoint) <= ATB_STUCK_DISTANCE) {
    // The reference distance and its time are left as they are while the change stays within the
    // limit, so slow steps add up: from a reference of 10 m the puppet is compared with 10 m each
    // time, not with the last check. Moving away by more than the limit restarts the clock just as
    // coming closer does.
    return atbIsSet(en_tmStuckDistanceToGoalPointLastUpdate) &&
           timToSeconds(tmNow - en_tmStuckDistanceToGoalPointLastUpdate) > ATB_STUCK_SECONDS;
  }
  en_fStuckDistanceToGoalPoint = fDist;
  en_tmStuckDistanceToGoalPointLastUpdate = tmNow;
  return FALSE;
}

void CAutoTestBotEntity::PushRecoverFromBeingStuck(void) {
  // Cleared before the push because the recovery goal takes no part in the stuck detection: the
  // old time would stand still meanwhile, and the goal below could be reported stuck again as soon
  // as it is back on top.
  en_fStuckDistanceToGoalPoint = -1.0f;
  en_tmStuckDistanceToGoalPointLastUpdate = atbUnsetTime();
  CBaseGoalInfo *pgi = NewRecoverFromBeingStuck(GetPuppet());
  pgi->bgi_vGoalPos = en_vGoalPoint;
  PushGoal(pgi);
}

