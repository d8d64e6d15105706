// The goals of recovering from being stuck and from leaving the navigation
// mesh, and the bot's factories for them.
#include "Debug/TestBot/AutoTestBotGoalsRecovery.h"
#include "Debug/TestBot/AutoTestBotInternal.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Navigation/Paths/PathFindingService.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <cmath>

// Gets the bot moving again after it got stuck or left the navigation mesh. The stuck recovery
// plans three points in SetUp (back, aside, forward again) and Update moves on to the next when
// one is reached or its time is up. The mesh recovery heads straight for its goal position and
// teleports the puppet there when that takes too long. Both hand their point out through
// GetNextGoalPoint. SetUp needs the owner and bot from InitGoal, so it comes after the factory.
// The free functions on top also serve the fight and item goals.
FLOAT atbGoalFreeDistance(const Vector3f &vFrom, const Vector3f &vDirection, CEntity *penOwner) {
  const CPathFindingService *ppfs = atbPathFinding();
  // No mesh reads as no room at all, so SetUp asks UsesNavigation first and then backs off without
  // measuring.
  if (ppfs == nullptr) return 0.0f;
  // The direction must have length 1; otherwise the ray would not reach ATB_FREE_DISTANCE_REACH.
  const FLOAT fRoom = ppfs->NavigationRayCast(vFrom, vFrom + vDirection * ATB_FREE_DISTANCE_REACH,
                                              ATB_NAVIGATION_SEARCH_DISTANCE, atbRadiusOf(penOwner));
  // A non-finite or negative answer counts as no room, so callers can multiply a direction by the
  // result.
  return std::isfinite(fRoom) && fRoom > 0.0f ? std::min(fRoom, ATB_FREE_DISTANCE_REACH) : 0.0f;
}

Vector3f atbGoalEye(CPuppetEntity *pen) {
  const QuatVect qv = pen->GetPlacement();
  // The view origin is relative to the puppet, so it is turned and moved by the placement. The
  // puppet must not be null.
  return qv.TransformPoint(pen->GetViewOriginRel().v);
}

Time atbGoalTimeIn(FLOAT fSeconds) {
  const FLOAT fDay = 24.0f * 3600.0f;
  // Written as a negated test so that a NaN, which fails every comparison, also ends as one day.
  // Negative times become 0 below.
  if (!(fSeconds < fDay)) fSeconds = fDay;
  return CAutoTestBotEntity::TimeIn(std::max(fSeconds, 0.0f));
}

// ---- Recover from being stuck ---------------------------------------------

namespace {
// The height left out for a puppet that walks.
Vector3f AtbStuckFlatFor(CPuppetEntity *penOwner, Vector3f v) {
  if (penOwner != nullptr && !penOwner->MovesIn3D()) v.y = 0.0f;
  return v;
}
}  // namespace

Time CRecoverFromBeingStuckGoalInfo::ExpiryFor(FLOAT fDistance) const {
  CPuppetEntity *penOwner = GetOwner();
  const FLOAT fSpeed = penOwner != nullptr ? penOwner->GetMaxSpeed() : 0.0f;
  // A puppet that cannot move gets no time: its sub-goals pass one a step.
  if (!std::isfinite(fSpeed) || fSpeed <= 0.0f) return prjGetCurrentTime();
  // Twice the time the way takes at full speed: 3 units at speed 6 get 1 second.
  return atbGoalTimeIn(2.0f * fDistance / fSpeed);
}

