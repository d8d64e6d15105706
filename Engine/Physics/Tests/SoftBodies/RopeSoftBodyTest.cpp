// The rope: set-up, hanging from fixed ends, the length constraint, pushing
// out of primitive hulls, field forces, the aspect following a free rope,
// and node arrays of saved games that disagree.

#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/SoftBodies/RopeSoftBody.h"
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include "Engine/Physics/Tests/Support/SteadyTestWind.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Tests/LogLines.h"
#include <algorithm>
#include <cmath>

namespace {

class RopeSoftBodyTest : public PrimitiveWorldFixture {
protected:
  std::vector<CRopeSoftBody *> m_aprsb;

  void TearDown() override {
    for (CRopeSoftBody *prsb : m_aprsb) prsb->DeleteSubtree();
    m_aprsb.clear();
    phyClearSoftBodyCandidates();
    PrimitiveWorldFixture::TearDown();
  }
  // An active rope at the position, laid out by its set-up.
  CRopeSoftBody *NewRope(const Vector3f &vPosition, FLOAT fLength, INDEX ctNodes, ERopeFixPoints eFix) {
    CRopeSoftBody *prsb = new (mdTypeOf<CRopeSoftBody>()) CRopeSoftBody;
    prsb->as_ulFlags |= ASF_OWNERLESS;
    prsb->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    prsb->rsb_fRopeLength = fLength;
    prsb->rsb_ctRopeNodes = ctNodes;
    prsb->rsb_eFixPoints = eFix;
    prsb->SetUp();
    prsb->Activate();
    m_aprsb.push_back(prsb);
    return prsb;
  }
  static void Run(CRopeSoftBody *prsb, FLOAT fSeconds, FLOAT fStep = 0.025f) {
    for (FLOAT f = 0.0f; f < fSeconds - 0.0001f; f += fStep) prsb->Step(fStep);
  }
  static Vector3f World(const CRopeSoftBody *prsb, INDEX i) {
    return prsb->GetAbsolutePlacement().v + prsb->rsb_avNodesCurrent[i];
  }
  static BOOL AllFinite(const CRopeSoftBody *prsb) {
    for (INDEX i = 0; i < prsb->rsb_avNodesCurrent.Count(); i++) {
      const Vector3f &v = prsb->rsb_avNodesCurrent[i];
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return FALSE;
    }
    return TRUE;
  }
};

}  // namespace

TEST_F(RopeSoftBodyTest, SetUpLaysTheNodesOutDownwardsAndKeepsAtLeastTwo) {
  CRopeSoftBody *prsb = NewRope(Vector3f(1, 5, 2), 3.0f, 6, RFP_NONE);
  ASSERT_EQ(prsb->GetNodeCount(), 6);
  EXPECT_EQ(prsb->rsb_iAnchorNode, 3);
  EXPECT_FLOAT_EQ(prsb->rsb_fSegmentLength, 0.5f);
  for (INDEX i = 0; i < 6; i++) {
    EXPECT_NEAR(prsb->rsb_avNodesCurrent[i].y, -0.5f * (FLOAT)i, 1e-6f);
    EXPECT_EQ(prsb->rsb_avNodesPrevious[i].y, prsb->rsb_avNodesCurrent[i].y);
  }
  EXPECT_TRUE(prsb->IsInitialized());
  EXPECT_EQ(m_pwo->wo_ppdPhysics->pd_csbSoftBodies.Count(), 1);

  // No node or one node would leave no segment (and 0 divides the length).
  for (INDEX ct : {0, 1, -5}) {
    CRopeSoftBody *prsbShort = NewRope(Vector3f(0, 0, 0), 2.0f, ct, RFP_North);
    EXPECT_EQ(prsbShort->GetNodeCount(), 2) << ct;
    EXPECT_EQ(prsbShort->rsb_ctRopeNodes, 2) << ct;
    EXPECT_FLOAT_EQ(prsbShort->rsb_fSegmentLength, 1.0f) << ct;
    Run(prsbShort, 0.1f);
    EXPECT_TRUE(AllFinite(prsbShort)) << ct;
  }
}

