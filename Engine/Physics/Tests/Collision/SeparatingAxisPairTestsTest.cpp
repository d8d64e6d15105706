// The separating-axis pair tests of capsules and cylinders: the best axis
// and its case, line, point and cap-face contacts, and the segment clips.

#include "Engine/Physics/Tests/Support/PairTestFixture.h"
#include "Engine/Physics/Collision/PairTests/SeparatingAxisTests.h"

namespace {

class SeparatingAxisPairTest : public PairTestFixture {};


const FLOAT _fQuarterTurn = 1.5707964f;

}  // namespace

TEST_F(SeparatingAxisPairTest, AnAxisOfEqualOverlapKeepsTheEarlierBest) {
  SBestAxis ba;
  const auto Half = [](const Vector3f &) { return 0.5f; };
  const Vector3f vDelta(0, -0.75f, 0);
  EXPECT_TRUE(ba.TestAxis(Vector3f(0, 2, 0), 3, vDelta, Half, Half));
  EXPECT_EQ(ba.ba_iCase, 3);
  EXPECT_FLOAT_EQ(ba.ba_fDepth, 0.25f);
  // The normal points from A towards B: d = A - B points down, so up.
  EXPECT_EQ(ba.ba_vNormal, Vector3f(0, 1, 0));
  // Equal overlap under a later case: the earlier stays.
  EXPECT_TRUE(ba.TestAxis(Vector3f(0, -1, 0), 5, vDelta, Half, Half));
  EXPECT_EQ(ba.ba_iCase, 3);
  // Strictly less replaces; a candidate too short is skipped; one that
  // separates ends the search.
  const auto Less = [](const Vector3f &) { return 0.45f; };
  EXPECT_TRUE(ba.TestAxis(Vector3f(0, 1, 0), 6, vDelta, Less, Half));
  EXPECT_EQ(ba.ba_iCase, 6);
  EXPECT_TRUE(ba.TestAxis(Vector3f(0.000009f, 0, 0), 7, Vector3f(100, 0, 0), Half, Half));
  EXPECT_EQ(ba.ba_iCase, 6);
  EXPECT_FALSE(ba.TestAxis(Vector3f(1, 0, 0), 8, Vector3f(1.01f, 0, 0), Half, Half));
}

TEST_F(SeparatingAxisPairTest, ParallelCapsulesTouchByTheirEnds) {
  // Side by side and upright: the cross product of the axes is skipped, the
  // difference of the ends 0 (the upper ends) is the best axis (its twins,
  // equal in overlap, come later), and one point with flags 0 results
  // even though both hulls ask for rolling friction.
  CPrimitiveHull *phuA = Hull(phytCapsule(0.5f, 3.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytCapsule(0.5f, 3.0f), Vector3f(0.75f, 0, 0));
  phuA->hu_bUseRollingFriction = TRUE;
  phuB->hu_bUseRollingFriction = TRUE;
  SHullPair hp;
  hp.hp_phuA = phuA;
  hp.hp_phuB = phuB;
  SCapsuleCapsuleTest cct;
  cct.Setup(m_ctc, hp);
  EXPECT_TRUE(cct.FindSeparatingAxis());
  EXPECT_EQ(cct.cct_ba.ba_iCase, 2);
  EXPECT_NE(Run(&phyCollideCapsuleCapsule, phuA, phuB), 0);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Contact(0).hc_ulFlags & ~(ULONG)CF_VALID, 0u);
  EXPECT_VECTOR_NEAR(Contact(0).hc_vNormal, Vector3f(1, 0, 0), 1e-6f);
  EXPECT_NEAR(Contact(0).hc_fDepth, 0.25f, 1e-6f);
  EXPECT_VECTOR_NEAR(Contact(0).hc_vPoint, Vector3f(0.375f, 1, 0), 1e-6f);
  // Apart.
  phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1.01f, 0, 0)));
  EXPECT_EQ(Run(&phyCollideCapsuleCapsule, phuA, phuB), 0);
  EXPECT_FALSE(m_ctc.ctc_bTouched);
}

