#include "Game/AI/Movers/Navigation/NavigationMovers.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Game/Project/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Debug/DebugConfig.h"
#include "Debug/DebugValues.h"
#include "Debug/DebugViews.h"
#include "Debug/DebugObjects.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

CDataType *CMNavigationMovingType::mdGetDataType(void) const { return mdTypeOf<CMNavigationMovingType>(); }
CDataType *CMCDontMove::mdGetDataType(void) const { return mdTypeOf<CMCDontMove>(); }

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
  // A kind without a fall or jump height (-1) may still walk the level
  // ground: a negative limit would refuse the surface it stands on.
  const FLOAT fJumpHeight = std::max(pen->GetJumpHeight(), 0.0f);
  const FLOAT fFallHeight = std::max(pen->GetFallHeight(), 0.0f);
  DropPath();
  mc_ptpfPathFinder = CreatePathFinder(vFrom, vTo, fFallHeight, fJumpHeight);
  mc_vLastCachedDestination = vTo;
  mc_tmLastCached = prjGetCurrentTime();
  if (mc_ptpfPathFinder == nullptr || mc_ptpfPathFinder->GetPathPointCount() < 2) return FALSE;
  // Point 0 is where the path starts.
  mc_iCurrentWayPoint = 0;
  mc_vCurrentWayPoint = mc_ptpfPathFinder->GetPathPoint(1);
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idNavCharacterMovingPath)) {
    const CMetaHandle mh(pbr, pbr->mdGetDataType());
    dbgRemoveDebugObjects(mh, IDENT(), dbg_idNavCharacterMovingPath);
    const INDEX ctPoints = mc_ptpfPathFinder->GetPathPointCount();
    for (INDEX i = 0; i < ctPoints; i++) {
      const Vector3f v = mc_ptpfPathFinder->GetPathPoint(i);
      CDebugViewPoint *pdvp =
        dbgGetDebugViewPoint(mh, IDENT(), dbg_idNavCharacterMovingPath, CString::PrintF("Path point %1", i), v);
      pdvp->do_strText = CString::FromInt(i);
      if (i + 1 < ctPoints) {
        dbgAddDebugVector(mh, dbg_idNavCharacterMovingPath, CString::PrintF("Path segment %1", i), v,
                          mc_ptpfPathFinder->GetPathPoint(i + 1) - v, 0xFFFFFFFFUL, 0.015f);
      }
    }
  }
  return TRUE;
}

CharacterMoverResult CMNavigationMovingType::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  if (mc_ptpfPathFinder == nullptr && !PlanPath()) return CMR_NAVIGATION_FAILED;
  if (mc_ptpfPathFinder == nullptr || mc_ptpfPathFinder->GetPathPointCount() < 2) return CMR_NAVIGATION_FAILED;
  // The rest of the way is straight: the brain goes back to its movers.
  if (mc_iCurrentWayPoint >= (INDEX)mc_ptpfPathFinder->GetPathPointCount() - 1) return CMR_REPLACE_ME;
  return CMR_OK;
}

CharacterMoverResult SMoveCharacter::StandStillStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CPuppetEntity *pen = GetPuppet();
  if (pen != nullptr && pen->en_mtMoveType != MT_NONE) pen->StopMoving();
  return CMR_OK;
}

CharacterMoverResult CMCDontMove::MoveStep(void) { return StandStillStep(); }

namespace {
constexpr SDeclMember _admNavigationMovingType[] = {
  // A path is planned anew by each mover: clones and files never take one.
  MD_MEMBER(CMNavigationMovingType, mc_ptpfPathFinder, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMNavigationMovingType, mc_iCurrentWayPoint, "INDEX"),
  MD_MEMBER(CMNavigationMovingType, mc_vCurrentWayPoint, "Vector3f"),
  MD_MEMBER(CMNavigationMovingType, mc_vLastCachedDestination, "Vector3f"),
  MD_MEMBER(CMNavigationMovingType, mc_tmLastCached, "Time"),
  MD_MEMBER(CMNavigationMovingType, mc_bUpdateDestinationPeriodically, "BOOL"),
};
constexpr SDeclRecord _adrNavigationMovers[] = {
  mdPointerType(0, "CTriangularPathFinder*", "CTriangularPathFinder"),
  mdStruct<CMNavigationMovingType>("CMNavigationMovingType").Base("SMoveCharacter").Display("Navigation moving")
    .Members(_admNavigationMovingType),
  mdStruct<CMCDontMove>("CMCDontMove").Base("SMoveCharacter").Display("Don't move"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/NavigationMovers", _adrNavigationMovers);
