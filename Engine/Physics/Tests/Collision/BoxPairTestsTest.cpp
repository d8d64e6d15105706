// The pair tests against boxes: capsules and cylinders on box faces, the
// walking-support rules, the rim candidates, and the box-box axes, face
// clipping and edge contact.

#include "Engine/Physics/Tests/Support/PairTestFixture.h"
#include "Engine/Physics/Collision/PairTests/BoxPairTests.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class BoxPairTest : public PairTestFixture {
protected:
  SHullPair Pair(CPrimitiveHull *phuA, CPrimitiveHull *phuB) {
    SHullPair hp;
    hp.hp_phuA = phuA;
    hp.hp_phuB = phuB;
    return hp;
  }
};

const FLOAT _fBoxQuarterTurn = 1.5707964f;

// A rotation that lays a shape's Y axis along (cos a, sin a, 0).
Quaternion BoxTestLying(FLOAT fTilt) { return phytAxisRotation(Vector3f(0, 0, 1), fTilt - _fBoxQuarterTurn); }

}  // namespace

TEST_F(BoxPairTest, ACapsuleLyingOnABoxFaceTouchesWithBothEndsEachAtItsOwnDepth) {
  // The capsule's core runs from x = -1 to 1, raised by 0.05 at x = 1; its
  // centre sinks 0.1 into the top face (y = 0.5) of a wide box.
  const FLOAT fTilt = 0.05f;
  CPrimitiveHull *phuCapsule = Hull(phytCapsule(0.5f, 3.0f), Vector3f(0, 0.9f, 0), BoxTestLying(fTilt));
  CPrimitiveHull *phuBox = Hull(phytBox(4, 1, 4), Vector3f(0, 0, 0));
  phuCapsule->hu_bUseRollingFriction = TRUE;
  EXPECT_NE(Run(&phyCollideCapsuleBox, phuCapsule, phuBox), 0);
  EXPECT_TRUE(m_ctc.ctc_bTouched);
  ASSERT_EQ(Count(), 2);
  const FLOAT fRise = std::sin(fTilt);
  const FLOAT afDepths[2] = {0.1f - fRise, 0.1f + fRise};
  for (INDEX i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    const SHullContact &hc = Contact(i);
    EXPECT_EQ(hc.hc_phuA, phuCapsule);
    EXPECT_VECTOR_NEAR(hc.hc_vNormal, Vector3f(0, -1, 0), 1e-5f);
    EXPECT_NEAR(hc.hc_fDepth, afDepths[i], 1e-4f);
    // The lowest point of the capsule's surface over each segment end.
    EXPECT_VECTOR_NEAR(hc.hc_vPoint, Vector3f(i == 0 ? std::cos(fTilt) : -std::cos(fTilt), 0.5f - afDepths[i], 0),
                       1e-4f);
    EXPECT_EQ(hc.hc_ulFlags & CF_USE_ROLLING_FRICTION, (ULONG)CF_USE_ROLLING_FRICTION);
  }
  EXPECT_NE(phuCapsule->as_ulFlags & ASF_WASTESTED, 0u);
  EXPECT_NE(phuBox->as_ulFlags & ASF_WASTESTED, 0u);

  // Lifted clear of the face: nothing, and not touched.
  phuCapsule->SetAbsolutePlacement(QuatVect(BoxTestLying(fTilt), Vector3f(0, 1.1f, 0)));
  EXPECT_EQ(Run(&phyCollideCapsuleBox, phuCapsule, phuBox), 0);
  EXPECT_FALSE(m_ctc.ctc_bTouched);
  EXPECT_EQ(Count(), 0);

  // The dispatch swaps a box-capsule pair: hull A of the contact is still
  // the capsule.
  phuCapsule->SetAbsolutePlacement(QuatVect(BoxTestLying(fTilt), Vector3f(0, 0.9f, 0)));
  EXPECT_NE(Run(&phyDispatchPrimitivePair, phuBox, phuCapsule), 0);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(Contact(0).hc_phuA, phuCapsule);
}

