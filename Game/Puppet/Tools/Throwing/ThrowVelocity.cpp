/*
 * Finds the velocity that carries a body along a ballistic arc of fixed pitch to a target that may
 * move. The flight time depends on where the target will be, and that place on the flight time, so
 * the two are refined in turn for a few passes. The velocity then follows from displacement,
 * gravity and time, and its length is held to the speed bounds. The entry without a gravity
 * argument only fetches the current world's gravity and hands over to the other.
 */
#include "Game/Puppet/Tools/Throwing/ThrowVelocity.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr INDEX MAX_PASSES = 10;
// In seconds; a smaller change between two passes ends the search.
constexpr double FLIGHT_TIME_SETTLED = 0.01;
// Weaker gravity never brings the body down onto the target.
constexpr double MIN_GRAVITY = 1e-6;

BOOL IsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

BOOL mthCalculateThrowVelocityInGravity(const Vector3f &vGravity, const Vector3f &vOrigin, FLOAT fPitch,
                                        const Vector3f &vTarget, const Vector3f &vTargetVelocity,
                                        Vector3f &vVelocity, Vector3f &vPredictedTarget, FLOAT fMinSpeed,
                                        FLOAT fMaxSpeed) {
  vPredictedTarget = vTarget;
  const double dGravity = std::sqrt((double)vGravity.x * vGravity.x + (double)vGravity.y * vGravity.y +
                                    (double)vGravity.z * vGravity.z);
  // Written as a negated comparison so that a gravity that is not a number is refused too.
  if (!(dGravity >= MIN_GRAVITY) || !std::isfinite(dGravity) || !std::isfinite(fPitch) || !IsFinite(vOrigin) ||
      !IsFinite(vTarget) || !IsFinite(vTargetVelocity)) {
    vVelocity = Vector3f(0, 0, 0);
    return FALSE;
  }
  const double dTanPitch = std::tan((double)fPitch);
  double adDelta[3] = {0, 0, 0};
  double dTau = 0.0, dTauPrev = 0.0;
  // Each pass solves for a standing target, then moves it by the time found. With gravity 10, a 45
  // degree pitch and a target 10 away receding at 1, the times run 1.414, 1.511, 1.517, and the
  // third pass settles.
  for (INDEX iPass = 0; iPass < MAX_PASSES; iPass++) {
    adDelta[0] = (double)vPredictedTarget.x - vOrigin.x;
    adDelta[1] = (double)vPredictedTarget.y - vOrigin.y;
    adDelta[2] = (double)vPredictedTarget.z - vOrigin.z;
    const double dH = adDelta[1];
    const double dD = std::sqrt(adDelta[0] * adDelta[0] + adDelta[2] * adDelta[2]);
    // atan2 also answers a target straight above or below.
    if (fPitch < std::atan2(dH, dD)) return FALSE;
    // At this pitch a straight line would pass dD * tan(pitch) - dH above the target; the flight
    // lasts as long as gravity needs to fall that height. For 10 away on level ground at 45
    // degrees and gravity 10, that is the root of 2, about 1.414.
    dTau = std::sqrt(std::max(0.0, (dD * dTanPitch - dH) * 2.0 / dGravity));
    vPredictedTarget = Vector3f(vTarget.x + (FLOAT)dTau * vTargetVelocity.x, vTarget.y + (FLOAT)dTau * vTargetVelocity.y,
                                vTarget.z + (FLOAT)dTau * vTargetVelocity.z);
    if (std::fabs(dTau - dTauPrev) <= FLIGHT_TIME_SETTLED) break;
    dTauPrev = dTau;
  }
  // No flight time is left when the target lies on the pitch line or at the origin itself; the
  // division by dTau below needs this test.
  if (!(dTau > 0.0) || !std::isfinite(dTau)) {
    vVelocity = Vector3f(0, 0, 0);
    return FALSE;
  }
  double adV[3];
  const double adG[3] = {vGravity.x, vGravity.y, vGravity.z};
  // Solves displacement = v * t + g * t * t / 2 for v. In the level example both the forward and
  // the upward part come to 7.07, a speed of 10. adDelta and dTau are from the same pass, while
  // vPredictedTarget is already one step newer.
  for (INDEX i = 0; i < 3; i++) adV[i] = (adDelta[i] - adG[i] * dTau * dTau * 0.5) / dTau;
  const double dSpeed = std::sqrt(adV[0] * adV[0] + adV[1] * adV[1] + adV[2] * adV[2]);
  if (!std::isfinite(dSpeed)) {
    vVelocity = Vector3f(0, 0, 0);
    return FALSE;
  }
  if ((double)fMinSpeed < dSpeed && dSpeed < (double)fMaxSpeed) {
    vVelocity = Vector3f((FLOAT)adV[0], (FLOAT)adV[1], (FLOAT)adV[2]);
    return TRUE;
  }
  // Bounds that are not numbers do not move the speed.
  double dClamped = dSpeed;
  if (dClamped < (double)fMinSpeed) dClamped = fMinSpeed;
  // Applied after the minimum, so the maximum wins if the bounds cross. A needed speed of 10 with
  // a maximum of 8 scales the velocity by 0.8: the direction stays and the throw falls short.
  if (dClamped > (double)fMaxSpeed) dClamped = fMaxSpeed;
  // Bounds below zero would turn the throw back at the thrower.
  if (dClamped < 0.0) dClamped = 0.0;
  const double dScale = dSpeed > 0.0 ? dClamped / dSpeed : 0.0;
  vVelocity = Vector3f((FLOAT)(adV[0] * dScale), (FLOAT)(adV[1] * dScale), (FLOAT)(adV[2] * dScale));
  // An infinite minimum can still get this far and would give a velocity that is not finite.
  if (!IsFinite(vVelocity)) vVelocity = Vector3f(0, 0, 0);
  return FALSE;
}

BOOL mthCalculateThrowVelocity(const Vector3f &vOrigin, FLOAT fPitch, const Vector3f &vTarget,
                               const Vector3f &vTargetVelocity, Vector3f &vVelocity, Vector3f &vPredictedTarget,
                               FLOAT fMinSpeed, FLOAT fMaxSpeed) {
  const CWorld *pwo = wldGetCurrentWorld();
  // Without a world the gravity is zero, which the solver answers with a zero velocity and FALSE.
  const Vector3f vGravity = pwo != nullptr ? pwo->GetGravity() : Vector3f(0, 0, 0);
  return mthCalculateThrowVelocityInGravity(vGravity, vOrigin, fPitch, vTarget, vTargetVelocity, vVelocity,
                                            vPredictedTarget, fMinSpeed, fMaxSpeed);
}