void CRecoverFromBeingStuckGoalInfo::SetUp(const Vector3f &vGoalPoint) {
  CPuppetEntity *penOwner = GetOwner();
  bgi_vGoalPos = vGoalPoint;
  const Vector3f vOwner = penOwner != nullptr ? atbPositionOf(penOwner) : atbUndefinedVector();
  if (!atbIsDefined(vGoalPoint) || !atbIsFinite(vGoalPoint) || !atbIsFinite(vOwner)) {
    // Nothing to get away from, or nowhere to start.
    bgi_iCurrentSubgoal = -1;
    return;
  }
  // Points from the owner to the place it could not get to. The three sub-goals are laid out along
  // this direction.
  Vector3f vAhead = AtbStuckFlatFor(penOwner, vGoalPoint - vOwner);
  // Standing on the point: any way out will do.
  vAhead = LengthSquared(vAhead) <= 1e-12f ? Vector3f(0, 0, -1) : Normalize(vAhead);
  const BOOL bNavigation = UsesNavigation();
  // Backs off no farther than the mesh has room behind the owner, so this first sub-goal may lie
  // close to the start or on it.
  const FLOAT fBack = bNavigation ? std::min(ATB_STUCK_BACK_DISTANCE, atbGoalFreeDistance(vOwner, -vAhead, penOwner))
                                  : ATB_STUCK_BACK_DISTANCE;
  bgi_avSubGoals[0] = vOwner - vAhead * fBack;
  // The side axis of the orientation facing back (its z axis is -ahead).
  const Vector3f vZ = -vAhead;
  // With ahead (0, 0, -1) this is (0, 1, 0) x (0, 0, 1) = (1, 0, 0), the owner's right. The
  // product vanishes when ahead is vertical, hence the fixed x axis below.
  Vector3f vSide = Cross(Vector3f(0, 1, 0), vZ);
  vSide = LengthSquared(vSide) <= 1e-12f ? Vector3f(1, 0, 0) : Normalize(vSide);
  // Without navigation this stands: the full side distance, to the right.
  Vector3f vStep = vSide * ATB_STUCK_SIDE_DISTANCE;
  if (bNavigation) {
    // Measured from the first sub-goal, because the step aside starts there and not where the
    // owner stands now.
    const FLOAT fAlong = atbGoalFreeDistance(bgi_avSubGoals[0], vSide, penOwner);
    const FLOAT fAgainst = atbGoalFreeDistance(bgi_avSubGoals[0], -vSide, penOwner);
    // Takes the roomier side, and with equal room the one against vSide. If the better side has
    // only 0.4 left, the step is shortened to 0.4, provided that is below the full side distance.
    vStep = fAlong > fAgainst ? vSide * std::min(fAlong, ATB_STUCK_SIDE_DISTANCE)
                              : -vSide * std::min(fAgainst, ATB_STUCK_SIDE_DISTANCE);
  }
  bgi_avSubGoals[1] = bgi_avSubGoals[0] + vStep;
  // Makes up for the way back and adds the extra: the last point lies ATB_STUCK_FORWARD_EXTRA
  // ahead of the starting place, shifted by the side step.
  bgi_avSubGoals[2] = bgi_avSubGoals[1] + vAhead * (fBack + ATB_STUCK_FORWARD_EXTRA);
  // Keeps the owner facing the way it was going while it walks backwards and sideways.
  bgi_vFixedLookDirection = vAhead;
  bgi_iCurrentSubgoal = 0;
  bgi_tmSubGoalExpireTime = ExpiryFor(fBack);
}

void CRecoverFromBeingStuckGoalInfo::Update(void) {
  CPuppetEntity *penOwner = GetOwner();
  // -1 marks the recovery as over; the check also keeps the index within the three sub-goals.
  if (bgi_iCurrentSubgoal < 0 || bgi_iCurrentSubgoal > 2) return;
  if (penOwner == nullptr) {
    bgi_iCurrentSubgoal = -1;
    return;
  }
  const Vector3f vOwner = atbPositionOf(penOwner);
  const BOOL bReached =
    LengthSquared(AtbStuckFlatFor(penOwner, bgi_avSubGoals[bgi_iCurrentSubgoal] - vOwner)) <= 1.0f;
  // Running out of time passes a sub-goal just as reaching it does, so a blocked leg cannot hold
  // up the recovery.
  const BOOL bExpired = atbIsSet(bgi_tmSubGoalExpireTime) && prjGetCurrentTime() > bgi_tmSubGoalExpireTime;
  if (!bReached && !bExpired) return;
  // One sub-goal a step at most, even when the owner already stands on the next one as well.
  bgi_iCurrentSubgoal++;
  if (bgi_iCurrentSubgoal > 2) {
    bgi_iCurrentSubgoal = -1;
    return;
  }
  // Measured from where the owner really is, which after an expired leg may be far from the
  // planned point.
  bgi_tmSubGoalExpireTime = ExpiryFor(DistanceFromOwner(bgi_avSubGoals[bgi_iCurrentSubgoal]));
}

Vector3f CRecoverFromBeingStuckGoalInfo::GetNextGoalPoint(void) {
  if (bgi_iCurrentSubgoal < 0 || bgi_iCurrentSubgoal > 2) return atbUndefinedVector();
  return bgi_avSubGoals[bgi_iCurrentSubgoal];
}

Vector3f CRecoverFromBeingStuckGoalInfo::GetLookTarget(void) {
  CPuppetEntity *penOwner = GetOwner();
  if (penOwner == nullptr) return atbUndefinedVector();
  // The direction has length 1, so the target stays one unit from the eye and moves along with the
  // owner.
  return atbGoalEye(penOwner) + bgi_vFixedLookDirection;
}

// ---- Recover navigation ---------------------------------------------------

BOOL CRecoverNavigationGoalInfo::IsCompleted(void) {
  CPuppetEntity *penOwner = GetOwner();
  const CPathFindingService *ppfs = atbPathFinding();
  // With no owner or no mesh there is nothing to return to, so the goal ends at once.
  if (penOwner == nullptr || ppfs == nullptr) return TRUE;
  Vector3f vFound;
  // Only whether a mesh point lies within the search distance matters; the point found is not
  // used.
  return ppfs->FindNearestNavigationPoint(atbPositionOf(penOwner), ATB_NAVIGATION_SEARCH_DISTANCE,
                                          atbRadiusOf(penOwner), vFound);
}