TEST_F(BoxPairTest, ACapsuleUnderAWalkingSupportBoxGetsTheBoxYAxisAndSignedHeights) {
  // An upright capsule (top at y = 1) and a walking-support box of half
  // height 0.5 above or beside it; the hulls have no bodies, so contacts
  // below the box's centre are kept.
  struct SCase {
    Vector3f vBox;
    Quaternion qBox;
    INDEX ctContacts;
    FLOAT afDepths[2];
  };
  const Quaternion qTurned = phytAxisRotation(Vector3f(1, 0, 0), 0.3f);
  const SCase acCases[] = {
    // Box from 0.7 to 1.7: the top point 0.2 below the centre, the other
    // end clipped to the box's bottom face.
    {Vector3f(0, 1.2f, 0), Quaternion::Identity(), 2, {-0.2f, -0.5f}},
    // A box turned about X: its own Y axis is the normal.
    {Vector3f(0, 1.3f, 0), qTurned, 2, {0, 0}},
    // Beside the capsule and lower: both ends lie above the box's top face
    // (1.6 and 0.6 over its centre), farther than the half height: nothing.
    {Vector3f(0.9f, -0.6f, 0), Quaternion::Identity(), 0, {0, 0}},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.vBox.x + c.vBox.y);
    CPrimitiveHull *phuCapsule = Hull(phytCapsule(0.5f, 2.0f), Vector3f(0, 0, 0));
    CPrimitiveHull *phuBox = Hull(phytBox(1, 1, 1), c.vBox, c.qBox);
    phuBox->hu_bWalkingSupport = TRUE;
    const INDEX iResult = Run(&phyCollideCapsuleBox, phuCapsule, phuBox);
    ASSERT_EQ(Count(), c.ctContacts);
    EXPECT_EQ(iResult != 0, c.ctContacts != 0);
    const Vector3f vBoxY = mthQuaternionToMatrix(c.qBox).Column(1);
    for (INDEX i = 0; i < Count(); i++) {
      const SHullContact &hc = Contact(i);
      EXPECT_VECTOR_NEAR(hc.hc_vNormal, vBoxY, 1e-5f);
      EXPECT_NE(hc.hc_ulFlags & CF_DST_WALKING, 0u);
      EXPECT_LE(std::fabs(hc.hc_fDepth), 0.5f + 1e-5f);
      // The depth is the point's signed height above the box's centre
      // along the box's Y axis.
      EXPECT_NEAR(hc.hc_fDepth, Dot(hc.hc_vPoint - c.vBox, vBoxY), 1e-4f);
      if (c.qBox == Quaternion::Identity()) {
        EXPECT_NEAR(hc.hc_fDepth, c.afDepths[i], 1e-5f);
      }
    }
    phuCapsule->DeleteSubtree();
    phuBox->DeleteSubtree();
  }
}

TEST_F(BoxPairTest, ACylinderLyingOnABoxTouchesAlongItsSideStandingOnItsCapWithAnOctagon) {
  CPrimitiveHull *phuBox = Hull(phytBox(4, 1, 4), Vector3f(0, 0, 0));
  // Lying along x, 0.1 into the top face: the side line's two ends.
  CPrimitiveHull *phuLying = Hull(phytCylinder(0.5f, 2.0f), Vector3f(0, 0.9f, 0), BoxTestLying(0));
  phuLying->hu_bUseRollingFriction = TRUE;
  EXPECT_NE(Run(&phyCollideCylinderBox, phuLying, phuBox), 0);
  ASSERT_EQ(Count(), 2);
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_VECTOR_NEAR(Contact(i).hc_vNormal, Vector3f(0, -1, 0), 1e-5f);
    EXPECT_NEAR(Contact(i).hc_fDepth, 0.1f, 1e-5f);
    EXPECT_NEAR(std::fabs(Contact(i).hc_vPoint.x), 1.0f, 1e-5f);
    EXPECT_NEAR(Contact(i).hc_vPoint.y, 0.4f, 1e-5f);
    EXPECT_EQ(Contact(i).hc_ulFlags & ~(ULONG)CF_VALID, (ULONG)CF_USE_ROLLING_FRICTION);
  }
  EXPECT_NEAR(Contact(0).hc_vPoint.x + Contact(1).hc_vPoint.x, 0.0f, 1e-5f);

  // Upright, its bottom cap 0.1 into the face: the eight octagon corners,
  // each at r / cos(pi/8) from the axis.
  CPrimitiveHull *phuStanding = Hull(phytCylinder(0.5f, 2.0f), Vector3f(0, 1.4f, 0));
  EXPECT_NE(Run(&phyCollideCylinderBox, phuStanding, phuBox), 0);
  ASSERT_EQ(Count(), 8);
  for (INDEX i = 0; i < 8; i++) {
    SCOPED_TRACE(i);
    const SHullContact &hc = Contact(i);
    EXPECT_VECTOR_NEAR(hc.hc_vNormal, Vector3f(0, -1, 0), 1e-5f);
    EXPECT_NEAR(hc.hc_fDepth, 0.1f, 1e-5f);
    EXPECT_NEAR(hc.hc_vPoint.y, 0.5f, 1e-5f);
    EXPECT_NEAR(std::hypot(hc.hc_vPoint.x, hc.hc_vPoint.z), 0.5f / 0.92387953f, 1e-4f);
    EXPECT_EQ(hc.hc_ulFlags & ~(ULONG)CF_VALID, 0u);
  }

}

