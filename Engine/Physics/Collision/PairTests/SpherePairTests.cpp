// The closed-form pair tests in which one hull is a sphere. Each works in
// the frame of the non-spherical hull and emits at most one contact.

#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"
#include "Engine/Physics/Collision/PairTests/PairTestSupport.h"
#include "Engine/Physics/Collision/PairTests/BoxPairTests.h"
#include <algorithm>

namespace {

const Vector3f _vUp(0, 1, 0);

FLOAT Radius(const CPrimitiveHull &hu) { return std::fabs(hu.hu_pdPrimitive.pd_fSizeX) * 0.5f; }
FLOAT HalfHeight(const CPrimitiveHull &hu) { return std::fabs(hu.hu_pdPrimitive.pd_fSizeY) * 0.5f; }

}  // namespace

INDEX phyCollideSphereSphere(SCollisionThreadContext &ctc, SHullPair &hp) {
  CPrimPrimScope pps;
  const CPrimitiveHull &huA = phyPrimitiveA(hp);
  const CPrimitiveHull &huB = phyPrimitiveB(hp);
  const FLOAT fRadiusA = Radius(huA);
  const FLOAT fRadiusB = Radius(huB);
  const Vector3f vCenterA = huA.as_qvAbsPlacement.v;
  const Vector3f vDelta = huB.as_qvAbsPlacement.v - vCenterA;
  const FLOAT fDistance = Length(vDelta);
  if (!(fDistance <= fRadiusA + fRadiusB)) return 0;
  if (!phyBeginPairContacts(ctc, hp)) return 1;
  const Vector3f vNormal = fDistance <= 0.00001f ? _vUp : vDelta * (1.0f / fDistance);
  // Half-way between the two surface points.
  const Vector3f vPoint = vCenterA + vNormal * ((fDistance + fRadiusA - fRadiusB) * 0.5f);
  const ULONG ulFlags = (huA.hu_bUseRollingFriction || huB.hu_bUseRollingFriction) ? PHY_ROLLING_FLAGS : 0;
  phyEmitPairContact(ctc, hp, vPoint, vNormal, fRadiusA + fRadiusB - fDistance, ulFlags);
  return 1;
}

INDEX phyCollideSphereBox(SCollisionThreadContext &ctc, SHullPair &hp) {
  CPrimPrimScope pps;
  const CPrimitiveHull &huA = phyPrimitiveA(hp);
  const CPrimitiveHull &huB = phyPrimitiveB(hp);
  const FLOAT fRadius = Radius(huA);
  const Vector3f vHalf = huB.hu_pdPrimitive.GetSize() * 0.5f;
  const Vector3f vHalfAbs(std::fabs(vHalf.x), std::fabs(vHalf.y), std::fabs(vHalf.z));
  const Matrix33f mR = mthQuaternionToMatrix(huB.as_qvAbsPlacement.q);
  const Vector3f vCenterA = huA.as_qvAbsPlacement.v;
  const Vector3f vCenterB = huB.as_qvAbsPlacement.v;
  // The sphere's centre in the box frame.
  const Vector3f vC = mR.Transposed() * (vCenterA - vCenterB);
  // A centre that is not a number would pass for one inside every slab.
  if (!phyIsFinite(vC)) return 0;

  SSphereInBox sib;
  sib.Find(vC, vHalfAbs, fRadius);
  const FLOAT fOutside2 = sib.sib_fOutside2;
  if (!(fOutside2 <= fRadius * fRadius)) return 0;
  if (!phyBeginPairContacts(ctc, hp)) return 1;

  Vector3f vPoint, vNormal;
  FLOAT fDepth;
  if (fOutside2 > 0.0f) {
    // Outside the box: from its nearest point towards the sphere's centre.
    const Vector3f vN = Normalize(mR * sib.sib_vOutside);
    const FLOAT fDistance = std::sqrt(fOutside2);
    vPoint = vCenterA - vN * fDistance;
    fDepth = fRadius - fDistance;
    vNormal = -vN;
  } else if (sib.sib_fFace2 == 0.0f) {
    // Inside with no face within the radius: out through the nearest face.
    const Vector3f vN = Normalize(mR * sib.sib_vBestAxis);
    vPoint = vCenterA + vN * sib.sib_fBest;
    fDepth = fRadius + sib.sib_fBest;
    vNormal = -vN;
  } else {
    const Vector3f vN = Normalize(mR * sib.sib_vFace);
    const FLOAT fFace = std::sqrt(sib.sib_fFace2);
    vPoint = vCenterA + vN * fFace;
    fDepth = fRadius + fFace;
    vNormal = -vN;
  }
  ULONG ulFlags = huA.hu_bUseRollingFriction ? PHY_ROLLING_FLAGS : 0;

  if (huB.hu_bWalkingSupport) {
    // The box stands on the sphere: the contact is the sphere's top under
    // the box, its depth the signed height above the box's centre.
    vNormal = _vUp;
    ulFlags |= CF_DST_WALKING;
    if (std::fabs(vC.x) < vHalfAbs.x && std::fabs(vC.z) < vHalfAbs.z) {
      vPoint = vCenterA + Vector3f(0, fRadius, 0);
    } else {
      const FLOAT fDX = vPoint.x - vCenterA.x;
      const FLOAT fDZ = vPoint.z - vCenterA.z;
      const FLOAT fS = fRadius * fRadius - fDX * fDX - fDZ * fDZ;
      vPoint.y = vCenterA.y + (fS > 0.0f ? std::sqrt(fS) : 0.0f);
    }
    fDepth = vPoint.y - vCenterB.y;
    if (!(std::fabs(fDepth) <= vHalfAbs.y)) return 0;
  }
  phyEmitPairContact(ctc, hp, vPoint, vNormal, fDepth, ulFlags);
  return 1;
}

