// The goal base: walking to the goal position over the navigation mesh,
// the path search and the advance along the path, and the dummy goal.
#include "Debug/TestBot/AutoTestBotGoals.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/AI/Navigation/Paths/PathFindingService.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Debug/TestBot/AutoTestBotInternal.h"
#include <algorithm>
#include <cmath>

// Steers a puppet towards a goal position, either straight or over a searched path, and gives the
// other goals their shared distance, radius and teleport helpers. Update decides between the two:
// it drops the path when the straight walk is free, searches one when it is not, and lets
// AdvanceWaypoint turn the result into bgi_vNextGoalPoint. A failed search shows in
// bgi_bIsReachable, which the base IsValid returns. The path finder belongs to the goal, so it is
// replaced through Reset or DeletePath. InitGoal must come first, since the owner, the bot and the
// goal entity are read from there on.
Vector3f atbUndefinedVector(void) { return Vector3f(ATB_UNDEFINED, ATB_UNDEFINED, ATB_UNDEFINED); }

// Only the exact triple counts as undefined: (3.0e38, 0, 0) is defined, and so is a point with a
// NaN in it. Finiteness is therefore a separate test.
BOOL atbIsDefined(const Vector3f &v) { return v.x != ATB_UNDEFINED || v.y != ATB_UNDEFINED || v.z != ATB_UNDEFINED; }

const CPathFindingService *atbPathFinding(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr || !pwie->en_pfsPathFindingService.IsAvailable()) return nullptr;
  return &pwie->en_pfsPathFindingService;
}

FLOAT atbRadiusOf(CEntity *pen) {
  if (pen == nullptr) return 0.0f;
  Box3f box;
  pen->GetBoundingBox(box);
  // Height plays no part: a box 0.8 wide in x and 0.6 in z gives 0.4. An inverted or non-finite
  // box falls to 0 below.
  const FLOAT fRadius = 0.5f * std::max(box.Max().x - box.Min().x, box.Max().z - box.Min().z);
  return std::isfinite(fRadius) && fRadius > 0.0f ? fRadius : 0.0f;
}

BOOL atbTeleportTo(CPuppetEntity *penPuppet, CEntity *penTo) {
  if (penTo == nullptr) return FALSE;
  const QuatVect qvTo = penTo->GetPlacement();
  // Tested before the puppet, so a broken placement is logged even when there is no puppet to
  // move.
  if (!atbIsFinitePlacement(qvTo)) {
    conError("Auto test bot cannot teleport to %1 (ID = %2): its placement is not finite.\n",
             CString(atbAsMarker(penTo) != nullptr ? "marker" : "entity"), penTo->en_ulEntityID);
    return FALSE;
  }
  if (penPuppet == nullptr) return FALSE;
  penPuppet->Teleport(qvTo);
  return TRUE;
}

CBaseGoalInfo::~CBaseGoalInfo() { DeletePath(); }

void CBaseGoalInfo::InitGoal(CAutoTestBotEntity *penBot, CPuppetEntity *penOwner, CEntity *penGoal) {
  bgi_penBot = penBot;
  bgi_henOwner = penOwner;
  bgi_henGoalEntity = penGoal;
  // The position is taken once, here. Without an entity bgi_vGoalPos keeps its value, which in a
  // new goal is the undefined point.
  if (penGoal != nullptr) bgi_vGoalPos = atbPositionOf(penGoal);
}

void CBaseGoalInfo::DeletePath(void) {
  if (bgi_ptpfPathFinder != nullptr) obDeleteObject(bgi_ptpfPathFinder);
  bgi_ptpfPathFinder = nullptr;
}

CPuppetEntity *CBaseGoalInfo::GetOwner(void) const { return bgi_henOwner.Get(); }

BOOL CBaseGoalInfo::IsRecovery(void) const {
  return bgi_gkKind == ATBGK_RECOVER_FROM_BEING_STUCK || bgi_gkKind == ATBGK_RECOVER_NAVIGATION;
}

FLOAT CBaseGoalInfo::DistanceFromOwner(const Vector3f &v) const {
  CPuppetEntity *penOwner = GetOwner();
  // Without an owner the goal counts as farther than any real one; SetTimeout of the item goal
  // recognises this value.
  if (penOwner == nullptr) return 3.0e38f;
  Vector3f vDiff = v - atbPositionOf(penOwner);
  // For an offset of (3, 10, 4) a walking puppet gets 5, one that moves in 3D about 11.2.
  if (!penOwner->MovesIn3D()) vDiff.y = 0.0f;
  return Length(vDiff);
}