TEST_F(SeparatingAxisPairTest, CrossingCapsulesMeetInALine) {
  // One along x, one along z above it: the cross product is the best axis,
  // and A's side line clipped into B gives two points.
  CPrimitiveHull *phuA = Hull(phytCapsule(0.5f, 4.0f), Vector3f(0, 0, 0), phytAxisRotation(Vector3f(0, 0, 1), _fQuarterTurn));
  CPrimitiveHull *phuB = Hull(phytCapsule(0.5f, 4.0f), Vector3f(0, 0.9f, 0), phytAxisRotation(Vector3f(1, 0, 0), _fQuarterTurn));
  for (INDEX iRolling = 0; iRolling < 3; iRolling++) {
    SCOPED_TRACE(iRolling);
    phuA->hu_bUseRollingFriction = iRolling == 1;
    phuB->hu_bUseRollingFriction = iRolling == 2;
    EXPECT_NE(Run(&phyCollideCapsuleCapsule, phuA, phuB), 0);
    ASSERT_EQ(Count(), 2);
    for (INDEX i = 0; i < 2; i++) {
      EXPECT_VECTOR_NEAR(Contact(i).hc_vNormal, Vector3f(0, 1, 0), 1e-5f);
      EXPECT_NEAR(Contact(i).hc_fDepth, 0.1f, 1e-5f);
      EXPECT_NEAR(Contact(i).hc_vPoint.y, 0.5f, 1e-5f);
      EXPECT_NEAR(std::fabs(Contact(i).hc_vPoint.x), 0.3f, 1e-4f);
      EXPECT_NEAR(Contact(i).hc_vPoint.z, 0.0f, 1e-5f);
      // Rolling friction only when a hull asks, and never its twist.
      EXPECT_EQ(Contact(i).hc_ulFlags & (CF_USE_ROLLING_FRICTION | CF_USE_ROLLING_FRICTION_TWIST),
                iRolling != 0 ? (ULONG)CF_USE_ROLLING_FRICTION : 0u);
    }
    EXPECT_NE(Contact(0).hc_vPoint.x, Contact(1).hc_vPoint.x);
  }
}

TEST_F(SeparatingAxisPairTest, CapsulesOfZeroSegmentAreSpheres) {
  // Segments of zero length: the end differences are the centres'
  // difference; the point lies half-way between the surfaces.
  CPrimitiveHull *phuA = Hull(phytCapsule(0.5f, 1.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytCapsule(0.5f, 1.0f), Vector3f(0.6f, 0.6f, 0));
  EXPECT_NE(Run(&phyCollideCapsuleCapsule, phuA, phuB), 0);
  ASSERT_EQ(Count(), 1);
  const FLOAT fDistance = 0.6f * std::sqrt(2.0f);
  EXPECT_NEAR(Contact(0).hc_fDepth, 1.0f - fDistance, 1e-5f);
  EXPECT_VECTOR_NEAR(Contact(0).hc_vPoint, Vector3f(0.3f, 0.3f, 0), 1e-5f);
  phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0.71f, 0.71f, 0)));
  EXPECT_EQ(Run(&phyCollideCapsuleCapsule, phuA, phuB), 0);
}

TEST_F(SeparatingAxisPairTest, CapsulesOfZeroSegmentAreSeparatedByTheirSecondAxis) {
  // Axes 2 to 5 are all the centres' difference. Upright pairs skip the
  // cross product; a tilted B tests it first, across the centres' line,
  // where it cannot separate them.
  struct SCase {
    const char *strWhat;
    Quaternion qB;
    Vector3f vB;
    BOOL bOverlap;
  };
  const Quaternion qTilted = phytAxisRotation(Vector3f(0, 0, 1), 0.5f);
  const SCase acases[] = {
    {"upright, apart", Quaternion::Identity(), Vector3f(0.71f, 0.71f, 0), FALSE},
    {"upright, touching", Quaternion::Identity(), Vector3f(0.6f, 0.6f, 0), TRUE},
    {"tilted, apart", qTilted, Vector3f(0.71f, 0.71f, 0), FALSE},
    {"tilted, touching", qTilted, Vector3f(0.6f, 0.6f, 0), TRUE},
  };
  for (const SCase &c : acases) {
    CPrimitiveHull *phuA = Hull(phytCapsule(0.5f, 1.0f), Vector3f(0, 0, 0));
    CPrimitiveHull *phuB = Hull(phytCapsule(0.5f, 1.0f), c.vB, c.qB);
    SHullPair hp;
    hp.hp_phuA = phuA;
    hp.hp_phuB = phuB;
    SCapsuleCapsuleTest cct;
    cct.Setup(m_ctc, hp);
    EXPECT_EQ(cct.FindSeparatingAxis(), c.bOverlap) << c.strWhat;
    // Apart: the search stopped at axis 2, before it recorded any later
    // axis. Touching: axis 2 stays the best, its twins being no better.
    const INDEX iFirst = c.qB == Quaternion::Identity() ? 0 : 1;
    EXPECT_EQ(cct.cct_ba.ba_iCase, c.bOverlap ? 2 : iFirst) << c.strWhat;
  }
}

