#pragma once
// Blending between two rotations and two placements, as characters move a
// held object into their hand or turn their view toward a target.

#include "Engine/Base/Math/Algebra/Quaternion.h"
#include <algorithm>
#include <cmath>

// Spherical interpolation from q0 (t = 0) to q1 (t = 1) the shorter way
// round (q1 negated when the two point apart). Nearly equal rotations (a
// cosine of 0.99 or more) blend linearly and are not normalised: callers
// that need a unit result normalise it themselves.
inline Quaternion mthSlerpShorter(const Quaternion &q0, const Quaternion &q1, FLOAT fT) {
  FLOAT fCos = Dot(q0, q1);
  Quaternion q1Near = q1;
  if (fCos < 0.0f) {
    fCos = -fCos;
    q1Near = -q1;
  }
  if (fCos < 0.99f) {
    const FLOAT fAngle = std::acos(std::clamp(fCos, -1.0f, 1.0f));
    const FLOAT fInvSin = 1.0f / std::sin(fAngle);
    return (q0 * std::sin((1.0f - fT) * fAngle) + q1Near * std::sin(fT * fAngle)) * fInvSin;
  }
  return q0 + (q1Near - q0) * fT;
}

// The unit form of a blended rotation; a zero quaternion gives the identity.
inline Quaternion mthNormalizeOrIdentity(const Quaternion &q) {
  const FLOAT fLength2 = Dot(q, q);
  if (fLength2 <= 0.0f) return Quaternion::Identity();
  return q * (1.0f / std::sqrt(fLength2));
}

// The placement fT of the way from qv0 to qv1: the rotation by
// mthSlerpShorter, the position linearly.
inline QuatVect mthLerpPlacement(const QuatVect &qv0, const QuatVect &qv1, FLOAT fT) {
  return QuatVect(mthSlerpShorter(qv0.q, qv1.q, fT), qv0.v + (qv1.v - qv0.v) * fT);
}