BOOL CBaseGoalInfo::UsesNavigation(void) const {
  if (bgi_penBot != nullptr && bgi_penBot->IgnoresNavigation()) return FALSE;
  return atbPathFinding() != nullptr;
}

BOOL CBaseGoalInfo::CanWalkStraightTo(const Vector3f &vFrom, const Vector3f &vTo) const {
  const CPathFindingService *ppfs = atbPathFinding();
  if (ppfs == nullptr) return TRUE;
  return ppfs->CanWalkStraight(vFrom, vTo, ATB_NAVIGATION_SEARCH_DISTANCE, atbRadiusOf(GetOwner()));
}

// ---- Virtual operations -------------------------------------------------

FLOAT CBaseGoalInfo::GetRemainingDistance(void) {
  if (bgi_ptpfPathFinder != nullptr) return bgi_ptpfPathFinder->GetPathLength();
  if (!bgi_bIsReachable) return 3.0e38f;
  const Vector3f vGoal = GetGoalPosition();
  if (!atbIsDefined(vGoal)) return 3.0e38f;
  return DistanceFromOwner(vGoal);
}

Vector3f CBaseGoalInfo::GetGoalPosition(void) { return bgi_vGoalPos; }

// TRUE until FindPath fails. Derived goals add their own reasons to end.
BOOL CBaseGoalInfo::IsValid(void) { return bgi_bIsReachable; }

BOOL CBaseGoalInfo::IsCompleted(void) { return FALSE; }

void CBaseGoalInfo::Update(void) {
  CPuppetEntity *penOwner = GetOwner();
  const Vector3f vGoal = GetGoalPosition();
  if (penOwner == nullptr || !atbIsDefined(vGoal)) {
    bgi_vNextGoalPoint = atbUndefinedVector();
    return;
  }
  if (UsesNavigation()) {
    // Asked on each update, so a path is given up as soon as the goal comes into straight reach,
    // and a path still needed is kept rather than searched again.
    if (CanWalkStraightTo(atbPositionOf(penOwner), vGoal)) {
      DeletePath();
    } else if (bgi_ptpfPathFinder == nullptr) {
      FindPath();
    }
  }
  // With no path this takes the goal position itself and succeeds. It fails when the current
  // waypoint is hidden or a path point is not finite.
  if (AdvanceWaypoint()) return;
  // The way ahead is hidden: a new path from here.
  FindPath();
  if (!AdvanceWaypoint()) bgi_vNextGoalPoint = atbUndefinedVector();
}

// The owner may have moved far while other goals were on top, so the old path and an old verdict
// of unreachable are dropped.
void CBaseGoalInfo::Resume(void) { Reset(); }

Vector3f CBaseGoalInfo::GetNextGoalPoint(void) { return bgi_vNextGoalPoint; }

Vector3f CBaseGoalInfo::GetLookTarget(void) { return atbUndefinedVector(); }

FLOAT CBaseGoalInfo::GetSpeedMultiplier(void) { return 1.0f; }

BOOL CBaseGoalInfo::UsesStuckDetection(void) {
  // The recovery goals override this; a goal of their kind made without
  // its own class keeps out of the detection all the same.
  return !IsRecovery();
}

CString CBaseGoalInfo::GetDescription(void) { return CString(); }