TEST_F(RopeSoftBodyTest, NorthFixedRopeHangsFromItsFirstNodeWhichFollowsTheEntity) {
  CRopeSoftBody *prsb = NewRope(Vector3f(0, 10, 0), 2.0f, 8, RFP_North);
  // Swing it: the free nodes start off to one side.
  for (INDEX i = 1; i < 8; i++) {
    const Vector3f v(0.25f * (FLOAT)i, 0.0f, 0.0f);
    prsb->rsb_avNodesCurrent[i] = v;
    prsb->rsb_avNodesPrevious[i] = v;
  }
  Run(prsb, 0.5f);
  EXPECT_EQ(prsb->rsb_avNodesCurrent[0], Vector3f(0, 0, 0));
  EXPECT_EQ(prsb->GetAbsolutePlacement().v, Vector3f(0, 10, 0)) << "a fixed rope leaves its aspect alone";
  EXPECT_LT(prsb->rsb_avNodesCurrent[7].y, -0.5f) << "the rest falls";

  // The entity moves: the first node goes along, the others stay in the world.
  const Vector3f vFreeBefore = World(prsb, 5);
  prsb->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(3, 10, 0)));
  EXPECT_EQ(World(prsb, 0), Vector3f(3, 10, 0));
  EXPECT_NEAR(Length(World(prsb, 5) - vFreeBefore), 0.0f, 1e-5f);

  // Given time the rest swings over beneath it, and stays on the rope's
  // length from it.
  FLOAT fXMost = -1e9f;
  for (INDEX iStep = 0; iStep < 80; iStep++) {
    prsb->Step(0.025f);
    ASSERT_EQ(prsb->rsb_avNodesCurrent[0], Vector3f(0, 0, 0));
    fXMost = std::max(fXMost, World(prsb, 7).x);
    // Dragged 3 units, the rope is stretched at first, then held again.
    if (iStep >= 40) {
      EXPECT_LE(Length(prsb->rsb_avNodesCurrent[7]), 7.0f * prsb->rsb_fSegmentLength * 1.02f);
    }
  }
  EXPECT_GT(fXMost, 3.0f);
  EXPECT_TRUE(AllFinite(prsb));
}

TEST_F(RopeSoftBodyTest, BothEndsFixedSagAndTheLengthConstraintKeepsNodesNearTheFirst) {
  const INDEX ctNodes = 20;
  // The worst ratio, over two seconds of sagging, of a node's distance from
  // the first node to its rest lengths along the rope.
  auto WorstStretch = [&](BOOL bLengthConstraint) {
    CRopeSoftBody *prsb = NewRope(Vector3f(0, 10, 0), 5.0f, ctNodes, RFP_North | RFP_South);
    prsb->rsb_bLengthConstraint = bLengthConstraint;
    // Laid across between two points closer than the rope is long.
    const FLOAT fSpan = 0.8f * prsb->rsb_fSegmentLength * (FLOAT)(ctNodes - 1);
    for (INDEX i = 0; i < ctNodes; i++) {
      const Vector3f v(fSpan * (FLOAT)i / (FLOAT)(ctNodes - 1), 0.0f, 0.0f);
      prsb->rsb_avNodesCurrent[i] = v;
      prsb->rsb_avNodesPrevious[i] = v;
    }
    FLOAT fWorst = 0.0f;
    for (INDEX iStep = 0; iStep < 80; iStep++) {
      prsb->Step(0.025f);
      for (INDEX j = 1; j < ctNodes; j++) {
        const FLOAT fDistance = Length(prsb->rsb_avNodesCurrent[j] - prsb->rsb_avNodesCurrent[0]);
        fWorst = std::max(fWorst, fDistance / ((FLOAT)j * prsb->rsb_fSegmentLength));
      }
    }
    EXPECT_EQ(prsb->rsb_avNodesCurrent[ctNodes - 1], Vector3f(fSpan, 0, 0));
    EXPECT_EQ(prsb->rsb_avNodesCurrent[0], Vector3f(0, 0, 0));
    EXPECT_LT(prsb->rsb_avNodesCurrent[ctNodes / 2].y, -1.0f) << "it sags between its ends";
    return fWorst;
  };
  // The segments after a node move it again within the pass, so a little
  // stretch remains while the rope falls.
  EXPECT_LE(WorstStretch(TRUE), 1.03f);
  EXPECT_GT(WorstStretch(FALSE), 1.05f) << "without it the sag stretches the rope";
}