TEST_F(BoxPairTest, AWalkingSupportBoxOnACylinderCapIsHeldAtItsCentreHeight) {
  // A unit walking box over the top cap (y = 1) of an upright cylinder: its
  // bottom face clipped into the cap, each point raised by the box's half
  // height to the box's centre and its depth lowered as much; a point whose
  // lowered depth exceeds the half height ends the contacts.
  struct SCase {
    FLOAT c_fSunk;       // how far the box's bottom lies below the cap
    INDEX c_ctContacts;
  };
  const SCase acases[] = {{0.1f, 4}, {0.0f, 4}, {1.2f, 0}};
  CPrimitiveHull *phuCylinder = Hull(phytCylinder(1.0f, 2.0f), Vector3f(0, 0, 0));
  for (const SCase &c : acases) {
    SCOPED_TRACE(c.c_fSunk);
    const FLOAT fCentreY = 1.0f + 0.5f - c.c_fSunk;
    CPrimitiveHull *phuBox = Hull(phytBox(1, 1, 1), Vector3f(0, fCentreY, 0));
    phuBox->hu_bWalkingSupport = TRUE;
    EXPECT_NE(Run(&phyCollideCylinderBox, phuCylinder, phuBox), 0);
    ASSERT_EQ(Count(), c.c_ctContacts);
    for (INDEX i = 0; i < Count(); i++) {
      const SHullContact &hc = Contact(i);
      EXPECT_EQ(hc.hc_ulFlags & (CF_SRC_WALKING | CF_DST_WALKING), (ULONG)CF_DST_WALKING);
      EXPECT_VECTOR_NEAR(hc.hc_vNormal, Vector3f(0, 1, 0), 1e-5f);
      EXPECT_NEAR(hc.hc_vPoint.y, fCentreY, 1e-5f);
      EXPECT_NEAR(hc.hc_fDepth, c.c_fSunk - 0.5f, 1e-5f);
      EXPECT_NEAR(std::fabs(hc.hc_vPoint.x), 0.5f, 1e-5f);
      EXPECT_NEAR(std::fabs(hc.hc_vPoint.z), 0.5f, 1e-5f);
    }
    phuBox->DeleteSubtree();
  }
}

TEST_F(BoxPairTest, ATiltedBoxUnderAWideCapGivesEachClippedPointItsOwnDepth) {
  // A small cube turned 0.3 about Z pokes 0.05 into the bottom cap of a wide
  // cylinder: the cylinder's axis is the best axis, and the part of the
  // cube's top face above the cap plane gives points as deep as they rise.
  CPrimitiveHull *phuCylinder = Hull(phytCylinder(2.0f, 1.0f), Vector3f(0, 0, 0));
  const FLOAT fTurn = 0.3f;
  const FLOAT fReach = 0.25f * (std::cos(fTurn) + std::sin(fTurn));
  CPrimitiveHull *phuCube =
    Hull(phytBox(0.5f, 0.5f, 0.5f), Vector3f(0, -0.5f - fReach + 0.05f, 0), phytAxisRotation(Vector3f(0, 0, 1), fTurn));
  SHullPair hp = Pair(phuCylinder, phuCube);
  SCylinderBoxTest ybt;
  ybt.Setup(m_ctc, hp);
  ASSERT_TRUE(ybt.FindSeparatingAxis());
  EXPECT_EQ(ybt.ybt_ba.ba_iCase, 4);
  EXPECT_NE(Run(&phyCollideCylinderBox, phuCylinder, phuCube), 0);
  ASSERT_GE(Count(), 3);
  FLOAT fMost = 0.0f;
  for (INDEX i = 0; i < Count(); i++) {
    SCOPED_TRACE(i);
    const SHullContact &hc = Contact(i);
    EXPECT_VECTOR_NEAR(hc.hc_vNormal, Vector3f(0, -1, 0), 1e-5f);
    EXPECT_NEAR(hc.hc_fDepth, hc.hc_vPoint.y + 0.5f, 1e-5f);
    EXPECT_GE(hc.hc_fDepth, 0.0f);
    fMost = std::max(fMost, hc.hc_fDepth);
  }
  EXPECT_NEAR(fMost, 0.05f, 1e-4f);
}

