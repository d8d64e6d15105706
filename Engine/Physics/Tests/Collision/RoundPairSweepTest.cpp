// Every round pair (and sphere against box) over many random shapes and
// placements: contacts are finite, normals unit, depths not negative, and
// the closed-form sphere tests touch exactly when the shapes are within
// reach.

#include "Engine/Physics/Tests/Support/PairTestFixture.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Physics/Collision/PairTests/SeparatingAxisTests.h"
#include <algorithm>
#include <limits>
#include <random>
#include <string>

namespace {

// Throws seeded random shapes and placements at the pair tests and judges the contacts that come
// back. The fixture's Run calls one pair test directly on two hulls; Count and Contact then read
// what it left in the contact list of the shared m_ctc. Where a touch must be proved, the proof is
// worked out separately: from the distance between core segments, a sampled common point or the
// nearest point on a segment. Counters of the runs that qualified keep a test from passing merely
// because its random cases never reached the checks.
class RoundPairSweepTest : public PairTestFixture {};

// The distance between two segments (the standard clamped solution).
FLOAT SegmentDistance(const Vector3f &vP0, const Vector3f &vP1, const Vector3f &vQ0, const Vector3f &vQ1) {
  // Both segments need a length above zero, since fE and fA are divisors below. The caller passes
  // segments 2 and 1.4 long.
  const Vector3f vD1 = vP1 - vP0, vD2 = vQ1 - vQ0, vR = vP0 - vQ0;
  const FLOAT fA = Dot(vD1, vD1), fE = Dot(vD2, vD2), fF = Dot(vD2, vR);
  const FLOAT fC = Dot(vD1, vR), fB = Dot(vD1, vD2);
  const FLOAT fDenominator = fA * fE - fB * fB;
  // The denominator goes to 0 for parallel segments, where many pairs of points are equally near.
  // Any start on the first segment then serves, so 0 is taken and fT is solved from it.
  FLOAT fS = fDenominator > 1e-12f ? std::clamp((fB * fF - fC * fE) / fDenominator, 0.0f, 1.0f) : 0.0f;
  FLOAT fT = (fB * fS + fF) / fE;
  // Once fT is clamped to an end of the second segment, the earlier fS no longer belongs to it, so
  // the nearest point on the first segment is solved again for that end.
  if (fT < 0.0f) {
    fT = 0.0f;
    fS = std::clamp(-fC / fA, 0.0f, 1.0f);
  } else if (fT > 1.0f) {
    fT = 1.0f;
    fS = std::clamp((fB - fC) / fA, 0.0f, 1.0f);
  }
  return Length((vP0 + vD1 * fS) - (vQ0 + vD2 * fT));
}

}  // namespace

