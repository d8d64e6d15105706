// Cylinder (hull A) against box (hull B) by thirty-nine candidate axes: the
// box's axes, the cylinder's axis and their cross products, the box corners
// seen from the cylinder's axis line, and both cap rims against the twelve
// box edges. A cylinder lying on the box touches it along its side line; one
// standing on it touches with its cap, taken as an octagon clipped against
// the box face.

#include "Engine/Physics/Collision/PairTests/BoxPairTests.h"
#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"
#include "Engine/Physics/Collision/PairTests/PairTestSupport.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include <algorithm>

namespace {

Vector3f Perpendicular(const Vector3f &w, const Vector3f &vAxis) { return w - vAxis * Dot(w, vAxis); }

// The box edges as corner pairs P-Q, in the order the rim candidates use.
constexpr INDEX _aaiEdges[12][2] = {
  {1, 0}, {1, 3}, {2, 3}, {2, 0}, {4, 1}, {4, 7}, {0, 7}, {5, 3}, {5, 6}, {2, 6}, {4, 5}, {6, 7},
};

// Four face corners, and at most one more point per clipping plane.
constexpr INDEX CAP_CLIP_MAX = 4 + 9;

}  // namespace

void SCylinderBoxTest::Setup(SCollisionThreadContext &ctc, SHullPair &hp) {
  ybt_pctc = &ctc;
  ybt_php = &hp;
  ybt_rsA.Setup(phyPrimitiveA(hp));
  ybt_bsB.Setup(phyPrimitiveB(hp));
  ybt_ba.Reset();
  ybt_vDelta = ybt_rsA.rs_vCenter - ybt_bsB.bs_vCenter;
  for (INDEX k = 0; k < 8; k++) ybt_aplOctagon[k] = phyOctagonSidePlane(k, ybt_rsA.rs_fRadius);
}

BOOL SCylinderBoxTest::TestAxis(const Vector3f &vCandidate, INDEX iCase) {
  return ybt_ba.TestAxis(
    vCandidate, iCase, ybt_vDelta, [this](const Vector3f &vN) { return ybt_rsA.CylinderExtent(vN); },
    [this](const Vector3f &vN) { return ybt_bsB.Extent(vN); });
}

BOOL SCylinderBoxTest::RimEdgeAxis(const Vector3f &vCap, const Vector3f &vP, const Vector3f &vQ, INDEX iCase) {
  const Vector3f &vAxis = ybt_rsA.rs_vAxis;
  const Vector3f vU = Normalize(vQ - vP);
  const FLOAT fK = Dot(vAxis, vU);
  // An edge parallel to the cap plane never crosses it.
  if (!(std::fabs(fK) >= 0.00001f)) return TRUE;
  const Vector3f vY = vP + vU * (Dot(vAxis, vCap - vP) / fK);
  return TestAxis(Cross(Cross(vAxis, vCap - vY), vU), iCase);
}

BOOL SCylinderBoxTest::FindSeparatingAxis(void) {
  ybt_ba.Reset();
  const SRoundShape &rs = ybt_rsA;
  const SBoxShape &bs = ybt_bsB;
  for (INDEX i = 0; i < 3; i++) {
    if (!TestAxis(bs.Axis(i), 1 + i)) return 0;
  }
  if (!TestAxis(rs.rs_vAxis, 4)) return 0;
  for (INDEX i = 0; i < 3; i++) {
    const Vector3f vCross = Cross(rs.rs_vAxis, bs.Axis(i));
    if (Dot(vCross, vCross) > 0.000001f && !TestAxis(vCross, 5 + i)) return 0;
  }
  for (INDEX i = 0; i < 8; i++) {
    if (!TestAxis(Perpendicular(bs.bs_avCorners[i] - rs.rs_vCenter, rs.rs_vAxis), 8 + i)) return 0;
  }
  const Vector3f avCaps[2] = {rs.TopCap(), rs.BottomCap()};
  for (INDEX iCap = 0; iCap < 2; iCap++) {
    for (INDEX e = 0; e < 12; e++) {
      const Vector3f &vP = bs.bs_avCorners[_aaiEdges[e][0]];
      const Vector3f &vQ = bs.bs_avCorners[_aaiEdges[e][1]];
      if (!RimEdgeAxis(avCaps[iCap], vP, vQ, 16 + iCap * 12 + e)) return 0;
    }
  }
  return 1;
}