TEST_F(SeparatingAxisPairTest, ACapsuleParallelToACapSkipsBothRimAxes) {
  CPrimitiveHull *phuA = Hull(phytCylinder(1.0f, 2.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB =
    Hull(phytCapsule(0.25f, 2.0f), Vector3f(1.1f, 1.1f, 0), phytAxisRotation(Vector3f(0, 0, 1), _fQuarterTurn));
  SCylinderCapsuleTest ykt;
  ykt.Setup(*phuA, *phuB);
  const Vector3f vE0 = ykt.ykt_rsB.CapsuleEnd0(), vE1 = ykt.ykt_rsB.CapsuleEnd1();
  const Vector3f vAxis = ykt.ykt_rsA.rs_vAxis;
  EXPECT_TRUE(ykt.RimAxis(ykt.ykt_rsA.TopCap(), vAxis, vE1, vE0, 5));
  EXPECT_TRUE(ykt.RimAxis(ykt.ykt_rsA.BottomCap(), vAxis, vE1, vE0, 6));
  EXPECT_EQ(ykt.ykt_ba.ba_iCase, 0);
}

TEST_F(SeparatingAxisPairTest, CylinderPairSetUpTakesAbsoluteSizesAndStartsAFreshSearch) {
  const Quaternion qTurned = phytAxisRotation(Vector3f(1, 0, 0), _fQuarterTurn);
  CPrimitiveHull *phuA = Hull(CPrimitiveDesc(PRT_CYLINDER, -2.0f, -3.0f, 0), Vector3f(1, 2, 3), qTurned);
  CPrimitiveHull *phuB = Hull(phytCylinder(0.5f, 1.0f), Vector3f(1, 2, 3.5f));
  SCylinderCylinderTest yyt;
  // A record left over from another pair.
  yyt.yyt_vPoint = Vector3f(7, 7, 7);
  yyt.yyt_fDepth2 = 7.0f;
  yyt.yyt_ba.ba_iCase = 7;
  yyt.yyt_ba.ba_vNormal = Vector3f(1, 0, 0);
  yyt.Setup(*phuA, *phuB);
  EXPECT_EQ(yyt.yyt_rsA.rs_fRadius, 1.0f);
  EXPECT_EQ(yyt.yyt_rsA.rs_fHeight, 3.0f);
  EXPECT_VECTOR_NEAR(yyt.yyt_rsA.rs_vAxis, Vector3f(0, 0, 1), 1e-6f);
  EXPECT_EQ(yyt.yyt_rsA.rs_vCenter, Vector3f(1, 2, 3));
  EXPECT_VECTOR_NEAR(yyt.yyt_vDelta, Vector3f(0, 0, -0.5f), 1e-6f);
  EXPECT_EQ(yyt.yyt_vPoint, Vector3f(0, 0, 0));
  EXPECT_EQ(yyt.yyt_fDepth2, 0.0f);
  EXPECT_EQ(yyt.yyt_ba.ba_iCase, 0);
  EXPECT_EQ(yyt.yyt_ba.ba_fDepth, 3e38f);
  EXPECT_EQ(yyt.yyt_ba.ba_vNormal, Vector3f(0, 0, 0));
}

TEST_F(SeparatingAxisPairTest, StackedCylindersTouchByClippedOctagons) {
  // Upright and offset: the cap octagons clipped against each other, every
  // point at the one depth, flags 0 whatever the hulls ask.
  CPrimitiveHull *phuA = Hull(phytCylinder(1.0f, 2.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytCylinder(1.0f, 2.0f), Vector3f(0.5f, 1.875f, 0.25f));
  phuA->hu_bUseRollingFriction = TRUE;
  EXPECT_NE(Run(&phyCollideCylinderCylinder, phuA, phuB), 0);
  ASSERT_GE(Count(), 8);
  ASSERT_LE(Count(), 16);
  const FLOAT fCorner = 1.0f / 0.92387953f;
  for (INDEX i = 0; i < Count(); i++) {
    SCOPED_TRACE(i);
    const SHullContact &hc = Contact(i);
    EXPECT_FLOAT_EQ(hc.hc_fDepth, 0.125f);
    EXPECT_EQ(hc.hc_ulFlags & ~(ULONG)CF_VALID, 0u);
    EXPECT_VECTOR_NEAR(hc.hc_vNormal, Vector3f(0, 1, 0), 1e-6f);
    // On B's bottom cap, inside both octagons.
    EXPECT_NEAR(hc.hc_vPoint.y, 0.875f, 1e-5f);
    EXPECT_LE(std::hypot(hc.hc_vPoint.x, hc.hc_vPoint.z), fCorner + 1e-5f);
    EXPECT_LE(std::hypot(hc.hc_vPoint.x - 0.5f, hc.hc_vPoint.z - 0.25f), fCorner + 1e-5f);
  }
  // Centred one above the other: B's whole octagon, every corner of it
  // among the points and every point on its outline.
  phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1.875f, 0)));
  Run(&phyCollideCylinderCylinder, phuA, phuB);
  ASSERT_LE(Count(), 16);
  for (INDEX k = 1; k <= 8; k++) {
    const FLOAT fTheta = k * 0.78539816f;
    const Vector3f vCorner(std::sin(fTheta) * fCorner, 0.875f, std::cos(fTheta) * fCorner);
    BOOL bFound = FALSE;
    for (INDEX i = 0; i < Count(); i++) bFound |= Length(Contact(i).hc_vPoint - vCorner) < 1e-4f;
    EXPECT_TRUE(bFound) << k;
  }
  for (INDEX i = 0; i < Count(); i++) EXPECT_NEAR(Contact(i).hc_fDepth, 0.125f, 1e-6f);
}