TEST_F(RoundPairSweepTest, RandomPairsGiveSoundContacts) {
  std::mt19937 rng(52);
  std::uniform_real_distribution<FLOAT> fdSize(0.1f, 2.0f);
  std::uniform_real_distribution<FLOAT> fdPosition(-1.5f, 1.5f);
  std::uniform_real_distribution<FLOAT> fdUnit(-1.0f, 1.0f);
  // Four draws close to zero would give a quaternion that cannot be normalized reliably, so those
  // fall back to no rotation.
  const auto RandomRotation = [&]() {
    const Quaternion q(fdUnit(rng), fdUnit(rng), fdUnit(rng), fdUnit(rng));
    return Dot(q, q) > 0.01f ? Normalize(q) : Quaternion::Identity();
  };
  // Draws three sizes whatever the type. A capsule of fX 0.5 and fY 1.2 gets the height 1.7, so
  // its core segment is 1.2 long and can never be negative.
  const auto RandomShape = [&](PrimitiveType prt) {
    const FLOAT fX = fdSize(rng), fY = fdSize(rng), fZ = fdSize(rng);
    // Capsules keep their height at least their diameter.
    return CPrimitiveDesc(prt, fX, prt == PRT_CAPSULE ? fX + fY : fY, fZ);
  };
  CPrimitiveHull *phuA = Hull(phytSphere(1), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytSphere(1), Vector3f(0, 0, 0));
  // Run does no swapping, so the types must stand in the order each function expects: the cylinder
  // before the capsule, and either of them before the sphere.
  const struct {
    FPrimitivePairTest pfTest;
    PrimitiveType prtA, prtB;
  } aPairs[] = {
    {&phyCollideSphereSphere, PRT_SPHERE, PRT_SPHERE},       {&phyCollideSphereBox, PRT_SPHERE, PRT_BOX},
    {&phyCollideCapsuleSphere, PRT_CAPSULE, PRT_SPHERE},     {&phyCollideCylinderSphere, PRT_CYLINDER, PRT_SPHERE},
    {&phyCollideCapsuleCapsule, PRT_CAPSULE, PRT_CAPSULE},   {&phyCollideCylinderCylinder, PRT_CYLINDER, PRT_CYLINDER},
    {&phyCollideCylinderCapsule, PRT_CYLINDER, PRT_CAPSULE},
  };
  for (const auto &pair : aPairs) {
    INDEX ctTouching = 0;
    for (INDEX iRun = 0; iRun < 3000; iRun++) {
      phuA->SetShape(RandomShape(pair.prtA));
      phuB->SetShape(RandomShape(pair.prtB));
      phuA->as_qvAbsPlacement = QuatVect(RandomRotation(), Vector3f(fdPosition(rng), fdPosition(rng), fdPosition(rng)));
      phuB->as_qvAbsPlacement = QuatVect(RandomRotation(), Vector3f(fdPosition(rng), fdPosition(rng), fdPosition(rng)));
      // The counts below hold only because Run starts from an empty contact list; an earlier
      // touching run would otherwise leave its contacts behind.
      const INDEX iResult = Run(pair.pfTest, phuA, phuB);
      ASSERT_LE(Count(), 17);
      if (iResult == 0) {
        ASSERT_EQ(Count(), 0);
        continue;
      }
      ctTouching++;
      for (INDEX i = 0; i < Count(); i++) {
        const SHullContact &hc = Contact(i);
        ASSERT_TRUE(std::isfinite(hc.hc_fDepth) && std::isfinite(Length(hc.hc_vPoint))) << pair.prtA << pair.prtB;
        ASSERT_NEAR(Length(hc.hc_vNormal), 1.0f, 1e-3f) << pair.prtA << pair.prtB << " run " << iRun;
        ASSERT_GE(hc.hc_fDepth, 0.0f) << pair.prtA << pair.prtB << " run " << iRun;
        ASSERT_EQ(hc.hc_phuA, phuA);
      }
      // Asked only whether they touch: yes, and nothing stored.
      m_ctc.ctc_bQueryOnly = TRUE;
      ASSERT_NE(Run(pair.pfTest, phuA, phuB), 0);
      ASSERT_TRUE(m_ctc.ctc_bTouched);
      ASSERT_EQ(Count(), 0);
      // Left on, the flag would keep the next run from storing contacts, and the loop above would
      // have nothing to check.
      m_ctc.ctc_bQueryOnly = FALSE;
    }
    // The sweep reaches both outcomes.
    EXPECT_GT(ctTouching, 100) << pair.prtA << pair.prtB;
    // With 3000 runs this asks for at least 101 that end apart, so a test that always reports a
    // touch fails here.
    EXPECT_LT(ctTouching, 2900) << pair.prtA << pair.prtB;
  }
}