TEST_F(BoxPairTest, ABoxEdgeParallelToACapPlaneSkipsThatRimCandidate) {
  // A box far along x: a rim candidate from an upright edge separates the
  // shapes, one from an edge level with the cap plane is skipped.
  CPrimitiveHull *phuCylinder = Hull(phytCylinder(0.5f, 2.0f), Vector3f(0, 0, 0));
  CPrimitiveHull *phuBox = Hull(phytBox(1, 2, 1), Vector3f(10, 0, 0));
  SHullPair hp = Pair(phuCylinder, phuBox);
  SCylinderBoxTest ybt;
  ybt.Setup(m_ctc, hp);
  const Vector3f vTop = ybt.ybt_rsA.TopCap();
  EXPECT_TRUE(ybt.RimEdgeAxis(vTop, Vector3f(10, 1, 0), Vector3f(11, 1, 0), 16));
  EXPECT_TRUE(ybt.RimEdgeAxis(vTop, Vector3f(10, 1, 0), Vector3f(10, 1, 1), 17));
  EXPECT_EQ(ybt.ybt_ba.ba_iCase, 0);
  EXPECT_FALSE(ybt.RimEdgeAxis(vTop, Vector3f(10, -1, 0), Vector3f(10, 1, 0), 18));
  // The whole search finds the box's X axis first.
  EXPECT_FALSE(ybt.FindSeparatingAxis());
  EXPECT_EQ(Run(&phyCollideCylinderBox, phuCylinder, phuBox), 0);
}

TEST_F(BoxPairTest, TheMostParallelAxisBreaksTiesTowardsXThenZ) {
  struct SCase {
    FLOAT fX, fY, fZ;
    INDEX iAxis;
  };
  const SCase acCases[] = {
    {1, 1, 0, 0},     // X and Y equal: X
    {1, 1, 1, 2},     // a tie with Z: Z
    {0.5f, 1, 1, 2},  // Y and Z equal: Z
    {1, 0.5f, 1, 2},  // X and Z equal: Z
    {0.3f, 1, 0.2f, 1},
    {1, 0.3f, 0.2f, 0},
    {0.2f, 0.3f, 1, 2},
  };
  for (const SCase &c : acCases) {
    EXPECT_EQ(phyMostParallelBoxAxis(c.fX, c.fY, c.fZ), c.iAxis) << c.fX << " " << c.fY << " " << c.fZ;
  }
}

TEST_F(BoxPairTest, TheIncidentFaceOfATieIsXBesideYAndZWhenZTies) {
  // A wide reference box A under box B whose axes make exactly equal
  // angles with the normal: the clipped polygon lies in the chosen face.
  const FLOAT s = 0.70710678f;
  struct SCase {
    Matrix33f mB;
    INDEX iFace;
  };
  const SCase acCases[] = {
    {Matrix33f::FromColumns(Vector3f(s, s, 0), Vector3f(-s, s, 0), Vector3f(0, 0, 1)), 0},
    {Matrix33f::FromColumns(Vector3f(1, 0, 0), Vector3f(0, s, s), Vector3f(0, -s, s)), 2},
  };
  CPrimitiveHull *phuA = Hull(phytBox(4, 1, 4), Vector3f(0, 0, 0));
  CPrimitiveHull *phuB = Hull(phytBox(1, 1, 1), Vector3f(0, 1.1f, 0));
  SHullPair hp = Pair(phuA, phuB);
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.iFace);
    SBoxBoxTest bbt;
    bbt.Setup(m_ctc, hp);
    bbt.bbt_bsB.bs_mRotation = c.mB;
    bbt.bbt_iCase = 2;
    bbt.bbt_vNormal = Vector3f(0, 1, 0);
    bbt.ClipFace();
    ASSERT_GE(bbt.bbt_ctPolygon, 3);
    EXPECT_TRUE(bbt.bbt_bReferenceA);
    const Vector3f vAxis = c.mB.Column(c.iFace);
    for (INDEX i = 0; i < bbt.bbt_ctPolygon; i++) {
      // On the face of the chosen axis that looks down at A.
      const FLOAT fFace = vAxis.y > 0.0f ? -0.5f : 0.5f;
      EXPECT_NEAR(Dot(bbt.bbt_avPolygon[i] - Vector3f(0, 1.1f, 0), vAxis), fFace, 1e-5f);
    }
  }
}

