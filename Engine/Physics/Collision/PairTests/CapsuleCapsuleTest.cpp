// Capsule against capsule by nine candidate axes: the two axes' cross
// product, the four differences of the core segments' ends, and the four
// directions from a segment end to the other capsule's axis line.

#include "Engine/Physics/Collision/PairTests/SeparatingAxisTests.h"
#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"
#include "Engine/Physics/Collision/PairTests/PairTestSupport.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include <algorithm>

namespace {

// The part of w perpendicular to a unit axis.
Vector3f Perpendicular(const Vector3f &w, const Vector3f &vAxis) { return w - vAxis * Dot(w, vAxis); }

}  // namespace

void SCapsuleCapsuleTest::Setup(SCollisionThreadContext &ctc, SHullPair &hp) {
  // Must run before the other methods, which read the shapes, the hull pair and the A-minus-B
  // centre offset kept here.
  cct_pctc = &ctc;
  cct_php = &hp;
  cct_rsA.Setup(phyPrimitiveA(hp));
  cct_rsB.Setup(phyPrimitiveB(hp));
  cct_vDelta = cct_rsA.rs_vCenter - cct_rsB.rs_vCenter;
  cct_ba.Reset();
}

BOOL SCapsuleCapsuleTest::TestAxis(const Vector3f &vCandidate, INDEX iCase) {
  // CapsuleExtent adds the radius unscaled, so both callbacks give a true extent only for a unit
  // vN.
  return cct_ba.TestAxis(
    vCandidate, iCase, cct_vDelta, [this](const Vector3f &vN) { return cct_rsA.CapsuleExtent(vN); },
    [this](const Vector3f &vN) { return cct_rsB.CapsuleExtent(vN); });
}

void SCapsuleCapsuleTest::GetEnds(Vector3f &vA0, Vector3f &vA1, Vector3f &vB0, Vector3f &vB1) const {
  vA0 = cct_rsA.CapsuleEnd1();
  vA1 = cct_rsA.CapsuleEnd0();
  vB0 = cct_rsB.CapsuleEnd1();
  vB1 = cct_rsB.CapsuleEnd0();
}

BOOL SCapsuleCapsuleTest::FindSeparatingAxis(void) {
  cct_ba.Reset();
  Vector3f vA0, vA1, vB0, vB1;
  GetEnds(vA0, vA1, vB0, vB1);
  // The order fixes the case numbers: entry i becomes case i + 1, and EmitPointContact's switch
  // relies on that to find the features behind the winning axis.
  const Vector3f avCandidates[9] = {
    Cross(cct_rsA.rs_vAxis, cct_rsB.rs_vAxis),
    vA0 - vB0,
    vA0 - vB1,
    vA1 - vB0,
    vA1 - vB1,
    Perpendicular(vA0 - cct_rsB.rs_vCenter, cct_rsB.rs_vAxis),
    Perpendicular(vA1 - cct_rsB.rs_vCenter, cct_rsB.rs_vAxis),
    Perpendicular(vB0 - cct_rsA.rs_vCenter, cct_rsA.rs_vAxis),
    Perpendicular(vB1 - cct_rsA.rs_vCenter, cct_rsA.rs_vAxis),
  };
  for (INDEX i = 0; i < 9; i++) {
    // Candidates shorter than about 0.001 have no usable direction and are skipped, as the cross
    // product is for parallel axes; case 1 then cannot win. The negated comparison also skips NaN.
    if (!(Dot(avCandidates[i], avCandidates[i]) > 0.000001f)) continue;
    if (!TestAxis(avCandidates[i], i + 1)) return 0;
  }
  return 1;
}

