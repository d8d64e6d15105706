/*
 * Finds the launch speed by repeated refinement: the flight time to the current aim point shifts
 * that point along the target's velocity, and the shifted point gives the next flight time. Once
 * the time settles, the horizontal distance divided by time and cos(pitch) is the speed. The
 * caller's result is written only after the last check that can fail.
 */
#include "Game/PuppetKinds/Vehicles/Cannons/BallisticLaunch.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include <cmath>

namespace {

constexpr FLOAT BALLISTIC_GRAVITY = 30.0f;
constexpr INDEX BALLISTIC_MAX_ITERATIONS = 10;
constexpr FLOAT BALLISTIC_TIME_TOLERANCE = 0.05f;

// The heading of the direction towards v in the frame; a zero vector has
// the zero direction, whose heading is 0.
FLOAT HeadingInFrame(const Quaternion &qFrame, const Vector3f &v) {
  // Heading 0 looks along -z and grows towards -x.
  const FLOAT fLength = Length(v);
  if (!(fLength > 0.0f)) return 0.0f;
  const Vector3f vDir = qFrame.Conjugate().Rotate(v / fLength);
  if (vDir.y > 0.99999f || vDir.y < -0.99999f) return 0.0f;
  return std::atan2(-vDir.x, -vDir.z);
}

}  // namespace

BOOL SolveBallisticLaunch(const Vector3f &vOrigin, FLOAT fExtraHeight, const Vector3f &vTarget,
                          const Vector3f &vTargetVelocity, FLOAT fPitch, const Quaternion &qFrame,
                          SBallisticLaunch &bl) {
  const Vector3f vUp(0.0f, 1.0f, 0.0f);
  const FLOAT fTan = std::tan(fPitch);
  Vector3f vAim = vTarget;
  FLOAT fTimeLast = 0.0f;
  FLOAT fTime = 0.0f;
  FLOAT fHorizontal = 0.0f;
  INDEX ctIterations = 0;
  while (ctIterations < BALLISTIC_MAX_ITERATIONS) {
    ctIterations++;
    const Vector3f vDelta = vAim - vOrigin;
    const FLOAT fRise = Dot(vDelta, vUp);
    fHorizontal = Length(vDelta - vUp * fRise);
    const FLOAT fRadicand = (fHorizontal * fTan + fExtraHeight - fRise) / BALLISTIC_GRAVITY;
    // Too steep a target for the pitch (or a value that is no number).
    if (!(fRadicand >= 0.0f)) return FALSE;
    // The fall is g*t*t/2, hence the root of 2: a level target 30 m off at 45 degrees gives
    // radicand 1, 1.41 s and 30 m/s.
    fTime = 1.4142135f * std::sqrt(fRadicand);
    // The lead starts from the original target each time, so successive leads do not add up.
    vAim = vTarget + vTargetVelocity * fTime;
    if (std::fabs(fTime - fTimeLast) <= BALLISTIC_TIME_TOLERANCE) break;
    fTimeLast = fTime;
  }
  const FLOAT fDivisor = fTime * std::cos(fPitch);
  if (fDivisor == 0.0f) return FALSE;
  const FLOAT fSpeed = fHorizontal / fDivisor;
  if (!std::isfinite(fSpeed) || fSpeed < 0.0f) return FALSE;
  bl.bl_fSpeed = fSpeed;
  bl.bl_fFlightTime = fTime;
  bl.bl_ctIterations = ctIterations;
  // Headings of 179 and -179 degrees differ by -358, which wraps to 2.
  bl.bl_fHeadingCorrection =
    mthWrapAngle(HeadingInFrame(qFrame, vAim - vOrigin) - HeadingInFrame(qFrame, vTarget - vOrigin));
  return TRUE;
}