void SCylinderBoxTest::EmitSideContacts(SCollisionThreadContext &ctc) {
  const SRoundShape &rs = ybt_rsA;
  const SBoxShape &bs = ybt_bsB;
  const Vector3f vN = ybt_ba.ba_vNormal;
  const CPrimitiveHull &huA = phyPrimitiveA(*ybt_php);
  const CPrimitiveHull &huB = phyPrimitiveB(*ybt_php);
  // The side line facing the box, in the box's frame, clipped into it.
  const Vector3f vSide = Normalize(Perpendicular(vN, rs.rs_vAxis));
  const Vector3f vMiddle = rs.rs_vCenter + vSide * rs.rs_fRadius;
  const Vector3f vHalf = rs.rs_vAxis * (rs.rs_fHeight * 0.5f);
  const Matrix33f mToBox = bs.bs_mRotation.Transposed();
  Vector3f vP0 = mToBox * (vMiddle + vHalf - bs.bs_vCenter);
  Vector3f vP1 = mToBox * (vMiddle - vHalf - bs.bs_vCenter);
  phyClipSegmentIntoBox(vP0, vP1, bs.bs_vHalf);
  const Vector3f vLocalN = mToBox * vN;
  const FLOAT fExtentB = ybt_ba.ba_fExtentB;
  FLOAT afDepths[2] = {std::fabs(fExtentB + Dot(vLocalN, vP0)), std::fabs(fExtentB + Dot(vLocalN, vP1))};
  const Vector3f avPoints[2] = {bs.bs_mRotation * vP0 + bs.bs_vCenter, bs.bs_mRotation * vP1 + bs.bs_vCenter};
  ULONG ulFlags = huA.hu_bUseRollingFriction ? (ULONG)CF_USE_ROLLING_FRICTION : 0u;
  if (huB.hu_bWalkingSupport) {
    ulFlags |= CF_DST_WALKING;
    afDepths[0] -= bs.bs_vHalf.y;
    afDepths[1] -= bs.bs_vHalf.y;
    if (!(std::max(std::fabs(afDepths[0]), std::fabs(afDepths[1])) <= bs.bs_vHalf.y)) return;
  }
  if (phyEmitPairContact(ctc, *ybt_php, avPoints[0], vN, afDepths[0], ulFlags)) {
    phyEmitPairContact(ctc, *ybt_php, avPoints[1], vN, afDepths[1], ulFlags);
  }
}