TEST_F(SeparatingAxisPairTest, CylindersAtSixtyDegreesTouchInALine) {
  // B turned 60 degrees from upright rests its rim on A's top: the best
  // axis is A's, but |cos| = 0.5 asks for a line contact: B's side line
  // clipped into A, with rolling friction as a line contact carries it.
  CPrimitiveHull *phuA = Hull(phytCylinder(1.0f, 2.0f), Vector3f(0, 0, 0));
  const Quaternion q60 = phytAxisRotation(Vector3f(0, 0, 1), 1.0471976f);
  const FLOAT fExtentB = std::sqrt(0.75f) + 0.5f;
  CPrimitiveHull *phuB = Hull(phytCylinder(1.0f, 2.0f), Vector3f(0, 1.0f + fExtentB - 0.05f, 0), q60);
  phuA->hu_bUseRollingFriction = TRUE;
  SCylinderCylinderTest yyt;
  yyt.Setup(*phuA, *phuB);
  EXPECT_TRUE(yyt.FindSeparatingAxis());
  EXPECT_EQ(yyt.yyt_ba.ba_iCase, 1);
  EXPECT_NEAR(yyt.yyt_ba.ba_fDepth, 0.05f, 1e-5f);
  EXPECT_NE(Run(&phyCollideCylinderCylinder, phuA, phuB), 0);
  ASSERT_EQ(Count(), 2);
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_EQ(Contact(i).hc_ulFlags & ~(ULONG)CF_VALID, (ULONG)CF_USE_ROLLING_FRICTION);
    EXPECT_VECTOR_NEAR(Contact(i).hc_vNormal, Vector3f(0, 1, 0), 1e-5f);
    EXPECT_LE(Contact(i).hc_vPoint.y, 1.0f + 1e-5f);
  }
  // Each point measured on its own: one at A's top, one 0.05 below it.
  EXPECT_NEAR(std::min(Contact(0).hc_fDepth, Contact(1).hc_fDepth), 0.0f, 1e-5f);
  EXPECT_NEAR(std::max(Contact(0).hc_fDepth, Contact(1).hc_fDepth), 0.05f, 1e-4f);
}