void CRecoverNavigationGoalInfo::Update(void) {
  CPuppetEntity *penOwner = GetOwner();
  const Vector3f vGoal = GetGoalPosition();
  if (penOwner == nullptr || !atbIsDefined(vGoal) || !atbIsFinite(vGoal)) return;
  // The first update only sets the deadline, from the straight distance to the goal plus a base
  // time. The teleport can come in a later one.
  if (!atbIsSet(bgi_tmForceEndTime)) {
    bgi_tmForceEndTime =
      atbGoalTimeIn(DistanceFromOwner(vGoal) / ATB_OFF_NAVIGATION_METRES_PER_SECOND + ATB_OFF_NAVIGATION_BASE_SECONDS);
    return;
  }
  if (prjGetCurrentTime() <= bgi_tmForceEndTime) return;
  // Starts from the present placement, so the owner keeps its orientation and only the position
  // changes.
  QuatVect qv = penOwner->GetPlacement();
  qv.v = vGoal;
  penOwner->Teleport(qv);
  conInfo("Auto test bot was stuck outside of navigation for too long, teleporting it back to last valid position "
          "%1!\n",
          CString::FromWorldLocation(vGoal));
  // A teleport that did not bring it back gets another period, not one a step.
  bgi_tmForceEndTime = atbUnsetTime();
}

Vector3f CRecoverNavigationGoalInfo::GetNextGoalPoint(void) {
  const Vector3f vGoal = GetGoalPosition();
  // Leads straight to the goal without a path search, because the owner is off the mesh that a
  // path would have to start from.
  return atbIsFinite(vGoal) ? vGoal : atbUndefinedVector();
}

void CRecoverNavigationGoalInfo::Resume(void) {
  CBaseGoalInfo::Resume();
  // The old deadline may have passed while other goals were on top, and would teleport the owner
  // at once.
  bgi_tmForceEndTime = atbUnsetTime();
}

// ---- Factories ------------------------------------------------------------

CBaseGoalInfo *CAutoTestBotEntity::NewRecoverNavigationGoal(CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  return atbNewGoal<CRecoverNavigationGoalInfo>(this, penOwner, penGoal);
}

CRecoverFromBeingStuckGoalInfo *CAutoTestBotEntity::NewRecoverFromBeingStuck(CPuppetEntity *penOwner) {
  // Without an entity the goal position stays undefined until SetUp gives the sub-goals. The
  // return type is the class itself because the base goal has no SetUp.
  return atbNewGoal<CRecoverFromBeingStuckGoalInfo>(this, penOwner, nullptr);
}

// ---- Reflection -----------------------------------------------------------

CDataType *CRecoverFromBeingStuckGoalInfo::mdGetDataType(void) const {
  return mdTypeOf<CRecoverFromBeingStuckGoalInfo>();
}
CDataType *CRecoverNavigationGoalInfo::mdGetDataType(void) const { return mdTypeOf<CRecoverNavigationGoalInfo>(); }

namespace {
// The length of bgi_avSubGoals. It has to agree with the array name in the record below and with
// the limit of 2 on the sub-goal index.
constexpr SLONG _aslAtbStuckSubGoals[] = {3};
constexpr SDeclMember _admAtbRecoverFromBeingStuck[] = {
  MD_MEMBER(CRecoverFromBeingStuckGoalInfo, bgi_tmSubGoalExpireTime, "Time").Alias("1"),
  MD_MEMBER(CRecoverFromBeingStuckGoalInfo, bgi_avSubGoals, mdByIndex(0)).Alias("2"),
  MD_MEMBER(CRecoverFromBeingStuckGoalInfo, bgi_iCurrentSubgoal, "INDEX").Alias("3"),
  MD_MEMBER(CRecoverFromBeingStuckGoalInfo, bgi_vFixedLookDirection, "Vector3f").Alias("4"),
};
constexpr SDeclMember _admAtbRecoverNavigation[] = {
  MD_MEMBER(CRecoverNavigationGoalInfo, bgi_tmForceEndTime, "Time").Alias("1"),
};
// The array type carries index 0, the number by which the bgi_avSubGoals member refers to its
// type; the two must change together.
constexpr SDeclRecord _adrAtbRecoveryGoals[] = {
  mdArrayType(0, "Vector3f[3]", "Vector3f", (SLONG)sizeof(Vector3f), _aslAtbStuckSubGoals),
  mdStruct<CRecoverFromBeingStuckGoalInfo>("CRecoverFromBeingStuckGoalInfo").Base("CBaseGoalInfo")
    .Members(_admAtbRecoverFromBeingStuck),
  mdStruct<CRecoverNavigationGoalInfo>("CRecoverNavigationGoalInfo").Base("CBaseGoalInfo")
    .Members(_admAtbRecoverNavigation),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Debug/TestBot/AutoTestBotGoalsRecovery", _adrAtbRecoveryGoals);
