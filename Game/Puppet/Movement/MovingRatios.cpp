// The drive commands that every puppet kind's interpolation works from:
// the desired tempo and look as moving and rotating ratios in the puppet's
// own frame, whether a puppet that cannot strafe may thrust yet, and the
// base interpolation of a kind that brings none.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Movement/MovementDebug.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include <cmath>

namespace {

// Beyond 81 degrees up or down a heading turn would spin the puppet about its view.
constexpr FLOAT MOV_MAX_PITCH_FOR_HEADING_TURN = 1.4137167f;

FLOAT RatioSign(FLOAT f) { return f > 0.0f ? 1.0f : (f < 0.0f ? -1.0f : 0.0f); }

// How much of the full turning rate a difference asks for: full at or
// beyond the maximum steering angle (degrees), and always full without one.
FLOAT SteeringShare(FLOAT fDiff, FLOAT fMaxDegrees) {
  const FLOAT fMax = fMaxDegrees * MTH_PI / 180.0f;
  return fMax != 0.0f ? mthMinF(std::fabs(fDiff) / fMax, 1.0f) : 1.0f;
}

}  // namespace

void CPuppetEntity::CalculateMovingAndRotatingRatios(Vector3f &vMoving, Vector3f &vRotating) {
  vMoving = Vector3f(0, 0, 0);
  vRotating = Vector3f(0, 0, 0);
  if (en_bBrakingToStopOnGP && !en_bRotatingOnGP) return;

  const Vector3f vLook = GetLookDirEul();
  const Vector3f vT = mthAnglesToQuaternion(vLook).Conjugate().Rotate(en_vDesiredTempoAbs);
  const BOOL bStrafes = (en_maMoveAbilities & MA_CANSTRAFEH) != 0;
  const BOOL b3D = MovesIn3D();
  FLOAT fDH = 0.0f, fDP = 0.0f;
  BOOL bHasTempo = FALSE;

  if (Length(vT) <= 0.01f) {
    if (RotatesOnGoalPoint() && (en_bRotatingOnGP || en_henLookTarget.Get() != nullptr)) {
      fDH = mthWrapAngle(en_vDesiredLookDirEul.x - vLook.x);
      fDP = mthWrapAngle(en_vDesiredLookDirEul.y - vLook.y);
    }
  } else {
    bHasTempo = TRUE;
    if (!bStrafes) {
      if (!RotatesOnGoalPoint()) {
        vMoving.z = std::signbit(vT.z) ? -1.0f : 1.0f;
      } else {
        vMoving.x = vT.x;
        vMoving.z = vT.z;
      }
      if (!(en_maMoveAbilities & MA_CANMOVEBACKWARD) || b3D) vMoving.z = -std::fabs(vMoving.z);
      const Vector3f vDir = mthDirectionToAngles(Normalize(en_vDesiredTempoAbs));
      fDH = mthWrapAngle(vDir.x - vLook.x);
      fDP = mthWrapAngle(vDir.y - vLook.y);
    } else {
      vMoving.x = vT.x;
      vMoving.z = vT.z;
      fDH = mthWrapAngle(en_vDesiredLookDirEul.x - vLook.x);
      fDP = mthWrapAngle(en_vDesiredLookDirEul.y - vLook.y);
    }
  }

  if (std::fabs(fDP) > MOV_MAX_PITCH_FOR_HEADING_TURN) fDH = 0.0f;

  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  const CMovingAbilities maDefault;
  const CMovingAbilities &ma = ppp != nullptr ? ppp->pp_maMovingAbilities : maDefault;
  const FLOAT fKH = SteeringShare(fDH, ma.ma_fHeadingAngleForMaxSteering);
  const FLOAT fKP = SteeringShare(fDP, ma.ma_fPitchAngleForMaxSteering);
  vRotating.x = RatioSign(fDH) * fKH;
  vRotating.y = RatioSign(fDP) * fKP;

  if (!bStrafes) {
    if (ma.ma_bAdjustSteeringRadius && fKH == 1.0f) AdjustSteeringRadius();
    if (!en_bAllowMovingForward) vMoving.z = std::fabs(vMoving.z);
  }
  if (b3D && (en_maMoveAbilities & MA_CANSTRAFEV)) vMoving.y = vT.y;
  if (en_mtMoveType == MT_NONE) vMoving = Vector3f(0, 0, 0);
  // Turn first, then drive.
  if (bHasTempo && en_bAllowMovingForward && !bStrafes && !IsThrustAllowed(en_vDesiredTempoAbs)) {
    vMoving.x = vMoving.z = 0.0f;
  }
  if (en_bSlowingDownToReachGP) vMoving.x = vMoving.z = 0.0f;

  const CMetaHandle mhThis(this, mdGetDataType());
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idPuppetMoveRotateRatios)) {
    const Vector3f vPos = GetPlacement().v;
    dbgAddDebugVector(mhThis, dbg_idPuppetMoveRotateRatios, "MovingRatio", vPos, vMoving, 0xFF00FF00UL, 0.015f);
    dbgAddDebugVector(mhThis, dbg_idPuppetMoveRotateRatios, "RotatingRatio", vPos, vRotating, 0xFFFF0000UL, 0.015f);
  } else {
    dbgRemoveDebugObjects(mhThis, IDENT(), dbg_idPuppetMoveRotateRatios);
  }
}

BOOL CPuppetEntity::IsThrustAllowed(const Vector3f &vTempo) {
  const Vector3f vFlat(vTempo.x, 0.0f, vTempo.z);
  if (en_mtMoveType != MT_GOAL_POINT || (en_maMoveAbilities & MA_CANSTRAFEH) || Length(vFlat) < 0.01f) return TRUE;
  FLOAT fC = Dot(mthAnglesToDirection(GetLookDirEul()), Normalize(vFlat));
  // Backwards counts as aligned for a puppet that may back up.
  if (en_maMoveAbilities & MA_CANMOVEBACKWARD) fC = std::fabs(fC);
  FLOAT fAngle = en_fThrustAddingAngleOverride;
  if (fAngle == -1.0f) {
    const CPuppetParams *ppp = en_pppPuppetParams.Get();
    fAngle = ppp != nullptr ? ppp->pp_maMovingAbilities.ma_fAllowedHorAngleForMovingForward : CMovingAbilities().ma_fAllowedHorAngleForMovingForward;
  }
  fAngle = mthClampF(fAngle, 0.0f, 180.0f);
  return fC > std::cos(fAngle * MTH_PI / 180.0f);
}

void CPuppetEntity::LerpToDesiredVelocityAndLook(void) {
  conInfo("Function LerpToDesiredVelocityAndLook() should be overrided.\n");
}
