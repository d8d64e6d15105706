/*
 * Walks a brain's puppet along a path that is found once, in OnCreate, and then followed point by
 * point. GoingTowardsPathPoint picks a point and sends the puppet there; the arrival returns
 * through the brain to OnGoalReached, which lowers the index and calls it again, until the index
 * falls below 0. The index and the last point sent to carry the walk from one arrival to the next.
 * The path finder is owned here and lives as long as the walk needs its points.
 */
#include "Game/AI/GenericBehaviors/GoToPointByPathBehaviorEntity.h"
#include "Game/AI/GenericBehaviors/GoToPointBehaviorEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <cmath>

CDataType *CGoToPointByPathProperties::mdGetDataType(void) const { return mdTypeOf<CGoToPointByPathProperties>(); }
CDataType *CGoToPointByPathEntity::mdGetDataType(void) const { return mdTypeOf<CGoToPointByPathEntity>(); }

namespace {
BOOL ByPathPointIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Without a world info no straight move is allowed, so the look-ahead then finds nothing.
BOOL CanMoveStraight(const Vector3f &vFrom, const Vector3f &vTo) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  return pwie != nullptr && pwie->CanMoveFromAToB(vFrom, vTo, GTPBP_MOVE_STEP_DOWN, GTPBP_MOVE_STEP_UP);
}
}  // namespace

CGoToPointByPathEntity::~CGoToPointByPathEntity() { DeletePathFinder(); }

// Clearing the pointer lets OnCreate, OnDelete and the destructor each call this without deleting
// twice.
void CGoToPointByPathEntity::DeletePathFinder(void) {
  if (en_ptpfPathFinder != nullptr) obDeleteObject(en_ptpfPathFinder);
  en_ptpfPathFinder = nullptr;
}

void CGoToPointByPathEntity::OnCreate(CEntityProperties *pep) {
  CBehaviorEntity::OnCreate(pep);
  // The raise is along y alone: a start at height 3 is searched from height 4. It is added before
  // the path search, so both ends are lifted alike.
  const Vector3f vRaise(0.0f, GTPBP_POINT_RAISE, 0.0f);
  if (CGoToPointByPathProperties *pgp = dynamic_cast<CGoToPointByPathProperties *>(pep)) {
    en_vStartPoint = pgp->ep_vStartPoint + vRaise;
    en_vEndPoint = pgp->ep_vEndPoint + vRaise;
    en_bRotateOnGoalPoint = pgp->ep_bRotateOnGoalPoint;
    en_bPassThroughGoalPoint = pgp->ep_bPassThroughGoalPoint;
    en_vGoalPointRotationEul = pgp->ep_vGoalPointRotationEul;
  }
  // The first straight move is therefore tested from the start point, not from where the puppet
  // stands.
  en_vLastPoint = en_vStartPoint;
  en_iCurrentWayPoint = -1;
  en_ctPointsProcessed = 0;
  DeletePathFinder();
  // Points that are not finite lead nowhere; without a world there is no mesh.
  if (wldGetCurrentWorld() != nullptr && ByPathPointIsFinite(en_vStartPoint) && ByPathPointIsFinite(en_vEndPoint)) {
    // From the end to the start: the walk goes down the indices to point 0.
    en_ptpfPathFinder = CreatePathFinder(en_vEndPoint, en_vStartPoint, GTPBP_PATH_STEP_DOWN, GTPBP_PATH_STEP_UP);
  }
  // The end is scheduled instead of called, because the brain does not hold the behaviour until
  // its creation is over.
  if (en_ptpfPathFinder == nullptr) {
    ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBehaviorEntity::BehaviorFinished>);
    return;
  }
  // The last index lies at the start: a path of 8 points begins the walk at 7. An empty path gives
  // -1 and ends below.
  en_iCurrentWayPoint = (INDEX)en_ptpfPathFinder->GetPathPointCount() - 1;
  if (en_iCurrentWayPoint < 0) {
    ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBehaviorEntity::BehaviorFinished>);
    return;
  }
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CGoToPointByPathEntity::GoingTowardsPathPoint>);
}

