/*
 * Holds a shot near a reference view. The shot and the view are split into heading and pitch, each
 * difference is wrapped and limited, and the result is added back to the view. The shoot origin is
 * both input and output, so it must be set before the call. With debugging active, arrows show the
 * shot before and after and the limits.
 */
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Time/Time.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr FLOAT CLAMP_PI = std::numbers::pi_v<FLOAT>;

// Into [-pi, pi).
FLOAT ClampWrapAngle(FLOAT fAngle) {
  // A NaN would pass through fmod and std::clamp into the shoot origin.
  if (!std::isfinite(fAngle)) return 0.0f;
  FLOAT f = std::fmod(fAngle + CLAMP_PI, 2.0f * CLAMP_PI);
  if (f < 0.0f) f += 2.0f * CLAMP_PI;
  return f - CLAMP_PI;
}

// A limit that is not a number allows no turn at all.
FLOAT ClampLimitRadians(FLOAT fDegrees) {
  // The sign is dropped because std::clamp needs its lower bound not above the upper: -15 limits
  // like 15.
  const FLOAT f = std::fabs(fDegrees) * (CLAMP_PI / 180.0f);
  return f >= 0.0f ? f : 0.0f;
}

void ShowShootoutArrow(CShooterEntity &she, const char *strName, const Vector3f &vFrom, const Vector3f &vAngles, COLOR col) {
  constexpr FLOAT fLength = 100.0f;
  CDebugViewPointVector *pdv =
    dbgAddDebugVector(CMetaHandle(&she, she.mdGetDataType()), dbg_idPuppetShootoutAngles, strName, vFrom,
                      mthAnglesToDirection(vAngles) * fLength, col, 0.015f);
  if (pdv != nullptr) pdv->do_tmEnd = timAddTime(prjGetCurrentTime(), 0.015f);
}

}  // namespace

void CShooterEntity::ClampShootoutDirection(const CShootBlast &sb, const QuatVect &qvReference) {
  const Vector3f vShot = mthQuaternionToAngles(en_qvShootOrigin.q);
  const Vector3f vView = mthQuaternionToAngles(qvReference.q);
  const FLOAT fLimitH = ClampLimitRadians(sb.sb_fBarrelShootoutDeclineH);
  const FLOAT fLimitP = ClampLimitRadians(sb.sb_fBarrelShootoutDeclineP);
  // Wrapping comes before the limit so that the short way round counts: a shot at 179 degrees and
  // a view at -179 differ by 358, which wraps to -2 and passes a limit of 5.
  const FLOAT fDeltaH = std::clamp(ClampWrapAngle(vShot.x - vView.x), -fLimitH, fLimitH);
  const FLOAT fDeltaP = std::clamp(ClampWrapAngle(vShot.y - vView.y), -fLimitP, fLimitP);
  const Vector3f vClamped(vView.x + fDeltaH, vView.y + fDeltaP, vShot.z);
  en_qvShootOrigin.q = mthAnglesToQuaternion(vClamped);

  // The clamp is finished here; the rest only draws.
  if (!dbgIsDebuggingAllowed() || !dbgIsCategoryActive(dbg_idPuppetShootoutAngles)) return;
  const Vector3f vMuzzle = en_qvShootOrigin.v;
  ShowShootoutArrow(*this, "Shootout dir", vMuzzle, vShot, 0xFFFF0000UL);
  ShowShootoutArrow(*this, "Corrected shootout dir", vMuzzle, vClamped, 0xFF00FF00UL);
  ShowShootoutArrow(*this, "Shootout allowed H", vMuzzle, Vector3f(vView.x + fLimitH, vView.y, 0.0f), 0xFFFFFF00UL);
  ShowShootoutArrow(*this, "Shootout allowed P", vMuzzle, Vector3f(vView.x, vView.y + fLimitP, 0.0f), 0xFF00FFFFUL);
}