TEST_F(RoundPairSweepTest, OverlappingCapsulesAreNeverSeparated) {
  // An axis that separates proves the capsules apart, so capsules whose
  // core segments lie within the radii must never be reported apart.
  std::mt19937 rng(4);
  std::uniform_real_distribution<FLOAT> fdUnit(-1.0f, 1.0f);
  CPrimitiveHull *phuA = Hull(phytCapsule(0.5f, 3.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytCapsule(0.3f, 2.0f), Vector3f(0, 0, 0));
  INDEX ctOverlapping = 0;
  for (INDEX iRun = 0; iRun < 3000; iRun++) {
    // The fixed component of 1 keeps the length at 1 or more before normalizing, so no fallback is
    // needed here.
    const Quaternion qA = Normalize(Quaternion(fdUnit(rng), fdUnit(rng), fdUnit(rng), 1.0f));
    const Quaternion qB = Normalize(Quaternion(fdUnit(rng), fdUnit(rng), fdUnit(rng), 1.0f));
    const Vector3f vB(fdUnit(rng) * 2.0f, fdUnit(rng) * 2.0f, fdUnit(rng) * 2.0f);
    phuA->as_qvAbsPlacement = QuatVect(qA, Vector3f(0, 0, 0));
    phuB->as_qvAbsPlacement = QuatVect(qB, vB);
    const Vector3f vAxisA = qA.Rotate(Vector3f(0, 1, 0)), vAxisB = qB.Rotate(Vector3f(0, 1, 0));
    // A capsule's core runs along its local y axis and reaches half the height less the radius:
    // 1.5 - 0.5 = 1 for A and 1 - 0.3 = 0.7 for B.
    const FLOAT fDistance = SegmentDistance(vAxisA * -1.0f, vAxisA, vB - vAxisB * 0.7f, vB + vAxisB * 0.7f);
    // 0.8 is the sum of the radii 0.5 and 0.3. The small margin leaves out pairs that rounding
    // could decide: 0.75 must touch, 0.79995 is not judged. Pairs further apart are not judged
    // either.
    if (fDistance < 0.8f - 1e-4f) {
      ctOverlapping++;
      EXPECT_NE(Run(&phyCollideCapsuleCapsule, phuA, phuB), 0) << iRun;
    }
  }
  EXPECT_GT(ctOverlapping, 500);
}

TEST_F(RoundPairSweepTest, CylindersSharingAPointAreNeverSeparated) {
  // Points inside hull A that also lie inside hull B prove the two overlap.
  std::mt19937 rng(60);
  std::uniform_real_distribution<FLOAT> fdUnit(-1.0f, 1.0f);
  // Turns the world point into the hull's own frame, where the axis is y; the conjugate undoes the
  // rotation only for unit quaternions. Anything but a cylinder is taken as a capsule: y is
  // clamped to the core and the distance measured from there. With radius 0.3 and height 2 the
  // core ends at 0.7, so a point at y = 0.9 on the axis is 0.2 away and inside.
  const auto Inside = [](const CPrimitiveHull &hu, const Vector3f &vWorld, FLOAT fMargin) {
    const Vector3f v = hu.as_qvAbsPlacement.q.Conjugate().Rotate(vWorld - hu.as_qvAbsPlacement.v);
    const FLOAT fR = hu.hu_pdPrimitive.pd_fSizeX * 0.5f - fMargin, fH = hu.hu_pdPrimitive.pd_fSizeY * 0.5f - fMargin;
    if (hu.hu_pdPrimitive.pd_prtType == PRT_CYLINDER) return v.x * v.x + v.z * v.z < fR * fR && std::fabs(v.y) < fH;
    const FLOAT fCore = hu.hu_pdPrimitive.pd_fSizeY * 0.5f - hu.hu_pdPrimitive.pd_fSizeX * 0.5f;
    const FLOAT fY = std::clamp(v.y, -fCore, fCore);
    return v.x * v.x + (v.y - fY) * (v.y - fY) + v.z * v.z < fR * fR;
  };
  const struct {
    FPrimitivePairTest pfTest;
    CPrimitiveDesc pdA, pdB;
  } aPairs[] = {
    {&phyCollideCylinderCylinder, phytCylinder(0.6f, 2.0f), phytCylinder(0.4f, 1.2f)},
    {&phyCollideCylinderCapsule, phytCylinder(0.6f, 2.0f), phytCapsule(0.3f, 2.0f)},
  };
  for (const auto &pair : aPairs) {
    CPrimitiveHull *phuA = Hull(pair.pdA, Vector3f(0, 0, 0));
    CPrimitiveHull *phuB = Hull(pair.pdB, Vector3f(0, 0, 0));
    INDEX ctOverlapping = 0;
    for (INDEX iRun = 0; iRun < 2000; iRun++) {
      phuA->as_qvAbsPlacement = QuatVect(Normalize(Quaternion(fdUnit(rng), fdUnit(rng), fdUnit(rng), 1.0f)), Vector3f(0, 0, 0));
      phuB->as_qvAbsPlacement = QuatVect(Normalize(Quaternion(fdUnit(rng), fdUnit(rng), fdUnit(rng), 1.0f)),
                                         Vector3f(fdUnit(rng) * 1.5f, fdUnit(rng) * 1.5f, fdUnit(rng) * 1.5f));
      BOOL bShared = FALSE;
      for (INDEX i = 0; i < 300 && !bShared; i++) {
        const Vector3f v(fdUnit(rng), fdUnit(rng), fdUnit(rng));
        // Samples the box around cylinder A: 0.6 is its radius and 1 its half height. Both rows of
        // the table share that A, so a new size there must be changed here too. The corners of the
        // box lie outside the cylinder, hence the check against A as well.
        const Vector3f vWorld = phuA->as_qvAbsPlacement.TransformPoint(Vector3f(v.x * 0.6f, v.y, v.z * 0.6f));
        bShared = Inside(*phuA, vWorld, 0.001f) && Inside(*phuB, vWorld, 0.001f);
      }
      // Finding no common point proves nothing, as 300 samples can miss a thin overlap, so such a
      // run is not judged.
      if (!bShared) continue;
      ctOverlapping++;
      EXPECT_NE(Run(pair.pfTest, phuA, phuB), 0) << iRun;
    }
    EXPECT_GT(ctOverlapping, 300);
  }
}

TEST_F(RoundPairSweepTest, SphereTestsTouchExactlyWithinReach) {
  std::mt19937 rng(1138);
  std::uniform_real_distribution<FLOAT> fdSize(0.2f, 2.0f);
  std::uniform_real_distribution<FLOAT> fdPosition(-2.0f, 2.0f);
  CPrimitiveHull *phuCapsule = Hull(phytCapsule(0.5f, 3.0f), Vector3f(0, 0, 0),
                                    phytAxisRotation(Normalize(Vector3f(1, 2, 3)), 0.7f));
  CPrimitiveHull *phuSphere = Hull(phytSphere(0.5f), Vector3f(0, 0, 0));
  // Column 1 is the capsule's y axis in the world. The capsule sits at the origin with a core half
  // length of 1.5 - 0.5 = 1, so its core ends are simply plus and minus this vector.
  const Vector3f vAxis = mthQuaternionToMatrix(phuCapsule->as_qvAbsPlacement.q).Column(1);
  for (INDEX iRun = 0; iRun < 3000; iRun++) {
    const FLOAT fRadiusS = fdSize(rng) * 0.5f;
    phuSphere->SetShape(phytSphere(fRadiusS));
    const Vector3f vSphere(fdPosition(rng), fdPosition(rng), fdPosition(rng));
    phuSphere->as_qvAbsPlacement.v = vSphere;
    Vector3f vNearest;
    mthClosestPointOnSegment(vNearest, vAxis * -1.0f, vAxis, vSphere);
    // Negative when the shapes overlap, and then its size is the expected depth. A sphere of
    // radius 0.4 whose centre is 0.7 from the core gives 0.7 - 0.9 = -0.2, a contact 0.2 deep.
    const FLOAT fGap = Length(vSphere - vNearest) - (0.5f + fRadiusS);
    // Within this band of exact touching, rounding alone may decide the answer, so neither outcome
    // is demanded.
    if (std::fabs(fGap) < 1e-4f) continue;
    EXPECT_EQ(Run(&phyCollideCapsuleSphere, phuCapsule, phuSphere) != 0, fGap < 0.0f) << iRun;
    if (fGap < 0.0f) {
      ASSERT_EQ(Count(), 1);
      EXPECT_NEAR(Contact(0).hc_fDepth, -fGap, 1e-4f);
    }
  }
}

TEST_F(RoundPairSweepTest, BadNumbersNeverMakeBadContacts) {
  // A placement that is not a number touches nothing; sizes and distances
  // near the float range never reach the contact list as infinities.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const PrimitiveType aprt[4] = {PRT_SPHERE, PRT_BOX, PRT_CAPSULE, PRT_CYLINDER};
  CPrimitiveHull *phuA = Hull(phytSphere(1), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytSphere(1), Vector3f(0, 0, 0));
  SHullPair hp;
  INDEX ctHugeContacts = 0;
  for (INDEX a = 0; a < 4; a++) {
    for (INDEX b = 0; b < 4; b++) {
      SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b));
      phuA->SetShape(CPrimitiveDesc(aprt[a], 2, 3, 2));
      phuB->SetShape(CPrimitiveDesc(aprt[b], 2, 3, 2));
      phuA->as_qvAbsPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0));
      // Every ordered comparison with NaN is false, so a pair test that only leaves early when a
      // distance is too large would carry on as if the hulls touched.
      phuB->as_qvAbsPlacement = QuatVect(Quaternion::Identity(), Vector3f(fNaN, 0.5f, 0));
      hp.hp_phuA = phuA;
      hp.hp_phuB = phuB;
      // The dispatch is called directly here instead of through Run, so the result of the previous
      // pair is cleared by hand.
      m_ctc.ctc_bTouched = FALSE;
      m_ctc.ctc_ahcContacts.PopAll();
      EXPECT_EQ(phyDispatchPrimitivePair(m_ctc, hp), 0);
      EXPECT_FALSE(m_ctc.ctc_bTouched);
      // Huge shapes one inside the other.
      phuA->SetShape(CPrimitiveDesc(aprt[a], 3e38f, 3e38f, 3e38f));
      phuB->SetShape(CPrimitiveDesc(aprt[b], 3e38f, 1e38f, 3e38f));
      phuB->as_qvAbsPlacement = QuatVect(phytAxisRotation(Vector3f(1, 0, 0), 0.5f), Vector3f(1e37f, -2e37f, 0));
      // The result is ignored on purpose: a pair may report a touch or not, but whatever it stores
      // must be finite.
      phyDispatchPrimitivePair(m_ctc, hp);
      // Looks at each component rather than the length, because squaring large finite components
      // could overflow and fail a good point.
      const auto Finite = [](const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
      for (INDEX i = 0; i < Count(); i++) {
        EXPECT_TRUE(std::isfinite(Contact(i).hc_fDepth));
        EXPECT_TRUE(Finite(Contact(i).hc_vPoint));
        EXPECT_TRUE(Finite(Contact(i).hc_vNormal));
      }
      ctHugeContacts += Count();
    }
  }
  // Without a single stored contact the finite checks above would have run on nothing.
  EXPECT_GT(ctHugeContacts, 0);
}