TEST_F(SeparatingAxisPairTest, CrossedCylindersTouchAlongTheAxisLine) {
  // B lying across A's top: A's axis is the best axis, the axes are
  // perpendicular, so A's side line (its axis, the normal being along it)
  // clipped into B: from A's top down to B's lowest line.
  const Quaternion qLying = phytAxisRotation(Vector3f(1, 0, 0), _fQuarterTurn);
  CPrimitiveHull *phuA = Hull(phytCylinder(1.0f, 2.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytCylinder(1.0f, 2.0f), Vector3f(0, 2.01f, 0), qLying);
  EXPECT_EQ(Run(&phyCollideCylinderCylinder, phuA, phuB), 0);
  phuB->SetAbsolutePlacement(QuatVect(qLying, Vector3f(0, 1.9f, 0)));
  EXPECT_NE(Run(&phyCollideCylinderCylinder, phuA, phuB), 0);
  ASSERT_EQ(Count(), 2);
  for (INDEX i = 0; i < 2; i++) EXPECT_VECTOR_NEAR(Contact(i).hc_vNormal, Vector3f(0, 1, 0), 1e-5f);
  EXPECT_NEAR(std::max(Contact(0).hc_fDepth, Contact(1).hc_fDepth), 0.1f, 1e-5f);
  EXPECT_NEAR(std::min(Contact(0).hc_vPoint.y, Contact(1).hc_vPoint.y), 0.9f, 1e-5f);
}

TEST_F(SeparatingAxisPairTest, CapsuleLyingOnACylinder) {
  // The capsule's lower side line, clipped to the cylinder's slab and
  // radius: two points at the depth of the overlap.
  CPrimitiveHull *phuA = Hull(phytCylinder(1.0f, 2.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytCapsule(0.25f, 1.5f), Vector3f(0.2f, 1.2f, 0), phytAxisRotation(Vector3f(0, 0, 1), _fQuarterTurn));
  phuB->hu_bUseRollingFriction = TRUE;
  EXPECT_NE(Run(&phyCollideCylinderCapsule, phuA, phuB), 0);
  ASSERT_EQ(Count(), 2);
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_VECTOR_NEAR(Contact(i).hc_vNormal, Vector3f(0, 1, 0), 1e-5f);
    EXPECT_NEAR(Contact(i).hc_fDepth, 0.05f, 1e-5f);
    EXPECT_NEAR(Contact(i).hc_vPoint.y, 0.95f, 1e-5f);
    EXPECT_EQ(Contact(i).hc_ulFlags & ~(ULONG)CF_VALID, (ULONG)CF_USE_ROLLING_FRICTION);
  }
  EXPECT_NEAR(std::min(Contact(0).hc_vPoint.x, Contact(1).hc_vPoint.x), -0.3f, 1e-5f);
  EXPECT_NEAR(std::max(Contact(0).hc_vPoint.x, Contact(1).hc_vPoint.x), 0.7f, 1e-5f);
  // Parallel to the caps, both rim candidates are skipped and count as not
  // separating.
  SHullPair hp;
  hp.hp_phuA = phuA;
  hp.hp_phuB = phuB;
  SCylinderCapsuleTest ykt;
  ykt.Setup(*phuA, *phuB);
  const Vector3f vE0 = ykt.ykt_rsB.CapsuleEnd0(), vE1 = ykt.ykt_rsB.CapsuleEnd1();
  EXPECT_TRUE(ykt.RimAxis(ykt.ykt_rsA.TopCap(), ykt.ykt_rsA.rs_vAxis, vE1, vE0, 5));
  EXPECT_EQ(ykt.ykt_ba.ba_iCase, 0);
  // Lifted clear of the cap, nothing.
  phuB->SetAbsolutePlacement(QuatVect(phuB->as_qvAbsPlacement.q, Vector3f(0.2f, 1.26f, 0)));
  EXPECT_EQ(Run(&phyCollideCylinderCapsule, phuA, phuB), 0);
  // Through the dispatch with the capsule as hull A: the pair is swapped,
  // the cylinder is the contact's hull A.
  phyRegisterRoundPairTests();
  phuB->SetAbsolutePlacement(QuatVect(phuB->as_qvAbsPlacement.q, Vector3f(0.2f, 1.2f, 0)));
  m_ctc.ctc_ahcContacts.PopAll();
  SHullPair hpCapsuleFirst;
  hpCapsuleFirst.hp_phuA = phuB;
  hpCapsuleFirst.hp_phuB = phuA;
  EXPECT_NE(phyDispatchPrimitivePair(m_ctc, hpCapsuleFirst), 0);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(Contact(0).hc_phuA, phuA);
}

TEST_F(SeparatingAxisPairTest, CapsuleStandingBesideACylinder) {
  // Upright side by side: the ends seen from the axis line give the side
  // normal; the shifted segment clipped into the radius.
  CPrimitiveHull *phuA = Hull(phytCylinder(1.0f, 2.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytCapsule(0.25f, 1.0f), Vector3f(1.2f, 0, 0));
  EXPECT_NE(Run(&phyCollideCylinderCapsule, phuA, phuB), 0);
  ASSERT_EQ(Count(), 2);
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_VECTOR_NEAR(Contact(i).hc_vNormal, Vector3f(1, 0, 0), 1e-5f);
    EXPECT_NEAR(Contact(i).hc_fDepth, 0.05f, 1e-5f);
    EXPECT_NEAR(Contact(i).hc_vPoint.x, 0.95f, 1e-5f);
  }
  phuB->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1.26f, 0, 0)));
  EXPECT_EQ(Run(&phyCollideCylinderCapsule, phuA, phuB), 0);
}

