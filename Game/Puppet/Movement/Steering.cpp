// Steering of puppets that cannot strafe: a goal inside one of the two
// circles the puppet turns on cannot be reached by driving forward, so the
// puppet slows down, backs away or drives on to widen the turn; and the
// radius of those circles, learned from how the body really turns.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Movement/MovementDebug.h"
#include "Game/Puppet/Movement/MovementTime.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include <cmath>

namespace {

FLOAT SteerHorizontalDistance(const Vector3f &vA, const Vector3f &vB) {
  const FLOAT fX = vA.x - vB.x, fZ = vA.z - vB.z;
  return std::sqrt(fX * fX + fZ * fZ);
}

}  // namespace

void CPuppetEntity::SteerTowardsGoalPoint(void) {
  if (en_bBrakingToStopOnGP) return;
  // A goal straight above a ground puppet leaves no direction to look in.
  if (Length(en_vDesiredTempoAbs) > 1.2e-7f) SetDesiredLookDirFromDirection(en_vDesiredTempoAbs);

  const Vector3f vFront = mthAnglesToDirection(GetLookDirEul());
  const Vector3f vSide = Normalize(Cross(Vector3f(0, 1, 0), vFront));
  const FLOAT fR = (en_bMovingForward ? 1.15f : 1.5f) * en_fMinSteerR;
  const FLOAT fOffset = fR + 1.0f;
  const Vector3f vBody = GetPlacement().v;
  const Vector3f vLeft = vBody + vSide * fOffset;
  const Vector3f vRight = vBody - vSide * fOffset;

  const Time tmNow = prjGetCurrentTime();
  if (SteerHorizontalDistance(en_vGoalPoint, vLeft) < fR || SteerHorizontalDistance(en_vGoalPoint, vRight) < fR) {
    const CPuppetParams *ppp = en_pppPuppetParams.Get();
    if (ppp != nullptr && ppp->pp_maMovingAbilities.ma_bSlowDownWhenGPIsInSteerR) {
      en_tmSlowingDown = tmNow;
    } else if ((en_maMoveAbilities & MA_CANMOVEBACKWARD) && !MovesIn3D()) {
      en_tmForcingBackward = tmNow;
    } else {
      en_tmForcingForward = tmNow;
    }
  }

  const BOOL bForcingForward = movWithin(en_tmForcingForward, 0.5f);
  const BOOL bForcingBackward = movWithin(en_tmForcingBackward, 1.0f);
  en_bSlowingDownToReachGP = movWithin(en_tmSlowingDown, 0.8f);
  en_bAllowMovingForward = TRUE;
  if (bForcingForward) {
    en_vDesiredTempoAbs = vFront;
  } else if (bForcingBackward) {
    en_bAllowMovingForward = FALSE;
    if (!en_bMovingForward) en_vDesiredTempoAbs = -en_vDesiredTempoAbs;
  }

  const CMetaHandle mhThis(this, mdGetDataType());
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idPuppetMinSteeringRadius)) {
    const FLOAT fHeight = GetPlacement().v.y;
    const Vector3f avCentres[2] = {Vector3f(vLeft.x, fHeight, vLeft.z), Vector3f(vRight.x, fHeight, vRight.z)};
    const char *astrNames[2] = {"left", "right"};
    for (INDEX i = 0; i < 2; i++) {
      CDebugViewPoint *pdvp =
          dbgGetDebugViewPoint(mhThis, mov_idSteeringCircleKind, dbg_idPuppetMinSteeringRadius, astrNames[i], avCentres[i]);
      pdvp->dvp_fRadius = fR;
      pdvp->dvp_col = 0xff00ff00UL;
    }
    dbgGetDebugFloat(mhThis, dbg_idPuppetMinSteeringRadius, "Min steering R", fR);
  } else {
    dbgRemoveDebugObjects(mhThis, IDENT(), dbg_idPuppetMinSteeringRadius);
  }
}

void CPuppetEntity::AdjustSteeringRadius(void) {
  const Time tmNow = prjGetCurrentTime();
  const Time tmStep{(SQUAD)std::llround((DOUBLE)prjGetTimeStep() * (DOUBLE)TIM_ONESECOND)};
  // Not called in the previous step: a new turn at maximum steering starts.
  if (en_tmLastSteeringRadiusAdjust + tmStep < tmNow) {
    en_tmLastSteeringRadiusAdjust = tmNow;
    en_tmMaxSteeringStarted = tmNow;
    return;
  }
  en_tmLastSteeringRadiusAdjust = tmNow;
  if (timToSeconds(tmNow - en_tmMaxSteeringStarted) <= 0.2f || timToSeconds(tmNow - en_tmMinSteerRLastLerped) <= 0.1f) {
    return;
  }
  Vector3f vLinear, vAngular;
  GetLinearVelocity(vLinear);
  GetAngularVelocity(vAngular);
  const FLOAT fAngular = Length(vAngular);
  // A body that barely turns says nothing about its radius.
  if (!(fAngular >= 0.0001f)) return;
  const FLOAT fR = Length(vLinear) / fAngular;
  if (!std::isfinite(fR)) return;
  en_fMinSteerR = en_fMinSteerR == 0.0f ? fR : en_fMinSteerR + (fR - en_fMinSteerR) * 0.01f;
  en_tmMinSteerRLastLerped = tmNow;
}