TEST_F(RopeSoftBodyTest, TheLengthConstraintPullsANodeBackByItsWeightedShareOfTheExcess) {
  // Three nodes 1 apart, north end fixed; the last one 3 out along the
  // line. One pass: the last segment shares its stretch (the last node comes
  // to 3), then the length constraint takes half of what is left beyond two
  // rest lengths from the first node, as the equal weights share it.
  CRopeSoftBody *prsb = NewRope(Vector3f(0, 0, 0), 3.0f, 3, RFP_North);
  prsb->rsb_ctIterations = 1;
  const Vector3f avNodes[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(4, 0, 0)};
  for (INDEX i = 0; i < 3; i++) prsb->rsb_avNodesCurrent[i] = avNodes[i];
  prsb->rsb_vGravity = Vector3f(0, 0, 0);
  const struct { BOOL bLength; FLOAT fLastX; } acases[] = {{TRUE, 2.5f}, {FALSE, 3.0f}};
  for (const auto &c : acases) {
    prsb->rsb_bLengthConstraint = c.bLength;
    for (INDEX i = 0; i < 3; i++) prsb->rsb_avNodesCurrent[i] = prsb->rsb_avNodesPrevious[i] = avNodes[i];
    prsb->Step(0.01f);
    EXPECT_NEAR(prsb->rsb_avNodesCurrent[2].x, c.fLastX, 1e-3f) << c.bLength;
    EXPECT_EQ(prsb->rsb_avNodesCurrent[0], Vector3f(0, 0, 0));
  }
}

TEST_F(RopeSoftBodyTest, FreeRopeFallingOnASphereIsPushedOutAndCarriesItsAspect) {
  const FLOAT fRadius = 1.0f;
  phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2.0f * fRadius, 2.0f * fRadius, 2.0f * fRadius), Vector3f(0, 0, 0));
  CRopeSoftBody *prsb = NewRope(Vector3f(-1.2f, 1.5f, 0), 2.4f, 12, RFP_NONE);
  // Lying across, above the sphere.
  for (INDEX i = 0; i < 12; i++) {
    const Vector3f v(0.2f * (FLOAT)i, 0.0f, 0.0f);
    prsb->rsb_avNodesCurrent[i] = v;
    prsb->rsb_avNodesPrevious[i] = v;
  }
  const FLOAT fSurface = fRadius + prsb->rsb_fRopeThickness;
  for (INDEX iStep = 0; iStep < 60; iStep++) {
    const Vector3f vAnchorBefore = prsb->rsb_avNodesCurrent[prsb->rsb_iAnchorNode];
    const Vector3f vAspectBefore = prsb->GetAbsolutePlacement().v;
    prsb->Step(0.01f);
    // The aspect takes the anchor's move; the anchor keeps its place in it.
    EXPECT_NEAR(Length(prsb->rsb_avNodesCurrent[prsb->rsb_iAnchorNode] - vAnchorBefore), 0.0f, 1e-4f);
    if (iStep == 0) {
      EXPECT_LT(prsb->GetAbsolutePlacement().v.y, vAspectBefore.y);
    }
    for (INDEX i = 0; i < 12; i++) {
      ASSERT_GE(Length(World(prsb, i)), fSurface - 1e-3f) << "node " << i << " at step " << iStep;
    }
  }
  // It has come down onto the sphere: the middle rests on it.
  EXPECT_NEAR(Length(World(prsb, prsb->rsb_iAnchorNode)), fSurface, 0.05f);
  EXPECT_LT(prsb->GetAbsolutePlacement().v.y, 1.5f);
  EXPECT_TRUE(AllFinite(prsb));
}

