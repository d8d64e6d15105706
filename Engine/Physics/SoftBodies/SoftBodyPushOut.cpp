/*
 * Computes how far a soft body node must move to leave a sphere, box, capsule or cylinder. The
 * hull entry point makes the point relative to the hull's centre, grows the sizes by the thickness
 * and picks the shape function by kind. The functions keep no state and only return a
 * displacement, which the caller has to apply.
 */
#include "Engine/Physics/SoftBodies/SoftBodyPushOut.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include <algorithm>
#include <cmath>

// Distances below this count as this, so that a point at a centre is not
// divided by zero.
static constexpr FLOAT PUSH_MIN_DISTANCE = 0.001f;

// Gives 0 for 0, so a point exactly on a centre plane gets no direction.
static FLOAT Sign(FLOAT f) { return f > 0.0f ? 1.0f : f < 0.0f ? -1.0f : 0.0f; }

Vector3f phyPushOutOfSphere(const Vector3f &vPoint, FLOAT fRadius) {
  const FLOAT fDistance = std::max(Length(vPoint), PUSH_MIN_DISTANCE);
  if (fDistance >= fRadius) return Vector3f(0, 0, 0);
  // For radius 1 and the point (0.25, 0, 0) the factor is 0.75 / 0.25 = 3, which gives (0.75, 0,
  // 0) and puts the node at distance 1.
  return vPoint * ((fRadius - fDistance) / fDistance);
}

Vector3f phyPushOutOfBox(const Vector3f &vPoint, const Matrix33f &mRotation, const Vector3f &vHalfSizes) {
  const FLOAT afHalf[3] = {vHalfSizes.x, vHalfSizes.y, vHalfSizes.z};
  FLOAT afProj[3], afPen[3];
  for (INDEX k = 0; k < 3; k++) {
    afProj[k] = Dot(vPoint, mRotation.Column(k));
    // Being outside along one axis is enough to be outside the box; a point on a face counts as
    // outside.
    if (std::fabs(afProj[k]) >= afHalf[k]) return Vector3f(0, 0, 0);
    afPen[k] = afHalf[k] - std::fabs(afProj[k]);
  }
  INDEX k;
  // Picks the smallest penetration; ties go to X first, then Y. With half sizes (1, 2, 3) and
  // projections (0.5, 1.75, 0) the penetrations are 0.5, 0.25 and 3, so the push is 0.25 along Y.
  if (afPen[1] >= afPen[0] && afPen[0] <= afPen[2]) k = 0;
  else if (afPen[1] <= afPen[2]) k = 1;
  else k = 2;
  return mRotation.Column(k) * (afPen[k] * Sign(afProj[k]));
}

Vector3f phyPushOutOfCapsule(const Vector3f &vPoint, const Matrix33f &mRotation, FLOAT fRadius, FLOAT fHalfHeight) {
  const Vector3f vAxis = mRotation.Column(1);
  const FLOAT fAlong = Dot(vPoint, vAxis);
  const Vector3f vRadial = vPoint - vAxis * fAlong;
  const FLOAT fRadialLen = Length(vRadial);
  // Half the length of the straight part, which is also the distance of the end spheres' centres
  // from the middle. Radius 0.5 and half height 1.5 put them at +1 and -1 on the axis.
  const FLOAT fStraight = fHalfHeight - fRadius;
  if (std::fabs(fAlong) <= fStraight && fRadialLen < fRadius) {
    return vRadial * ((fRadius - fRadialLen) / std::max(fRadialLen, PUSH_MIN_DISTANCE));
  }
  const Vector3f avEnds[2] = {vAxis * fStraight, vAxis * -fStraight};
  for (const Vector3f &vEnd : avEnds) {
    const Vector3f vOff = vPoint - vEnd;
    const FLOAT fDistance = std::max(Length(vOff), PUSH_MIN_DISTANCE);
    if (fDistance < fRadius) return vOff * ((fRadius - fDistance) / fDistance);
  }
  return Vector3f(0, 0, 0);
}

Vector3f phyPushOutOfCylinder(const Vector3f &vPoint, const Matrix33f &mRotation, FLOAT fRadius,
                              FLOAT fHalfHeight) {
  const Vector3f vAxis = mRotation.Column(1);
  const FLOAT fAlong = Dot(vPoint, vAxis);
  if (std::fabs(fAlong) >= fHalfHeight) return Vector3f(0, 0, 0);
  const Vector3f vRadial = vPoint - vAxis * fAlong;
  const FLOAT fRadialLen = Length(vRadial);
  if (fRadialLen >= fRadius) return Vector3f(0, 0, 0);
  const FLOAT fAxial = fHalfHeight - std::fabs(fAlong);
  // With radius 1, half height 2, 1.75 along the axis and 0.5 off it, the cap is 0.25 away and the
  // side 0.5, so the node leaves through the cap. A tie goes sideways.
  if (fAxial < fRadius - fRadialLen) return vAxis * (fAxial * Sign(fAlong));
  // On the axis itself there is no way out sideways; the radial part is 0.
  if (fRadialLen <= 0.0f) return Vector3f(0, 0, 0);
  return vRadial * ((fRadius - fRadialLen) / fRadialLen);
}

BOOL phyIsSoftBodyObstacle(const CPrimitiveHull &phu) {
  const PrimitiveType prt = phu.hu_pdPrimitive.pd_prtType;
  // These kinds have to match the cases of the switch in phyPushOutOfPrimitiveHull.
  return prt == PRT_SPHERE || prt == PRT_BOX || prt == PRT_CAPSULE || prt == PRT_CYLINDER;
}

Vector3f phyPushOutOfPrimitiveHull(const CPrimitiveHull &phu, const Vector3f &vWorldPoint, FLOAT fThickness) {
  const CPrimitiveDesc &pd = phu.hu_pdPrimitive;
  const QuatVect &qv = phu.GetAbsolutePlacement();
  const Vector3f vPoint = vWorldPoint - qv.v;
  // Size X is a diameter for the round shapes and a full edge for the box, so half of it serves
  // both: size 1 with thickness 0.05 gives 0.55.
  const FLOAT fRadius = pd.pd_fSizeX * 0.5f + fThickness;
  const FLOAT fHalfHeight = pd.pd_fSizeY * 0.5f + fThickness;
  switch (pd.pd_prtType) {
    case PRT_SPHERE: return phyPushOutOfSphere(vPoint, fRadius);
    case PRT_BOX: {
      const Vector3f vHalf(fRadius, fHalfHeight, pd.pd_fSizeZ * 0.5f + fThickness);
      return phyPushOutOfBox(vPoint, mthQuaternionToMatrix(qv.q), vHalf);
    }
    case PRT_CAPSULE: return phyPushOutOfCapsule(vPoint, mthQuaternionToMatrix(qv.q), fRadius, fHalfHeight);
    case PRT_CYLINDER: return phyPushOutOfCylinder(vPoint, mthQuaternionToMatrix(qv.q), fRadius, fHalfHeight);
    default: return Vector3f(0, 0, 0);
  }
}