TEST_F(RoundPairSweepTest, RimAgainstRimGivesOneContactAtTheRimsMidPoint) {
  // Crossed cylinders meeting edge to edge: when a rim-rim case is the best
  // axis, its one contact is the point it stored with the best depth.
  std::mt19937 rng(1013);
  std::uniform_real_distribution<FLOAT> fdUnit(-1.0f, 1.0f);
  CPrimitiveHull *phuA = Hull(phytCylinder(0.5f, 1.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytCylinder(0.5f, 1.0f), Vector3f(0, 0, 0));
  INDEX ctRimRim = 0;
  // Rim-rim cases turn up only by chance, so the loop searches up to 20000 placements and stops
  // once 50 have been checked.
  for (INDEX iRun = 0; iRun < 20000 && ctRimRim < 50; iRun++) {
    phuA->as_qvAbsPlacement = QuatVect(Normalize(Quaternion(fdUnit(rng), fdUnit(rng), fdUnit(rng), 1.0f)), Vector3f(0, 0, 0));
    phuB->as_qvAbsPlacement = QuatVect(Normalize(Quaternion(fdUnit(rng), fdUnit(rng), fdUnit(rng), 1.0f)),
                                       Vector3f(fdUnit(rng), fdUnit(rng), fdUnit(rng)) * 1.3f);
    SCylinderCylinderTest yyt;
    yyt.Setup(*phuA, *phuB);
    // Despite its name, FindSeparatingAxis returns FALSE when an axis separates the cylinders.
    // Cases from 10 up are the rim-rim ones.
    if (!yyt.FindSeparatingAxis() || yyt.yyt_ba.ba_iCase < 10) continue;
    ctRimRim++;
    ASSERT_NE(Run(&phyCollideCylinderCylinder, phuA, phuB), 0);
    ASSERT_EQ(Count(), 1);
    // Compared exactly: the search made by hand above and the one inside the pair test start from
    // the same two hulls, so the stored point must come through unchanged.
    EXPECT_EQ(Contact(0).hc_vPoint, yyt.yyt_vPoint);
    EXPECT_FLOAT_EQ(Contact(0).hc_fDepth, yyt.yyt_ba.ba_fDepth);
    // Half-way between the two rim points, on the line where the two caps'
    // planes meet: in both planes.
    const INDEX iCase = yyt.yyt_ba.ba_iCase;
    // The case number tells which caps met: 10 is top with top, 11 A's top with B's bottom, 12 A's
    // bottom with B's top, and 13 bottom with bottom.
    const Vector3f vCapA = iCase <= 11 ? yyt.yyt_rsA.TopCap() : yyt.yyt_rsA.BottomCap();
    const Vector3f vCapB = (iCase == 10 || iCase == 12) ? yyt.yyt_rsB.TopCap() : yyt.yyt_rsB.BottomCap();
    // A zero product with the axis means that the offset from the cap's centre has no part along
    // it, so the point lies in the plane of that cap.
    EXPECT_NEAR(Dot(Contact(0).hc_vPoint - vCapA, yyt.yyt_rsA.rs_vAxis), 0.0f, 1e-4f) << iRun;
    EXPECT_NEAR(Dot(Contact(0).hc_vPoint - vCapB, yyt.yyt_rsB.rs_vAxis), 0.0f, 1e-4f) << iRun;
    EXPECT_LT(Length(Contact(0).hc_vPoint - vCapA), 1.0f) << iRun;
    EXPECT_LT(Length(Contact(0).hc_vPoint - vCapB), 1.0f) << iRun;
  }
  EXPECT_GT(ctRimRim, 0);
}