TEST(SegmentToRadius, ClipsToTheRadiusWithItsTolerance) {
  struct SCase {
    const char *strName;
    Vector3f v0, v1;
    INDEX ctPoints;
    Vector3f vP0, vP1;
  };
  const SCase acCases[] = {
    {"inside", Vector3f(-0.5f, 0, 0), Vector3f(0.5f, 1, 0), 2, Vector3f(-0.5f, 0, 0), Vector3f(0.5f, 1, 0)},
    {"through", Vector3f(-2, 0, 0), Vector3f(2, 0, 0), 2, Vector3f(-1, 0, 0), Vector3f(1, 0, 0)},
    {"from inside out", Vector3f(0, 0.5f, 0), Vector3f(0, 0.5f, 3), 2, Vector3f(0, 0.5f, 0), Vector3f(0, 0.5f, 1)},
    {"just beyond, within tolerance", Vector3f(-0.05f, 0, 1.005f), Vector3f(0.05f, 0, 1.005f), 2,
     Vector3f(-0.05f, 0, 1.005f), Vector3f(0.05f, 0, 1.005f)},
    {"grazing", Vector3f(-2, 0, 1.005f), Vector3f(2, 0, 1.005f), 2, Vector3f(0, 0, 1.005f), Vector3f(0, 0, 1.005f)},
    {"missing", Vector3f(-2, 0, 1.1f), Vector3f(2, 0, 1.1f), 0, Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
    {"along the axis outside", Vector3f(2, -1, 0), Vector3f(2, 1, 0), 0, Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.strName);
    Vector3f av[2];
    INDEX ct = -1;
    phyClipSegmentToRadius(c.v0, c.v1, 1.0f, ct, av);
    ASSERT_EQ(ct, c.ctPoints);
    if (ct == 2) {
      EXPECT_VECTOR_NEAR(av[0], c.vP0, 1e-5f);
      EXPECT_VECTOR_NEAR(av[1], c.vP1, 1e-5f);
    }
  }
}

TEST_F(SeparatingAxisPairTest, RimAxisTurnsTheCrossingAboutTheCapAxis) {
  // A capsule slanting through the plane of the cylinder's top cap beside
  // its rim: the candidate is ((X - Q) x axis) x u, Q where the capsule's
  // line crosses the cap plane.
  CPrimitiveHull *phuA = Hull(phytCylinder(1.0f, 2.0f), Vector3f(0, 0, 0));
  const Quaternion qSlant = phytAxisRotation(Vector3f(0, 0, 1), -0.6f);
  CPrimitiveHull *phuB = Hull(phytCapsule(0.25f, 2.0f), Vector3f(1.3f, 1.0f, 0.2f), qSlant);
  SCylinderCapsuleTest ykt;
  ykt.Setup(*phuA, *phuB);
  const Vector3f vTop = ykt.ykt_rsA.TopCap(), vAxis = ykt.ykt_rsA.rs_vAxis;
  const Vector3f vE0 = ykt.ykt_rsB.CapsuleEnd0(), vE1 = ykt.ykt_rsB.CapsuleEnd1();
  ASSERT_TRUE(ykt.RimAxis(vTop, vAxis, vE1, vE0, 5));
  ASSERT_EQ(ykt.ykt_ba.ba_iCase, 5);
  const Vector3f vU = Normalize(vE1 - vE0);
  const Vector3f vQ = vE0 + vU * (Dot(vAxis, vTop - vE0) / Dot(vAxis, vU));
  EXPECT_NEAR(vQ.y, 1.0f, 1e-5f);
  const Vector3f vExpected = Normalize(Cross(Cross(vTop - vQ, vAxis), vU));
  EXPECT_NEAR(std::fabs(Dot(ykt.ykt_ba.ba_vNormal, vExpected)), 1.0f, 1e-5f);
  // Pointing from the cylinder towards the capsule.
  EXPECT_GT(Dot(ykt.ykt_ba.ba_vNormal, ykt.ykt_rsB.rs_vCenter - ykt.ykt_rsA.rs_vCenter), 0.0f);
}
