#pragma once
// The test bot's goals of fighting and collecting: eliminating a target by
// circling it while it lives and its health keeps dropping, and walking to
// an item until it is picked up or its time is out.

#include "Debug/TestBot/AutoTestBot.h"
#include "Engine/Base/Time/Time.h"

// A target that keeps its health this long is out of the line of fire or
// cannot be hurt: the fight ends and the target is suspended a while.
#define ATB_TARGET_UNHURT_SECONDS 5.0f
// Closer than this the bot stands and fights.
#define ATB_STRAFE_STAND_DISTANCE 3.0f
// How far one strafe step leads to the side.
#define ATB_STRAFE_STEP 2.0f
// The time an item may take: this plus a quarter second a metre of way.
#define ATB_COLLECT_BASE_SECONDS 5.0f
#define ATB_COLLECT_SECONDS_PER_METRE 0.25f

class CEliminateTarget : public CBaseGoalInfo {
public:
  SLONG bhi_slLastTargetHealth = -1;
  Time bgi_tmLastTargetHealthChange = Time{-1};
  ATBCircleStrafeDirection bgi_acsdCircleStrafeDirection = ACSD_NONE;

  CEliminateTarget() { bgi_gkKind = ATBGK_ELIMINATE_TARGET; }
  CDataType *mdGetDataType(void) const override;
  // Valid while the target's health changes within the unhurt time (a
  // target gone or dead is valid: the goal is then completed). The
  // strafe direction that failed is left to the bot for the next fight.
  BOOL IsValid(void) override;
  BOOL IsCompleted(void) override;
  // Circles the target sideways, to whichever side the mesh leaves room
  // and the target can see.
  void Update(void) override;
  CString GetDescription(void) override { return "Eliminate target"; }
  // The strafe sets the next goal point itself.
  BOOL AdvanceWaypoint(void) override { return TRUE; }
  // The target when it is a living puppet.
  CPuppetEntity *GetLivingTarget(void) const;

private:
  // Whether the point is seen from the target's aim point: nothing in
  // between, or only the owner.
  BOOL IsSeenByTarget(CPuppetEntity *penTarget, const Vector3f &vFrom, const Vector3f &vPoint) const;
};

class CCollectItem : public CBaseGoalInfo {
public:
  Time bgi_tmBecomesInvalid = Time{-1};  // deadline for the pick

  CCollectItem() { bgi_gkKind = ATBGK_COLLECT_ITEM; }
  CDataType *mdGetDataType(void) const override;
  // The item's position now; undefined once it is gone.
  Vector3f GetGoalPosition(void) override;
  // Unreachable or past the deadline (which is logged): invalid.
  BOOL IsValid(void) override;
  // The item gone, or the owner's player can no longer pick it up.
  BOOL IsCompleted(void) override;
  // Walks to the item; the first update with the item sets the deadline.
  void Update(void) override;
  void Resume(void) override;
  CString GetDescription(void) override;
  // The deadline from now by the way left: the path's length, else the
  // straight distance to the item.
  void SetTimeout(void);
};
