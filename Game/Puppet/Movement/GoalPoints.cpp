// Setting the goal point a puppet walks to, and the hook its arrival calls.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/BrainEntity.h"
#include "Game/Project/ProjectGame.h"

BOOL CPuppetEntity::SetGoalPoint(const Vector3f &vPoint, BOOL bCheck) {
  const BOOL b3D = MovesIn3D();
  const Vector3f vPos = GetPlacement().v;
  if (bCheck) {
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
  en_vPosWhenGPIsSet = vPos;
  en_bGoalPointReached = FALSE;
  en_bBrakingToStopOnGP = FALSE;
  en_bRotatingOnGP = FALSE;
  en_bSlowingDownToReachGP = FALSE;
  en_tmNextGoalPointReachCheck = prjGetCurrentTime();
  return FALSE;
}

void CPuppetEntity::OnGoalPointReached(void) {
  en_vLastReachedGoalPoint = en_vGoalPoint;
  if (CBrainEntity *pbr = GetBrain()) pbr->OnGoalPointReached();
}
