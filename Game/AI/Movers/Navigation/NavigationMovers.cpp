#include "Game/AI/Movers/Navigation/NavigationMovers.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <algorithm>

namespace {

// How far the steering looks ahead along the path, the current point included.
constexpr INDEX NAV_LOOK_AHEAD_POINTS = 6;
// A destination that moved by this part of the way to it makes a new path,
constexpr FLOAT NAV_REPLAN_DISTANCE_RATIO = 0.02f;
// but not more often than this.
constexpr SQUAD NAV_REPLAN_MIN_TICKS = TIM_ONESECOND;

// A kind without a fall or jump height (-1) may still walk the level
// ground: a negative limit would refuse the surface it stands on.
FLOAT JumpHeightOf(CPuppetEntity *pen) { return std::max(pen->GetJumpHeight(), 0.0f); }
FLOAT FallHeightOf(CPuppetEntity *pen) { return std::max(pen->GetFallHeight(), 0.0f); }

}  // namespace

CDataType *CMNavigationMovingType::mdGetDataType(void) const { return mdTypeOf<CMNavigationMovingType>(); }

FLOAT CMNavigationMovingType::GetMovingPeriodOverride(FLOAT fDistance) {
  const FLOAT fOverride = SMoveCharacter::GetMovingPeriodOverride(fDistance);
  return fOverride >= 0.0f ? fOverride : 0.5f;
}

CMNavigationMovingType::~CMNavigationMovingType() { DropPath(); }

void CMNavigationMovingType::DropPath(void) {
  if (mc_ptpfPathFinder != nullptr) obDeleteObject(mc_ptpfPathFinder);
  mc_ptpfPathFinder = nullptr;
}

Vector3f CMNavigationMovingType::GetFoePosition(void) {
  CBrainEntity *pbr = GetBrain();
  if (pbr != nullptr && pbr->en_bForcedNavTarget) {
    pbr->en_bForcedNavTarget = FALSE;
    mc_bUpdateDestinationPeriodically = FALSE;
    mc_vLastCachedDestination = pbr->en_vNavTargetPoint;
    return mc_vLastCachedDestination;
  }
  if (mc_bUpdateDestinationPeriodically) return SMoveCharacter::GetFoePosition();
  return mc_vLastCachedDestination;
}

BOOL CMNavigationMovingType::PlanPath(void) {
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return FALSE;
  const Vector3f vFrom = pbr->en_mcd.mcd_vBrain;
  const Vector3f vTo = GetFoePosition();
  DropPath();
  mc_ptpfPathFinder = CreatePathFinder(vFrom, vTo, FallHeightOf(pen), JumpHeightOf(pen));
  mc_vLastCachedDestination = vTo;
  mc_tmLastCached = prjGetCurrentTime();
  if (mc_ptpfPathFinder == nullptr || mc_ptpfPathFinder->GetPathPointCount() < 2) return FALSE;
  // Point 0 is where the path starts.
  mc_iCurrentWayPoint = 0;
  mc_vCurrentWayPoint = mc_ptpfPathFinder->GetPathPoint(1);
  ShowPath();
  return TRUE;
}

BOOL CMNavigationMovingType::SteerToWayPoint(void) {
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pbr == nullptr || pen == nullptr || pwie == nullptr || mc_ptpfPathFinder == nullptr) return FALSE;
  const INDEX ctPoints = mc_ptpfPathFinder->GetPathPointCount();
  const INDEX iFirst = mc_iCurrentWayPoint;
  // An index from outside the path (a damaged file) reaches nothing.
  if (iFirst < 0) return FALSE;
  const Vector3f vFrom = pbr->GetPlacement().v;
  const FLOAT fFall = FallHeightOf(pen);
  const FLOAT fJump = JumpHeightOf(pen);
  INDEX iBest = -1;
  const INDEX iLast = std::min(iFirst + NAV_LOOK_AHEAD_POINTS - 1, ctPoints - 1);
  for (INDEX i = iFirst; i <= iLast; i++) {
    if (!pwie->CanMoveFromAToB(vFrom, mc_ptpfPathFinder->GetPathPoint(i), fFall, fJump)) break;
    iBest = i;
  }
  if (iBest < 0) return FALSE;
  if (iBest == mc_iCurrentWayPoint) return TRUE;
  mc_iCurrentWayPoint = iBest;
  mc_vCurrentWayPoint = mc_ptpfPathFinder->GetPathPoint(iBest);
  pen->SetGoalPointPassThroughNow(mc_vCurrentWayPoint);
  return TRUE;
}

void CMNavigationMovingType::OnGoalReached(void) {
  CPuppetEntity *pen = GetPuppet();
  mc_iCurrentWayPoint++;
  if (mc_ptpfPathFinder != nullptr && mc_iCurrentWayPoint < (INDEX)mc_ptpfPathFinder->GetPathPointCount()) {
    if (SteerToWayPoint()) return;
    if (pen != nullptr) pen->StopMoving();
    if (PlanPath() && SteerToWayPoint()) return;
  }
  if (pen != nullptr) pen->StopMoving();
}

CharacterMoverResult CMNavigationMovingType::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  const BOOL bHadPath = mc_ptpfPathFinder != nullptr;
  if (!bHadPath && (!PlanPath() || !SteerToWayPoint())) return CMR_NAVIGATION_FAILED;
  if (!SteerToWayPoint()) return CMR_NAVIGATION_FAILED;
  // The rest of the way is straight: the brain goes back to its movers. A
  // path planned in this step is first sent along.
  if (bHadPath && mc_iCurrentWayPoint >= (INDEX)mc_ptpfPathFinder->GetPathPointCount() - 1) return CMR_REPLACE_ME;

  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;
  if (mc_bUpdateDestinationPeriodically) {
    const Vector3f vDestination = GetFoePosition();
    Vector3f vToDestination = vDestination - pbr->en_mcd.mcd_vBrain;
    vToDestination.y = 0.0f;
    const FLOAT fMoved = Length(mc_vLastCachedDestination - vDestination);
    const BOOL bLongAgo = (prjGetCurrentTime() - mc_tmLastCached).value > NAV_REPLAN_MIN_TICKS;
    if (fMoved >= NAV_REPLAN_DISTANCE_RATIO * Length(vToDestination) && bLongAgo) {
      DropPath();
      return CMR_OK;
    }
  }
  // The arrival test also sends the puppet on to the point when it is not there.
  if (pen->SetGoalPointChecked(mc_vCurrentWayPoint)) OnGoalReached();
  return CMR_OK;
}