void phyEmitLineContacts(SCollisionThreadContext &ctc, SHullPair &hp, const SRoundShape &rsA,
                         const SRoundShape &rsB, const SBestAxis &ba) {
  const Vector3f vN = ba.ba_vNormal;
  const BOOL bRolling = phyPrimitiveA(hp).hu_bUseRollingFriction || phyPrimitiveB(hp).hu_bUseRollingFriction;
  const ULONG ulFlags = bRolling ? (ULONG)CF_USE_ROLLING_FRICTION : 0u;
  Vector3f avPoints[2];
  // A's side line inside B, measured against B's extent; else B's inside A.
  const SRoundShape *prsOther = &rsB;
  FLOAT fExtent = ba.ba_fExtentB;
  // phyClipSideLine gives 0 or 2 points. The normal points from A to B, so the second attempt,
  // with B's side line, passes -vN.
  INDEX ctPoints = phyClipSideLine(rsA, vN, rsB, avPoints);
  if (ctPoints == 0) {
    prsOther = &rsA;
    fExtent = ba.ba_fExtentA;
    ctPoints = phyClipSideLine(rsB, -vN, rsA, avPoints);
  }
  for (INDEX i = 0; i < ctPoints; i++) {
    // Depth is how far the point lies within the other shape's extent along the normal: with
    // extent 0.5 and a point 0.3 from the centre, it is 0.2. Points beyond the extent get 0.
    const FLOAT fDepth = std::max(fExtent - std::fabs(Dot(vN, avPoints[i] - prsOther->rs_vCenter)), 0.0f);
    if (!phyEmitPairContact(ctc, hp, avPoints[i], vN, fDepth, ulFlags)) return;
  }
}

void SCapsuleCapsuleTest::EmitLineContacts(SCollisionThreadContext &ctc) {
  phyEmitLineContacts(ctc, *cct_php, cct_rsA, cct_rsB, cct_ba);
}

void SCapsuleCapsuleTest::EmitPointContact(SCollisionThreadContext &ctc) {
  Vector3f vA0, vA1, vB0, vB1;
  GetEnds(vA0, vA1, vB0, vB1);
  // P on A's core segment, Q on B's.
  Vector3f vP, vQ;
  // Cases 2 to 5 pair two segment ends; 6 to 9 pair one end with the closest point on the other
  // segment. The caller sends case 1 elsewhere and rejects 0, so default stands for case 9.
  switch (cct_ba.ba_iCase) {
    case 2: vP = vA0; vQ = vB0; break;
    case 3: vP = vA0; vQ = vB1; break;
    case 4: vP = vA1; vQ = vB0; break;
    case 5: vP = vA1; vQ = vB1; break;
    case 6: vP = vA0; mthClosestPointOnSegment(vQ, vB0, vB1, vA0); break;
    case 7: vP = vA1; mthClosestPointOnSegment(vQ, vB0, vB1, vA1); break;
    case 8: vQ = vB0; mthClosestPointOnSegment(vP, vA0, vA1, vB0); break;
    default: vQ = vB1; mthClosestPointOnSegment(vP, vA0, vA1, vB1); break;
  }
  // Measured from P along vN, A's surface is at rA and B's at |PQ| - rB. With |PQ| = 1.2, rA = 1
  // and rB = 0.5 these are 1 and 0.7, so the point sits at 0.85.
  const Vector3f vN = cct_ba.ba_vNormal;
  // Half-way between the two surfaces.
  const Vector3f vPoint = vP + vN * ((Length(vP - vQ) + cct_rsA.rs_fRadius - cct_rsB.rs_fRadius) * 0.5f);
  phyEmitPairContact(ctc, *cct_php, vPoint, vN, cct_ba.ba_fDepth, 0);
}

INDEX phyCollideCapsuleCapsule(SCollisionThreadContext &ctc, SHullPair &hp) {
  SCapsuleCapsuleTest cct;
  cct.Setup(ctc, hp);
  if (!cct.FindSeparatingAxis()) return 0;
  // Case 0 means no candidate was recorded as best, so there is no normal to build a contact from.
  if (cct.cct_ba.ba_iCase == 0) return 0;
  // The hulls are already known to touch here, so the result stays 1 even when no contacts are
  // emitted.
  if (!phyBeginPairContacts(ctc, hp)) return 1;
  if (cct.cct_ba.ba_iCase == 1) {
    cct.EmitLineContacts(ctc);
  } else {
    cct.EmitPointContact(ctc);
  }
  return 1;
}
