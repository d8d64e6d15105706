#pragma once
// The test bot's recovery goals: getting unstuck by stepping back, aside
// and forward past the obstacle, and getting back onto the navigation mesh
// by walking straight to the last position on it, teleporting there when
// that takes too long.

#include "Debug/TestBot/AutoTestBot.h"
#include "Engine/Base/Time/Time.h"

// How far the stuck recovery steps back and aside at most, and how far
// past the obstacle's line it walks beyond the step back.
#define ATB_STUCK_BACK_DISTANCE 3.0f
#define ATB_STUCK_SIDE_DISTANCE 3.0f
#define ATB_STUCK_FORWARD_EXTRA 2.0f
// How far the mesh is asked for room along a direction.
#define ATB_FREE_DISTANCE_REACH 10.0f
// The time off the mesh before the teleport back: this plus a seventh of a
// second a metre.
#define ATB_OFF_NAVIGATION_BASE_SECONDS 1.0f
#define ATB_OFF_NAVIGATION_METRES_PER_SECOND 7.0f

// The room along the direction from the point by the current world's mesh
// (search distance and the entity's radius), up to the reach; 0 off the
// mesh or without one.
FLOAT atbGoalFreeDistance(const Vector3f &vFrom, const Vector3f &vDirection, CEntity *penOwner);
// The position of the puppet's eyes.
Vector3f atbGoalEye(CPuppetEntity *pen);
// Now plus the seconds of a goal's time limit: at most a day, and a day
// too for a time that is not finite (a far or broken position), so that
// the clock is never asked for more than it holds.
Time atbGoalTimeIn(FLOAT fSeconds);

class CRecoverFromBeingStuckGoalInfo : public CBaseGoalInfo {
public:
  Time bgi_tmSubGoalExpireTime = Time{-1};
  Vector3f bgi_avSubGoals[3] = {atbUndefinedVector(), atbUndefinedVector(), atbUndefinedVector()};
  INDEX bgi_iCurrentSubgoal = 0;  // -1: done
  Vector3f bgi_vFixedLookDirection = Vector3f(0, 0, 0);

  CRecoverFromBeingStuckGoalInfo() { bgi_gkKind = ATBGK_RECOVER_FROM_BEING_STUCK; }
  CDataType *mdGetDataType(void) const override;
  // Lays the three sub-goals for the goal point the owner could not
  // approach: back, aside to the freer side, then forward past it.
  void SetUp(const Vector3f &vGoalPoint);
  BOOL IsCompleted(void) override { return bgi_iCurrentSubgoal == -1; }
  // The next sub-goal once this one is reached or its time is out.
  void Update(void) override;
  Vector3f GetNextGoalPoint(void) override;
  // Facing the obstacle all the way, so the owner backs off and sidesteps.
  Vector3f GetLookTarget(void) override;
  BOOL UsesStuckDetection(void) override { return FALSE; }
  CString GetDescription(void) override { return "Recover from being stuck"; }

private:
  // Twice the owner's walking time from here to the point.
  Time ExpiryFor(FLOAT fDistance) const;
};

class CRecoverNavigationGoalInfo : public CBaseGoalInfo {
public:
  Time bgi_tmForceEndTime = Time{-1};  // when the owner is teleported back

  CRecoverNavigationGoalInfo() { bgi_gkKind = ATBGK_RECOVER_NAVIGATION; }
  CDataType *mdGetDataType(void) const override;
  // Back on the mesh (or no mesh left to be on).
  BOOL IsCompleted(void) override;
  // Sets the force time at the first update and teleports the owner back
  // to the goal position once it has passed.
  void Update(void) override;
  void Resume(void) override;
  // Straight to the last valid position: off the mesh no path is found.
  Vector3f GetNextGoalPoint(void) override;
  BOOL UsesStuckDetection(void) override { return FALSE; }
  CString GetDescription(void) override { return "Recover navigation"; }
};