INDEX phyCollideCapsuleSphere(SCollisionThreadContext &ctc, SHullPair &hp) {
  CPrimPrimScope pps;
  const CPrimitiveHull &huA = phyPrimitiveA(hp);
  const CPrimitiveHull &huB = phyPrimitiveB(hp);
  const FLOAT fRadiusA = Radius(huA);
  const FLOAT fRadiusB = Radius(huB);
  const Matrix33f mR = mthQuaternionToMatrix(huA.as_qvAbsPlacement.q);
  const Vector3f vDelta = huB.as_qvAbsPlacement.v - huA.as_qvAbsPlacement.v;
  const Vector3f vC = mR.Transposed() * vDelta;
  // The nearest point of the core segment, as a height along the axis.
  const FLOAT fHalfCore = HalfHeight(huA) - fRadiusA;
  FLOAT fT = std::min(vC.y, fHalfCore);
  fT = std::max(fT, -fHalfCore);
  const FLOAT fDistance = Length(Vector3f(vC.x, vC.y - fT, vC.z));
  if (!(fDistance <= fRadiusA + fRadiusB)) return 0;
  if (!phyBeginPairContacts(ctc, hp)) return 1;
  Vector3f vNormal = vDelta - mR * Vector3f(0, fT, 0);
  const FLOAT fLength = Length(vNormal);
  if (fLength > 0.001f) {
    vNormal = vNormal * phyInverseLength(fLength);
  } else {
    // The sphere's centre on the core segment: along the axis, towards it.
    vNormal = mR.Column(1);
    if (Dot(vNormal, vDelta) < 0.0f) vNormal = -vNormal;
  }
  const Vector3f vPoint = huB.as_qvAbsPlacement.v + vNormal * ((fRadiusA - fRadiusB - fDistance) * 0.5f);
  const ULONG ulFlags = (huA.hu_bUseRollingFriction || huB.hu_bUseRollingFriction) ? PHY_ROLLING_FLAGS : 0;
  phyEmitPairContact(ctc, hp, vPoint, vNormal, fRadiusA + fRadiusB - fDistance, ulFlags);
  return 1;
}