TEST_F(BoxPairTest, BoxBoxFaceAxesWinNearTiesAndEdgeAxesScaleByTheirLength) {
  SBoxBoxTest bbt;
  bbt.bbt_fDepth = 1.0f;
  bbt.bbt_iCase = 2;
  struct SCase {
    FLOAT fSum, fDistance;
    Vector3f vAxis;
    INDEX iResult;
    INDEX iCase;        // the best case afterwards
    FLOAT fDepth;
    Vector3f vNormal;
  };
  const SCase acCases[] = {
    // Within 2 % of the face's depth: the face stays.
    {1.99f, 1.0f, Vector3f(0, 1, 0), 1, 2, 1.0f, Vector3f(0, 0, 0)},
    // A zero axis is no candidate.
    {0.0f, 5.0f, Vector3f(0, 0, 0), 1, 2, 1.0f, Vector3f(0, 0, 0)},
    // Apart.
    {1.0f, -1.5f, Vector3f(1, 0, 0), 0, 2, 1.0f, Vector3f(0, 0, 0)},
    // Overlap 1.9 over length 2: 0.95; the normal turned against a negative
    // distance.
    {3.9f, -2.0f, Vector3f(0, 2, 0), 1, 11, 0.95f, Vector3f(0, -1, 0)},
    // And 0.93, 1.02 times of which is below 0.95, beats it in turn.
    {1.93f, 1.0f, Vector3f(1, 0, 0), 1, 12, 0.93f, Vector3f(1, 0, 0)},
  };
  INDEX iCase = 8;
  for (const SCase &c : acCases) {
    SCOPED_TRACE(iCase);
    EXPECT_EQ(phyTestBoxBoxEdgeAxis(bbt, c.fSum, c.fDistance, c.vAxis, iCase++), c.iResult);
    EXPECT_EQ(bbt.bbt_iCase, c.iCase);
    EXPECT_NEAR(bbt.bbt_fDepth, c.fDepth, 1e-6f);
    if (c.iCase != 2) EXPECT_VECTOR_NEAR(bbt.bbt_vNormal, c.vNormal, 1e-6f);
  }

  // Closest points of two lines, and parallel lines.
  FLOAT fS, fT;
  EXPECT_TRUE(phyClosestPointsOfLines(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(2, 1, 3), Vector3f(0, 0, 1), fS, fT));
  EXPECT_NEAR(fS, 2.0f, 1e-6f);
  EXPECT_NEAR(fT, -3.0f, 1e-6f);
  EXPECT_FALSE(phyClosestPointsOfLines(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(-1, 0, 0), fS, fT));
  EXPECT_EQ(fS, 0.0f);
  EXPECT_EQ(fT, 0.0f);
}