void SCylinderBoxTest::EmitCapContacts(SCollisionThreadContext &ctc) {
  const SRoundShape &rs = ybt_rsA;
  const SBoxShape &bs = ybt_bsB;
  const Vector3f vN = ybt_ba.ba_vNormal;
  const CPrimitiveHull &huA = phyPrimitiveA(*ybt_php);
  const CPrimitiveHull &huB = phyPrimitiveB(*ybt_php);
  // The cap facing the box, and the side of its plane the cylinder is on.
  const BOOL bTop = Dot(rs.rs_vAxis, vN) > 0.0f;
  const Vector3f vCap = bTop ? rs.TopCap() : rs.BottomCap();
  const FLOAT fSide = bTop ? -1.0f : 1.0f;
  // The box face most parallel to the cap, the one looking at the cylinder.
  const FLOAT afD[3] = {Dot(vN, bs.Axis(0)), Dot(vN, bs.Axis(1)), Dot(vN, bs.Axis(2))};
  const INDEX m = phyMostParallelBoxAxis(std::fabs(afD[0]), std::fabs(afD[1]), std::fabs(afD[2]));
  const Vector3f vFaceAxis = bs.Axis(m) * bs.Half(m);
  const Vector3f vFace = afD[m] <= 0.0f ? bs.bs_vCenter + vFaceAxis : bs.bs_vCenter - vFaceAxis;
  const INDEX iV = m == 0 ? 1 : 0;
  const INDEX iU = m == 2 ? 1 : 2;
  const Vector3f vV = bs.Axis(iV) * bs.Half(iV);
  const Vector3f vU = bs.Axis(iU) * bs.Half(iU);
  const Vector3f avCorners[4] = {vFace + vV - vU, vFace - vV - vU, vFace - vV + vU, vFace + vV + vU};
  // The face in the cap's frame, clipped to the cylinder's side of the cap
  // and into the octagon.
  const Matrix33f mToCap = rs.rs_mRotation.Transposed();
  Vector4f avPolygon[CAP_CLIP_MAX], avClipped[CAP_CLIP_MAX];
  for (INDEX i = 0; i < 4; i++) avPolygon[i] = Vector4f(mToCap * (avCorners[i] - vCap), 1.0f);
  INDEX ctPoints = mthClipPolygonByPlane(Plane4f(0, fSide, 0, 0), avPolygon, 4, avClipped, CAP_CLIP_MAX);
  for (INDEX k = 0; k < 8 && ctPoints > 0; k++) {
    std::copy(avClipped, avClipped + ctPoints, avPolygon);
    ctPoints = mthClipPolygonByPlane(ybt_aplOctagon[k], avPolygon, ctPoints, avClipped, CAP_CLIP_MAX);
  }

  ULONG ulFlags = huA.hu_bUseRollingFriction ? (ULONG)CF_USE_ROLLING_FRICTION : 0u;
  const BOOL bWalking = huB.hu_bWalkingSupport;
  if (bWalking) ulFlags |= CF_DST_WALKING;
  const FLOAT fHalfY = bs.bs_vHalf.y;
  for (INDEX i = 0; i < ctPoints; i++) {
    const Vector4f &vq = avClipped[i];
    Vector3f vPoint = rs.rs_mRotation * Vector3f(vq.x, vq.y, vq.z) + vCap;
    FLOAT fDepth = std::max(ybt_ba.ba_fExtentA - Dot(vN, vPoint - rs.rs_vCenter), 0.0f);
    if (bWalking) {
      fDepth -= fHalfY;
      vPoint = vPoint + vN * fHalfY;
      if (!(std::fabs(fDepth) <= fHalfY)) return;
    }
    if (!phyEmitPairContact(ctc, *ybt_php, vPoint, vN, fDepth, ulFlags)) return;
  }
}

INDEX phyCollideCylinderBox(SCollisionThreadContext &ctc, SHullPair &hp) {
  SCylinderBoxTest ybt;
  ybt.Setup(ctc, hp);
  if (!ybt.FindSeparatingAxis()) return 0;
  if (ybt.ybt_ba.ba_iCase == 0) return 0;
  if (!phyBeginPairContacts(ctc, hp)) return 1;
  if (phyPrimitiveB(hp).hu_bWalkingSupport) {
    // The support box is pushed up along its own Y axis.
    SBestAxis &ba = ybt.ybt_ba;
    ba.ba_iCase = 2;
    ba.ba_vNormal = ybt.ybt_bsB.Axis(1);
    ba.ba_fExtentB = ybt.ybt_bsB.bs_vHalf.y;
    ba.ba_fExtentA = ybt.ybt_rsA.CylinderExtent(ba.ba_vNormal);
  }
  if (std::fabs(Dot(ybt.ybt_ba.ba_vNormal, ybt.ybt_rsA.rs_vAxis)) < 0.9f) {
    ybt.EmitSideContacts(ctc);
  } else {
    ybt.EmitCapContacts(ctc);
  }
  return 1;
}
