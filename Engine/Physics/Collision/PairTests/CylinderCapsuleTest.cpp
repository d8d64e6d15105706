// Cylinder (hull A) against capsule (hull B) by ten candidate axes: the
// cylinder's axis, the axes' cross product, the capsule's segment ends seen
// from the cylinder's axis line, the segment against both cap rims, and the
// segment ends against the cylinder's side seen from each cap.

#include "Engine/Physics/Collision/PairTests/SeparatingAxisTests.h"
#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"
#include "Engine/Physics/Collision/PairTests/PairTestSupport.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include <algorithm>

namespace {

Vector3f Perpendicular(const Vector3f &w, const Vector3f &vAxis) { return w - vAxis * Dot(w, vAxis); }

}  // namespace

void SCylinderCapsuleTest::Setup(CPrimitiveHull &huA, CPrimitiveHull &huB) {
  ykt_rsA.Setup(huA);
  ykt_rsB.Setup(huB);
  ykt_ba.Reset();
  ykt_vDelta = ykt_rsA.rs_vCenter - ykt_rsB.rs_vCenter;
}

BOOL SCylinderCapsuleTest::TestAxis(const Vector3f &vCandidate, INDEX iCase) {
  return ykt_ba.TestAxis(
    vCandidate, iCase, ykt_vDelta, [this](const Vector3f &vN) { return ykt_rsA.CylinderExtent(vN); },
    [this](const Vector3f &vN) { return ykt_rsB.CapsuleExtent(vN); });
}

BOOL SCylinderCapsuleTest::RimAxis(const Vector3f &vCapCenter, const Vector3f &vAxis, const Vector3f &vEnd1,
                                   const Vector3f &vEnd0, INDEX iCase) {
  const Vector3f vU = Normalize(vEnd1 - vEnd0);
  const FLOAT fK = Dot(vAxis, vU);
  // A segment parallel to the cap plane never crosses it.
  if (!(std::fabs(fK) >= 0.00001f)) return TRUE;
  const Vector3f vQ = vEnd0 + vU * (Dot(vAxis, vCapCenter - vEnd0) / fK);
  return TestAxis(Cross(Cross(vCapCenter - vQ, vAxis), vU), iCase);
}

BOOL SCylinderCapsuleTest::FindSeparatingAxis(void) {
  ykt_ba.Reset();
  const SRoundShape &rsA = ykt_rsA, &rsB = ykt_rsB;
  const Vector3f vE0 = rsB.CapsuleEnd0(), vE1 = rsB.CapsuleEnd1();
  const Vector3f vTop = rsA.TopCap(), vBottom = rsA.BottomCap();
  if (!TestAxis(rsA.rs_vAxis, 1)) return 0;
  const Vector3f vCross = Cross(rsA.rs_vAxis, rsB.rs_vAxis);
  if (Dot(vCross, vCross) > 0.000001f && !TestAxis(vCross, 2)) return 0;
  if (!TestAxis(Perpendicular(vE1 - rsA.rs_vCenter, rsA.rs_vAxis), 3)) return 0;
  if (!TestAxis(Perpendicular(vE0 - rsA.rs_vCenter, rsA.rs_vAxis), 4)) return 0;
  if (!RimAxis(vTop, rsA.rs_vAxis, vE1, vE0, 5)) return 0;
  if (!RimAxis(vBottom, rsA.rs_vAxis, vE1, vE0, 6)) return 0;
  // A segment end against the side point of A at mid-height, in the end's
  // direction from a cap centre.
  const Matrix33f mToA = rsA.rs_mRotation.Transposed();
  const auto SideCandidate = [&](const Vector3f &vEnd, const Vector3f &vCap) {
    const Vector3f vU = Normalize(mToA * (vEnd - vCap));
    return vEnd - (rsA.rs_vCenter + rsA.rs_mRotation * Vector3f(rsA.rs_fRadius * vU.x, 0.0f, rsA.rs_fRadius * vU.z));
  };
  if (!TestAxis(SideCandidate(vE1, vTop), 7)) return 0;
  if (!TestAxis(SideCandidate(vE0, vTop), 8)) return 0;
  if (!TestAxis(SideCandidate(vE1, vBottom), 9)) return 0;
  if (!TestAxis(SideCandidate(vE0, vBottom), 10)) return 0;
  return 1;
}

void SCylinderCapsuleTest::EmitContacts(SCollisionThreadContext &ctc) {
  const SRoundShape &rsA = ykt_rsA, &rsB = ykt_rsB;
  const Vector3f vN = ykt_ba.ba_vNormal;
  // The capsule's core segment moved onto its surface facing the cylinder,
  // in the cylinder's frame.
  const Matrix33f mToA = rsA.rs_mRotation.Transposed();
  const Vector3f vShift = vN * rsB.rs_fRadius;
  Vector3f vP0 = mToA * (rsB.CapsuleEnd0() - vShift - rsA.rs_vCenter);
  Vector3f vP1 = mToA * (rsB.CapsuleEnd1() - vShift - rsA.rs_vCenter);
  const FLOAT fHalfHeight = rsA.rs_fHeight * 0.5f;
  if (!mthClipSegmentByPlane(vP0, vP1, Plane4f(0, 1, 0, fHalfHeight))) return;
  if (!mthClipSegmentByPlane(vP0, vP1, Plane4f(0, -1, 0, fHalfHeight))) return;
  Vector3f avPoints[2];
  INDEX ctPoints = 0;
  phyClipSegmentToRadius(vP0, vP1, rsA.rs_fRadius, ctPoints, avPoints);
  if (ctPoints == 0 && ykt_ba.ba_iCase == 10) {
    avPoints[0] = vP0;
    avPoints[1] = vP1;
    ctPoints = 2;
  }
  const BOOL bRolling =
    phyPrimitiveA(*ykt_php).hu_bUseRollingFriction || phyPrimitiveB(*ykt_php).hu_bUseRollingFriction;
  const ULONG ulFlags = bRolling ? (ULONG)CF_USE_ROLLING_FRICTION : 0u;
  for (INDEX i = 0; i < ctPoints; i++) {
    const Vector3f vPoint = rsA.rs_mRotation * avPoints[i] + rsA.rs_vCenter;
    const FLOAT fDepth = std::max(ykt_ba.ba_fExtentA - Dot(vN, vPoint - rsA.rs_vCenter), 0.0f);
    if (!phyEmitPairContact(ctc, *ykt_php, vPoint, vN, fDepth, ulFlags)) return;
  }
}

INDEX phyCollideCylinderCapsule(SCollisionThreadContext &ctc, SHullPair &hp) {
  SCylinderCapsuleTest ykt;
  ykt.ykt_pctc = &ctc;
  ykt.ykt_php = &hp;
  ykt.Setup(phyPrimitiveA(hp), phyPrimitiveB(hp));
  if (!ykt.FindSeparatingAxis()) return 0;
  if (ykt.ykt_ba.ba_iCase == 0) return 0;
  if (!phyBeginPairContacts(ctc, hp)) return 1;
  ykt.EmitContacts(ctc);
  return 1;
}