TEST_F(BoxPairTest, ACubeOnAFloorTouchesAtItsClippedFaceAndCrossedEdgesAtOnePoint) {
  CPrimitiveHull *phuFloor = Hull(phytBox(4, 1, 4), Vector3f(0, 0, 0));
  struct SCase {
    Vector3f vCube;
    FLOAT fTurn;            // about Y
    INDEX ctContacts;
  };
  const SCase acCases[] = {
    {Vector3f(0, 0.9f, 0), 0.0f, 4},
    {Vector3f(0.5f, 0.9f, -0.5f), 0.5f, 4},
    // Over the floor's edge at x = 2: the face is cut by the side plane.
    {Vector3f(2.0f, 0.9f, 0), 0.0f, 4},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.vCube.x + c.fTurn);
    CPrimitiveHull *phuCube = Hull(phytBox(1, 1, 1), c.vCube, phytAxisRotation(Vector3f(0, 1, 0), c.fTurn));
    // The floor is both hull A and hull B; the normal always runs A to B.
    for (INDEX iOrder = 0; iOrder < 2; iOrder++) {
      CPrimitiveHull *phuA = iOrder == 0 ? phuFloor : phuCube;
      CPrimitiveHull *phuB = iOrder == 0 ? phuCube : phuFloor;
      EXPECT_NE(Run(&phyCollideBoxBox, phuA, phuB), 0);
      ASSERT_EQ(Count(), c.ctContacts);
      for (INDEX i = 0; i < Count(); i++) {
        const SHullContact &hc = Contact(i);
        EXPECT_VECTOR_NEAR(hc.hc_vNormal, Vector3f(0, iOrder == 0 ? 1.0f : -1.0f, 0), 1e-5f);
        EXPECT_NEAR(hc.hc_fDepth, 0.1f, 1e-5f);
        EXPECT_LE(hc.hc_vPoint.x, 2.0f + 1e-5f);
      }
    }
    phuCube->DeleteSubtree();
  }

  // Two long boxes turned 45 degrees about their lengths, crossing: their
  // edges meet in one point, 0.1 deep, which lies half the depth beyond
  // the edges' middle along the normal: on A's edge.
  const FLOAT fEdge = std::sqrt(0.5f);
  CPrimitiveHull *phuA = Hull(phytBox(4, 1, 1), Vector3f(0, 0, 0), phytAxisRotation(Vector3f(1, 0, 0), 0.78539816f));
  CPrimitiveHull *phuB = Hull(phytBox(1, 1, 4), Vector3f(0, 2.0f * fEdge - 0.1f, 0),
                              phytAxisRotation(Vector3f(0, 0, 1), 0.78539816f));
  SHullPair hp = Pair(phuA, phuB);
  SBoxBoxTest bbt;
  bbt.Setup(m_ctc, hp);
  ASSERT_TRUE(bbt.FindSeparatingAxis());
  EXPECT_EQ(bbt.bbt_iCase, 7 + 0 * 3 + 2);
  EXPECT_NE(Run(&phyCollideBoxBox, phuA, phuB), 0);
  ASSERT_EQ(Count(), 1);
  EXPECT_VECTOR_NEAR(Contact(0).hc_vNormal, Vector3f(0, 1, 0), 1e-5f);
  EXPECT_NEAR(Contact(0).hc_fDepth, 0.1f, 1e-5f);
  EXPECT_VECTOR_NEAR(Contact(0).hc_vPoint, Vector3f(0, fEdge, 0), 1e-5f);

  // Apart by a little along the edge axis.
  phuB->SetAbsolutePlacement(
    QuatVect(phytAxisRotation(Vector3f(0, 0, 1), 0.78539816f), Vector3f(0, 2.0f * fEdge + 0.01f, 0)));
  EXPECT_EQ(Run(&phyCollideBoxBox, phuA, phuB), 0);
  EXPECT_FALSE(m_ctc.ctc_bTouched);
}

TEST_F(BoxPairTest, AWalkingSupportCubeStandsOnAFloorBoxByItsSignedHeight) {
  // The support cube (half height 0.5) stands 0.1 into a floor whose top is
  // at y = 0.5: the floor's face lies 0.4 below the cube's centre.
  CPrimitiveHull *phuFloor = Hull(phytBox(4, 1, 4), Vector3f(0, 0, 0));
  CPrimitiveHull *phuCube = Hull(phytBox(1, 1, 1), Vector3f(0, 0.9f, 0));
  phuCube->hu_bWalkingSupport = TRUE;
  for (INDEX iOrder = 0; iOrder < 2; iOrder++) {
    SCOPED_TRACE(iOrder);
    CPrimitiveHull *phuA = iOrder == 0 ? phuFloor : phuCube;
    CPrimitiveHull *phuB = iOrder == 0 ? phuCube : phuFloor;
    EXPECT_NE(Run(&phyCollideBoxBox, phuA, phuB), 0);
    ASSERT_EQ(Count(), 4);
    for (INDEX i = 0; i < 4; i++) {
      const SHullContact &hc = Contact(i);
      EXPECT_NEAR(hc.hc_fDepth, -0.4f, 1e-5f);
      EXPECT_VECTOR_NEAR(hc.hc_vNormal, Vector3f(0, iOrder == 0 ? 1.0f : -1.0f, 0), 1e-5f);
      EXPECT_EQ(hc.hc_ulFlags & ~(ULONG)CF_VALID, iOrder == 0 ? (ULONG)CF_DST_WALKING : (ULONG)CF_SRC_WALKING);
    }
  }
}