TEST_F(RopeSoftBodyTest, RopeOnAConeOrEllipsoidIsNotPushed) {
  for (PrimitiveType prt : {PRT_CONE, PRT_ELLIPSOID}) {
    CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(prt, 4.0f, 4.0f, 4.0f), Vector3f(0, 0, 0));
    CRopeSoftBody *prsb = NewRope(Vector3f(-1, 0.5f, 0), 2.0f, 5, RFP_North | RFP_South);
    prsb->rsb_vGravity = Vector3f(0, 0, 0);
    for (INDEX i = 0; i < 5; i++) {
      const Vector3f v(0.5f * (FLOAT)i, 0.0f, 0.0f);
      prsb->rsb_avNodesCurrent[i] = v;
      prsb->rsb_avNodesPrevious[i] = v;
    }
    prsb->rsb_fSegmentLength = 0.5f;
    Run(prsb, 0.1f);
    for (INDEX i = 0; i < 5; i++) {
      EXPECT_NEAR(Length(prsb->rsb_avNodesCurrent[i] - Vector3f(0.5f * (FLOAT)i, 0, 0)), 0.0f, 1e-5f) << prt << i;
    }
    phu->DeleteSubtree();
  }
  // The same rope in a box of that size is pushed.
  phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 4.0f, 4.0f, 4.0f), Vector3f(0, 0, 0));
  CRopeSoftBody *prsb = NewRope(Vector3f(-1, 0.5f, 0), 2.0f, 5, RFP_North | RFP_South);
  prsb->rsb_vGravity = Vector3f(0, 0, 0);
  for (INDEX i = 0; i < 5; i++) prsb->rsb_avNodesPrevious[i] = prsb->rsb_avNodesCurrent[i] = Vector3f(0.5f * i, 0, 0);
  prsb->Step(0.01f);
  EXPECT_GT(Length(prsb->rsb_avNodesCurrent[2] - Vector3f(1, 0, 0)), 1.0f);
}

TEST_F(RopeSoftBodyTest, WindBlowsTheRopeAcross) {
  CSteadyTestWind wind;
  wind.stw_vWind = Vector3f(1, 0, 0);
  CWindHull *phuWind = phtNewWindHull(wind, Vector3f(0, 0, 0));
  CRopeSoftBody *prsb = NewRope(Vector3f(0, 2, 0), 2.0f, 6, RFP_North);
  Run(prsb, 1.0f);
  EXPECT_GT(prsb->rsb_avNodesCurrent[5].x, 0.05f) << "blown along the wind";
  // The push is across the rope: a wind along it adds nothing.
  wind.stw_vWind = Vector3f(0, -1, 0);
  CRopeSoftBody *prsbAlong = NewRope(Vector3f(1, 2, 0), 2.0f, 6, RFP_North);
  Run(prsbAlong, 0.5f);
  EXPECT_NEAR(prsbAlong->rsb_avNodesCurrent[5].x, 0.0f, 1e-4f);
  EXPECT_NEAR(prsbAlong->rsb_avNodesCurrent[5].z, 0.0f, 1e-4f);
  phuWind->DeleteSubtree();
}

TEST_F(RopeSoftBodyTest, NodeSideDirectionIsAcrossTheRopeTowardsThePoint) {
  CRopeSoftBody *prsb = NewRope(Vector3f(0, 3, 0), 2.0f, 5, RFP_North);
  // Straight down the y axis; a point off to +x at node 2's height.
  const Vector3f vNodeWorld = World(prsb, 2);
  struct Case { INDEX i; Vector3f vPoint; Vector3f vExpected; };
  const Case acases[] = {
    {2, vNodeWorld + Vector3f(4, 0, 0), Vector3f(1, 0, 0)},
    {0, World(prsb, 0) + Vector3f(0, 0, -2), Vector3f(0, 0, -1)},
    {4, World(prsb, 4) + Vector3f(-1, 5, 0), Vector3f(-1, 0, 0)},
  };
  for (const Case &c : acases) {
    const Vector3f v = prsb->GetNodeSideDirection(c.i, c.vPoint);
    EXPECT_NEAR(Length(v - c.vExpected), 0.0f, 1e-5f) << c.i;
  }
  // Nothing to go by: a point on the rope's line, a node outside it.
  EXPECT_EQ(prsb->GetNodeSideDirection(2, World(prsb, 0)), Vector3f(0, 0, 0));
  EXPECT_EQ(prsb->GetNodeSideDirection(5, Vector3f(1, 0, 0)), Vector3f(0, 0, 0));
  EXPECT_EQ(prsb->GetNodeSideDirection(-1, Vector3f(1, 0, 0)), Vector3f(0, 0, 0));
  // A rope of one node has no tangent, so no side either.
  prsb->rsb_avNodesCurrent.PopUntil(1);
  EXPECT_EQ(prsb->GetNodeSideDirection(0, World(prsb, 0) + Vector3f(1, 0, 0)), Vector3f(0, 0, 0));
}