// With way point 7 the points 6, 5, 4, 3 and 2 are tried. If 6, 5 and 3 can be reached straight, 3
// is chosen and the count of processed points grows by 3. On arrival the index becomes 2, so the
// next call tries 1 and 0.
void CGoToPointByPathEntity::GoingTowardsPathPoint(void) {
  // A read behaviour has no path finder (it is not saved): its walk is over.
  const INDEX ctPoints = en_ptpfPathFinder != nullptr ? (INDEX)en_ptpfPathFinder->GetPathPointCount() : 0;
  if (en_iCurrentWayPoint < 0 || en_iCurrentWayPoint >= ctPoints) {
    BehaviorFinished();
    return;
  }
  Vector3f vTarget = en_ptpfPathFinder->GetPathPoint(en_iCurrentWayPoint);
  INDEX iChosen = -1;
  // The last success is the farthest point along the path.
  for (INDEX a = 1; a <= GTPBP_LOOK_AHEAD; a++) {
    const INDEX iPoint = en_iCurrentWayPoint - a;
    if (iPoint < 0) break;
    const Vector3f vPoint = en_ptpfPathFinder->GetPathPoint(iPoint);
    // A blocked point does not end the search, since a farther one may still be in reach, as round
    // a bend.
    if (!CanMoveStraight(en_vLastPoint, vPoint)) continue;
    en_ctPointsProcessed++;
    vTarget = vPoint;
    iChosen = iPoint;
  }
  // The next straight moves are tested from this point, wherever the puppet really is by then.
  en_vLastPoint = vTarget;
  en_iCurrentWayPoint = iChosen;
  // Stopping, and with it the rotation, needs point 0 to be the one chosen; passing through makes
  // aiSendPuppetToPoint ignore the rotation.
  const BOOL bPassThrough = en_bPassThroughGoalPoint || iChosen != 0;
  const BOOL bThere = aiSendPuppetToPoint(aiGetBehaviorPuppet(this), vTarget, bPassThrough, en_bRotateOnGoalPoint,
                                          en_vGoalPointRotationEul);
  // Reported one think later: a direct report would come back here through OnGoalReached and nest
  // one call for each point the puppet already stands on.
  if (bThere) ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CGoToPointByPathEntity::ReportArrival>);
}

void CGoToPointByPathEntity::OnGoalReached(void) {
  if (en_henChildBehavior.Get() != nullptr) {
    CBehaviorEntity::OnGoalReached();
    return;
  }
  // The index still names the point just reached, so it is lowered before the next choice; after
  // point 0 it is -1 and the walk is finished.
  en_iCurrentWayPoint--;
  en_ctPointsProcessed++;
  if (en_iCurrentWayPoint < 0) {
    BehaviorFinished();
    return;
  }
  GoingTowardsPathPoint();
}

void CGoToPointByPathEntity::ReportArrival(void) { aiReportBehaviorArrival(this); }

void CGoToPointByPathEntity::OnDelete(void) {
  // Also after the brain went: nothing else would free it.
  DeletePathFinder();
  CBehaviorEntity::OnDelete();
}

namespace {
constexpr SDeclMember _admGoToPointByPathProperties[] = {
  MD_MEMBER(CGoToPointByPathProperties, ep_vStartPoint, "Vector3f"),
  MD_MEMBER(CGoToPointByPathProperties, ep_vEndPoint, "Vector3f"),
  MD_MEMBER(CGoToPointByPathProperties, ep_henLookTarget, mdByIndex(0)),
  MD_MEMBER(CGoToPointByPathProperties, ep_bRotateOnGoalPoint, "BOOL"),
  MD_MEMBER(CGoToPointByPathProperties, ep_bPassThroughGoalPoint, "BOOL"),
  MD_MEMBER(CGoToPointByPathProperties, ep_vGoalPointRotationEul, "Vector3f"),
};
// The path finder is marked as owned and neither saved nor copied: a copied pointer would have two
// owners, each deleting it.
constexpr SDeclMember _admGoToPointByPathEntity[] = {
  MD_MEMBER(CGoToPointByPathEntity, en_vStartPoint, "Vector3f"),
  MD_MEMBER(CGoToPointByPathEntity, en_vEndPoint, "Vector3f"),
  MD_MEMBER(CGoToPointByPathEntity, en_vLastPoint, "Vector3f"),
  MD_MEMBER(CGoToPointByPathEntity, en_ctPointsProcessed, "INDEX"),
  MD_MEMBER(CGoToPointByPathEntity, en_bRotateOnGoalPoint, "BOOL"),
  MD_MEMBER(CGoToPointByPathEntity, en_bPassThroughGoalPoint, "BOOL"),
  MD_MEMBER(CGoToPointByPathEntity, en_vGoalPointRotationEul, "Vector3f"),
  MD_MEMBER(CGoToPointByPathEntity, en_ptpfPathFinder, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CGoToPointByPathEntity, en_iCurrentWayPoint, "INDEX"),
};
// The methods start at 2 because the handle and pointer types below take 0 and 1; the member lists
// use those numbers too.
constexpr SDeclTypeLink _adtlGoToPointByPathMethods[] = {mdByIndex(2), mdByIndex(3)};
constexpr SDeclRecord _adrGoToPointByPath[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdPointerType(1, "CTriangularPathFinder*", "CTriangularPathFinder"),
  MD_METHOD(2, CGoToPointByPathEntity, GoingTowardsPathPoint, "void"),
  MD_METHOD(3, CGoToPointByPathEntity, ReportArrival, "void"),
  mdStruct<CGoToPointByPathProperties>("CGoToPointByPathProperties").Base("CBehaviorProperties")
    .FormerName("GoToPointByPathProperties").Members(_admGoToPointByPathProperties),
  mdStruct<CGoToPointByPathEntity>("CGoToPointByPathEntity").Base("CBehaviorEntity")
    .FormerName("GoToPointByPathEntity").Display("Go to point by path").Members(_admGoToPointByPathEntity)
    .Methods(_adtlGoToPointByPathMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/GoToPointByPathEntity", _adrGoToPointByPath);