TEST_F(BoxPairTest, AQueryOnlyContextIsTouchedByEveryBoxTestAndGetsNoContact) {
  CPrimitiveHull *phuBox = Hull(phytBox(4, 1, 4), Vector3f(0, 0, 0));
  CPrimitiveHull *phuCapsule = Hull(phytCapsule(0.5f, 3.0f), Vector3f(0, 0.9f, 0), BoxTestLying(0));
  CPrimitiveHull *phuCylinder = Hull(phytCylinder(0.5f, 2.0f), Vector3f(0, 1.4f, 0));
  CPrimitiveHull *phuCube = Hull(phytBox(1, 1, 1), Vector3f(0, 0.9f, 0));
  m_ctc.ctc_bQueryOnly = TRUE;
  const struct {
    FPrimitivePairTest pf;
    CPrimitiveHull *phu;
  } aCases[] = {{&phyCollideCapsuleBox, phuCapsule}, {&phyCollideCylinderBox, phuCylinder}, {&phyCollideBoxBox, phuCube}};
  for (const auto &c : aCases) {
    EXPECT_NE(Run(c.pf, c.phu, phuBox), 0);
    EXPECT_TRUE(m_ctc.ctc_bTouched);
    EXPECT_EQ(Count(), 0);
  }
  m_ctc.ctc_bQueryOnly = FALSE;
}

TEST_F(BoxPairTest, BoxBoxAxesWithinTwoPercentKeepTheOneTestedFirst) {
  // A (tilted a little about Z) and B overlap along both Y axes; B's axis
  // overlaps 1.6 % less, which does not beat A's face tested before it.
  const FLOAT fTilt = 0.05f;
  CPrimitiveHull *phuA = Hull(phytBox(2, 2, 2), Vector3f(0, 0, 0), phytAxisRotation(Vector3f(0, 0, 1), fTilt));
  CPrimitiveHull *phuB = Hull(phytBox(2, 2, 2), Vector3f(0, 1.9f, 0));
  SHullPair hp = Pair(phuA, phuB);
  SBoxBoxTest bbt;
  bbt.Setup(m_ctc, hp);
  ASSERT_TRUE(bbt.FindSeparatingAxis());
  EXPECT_EQ(bbt.bbt_iCase, 2);
  // Tilted further the difference passes 2 % and B's face wins.
  phuA->SetAbsolutePlacement(QuatVect(phytAxisRotation(Vector3f(0, 0, 1), 0.1f), Vector3f(0, 0, 0)));
  bbt.Setup(m_ctc, hp);
  ASSERT_TRUE(bbt.FindSeparatingAxis());
  EXPECT_EQ(bbt.bbt_iCase, 5);
}

TEST_F(BoxPairTest, BoxFaceContactsShareNearlyEqualDepthsAndSnapNearlyVerticalNormals) {
  const struct {
    std::vector<FLOAT> afIn, afOut;
  } atcDepths[] = {
    {{0.1f, 0.1008f, 0.1004f}, {0.1004f, 0.1004f, 0.1004f}},
    {{0.1f, 0.1011f}, {0.1f, 0.1011f}},
    {{-0.0002f, 0.0006f}, {0.0002f, 0.0002f}},
    {{}, {}},
  };
  for (const auto &tc : atcDepths) {
    std::vector<FLOAT> af = tc.afIn;
    phyShareNearlyEqualDepths(af.data(), (INDEX)af.size());
    for (size_t i = 0; i < af.size(); i++) EXPECT_NEAR(af[i], tc.afOut[i], 1e-7f);
  }
  const struct {
    Vector3f vIn, vOut;
    BOOL bSnapped;
  } atcNormals[] = {
    {Vector3f(0.0499f, 0.99875f, 0), Vector3f(0, 1, 0), TRUE},
    {Vector3f(0, -0.99875f, -0.0499f), Vector3f(0, -1, 0), TRUE},
    {Vector3f(0.1494f, 0.98877f, 0), Vector3f(0.1494f, 0.98877f, 0), FALSE},
    {Vector3f(1, 0, 0), Vector3f(1, 0, 0), FALSE},
  };
  for (const auto &tc : atcNormals) {
    Vector3f v = tc.vIn;
    EXPECT_EQ(phySnapNearlyVerticalNormal(v), tc.bSnapped);
    EXPECT_EQ(v, tc.vOut);
  }

  // A cube tilted by 0.0005 about X on a floor: its clipped face's depths
  // differ by less than 0.001 and become one; its own tilted face is the
  // reference, and the normal comes out exactly down.
  CPrimitiveHull *phuFloor = Hull(phytBox(4, 1, 4), Vector3f(0, 0, 0));
  CPrimitiveHull *phuCube = Hull(phytBox(1, 1, 1), Vector3f(0, 0.9f, 0), phytAxisRotation(Vector3f(1, 0, 0), 0.0005f));
  EXPECT_NE(Run(&phyCollideBoxBox, phuCube, phuFloor), 0);
  ASSERT_EQ(Count(), 4);
  for (INDEX i = 0; i < Count(); i++) {
    EXPECT_EQ(Contact(i).hc_fDepth, Contact(0).hc_fDepth);
    EXPECT_EQ(Contact(i).hc_vNormal, Vector3f(0, -1, 0));
  }
  EXPECT_NEAR(Contact(0).hc_fDepth, 0.1f, 1e-4f);
  // Tilted by 0.01 the depths stay apart; the normal still snaps.
  phuCube->SetAbsolutePlacement(QuatVect(phytAxisRotation(Vector3f(1, 0, 0), 0.01f), Vector3f(0, 0.9f, 0)));
  EXPECT_NE(Run(&phyCollideBoxBox, phuCube, phuFloor), 0);
  ASSERT_EQ(Count(), 4);
  FLOAT fLow = 3e38f, fHigh = -3e38f;
  for (INDEX i = 0; i < Count(); i++) {
    fLow = std::min(fLow, Contact(i).hc_fDepth);
    fHigh = std::max(fHigh, Contact(i).hc_fDepth);
    EXPECT_EQ(Contact(i).hc_vNormal, Vector3f(0, -1, 0));
  }
  EXPECT_GT(fHigh - fLow, 0.005f);
}