INDEX phyCollideCylinderSphere(SCollisionThreadContext &ctc, SHullPair &hp) {
  CPrimPrimScope pps;
  const CPrimitiveHull &huA = phyPrimitiveA(hp);
  const CPrimitiveHull &huB = phyPrimitiveB(hp);
  const FLOAT fRadiusA = Radius(huA);
  const FLOAT fRadiusB = Radius(huB);
  const FLOAT fH = HalfHeight(huA);
  const Matrix33f mR = mthQuaternionToMatrix(huA.as_qvAbsPlacement.q);
  const Vector3f vCenterA = huA.as_qvAbsPlacement.v;
  const Vector3f vCenterB = huB.as_qvAbsPlacement.v;
  const Vector3f vDelta = vCenterB - vCenterA;
  const Vector3f vC = mR.Transposed() * vDelta;
  const FLOAT fRho = std::sqrt(vC.x * vC.x + vC.z * vC.z);
  const BOOL bRollA = huA.hu_bUseRollingFriction;
  const BOOL bRollB = huB.hu_bUseRollingFriction;

  if (-fH < vC.y && vC.y < fH) {
    // Beside the cylinder: against its side surface.
    if (!(fRho <= fRadiusA + fRadiusB)) return 0;
    if (!phyBeginPairContacts(ctc, hp)) return 1;
    Vector3f vNormal = vDelta - mR * Vector3f(0, vC.y, 0);
    const FLOAT fLength = Length(vNormal);
    if (fLength <= 0.001f) {
      vNormal = mR.Column(1);
      if (Dot(vNormal, vDelta) < 0.0f) vNormal = -vNormal;
    } else {
      vNormal = vNormal * phyInverseLength(fLength);
    }
    const Vector3f vLocal = mR.Transposed() * vNormal;
    const Vector3f vPoint = vCenterA + mR * Vector3f(fRadiusA * vLocal.x, vC.y, fRadiusA * vLocal.z);
    const ULONG ulFlags = (bRollA || bRollB) ? PHY_ROLLING_FLAGS : 0;
    phyEmitPairContact(ctc, hp, vPoint, vNormal, fRadiusA + fRadiusB - fRho, ulFlags);
    return 1;
  }
  // Above the top cap or below the bottom one (a NaN height lands here and
  // fails the gap test).
  const BOOL bTop = vC.y >= fH;
  const FLOAT fCapY = bTop ? fH : -fH;
  const FLOAT fGap = bTop ? vC.y - fH : -fH - vC.y;
  if (!(fGap < fRadiusB)) return 0;
  Vector3f vPoint, vNormal;
  FLOAT fDepth;
  ULONG ulFlags;
  if (fRho >= fRadiusA) {
    // Beyond the rim: against the nearest rim point.
    const FLOAT fInvRho = phyInverseLength(fRho);
    const Vector3f vQ(fRadiusA * vC.x * fInvRho, fCapY, fRadiusA * vC.z * fInvRho);
    const FLOAT fDistance = Length(vQ - vC);
    if (!(fDistance < fRadiusB)) return 0;
    if (!phyBeginPairContacts(ctc, hp, FALSE)) return 1;
    vPoint = vCenterA + mR * vQ;
    vNormal = Normalize(vCenterB - vPoint);
    fDepth = fRadiusB - fDistance;
    // The rim below rolls by the cylinder's switch, the rim above by the
    // sphere's.
    ulFlags = (bTop ? bRollB : bRollA) ? PHY_ROLLING_FLAGS : 0;
  } else {
    // Over the cap: the sphere's centre dropped onto the cap plane.
    if (!phyBeginPairContacts(ctc, hp, FALSE)) return 1;
    vNormal = mR * Vector3f(0, bTop ? 1.0f : -1.0f, 0);
    vPoint = vCenterA + mR * Vector3f(vC.x, fCapY, vC.z);
    fDepth = fRadiusB - fGap;
    ulFlags = bRollB ? PHY_ROLLING_FLAGS : 0;
  }
  phyEmitPairContact(ctc, hp, vPoint, vNormal, fDepth, ulFlags);
  return 1;
}
