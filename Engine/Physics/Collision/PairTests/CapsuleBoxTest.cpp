// Capsule (hull A) against box (hull B) by thirteen candidate axes: the
// capsule's axis crossed with the box's axes, the directions that push the
// segment ends' spheres out of the box, and the box corners seen from the
// capsule's axis line. The contacts are the capsule's core segment, moved
// onto its surface facing the box, clipped into the box.

#include "Engine/Physics/Collision/PairTests/BoxPairTests.h"
#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"
#include "Engine/Physics/Collision/PairTests/PairTestSupport.h"
#include <algorithm>

namespace {

Vector3f Perpendicular(const Vector3f &w, const Vector3f &vAxis) { return w - vAxis * Dot(w, vAxis); }

}  // namespace

void SCapsuleBoxTest::Setup(SCollisionThreadContext &ctc, SHullPair &hp) {
  cbt_pctc = &ctc;
  cbt_php = &hp;
  cbt_rsA.Setup(phyPrimitiveA(hp));
  cbt_bsB.Setup(phyPrimitiveB(hp));
  cbt_ba.Reset();
  cbt_vDelta = cbt_rsA.rs_vCenter - cbt_bsB.bs_vCenter;
}

BOOL SCapsuleBoxTest::TestAxis(const Vector3f &vCandidate, INDEX iCase) {
  return cbt_ba.TestAxis(
    vCandidate, iCase, cbt_vDelta, [this](const Vector3f &vN) { return cbt_rsA.CapsuleExtent(vN); },
    [this](const Vector3f &vN) { return cbt_bsB.Extent(vN); });
}

Vector3f SCapsuleBoxTest::SpherePushDirection(const Vector3f &vPoint) const {
  const Matrix33f &mR = cbt_bsB.bs_mRotation;
  SSphereInBox sib;
  sib.Find(mR.Transposed() * (vPoint - cbt_bsB.bs_vCenter), cbt_bsB.bs_vHalf, cbt_rsA.rs_fRadius);
  return Normalize(mR * sib.PushDirection());
}

BOOL SCapsuleBoxTest::FindSeparatingAxis(void) {
  cbt_ba.Reset();
  const Vector3f &vAxis = cbt_rsA.rs_vAxis;
  for (INDEX i = 0; i < 3; i++) {
    const Vector3f vCross = Cross(vAxis, cbt_bsB.Axis(i));
    if (Dot(vCross, vCross) > 0.000001f && !TestAxis(vCross, 1 + i)) return 0;
  }
  if (!TestAxis(SpherePushDirection(cbt_rsA.CapsuleEnd1()), 4)) return 0;
  if (!TestAxis(SpherePushDirection(cbt_rsA.CapsuleEnd0()), 5)) return 0;
  for (INDEX i = 0; i < 8; i++) {
    if (!TestAxis(Perpendicular(cbt_bsB.bs_avCorners[i] - cbt_rsA.rs_vCenter, vAxis), 6 + i)) return 0;
  }
  return 1;
}

INDEX phyCollideCapsuleBox(SCollisionThreadContext &ctc, SHullPair &hp) {
  const CPrimitiveHull &huA = phyPrimitiveA(hp);
  const CPrimitiveHull &huB = phyPrimitiveB(hp);
  if (phyBoxBoxTrivialRejection(phyPrimitiveOBox(huA), phyPrimitiveOBox(huB))) return 0;
  phyCountNotTrivial();
  SCapsuleBoxTest cbt;
  cbt.Setup(ctc, hp);
  if (!cbt.FindSeparatingAxis()) return 0;
  if (cbt.cbt_ba.ba_iCase == 0) return 0;
  phyMarkPairTested(hp);

  const SBoxShape &bs = cbt.cbt_bsB;
  const SRoundShape &rs = cbt.cbt_rsA;
  // m: from the box towards the capsule.
  Vector3f vM = -cbt.cbt_ba.ba_vNormal;
  FLOAT fExtentB = cbt.cbt_ba.ba_fExtentB;
  if (huB.hu_bWalkingSupport) {
    cbt.cbt_ba.ba_iCase = -1;
    fExtentB = bs.bs_vHalf.y;
    vM = -bs.Axis(1);
  }
  // The core segment moved onto the capsule's surface facing the box,
  // clipped into the box in the box's frame.
  const Matrix33f mToBox = bs.bs_mRotation.Transposed();
  const Vector3f vShift = vM * rs.rs_fRadius;
  Vector3f vP1 = mToBox * (rs.CapsuleEnd1() - vShift - bs.bs_vCenter);
  Vector3f vP0 = mToBox * (rs.CapsuleEnd0() - vShift - bs.bs_vCenter);
  phyClipSegmentIntoBox(vP1, vP0, bs.bs_vHalf);
  const Vector3f vLocalM = mToBox * vM;
  FLOAT afDepths[2] = {std::fabs(fExtentB - Dot(vLocalM, vP1)), std::fabs(fExtentB - Dot(vLocalM, vP0))};
  const Vector3f avPoints[2] = {bs.bs_mRotation * vP1 + bs.bs_vCenter, bs.bs_mRotation * vP0 + bs.bs_vCenter};

  ULONG ulFlags = huA.hu_bUseRollingFriction ? (ULONG)CF_USE_ROLLING_FRICTION : 0u;
  if (huB.hu_bWalkingSupport) {
    ulFlags |= CF_DST_WALKING;
    afDepths[0] -= bs.bs_vHalf.y;
    afDepths[1] -= bs.bs_vHalf.y;
    // Both ends must lie within the support box's height of its centre.
    if (!(std::max(std::fabs(afDepths[0]), std::fabs(afDepths[1])) <= bs.bs_vHalf.y)) return 0;
  }
  if (!phyBeginPairContacts(ctc, hp, FALSE)) return 1;
  if (phyEmitPairContact(ctc, hp, avPoints[0], -vM, afDepths[0], ulFlags)) {
    phyEmitPairContact(ctc, hp, avPoints[1], -vM, afDepths[1], ulFlags);
  }
  return 1;
}
