// The shapes of the separating-axis tests, their extents, and the clips
// that turn a best axis into contact points.

#include "Engine/Physics/Collision/PairTests/SeparatingAxisTests.h"
#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"
#include "Engine/Physics/Collision/PairTests/PairTestSupport.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include <algorithm>

void SRoundShape::Setup(const CPrimitiveHull &hu) {
  rs_mRotation = mthQuaternionToMatrix(hu.as_qvAbsPlacement.q);
  rs_vCenter = hu.as_qvAbsPlacement.v;
  rs_mPlacement = Matrix34f(rs_mRotation, rs_vCenter);
  rs_vAxis = rs_mRotation.Column(1);
  rs_fRadius = std::fabs(hu.hu_pdPrimitive.pd_fSizeX * 0.5f);
  rs_fHeight = std::fabs(hu.hu_pdPrimitive.pd_fSizeY);
}

Vector3f SRoundShape::CapsuleEnd0(void) const { return rs_vCenter - rs_vAxis * (rs_fHeight * 0.5f - rs_fRadius); }
Vector3f SRoundShape::CapsuleEnd1(void) const { return rs_vCenter + rs_vAxis * (rs_fHeight * 0.5f - rs_fRadius); }
Vector3f SRoundShape::TopCap(void) const { return rs_vCenter + rs_vAxis * (rs_fHeight * 0.5f); }
Vector3f SRoundShape::BottomCap(void) const { return rs_vCenter - rs_vAxis * (rs_fHeight * 0.5f); }

FLOAT SRoundShape::CapsuleExtent(const Vector3f &vN) const {
  return rs_fRadius + (rs_fHeight * 0.5f - rs_fRadius) * std::fabs(Dot(vN, rs_vAxis));
}

FLOAT SRoundShape::CylinderExtent(const Vector3f &vN) const {
  const FLOAT fC = std::min(Dot(vN, rs_vAxis), 1.0f);
  const FLOAT fS2 = 1.0f - fC * fC;
  return rs_fRadius * (fS2 > 0.0f ? std::sqrt(fS2) : 0.0f) + rs_fHeight * 0.5f * std::fabs(fC);
}

Plane4f phyOctagonSidePlane(INDEX k, FLOAT fRadius) {
  // sin and cos of pi/8 + k·pi/4: the pair tests ask for them on every
  // cap contact.
  constexpr FLOAT fA = 0.38268343f, fB = 0.92387953f;
  static constexpr FLOAT _aafSinCos[8][2] = {
    {fA, fB}, {fB, fA}, {fB, -fA}, {fA, -fB}, {-fA, -fB}, {-fB, -fA}, {-fB, fA}, {-fA, fB},
  };
  const FLOAT *pf = _aafSinCos[k & 7];
  return Plane4f(-pf[0], 0.0f, -pf[1], fRadius);
}

INDEX phyClipSideLine(const SRoundShape &rsThis, const Vector3f &vTowardsOther, const SRoundShape &rsOther,
                      Vector3f avPoints[2]) {
  // The side line on the side facing the other shape.
  const Vector3f vSide = Normalize(vTowardsOther - rsThis.rs_vAxis * Dot(vTowardsOther, rsThis.rs_vAxis));
  const Vector3f vMiddle = rsThis.rs_vCenter + vSide * rsThis.rs_fRadius;
  const Vector3f vHalf = rsThis.rs_vAxis * (rsThis.rs_fHeight * 0.5f);
  const Matrix33f mToOther = rsOther.rs_mRotation.Transposed();
  Vector3f vP0 = mToOther * (vMiddle + vHalf - rsOther.rs_vCenter);
  Vector3f vP1 = mToOther * (vMiddle - vHalf - rsOther.rs_vCenter);
  // Into the other shape's slab.
  const FLOAT fHalfHeight = rsOther.rs_fHeight * 0.5f;
  if (!mthClipSegmentByPlane(vP0, vP1, Plane4f(0, 1, 0, fHalfHeight))) return 0;
  if (!mthClipSegmentByPlane(vP0, vP1, Plane4f(0, -1, 0, fHalfHeight))) return 0;
  // Into its radius around its axis.
  const FLOAT fR2 = rsOther.rs_fRadius * rsOther.rs_fRadius;
  const BOOL bInside0 = vP0.x * vP0.x + vP0.z * vP0.z < fR2;
  const BOOL bInside1 = vP1.x * vP1.x + vP1.z * vP1.z < fR2;
  if (!(bInside0 && bInside1)) {
    const Vector3f vD = vP1 - vP0;
    const FLOAT fLength = Length(vD);
    const Vector3f vU = fLength <= 0.00001f ? vD : vD * (1.0f / fLength);
    const FLOAT fT0 = -(vU.x * vP0.x + vU.z * vP0.z);
    const Vector3f vM = vP0 + vU * fT0;
    const FLOAT fM2 = vM.x * vM.x + vM.z * vM.z;
    if (!(fM2 <= fR2)) return 0;
    const FLOAT fC = std::sqrt(fR2 - fM2);
    const FLOAT fT1 = std::max(0.0f, fT0 - fC);
    const FLOAT fT2 = std::min(fLength, fT0 + fC);
    if (!(fT1 <= fT2)) return 0;
    const Vector3f vStart = vP0;
    vP0 = vStart + vU * fT1;
    vP1 = vStart + vU * fT2;
  }
  avPoints[0] = rsOther.rs_mRotation * vP0 + rsOther.rs_vCenter;
  avPoints[1] = rsOther.rs_mRotation * vP1 + rsOther.rs_vCenter;
  return 2;
}

void phyClipSegmentToRadius(const Vector3f &v0, const Vector3f &v1, FLOAT fRadius, INDEX &ctPoints,
                            Vector3f avPoints[2]) {
  ctPoints = 0;
  const FLOAT fOuter2 = (fRadius + 0.01f) * (fRadius + 0.01f);
  const BOOL bInside0 = v0.x * v0.x + v0.z * v0.z <= fOuter2;
  const BOOL bInside1 = v1.x * v1.x + v1.z * v1.z <= fOuter2;
  if (bInside0 && bInside1) {
    avPoints[0] = v0;
    avPoints[1] = v1;
    ctPoints = 2;
    return;
  }
  // |v0 + t d| = r in the x-z plane: a t² + 2 b t + c = 0.
  const Vector3f vD = v1 - v0;
  const FLOAT fA = vD.x * vD.x + vD.z * vD.z;
  // A segment along the axis has one distance from it: both ends are out.
  if (!(fA > 0.0f)) return;
  const FLOAT fB = v0.x * vD.x + v0.z * vD.z;
  const FLOAT fC = v0.x * v0.x + v0.z * v0.z - fRadius * fRadius;
  const FLOAT fDisc = fB * fB - fA * fC;
  FLOAT fT1, fT2;
  if (fDisc < 0.0f) {
    // The line passes outside the radius; within the tolerance it grazes it.
    const FLOAT fT = std::clamp(-fB / fA, 0.0f, 1.0f);
    const Vector3f vP = v0 + vD * fT;
    if (!(vP.x * vP.x + vP.z * vP.z <= fOuter2)) return;
    fT1 = fT2 = fT;
  } else {
    const FLOAT fS = std::sqrt(fDisc);
    fT1 = bInside0 ? 0.0f : std::max((-fB - fS) / fA, 0.0f);
    fT2 = bInside1 ? 1.0f : std::min((-fB + fS) / fA, 1.0f);
    if (!(fT1 <= fT2)) return;
  }
  avPoints[0] = v0 + vD * fT1;
  avPoints[1] = v0 + vD * fT2;
  ctPoints = 2;
}