TEST_F(BoxPairTest, BoxFaceContactsLieHalfTheirDepthTowardsTheIncidentBox) {
  // The floor's top face (y = 0.5) is the reference; the cube's bottom
  // corners lie 0.1 below it, and each contact half-way between.
  CPrimitiveHull *phuFloor = Hull(phytBox(4, 1, 4), Vector3f(0, 0, 0));
  CPrimitiveHull *phuCube = Hull(phytBox(1, 1, 1), Vector3f(0, 0.9f, 0));
  EXPECT_NE(Run(&phyCollideBoxBox, phuFloor, phuCube), 0);
  ASSERT_EQ(Count(), 4);
  for (INDEX i = 0; i < Count(); i++) {
    EXPECT_NEAR(Contact(i).hc_vPoint.y, 0.45f, 1e-5f);
    EXPECT_NEAR(std::fabs(Contact(i).hc_vPoint.x), 0.5f, 1e-5f);
    EXPECT_NEAR(std::fabs(Contact(i).hc_vPoint.z), 0.5f, 1e-5f);
  }
}

TEST_F(BoxPairTest, AWalkingSupportBoxSkipsGroundAboveItsTopAndKeepsTheRest) {
  // A flat support box (half height 0.1) on a steep slope: the slope's face
  // rises above the box's top at one side, whose points are skipped; the
  // points at the other side still touch, wherever they come in the face.
  for (const FLOAT fSlope : {0.5f, -0.5f}) {
    SCOPED_TRACE(fSlope);
    CPrimitiveHull *phuSupport = Hull(phytBox(1, 0.2f, 1), Vector3f(0, 0, 0));
    phuSupport->hu_bWalkingSupport = TRUE;
    CPrimitiveHull *phuSlope = Hull(phytBox(6, 1, 6), Vector3f(0, -0.5f / std::cos(fSlope), 0),
                                    phytAxisRotation(Vector3f(0, 0, 1), fSlope));
    EXPECT_NE(Run(&phyCollideBoxBox, phuSupport, phuSlope), 0);
    ASSERT_GT(Count(), 0);
    for (INDEX i = 0; i < Count(); i++) {
      const SHullContact &hc = Contact(i);
      EXPECT_EQ(hc.hc_ulFlags & ~(ULONG)CF_VALID, (ULONG)CF_SRC_WALKING);
      EXPECT_LE(std::fabs(hc.hc_fDepth), 0.1f + 1e-5f);
      EXPECT_EQ(hc.hc_vNormal, Vector3f(0, -1, 0));
    }
    // The two points on the low side: the slope's face crosses the box's
    // bottom there and rises above its top at the high side.
    EXPECT_EQ(Count(), 2);
    phuSupport->DeleteSubtree();
    phuSlope->DeleteSubtree();
  }
}