BOOL CBaseGoalInfo::AdvanceWaypoint(void) {
  if (bgi_ptpfPathFinder == nullptr) {
    bgi_vNextGoalPoint = GetGoalPosition();
    return TRUE;
  }
  CPuppetEntity *penOwner = GetOwner();
  if (penOwner == nullptr) return FALSE;
  const Vector3f vOwner = atbPositionOf(penOwner);
  const INDEX ctPoints = bgi_ptpfPathFinder->GetPathPointCount();
  INDEX iBest = -1;
  // Looks at the current waypoint and the two after it: at waypoint 4 of 10 it tests 4, 5 and 6.
  // The first hidden point ends the search, so with 5 hidden the answer is 4, even if 6 could be
  // seen.
  for (INDEX i = std::max<INDEX>(bgi_iCurrentWaypoint, 0); i < bgi_iCurrentWaypoint + 3 && i < ctPoints; i++) {
    const Vector3f vPoint = bgi_ptpfPathFinder->GetPathPoint(i);
    if (!atbIsFinite(vPoint)) {
      // A broken answer of the navigation: search again.
      Reset();
      return FALSE;
    }
    if (!CanWalkStraightTo(vOwner, vPoint)) break;
    iBest = i;
  }
  // Also the way out for a path without points. The waypoint stays as it was and Update searches a
  // new path.
  if (iBest < 0) return FALSE;
  bgi_iCurrentWaypoint = std::clamp<INDEX>(iBest, 0, ctPoints - 1);
  bgi_vNextGoalPoint = bgi_ptpfPathFinder->GetPathPoint(bgi_iCurrentWaypoint);
  return TRUE;
}

void CBaseGoalInfo::Reset(void) {
  DeletePath();
  // Within the base goal only this line makes an unreachable goal reachable again; DeletePath
  // alone leaves the flag as it is.
  bgi_bIsReachable = TRUE;
  bgi_vNextGoalPoint = atbUndefinedVector();
  bgi_iCurrentWaypoint = 0;
}

void CBaseGoalInfo::FindPath(void) {
  CPuppetEntity *penOwner = GetOwner();
  const CPathFindingService *ppfs = atbPathFinding();
  const Vector3f vOwner = penOwner != nullptr ? atbPositionOf(penOwner) : atbUndefinedVector();
  const Vector3f vGoal = GetGoalPosition();
  CTriangularPathFinder *ptpf = nullptr;
  if (ppfs != nullptr && penOwner != nullptr) {
    ptpf = ppfs->FindPath(vOwner, vGoal, ATB_NAVIGATION_SEARCH_DISTANCE, atbRadiusOf(penOwner));
  }
  // A path of two points is the straight walk that already failed.
  if (ptpf != nullptr && ptpf->GetPathPointCount() > 2) {
    // Must come before the new path is stored, since it deletes the path held. It also sets the
    // waypoint to 0, so an index into the old path is not used on the new one.
    Reset();
    bgi_ptpfPathFinder = ptpf;
    return;
  }
  // The search result is the caller's to delete, and a path too short to use is not stored
  // anywhere.
  if (ptpf != nullptr) obDeleteObject(ptpf);
  DeletePath();
  conInfo("Auto test bot goal (%1) is unreachable because path to location %2 from location %3 could not be found.\n",
          CString(mdGetDataType()->GetNameText()), CString::FromWorldLocation(vGoal),
          CString::FromWorldLocation(vOwner));
  bgi_bIsReachable = FALSE;
}

// ---- Helpers of the goals -------------------------------------------------

FLOAT CBaseGoalInfo::GetMarkerSpeed(void) {
  CEntity *penGoal = bgi_henGoalEntity.Get();
  CPuppetEntity *penOwner = GetOwner();
  if (CODEGUARD_CHECK(penGoal == nullptr || penOwner == nullptr)) return 1.0f;
  Vector3f vDiff = atbPositionOf(penGoal) - atbPositionOf(penOwner);
  // The reverse of the reached tests: a puppet that flies slows down by
  // its horizontal distance, one that walks by the whole one.
  if (penOwner->MovesIn3D()) vDiff.y = 0.0f;
  const FLOAT fDistance = Length(vDiff);
  // The limits are exclusive: 1.2 away gives 0.5, exactly 1.5 gives 0.75, and from 2.0 on the
  // speed is full.
  if (fDistance < 1.0f) return 0.3f;
  if (fDistance < 1.5f) return 0.5f;
  if (fDistance < 2.0f) return 0.75f;
  return 1.0f;
}

BOOL CDummyGoalInfo::AdvanceWaypoint(void) {
  // TRUE with an undefined point means there is nowhere to go, which is not a failure that calls
  // for a path search.
  bgi_vNextGoalPoint = atbUndefinedVector();
  return TRUE;
}

// Virtual, so the unreachable message in FindPath names the class of the actual goal.
CDataType *CBaseGoalInfo::mdGetDataType(void) const { return mdTypeOf<CBaseGoalInfo>(); }
CDataType *CDummyGoalInfo::mdGetDataType(void) const { return mdTypeOf<CDummyGoalInfo>(); }