TEST_F(RopeSoftBodyTest, DisagreeingArraysStepOverTheSmallestAndAStrayAnchorIsTheFirst) {
  CRopeSoftBody *prsb = NewRope(Vector3f(0, 4, 0), 2.0f, 8, RFP_South);
  // As a saved game may bring them: fewer forces than positions, and an
  // anchor outside all of them.
  prsb->rsb_avNodesForces.PopUntil(5);
  prsb->rsb_avNodesPrevious.PopUntil(6);
  prsb->rsb_iAnchorNode = 40;
  EXPECT_EQ(prsb->GetNodeCount(), 5);
  const Vector3f vBeyond = prsb->rsb_avNodesCurrent[6];
  prsb->rsb_eFixPoints = RFP_NONE;
  Run(prsb, 0.2f);
  EXPECT_TRUE(AllFinite(prsb));
  // The first node is the anchor now: it keeps its place in the aspect.
  EXPECT_NEAR(Length(prsb->rsb_avNodesCurrent[0]), 0.0f, 1e-4f);
  EXPECT_LT(prsb->GetAbsolutePlacement().v.y, 4.0f);
  // Nodes past the smallest array are left alone.
  EXPECT_EQ(prsb->rsb_avNodesCurrent[6], vBeyond);
  // Empty arrays step nothing.
  prsb->rsb_avNodesCurrent.PopAll();
  Run(prsb, 0.05f);
  EXPECT_EQ(prsb->GetNodeCount(), 0);
}

TEST_F(RopeSoftBodyTest, NodesOnOneSpotStayNumbers) {
  // A saved rope whose nodes all lie on one spot: no segment has a
  // direction to be parted along, yet nothing may become NaN.
  CRopeSoftBody *prsb = NewRope(Vector3f(0, 3, 0), 2.0f, 6, RFP_North);
  for (INDEX i = 0; i < 6; i++) prsb->rsb_avNodesPrevious[i] = prsb->rsb_avNodesCurrent[i] = Vector3f(0, 0, 0);
  Run(prsb, 0.5f);
  EXPECT_TRUE(AllFinite(prsb));
  EXPECT_LT(prsb->rsb_avNodesCurrent[5].y, -0.1f) << "gravity still parts them";
}

TEST_F(RopeSoftBodyTest, ConstraintPassesStayWithinOneWorkBudgetPerStep) {
  // {passes asked, constraints a pass, sub-steps} -> passes made.
  struct SCase {
    INDEX ctIterations, ctWork, ctSubSteps, ctExpected;
  } acase[] = {
    {4, 8, 2, 4},            // a small rope: all it asks
    {1000, 8, 2, 64},        // never past the passes' own limit
    {64, 65535, 2, 2},       // 2^18 / (65535 x 2)
    {64, 65535, 1000, 1},    // at least one pass
    {64, 0, 2, 64},          // no constraints cost nothing
    {-3, 10, 2, 0},
  };
  for (const SCase &c : acase) {
    EXPECT_EQ(phySoftBodyBudgetedPasses(c.ctIterations, c.ctWork, c.ctSubSteps), c.ctExpected)
      << c.ctIterations << " " << c.ctWork << " " << c.ctSubSteps;
  }
  // A rope of 4096 nodes asking 64 passes: one warning, the first time.
  CRopeSoftBody *prsb = NewRope(Vector3f(0, 3, 0), 40.0f, 4096, RFP_North);
  prsb->rsb_ctIterations = 64;
  CLogLines ll(LL_WARNING);
  Run(prsb, 0.1f);
  EXPECT_EQ(ll.Count(LL_WARNING, "past the work budget of a step"), 1);
  EXPECT_TRUE(AllFinite(prsb));
}
