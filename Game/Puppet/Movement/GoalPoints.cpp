// Setting the goal point a puppet walks to, its variants with the arrival
// flags the AI's behaviours want, and the hook its arrival calls.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"

// TRUE means only that the puppet already stands at the point and has been stopped. FALSE covers
// both a newly set goal and an unchanged one still being walked to.
BOOL CPuppetEntity::SetGoalPoint(const Vector3f &vPoint, BOOL bCheck) {
  const BOOL b3D = MovesIn3D();
  const Vector3f vPos = GetPlacement().v;
  if (bCheck) {
    // Repeating the current goal must not restart it, as the resets below would cancel braking and
    // move the start position.
    if (en_mtMoveType == MT_GOAL_POINT && vPoint.x == en_vGoalPoint.x && vPoint.y == en_vGoalPoint.y &&
        vPoint.z == en_vGoalPoint.z) {
      return FALSE;
    }
    Vector3f vFromReached = vPoint - en_vLastReachedGoalPoint;
    if (!b3D) vFromReached.y = 0.0f;
    if (Length(vFromReached) < 0.01f) {
      Vector3f vToPoint = vPoint - vPos;
      if (!b3D) vToPoint.y = 0.0f;
      // Already within half a second of travel of the point just reached.
      if (0.5f * GetMaxSpeed() > Length(vToPoint)) {
        StopMoving();
        return TRUE;
      }
    }
  }
  en_vGoalPoint = vPoint;
  en_vLastReachedGoalPoint = Vector3f(0, 0, 0);
  en_mtMoveType = MT_GOAL_POINT;
  // The pass-through arrival test measures its progress from this position.
  en_vPosWhenGPIsSet = vPos;
  en_bGoalPointReached = FALSE;
  en_bBrakingToStopOnGP = FALSE;
  en_bRotatingOnGP = FALSE;
  en_bSlowingDownToReachGP = FALSE;
  // Makes the first patrol arrival check due at once.
  en_tmNextGoalPointReachCheck = prjGetCurrentTime();
  return FALSE;
}

BOOL CPuppetEntity::SetGoalPointPassThrough(const Vector3f &vPoint) {
  SetGoalPoint(vPoint, TRUE);
  // Running through even when the puppet already stands there: it passes on.
  en_bShouldRotateOnGP = FALSE;
  en_bPassThroughGoalPoint = TRUE;
  return FALSE;
}

void CPuppetEntity::SetGoalPointPassThroughNow(const Vector3f &vPoint) {
  // Unchecked, so even the same goal starts afresh from the present position.
  SetGoalPoint(vPoint, FALSE);
  en_bShouldRotateOnGP = FALSE;
  en_bPassThroughGoalPoint = TRUE;
}

BOOL CPuppetEntity::SetGoalPointAndStop(const Vector3f &vPoint) {
  const BOOL bThere = SetGoalPoint(vPoint, TRUE);
  // These flags are also written when the goal was unchanged, so a repeated call can alter how a
  // running walk ends.
  if (!bThere) {
    en_bShouldRotateOnGP = FALSE;
    en_bPassThroughGoalPoint = FALSE;
  }
  return bThere;
}

BOOL CPuppetEntity::SetGoalPointAndRotate(const Vector3f &vPoint, const Vector3f &vRotationEul) {
  const BOOL bThere = SetGoalPoint(vPoint, TRUE);
  if (!bThere) {
    // Only the heading of this rotation decides when the turn is finished.
    en_vGoalPointRotationEul = vRotationEul;
    en_bShouldRotateOnGP = TRUE;
    en_bPassThroughGoalPoint = FALSE;
  }
  return bThere;
}

BOOL CPuppetEntity::SetGoalPointChecked(const Vector3f &vPoint) { return SetGoalPoint(vPoint, TRUE); }

void CPuppetEntity::OnGoalPointReached(void) {
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idPuppetGoalPointReached)) {
    dbgGetDebugFloat(CMetaHandle(this, mdGetDataType()), dbg_idPuppetGoalPointReached, "Goal point reached",
                     timToSeconds(prjGetCurrentTime()));
  }
  // Must come before the brain is told: it may set another goal in its callback, and that one
  // would then be recorded as reached.
  en_vLastReachedGoalPoint = en_vGoalPoint;
  if (CBrainEntity *pbr = GetBrain()) pbr->OnGoalPointReached();
}
