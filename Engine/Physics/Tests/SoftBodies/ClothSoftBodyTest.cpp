/*
 * Builds small cloths, drives them by stepping the physics domain or by calling one stage of the
 * solver directly, and compares the node arrays with values worked out by hand. Node positions are
 * offsets from the cloth's placement, so checks about the world add the placement back. An inverse
 * mass of 0 marks a fixed node, and the gap between a node's current and previous position is its
 * last move. The fixture owns the cloths it makes and lays out their nodes before activation, so a
 * test that changes size or mass afterwards has to run the set-up again. Hulls and winds are
 * placed in the same world and reach the cloth through the collected candidates.
 */
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Physics/Tests/Support/SteadyTestWind.h"
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Model/Precache/SurfaceDeform.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <gtest/gtest.h>
#include <cmath>

// A cloth that counts its sub-steps.
class CCountingCloth : public CClothSoftBody {
public:
  // Adds up over all steps, so a test sets it back to 0 before the step it measures.
  INDEX cc_ctSubSteps = 0;
  // Reports the plain cloth's data type, the same one NewCloth passes to new, so reflection sees
  // this object as an ordinary cloth.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CClothSoftBody>(); }
protected:
  // Counts first and then runs the real sub-step, so the nodes still move as they do in a plain
  // cloth.
  void SubStep(FLOAT fSubStep) override {
    cc_ctSubSteps++;
    CClothSoftBody::SubStep(fSubStep);
  }
};

class ClothSoftBody : public PhysicsFixture {
protected:
  // Owning pointers. A test that deletes a cloth itself must also take its pointer out, or
  // TearDown deletes it a second time.
  std::vector<CSoftBody *> m_apsb;

  // The cloths go before the base fixture is torn down, because deleting an active cloth also
  // takes it out of the domain's list.
  void TearDown() override {
    for (CSoftBody *psb : m_apsb) delete psb;
    m_apsb.clear();
    PhysicsFixture::TearDown();
  }
  // An activated cloth of w x h nodes, 1 m square, at the position.
  template<class T = CClothSoftBody>
  T *NewCloth(INDEX ctW, INDEX ctH, INDEX eFixPoints, const Vector3f &vPosition, BOOL bActivate = TRUE) {
    T *pcsb = new (mdTypeOf<CClothSoftBody>()) T;
    m_apsb.push_back(pcsb);
    pcsb->as_ulFlags |= ASF_OWNERLESS;
    pcsb->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    pcsb->csb_ctNodesWidth = ctW;
    pcsb->csb_ctNodesHeight = ctH;
    pcsb->csb_eFixPoints = eFixPoints;
    // Must follow the node counts and fix points, which decide the grid and which nodes get an
    // inverse mass of 0. It also comes before activation, so the domain is never handed a cloth
    // without nodes.
    pcsb->SetupNodes();
    if (bActivate) pcsb->Activate();
    return pcsb;
  }
  // Adds the translation only. That is enough because the cloths here are placed with an identity
  // rotation.
  static Vector3f World(const CClothSoftBody &csb, INDEX i) {
    return csb.GetAbsolutePlacement().v + csb.csb_avNodesCurrent[i];
  }
};

TEST_F(ClothSoftBody, ThePhysicsStepRunsTheSubStepsOfItsTick) {
  CCountingCloth *pcsb = NewCloth<CCountingCloth>(3, 3, CFP_NEdge, Vector3f(0, 10, 0));
  // The counts fit a tick cut into equal sub-steps of at most 0.01 s, rounded up: 0.035 s gives 4
  // of 0.00875 s, and 0.025 s gives 3 of about 0.00833 s.
  const struct { FLOAT fTick; INDEX ctSubSteps; } acases[] = {{0.035f, 4}, {0.025f, 3}, {0.01f, 1}, {0.0f, 0}};
  for (const auto &c : acases) {
    pcsb->cc_ctSubSteps = 0;
    // No real sub-step is negative, so a length left over from the case before can't pass the
    // check below.
    pcsb->csb_fLastSubStep = -1.0f;
    SetTime(200.0, c.fTick);
    Domain().Step();
    EXPECT_EQ(pcsb->cc_ctSubSteps, c.ctSubSteps) << c.fTick;
    EXPECT_EQ(phyGetLastClothSubStepCount(), c.ctSubSteps);
    // A tick of 0 s makes no sub-steps, and the expected length would divide by 0.
    if (c.ctSubSteps > 0) {
      EXPECT_FLOAT_EQ(pcsb->csb_fLastSubStep, c.fTick / (FLOAT)c.ctSubSteps);
    }
  }
  // A step of 0 s moved nothing.
  const Vector3f v = pcsb->csb_avNodesCurrent[8];
  SetTime(200.0, 0.0f);
  Domain().Step();
  EXPECT_EQ(pcsb->csb_avNodesCurrent[8], v);
}

TEST_F(ClothSoftBody, ActivationListsItOnceAndDeletionTakesItOut) {
  CClothSoftBody *pcsb = NewCloth(2, 2, CFP_NONE, Vector3f(0, 0, 0));
  // NewCloth has already activated it, so this second call is the one that must not add another
  // entry.
  pcsb->Activate();
  EXPECT_EQ(Domain().pd_csbSoftBodies.Count(), 1);
  delete pcsb;
  // The cloth is gone already; this keeps TearDown from deleting it again.
  m_apsb.clear();
  EXPECT_EQ(Domain().pd_csbSoftBodies.Count(), 0);
}

TEST_F(ClothSoftBody, SetupFixesTheNodesOfEachFixPoint) {
  // 3 x 3: nodes 0 1 2 / 3 4 5 / 6 7 8.
  const struct { INDEX eFix; std::vector<INDEX> aiFixed; } acases[] = {
    {CFP_NONE, {}}, {CFP_NEdge, {0, 1, 2}}, {CFP_EEdge, {2, 5, 8}}, {CFP_SEdge, {6, 7, 8}},
    {CFP_WEdge, {0, 3, 6}}, {CFP_NWPoint, {0}}, {CFP_NEPoint, {2}}, {CFP_SEPoint, {8}}, {CFP_SWPoint, {6}},
    {CFP_NWPoint | CFP_SEPoint, {0, 8}},
  };
  for (const auto &c : acases) {
    CClothSoftBody *pcsb = NewCloth(3, 3, c.eFix, Vector3f(0, 0, 0), FALSE);
    // The mass is set after NewCloth's own set-up, hence the second one. Free nodes then get 1 / 2
    // = 0.5, whatever the grid size, and fixed ones get 0.
    pcsb->csb_fMassPerSqMeter = 2.0f;
    pcsb->SetupNodes();
    for (INDEX i = 0; i < 9; i++) {
      const BOOL bFixed = std::find(c.aiFixed.begin(), c.aiFixed.end(), i) != c.aiFixed.end();
      EXPECT_EQ(pcsb->csb_afNodeInvMasses[i], bFixed ? 0.0f : 0.5f) << c.eFix << " node " << i;
    }
  }
}

TEST_F(ClothSoftBody, SetupLaysAFlatGridWithItsConstraintsAndUpwardNormals) {
  // Placed at x = 5, yet node 0 is expected at the origin: the set-up lays nodes out relative to
  // the placement.
  CClothSoftBody *pcsb = NewCloth(3, 4, CFP_NONE, Vector3f(5, 0, 0), FALSE);
  pcsb->csb_fClothWidth = 2.0f;
  pcsb->csb_fClothHeight = 3.0f;
  pcsb->SetupNodes();
  ASSERT_EQ(pcsb->csb_avNodesCurrent.Count(), 12);
  EXPECT_EQ(pcsb->csb_avNodesCurrent[0], Vector3f(0, 0, 0));
  EXPECT_EQ(pcsb->csb_avNodesCurrent[2], Vector3f(2, 0, 0));
  // Nodes run row by row, so index 11 in rows of 3 is row 3, column 2, the far corner at x = 2, z
  // = 3.
  EXPECT_EQ(pcsb->csb_avNodesCurrent[11], Vector3f(2, 0, 3));
  // Structural 2*4 + 3*3, shear 2 * 2*3, bending 1*4 + 3*2.
  EXPECT_EQ(pcsb->csb_accConstraints.Count(), 17 + 12 + 10);
  for (INDEX i = 0; i < 12; i++) EXPECT_NEAR(pcsb->csb_avNodesNormals[i].y, 1.0f, 1e-6f);
  // Fewer than 2 nodes a row becomes 2: no division by zero.
  CClothSoftBody *pcsbThin = NewCloth(1, 0, CFP_NONE, Vector3f(0, 0, 0), FALSE);
  EXPECT_EQ(pcsbThin->csb_ctNodesWidth, 2);
  EXPECT_EQ(pcsbThin->csb_ctNodesHeight, 2);
  for (INDEX i = 0; i < pcsbThin->csb_avNodesCurrent.Count(); i++) {
    EXPECT_TRUE(std::isfinite(pcsbThin->csb_avNodesCurrent[i].x));
  }
  // Counts past any sensible grid are cut to an allocatable one.
  CClothSoftBody *pcsbHuge = NewCloth(1 << 20, 1 << 20, CFP_NONE, Vector3f(0, 0, 0), FALSE);
  // Widened before multiplying: the counts asked for give 2^40, which a 32-bit product could not
  // hold if they came through uncut.
  EXPECT_LE((SQUAD)pcsbHuge->csb_ctNodesWidth * pcsbHuge->csb_ctNodesHeight, (SQUAD)CLOTH_MAX_NODES);
  EXPECT_EQ(pcsbHuge->csb_avNodesCurrent.Count(), pcsbHuge->csb_ctNodesWidth * pcsbHuge->csb_ctNodesHeight);
}

TEST_F(ClothSoftBody, NorthEdgeHangsAndItsNodesNeitherIntegrateNorCollide) {
  CClothSoftBody *pcsb = NewCloth(4, 4, CFP_NEdge, Vector3f(0, 10, 0));
  // A sphere around the north row would push free nodes; fixed ones stay.
  phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 1.0f, 1.0f, 1.0f), Vector3f(0.5f, 10, 0));
  // Nodes lie 1/3 apart, so node 1 is about 0.17 from the centre of a sphere of radius 0.5. Only
  // its being fixed keeps it there.
  const Vector3f vNorth = pcsb->csb_avNodesCurrent[1];
  SetTime(200.0, 0.05f);
  // One second in all, time enough for the free south edge, where node 15 is, to swing well below
  // the fixed row.
  for (INDEX i = 0; i < 20; i++) Domain().Step();
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(pcsb->csb_avNodesCurrent[i].y, 0.0f) << i;
  EXPECT_EQ(pcsb->csb_avNodesCurrent[1], vNorth);
  EXPECT_LT(pcsb->csb_avNodesCurrent[15].y, -0.5f);
  EXPECT_EQ(pcsb->GetAbsolutePlacement().v, Vector3f(0, 10, 0));
}

TEST_F(ClothSoftBody, AFreeClothCarriesItsAspectWithItsAnchorNode) {
  CClothSoftBody *pcsb = NewCloth(3, 3, CFP_NONE, Vector3f(0, 10, 0));
  SetTime(200.0, 0.05f);
  for (INDEX i = 0; i < 5; i++) Domain().Step();
  EXPECT_LT(pcsb->GetAbsolutePlacement().v.y, 10.0f);
  EXPECT_NEAR(Length(pcsb->csb_avNodesCurrent[0]), 0.0f, 1e-5f);
  // With nothing in the way the whole sheet falls level, so the far corner stays at the height of
  // the anchor that the placement follows.
  EXPECT_NEAR(World(*pcsb, 8).y, pcsb->GetAbsolutePlacement().v.y, 1e-3f);
}

TEST_F(ClothSoftBody, MovingAFixedClothDragsTheFixedNodesAndLeavesTheFreeOnes) {
  CClothSoftBody *pcsb = NewCloth(3, 3, CFP_NEdge, Vector3f(0, 10, 0));
  const Vector3f vFreeWorld = World(*pcsb, 7);
  const Vector3f vFixed = pcsb->csb_avNodesCurrent[1];
  // Free nodes must be shifted against the move to stay put in the world: node 7 goes from x = 0.5
  // to x = -2.5 in the cloth's own space.
  pcsb->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(3, 10, 0)));
  EXPECT_EQ(pcsb->csb_avNodesCurrent[1], vFixed);
  EXPECT_EQ(World(*pcsb, 7), vFreeWorld);
  // The previous position has to shift by the same amount, or the next step would take the 3 m
  // shift for the node's own motion.
  EXPECT_EQ(pcsb->csb_avNodesPrevious[7], pcsb->csb_avNodesCurrent[7]);
}

TEST_F(ClothSoftBody, ConstraintsUseTheFastInverseSquareRootAndLeaveFixedPairsAlone) {
  CClothSoftBody *pcsb = NewCloth(2, 2, CFP_NONE, Vector3f(0, 0, 0), FALSE);
  pcsb->csb_ctIterations = 1;
  // Drops the constraints made by the set-up, so the one pushed next is the only one acting on the
  // nodes.
  pcsb->csb_accConstraints.PopAll();
  ClothConstraint &cc = pcsb->csb_accConstraints.Push();
  cc.cc_iNode1 = 0;
  cc.cc_iNode2 = 3;
  cc.cc_fLength = 0.5f;
  cc.cc_fMass1 = 1.0f;
  cc.cc_fMass2 = 0.5f;
  cc.cc_fStiffness = 0.8f;
  const Vector3f va = pcsb->csb_avNodesCurrent[0], vb = pcsb->csb_avNodesCurrent[3];
  pcsb->ApplyConstraints();
  const Vector3f vd = vb - va;
  // The nodes are sqrt(2) apart with a rest length of 0.5, so fK is about (1 - 0.354) * 0.8 / 1.5
  // = 0.345. Each node moves by its own weight times that, node 0 twice as far as node 3. The
  // checks are exact, so the same approximate root and the same order of arithmetic are needed
  // here. The 0.0001 keeps the division defined when both weights are 0.
  const FLOAT fK = (1.0f - 0.5f * mdlFastInvSqrt(LengthSquared(vd))) * 0.8f / (1.5f + 0.0001f);
  EXPECT_EQ(pcsb->csb_avNodesCurrent[0], va + vd * (1.0f * fK));
  EXPECT_EQ(pcsb->csb_avNodesCurrent[3], vb - vd * (0.5f * fK));

  // Both weights 0: neither node moves.
  cc.cc_fMass1 = cc.cc_fMass2 = 0.0f;
  const Vector3f va2 = pcsb->csb_avNodesCurrent[0], vb2 = pcsb->csb_avNodesCurrent[3];
  pcsb->ApplyConstraints();
  EXPECT_EQ(pcsb->csb_avNodesCurrent[0], va2);
  EXPECT_EQ(pcsb->csb_avNodesCurrent[3], vb2);
}

TEST_F(ClothSoftBody, ASphereHullPushesNodesOutToItsRadiusPlusTheThickness) {
  CClothSoftBody *pcsb = NewCloth(2, 2, CFP_NWPoint, Vector3f(0, 0, 0));
  CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2.0f, 2.0f, 2.0f), Vector3f(1, -0.5f, 1));
  // Called without a step, so neither gravity nor constraints blur the result. Radius 1 plus
  // thickness 0.1 gives 1.1: node 3, 0.5 straight above the centre, is lifted to y = 0.6.
  pcsb->CollideWithSphere(*phu);
  EXPECT_EQ(pcsb->csb_avNodesCurrent[0], Vector3f(0, 0, 0));  // fixed
  EXPECT_NEAR(Length(World(*pcsb, 3) - Vector3f(1, -0.5f, 1)), 1.1f, 1e-5f);
  // Node 1 lies 1.118 from the centre, outside.
  EXPECT_EQ(pcsb->csb_avNodesCurrent[1], Vector3f(1, 0, 0));
}

TEST_F(ClothSoftBody, ANodeAtASpheresCentreIsPushedAsIfAThousandthAway) {
  CClothSoftBody *pcsb = NewCloth(2, 2, CFP_NONE, Vector3f(0, 0, 0), FALSE);
  CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2.0f, 2.0f, 2.0f), Vector3f(0, 0, 0));
  // Radius 1 grown by the thickness 0.1.
  const struct { Vector3f vOffset; Vector3f vAfter; } acases[] = {
    {Vector3f(0.0005f, 0, 0), Vector3f(0.0005f + 0.5f * (1.1f - 0.001f), 0, 0)},
    {Vector3f(0, -0.0002f, 0), Vector3f(0, -0.0002f - 0.2f * (1.1f - 0.001f), 0)},
    {Vector3f(0, 0, 0), Vector3f(0, 0, 0)},   // no offset, no direction
    {Vector3f(0, 0, 0.5f), Vector3f(0, 0, 1.1f)},
  };
  // The distance is taken as at least 0.001 when the offset is turned into a direction. An offset
  // of 0.0005 therefore counts as half a direction and moves the node by 0.5 * 1.099, to about
  // 0.55 instead of the full 1.1. At 0.5 the minimum plays no part and the node lands on 1.1.
  for (const auto &c : acases) {
    // Cloth and sphere are both at the origin, so this is at once the node's position and its
    // offset from the centre.
    pcsb->csb_avNodesCurrent[3] = c.vOffset;
    pcsb->CollideWithSphere(*phu);
    EXPECT_NEAR(Length(pcsb->csb_avNodesCurrent[3] - c.vAfter), 0.0f, 1e-5f) << c.vOffset.x << " " << c.vOffset.y;
  }
}

TEST_F(ClothSoftBody, APinnedNodeKeepsItsPlaceThroughWindSphereAndAMoveOfItsAspect) {
  CSteadyTestWind wind;
  wind.stw_vWind = Vector3f(0, 40, 30);
  CWindHull *phuWind = phtNewWindHull(wind, Vector3f(0, 10, 0));
  // A sphere right under the pinned corner and the nodes beside it.
  CPrimitiveHull *phuSphere =
    phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 1.0f, 1.0f, 1.0f), Vector3f(0.2f, 9.7f, 0.2f));
  CClothSoftBody *pcsb = NewCloth(3, 3, CFP_NWPoint, Vector3f(0, 10, 0));
  // Moved slightly off its laid-out place, in both arrays so that it has no last move. The steps
  // must keep the node where it is, not put it back on the grid.
  pcsb->csb_avNodesCurrent[0] = Vector3f(0.01f, 0, 0);
  pcsb->csb_avNodesPrevious[0] = Vector3f(0.01f, 0, 0);
  SetTime(200.0, 0.02f);
  for (INDEX i = 0; i < 10; i++) {
    Domain().Step();
    ASSERT_EQ(pcsb->csb_avNodesCurrent[0], Vector3f(0.01f, 0, 0)) << "step " << i;
    EXPECT_EQ(pcsb->csb_avNodesPrevious[0], Vector3f(0.01f, 0, 0));
  }
  // The wind lifted the free nodes.
  EXPECT_GT(pcsb->csb_avNodesCurrent[8].y, 0.05f);
  // The aspect moves: the pinned node goes along, the free ones stay put.
  const Vector3f vFree = World(*pcsb, 4);
  pcsb->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 12, -1)));
  EXPECT_EQ(pcsb->csb_avNodesCurrent[0], Vector3f(0.01f, 0, 0));
  EXPECT_NEAR(Length(World(*pcsb, 4) - vFree), 0.0f, 1e-5f);
  phuSphere->DeleteSubtree();
  phuWind->DeleteSubtree();
}

TEST_F(ClothSoftBody, ConesAndEllipsoidsLetTheClothThroughWhileBoxesAndCylindersHoldIt) {
  const struct { PrimitiveType prt; BOOL bStops; } acases[] = {
    {PRT_CONE, FALSE}, {PRT_ELLIPSOID, FALSE}, {PRT_BOX, TRUE}, {PRT_CYLINDER, TRUE}};
  for (const auto &c : acases) {
    CClothSoftBody *pcsb = NewCloth(3, 3, CFP_NONE, Vector3f(-1, 1.05f, -1));
    // The new size takes effect in the set-up below; the sheet then spans -1 to 1 and is centred
    // over the hull, whose top is at y = 1.
    pcsb->csb_fClothWidth = pcsb->csb_fClothHeight = 2.0f;
    pcsb->SetupNodes();
    CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(c.prt, 4.0f, 2.0f, 4.0f), Vector3f(0, 0, 0));
    SetTime(200.0, 0.05f);
    // In these 1.5 s a free fall covers about 11 m, so a cloth that is let through ends far below
    // the hull.
    for (INDEX i = 0; i < 30; i++) Domain().Step();
    const FLOAT fCentreY = World(*pcsb, 4).y;
    if (c.bStops) {
      EXPECT_GT(fCentreY, 0.9f) << c.prt;
    } else {
      EXPECT_LT(fCentreY, -1.0f) << c.prt;
    }
    // Hull and cloth are removed for each shape, or the next cloth would meet the hull of the case
    // before.
    phu->DeleteSubtree();
    delete pcsb;
    m_apsb.pop_back();
  }
}

TEST_F(ClothSoftBody, WindBlowsFreeNodesAlongTheirNormalsByTheirWeight) {
  CClothSoftBody *pcsb = NewCloth(2, 2, CFP_NWPoint, Vector3f(0, 0, 0), FALSE);
  pcsb->csb_fMassPerSqMeter = 2.0f;
  pcsb->SetupNodes();
  CSteadyTestWind wind;
  wind.stw_vWind = Vector3f(1, 2, 0);
  CWindHull *phu = phtNewWindHull(wind, Vector3f(0, 0, 0));
  // The wind force is read from the collected winds, so they must be gathered before it is asked
  // for.
  phyCollectSoftBodyCandidates(Box3f(Vector3f(-1, -1, -1), Vector3f(2, 1, 2)));
  ASSERT_EQ(phyGetSoftBodyWinds().Count(), 1);
  EXPECT_EQ(pcsb->GetNodeWindForce(0), Vector3f(0, 0, 0));
  // The normal is up: the weight 0.5 times the wind's up part 2, less the
  // node's last move up.
  pcsb->csb_avNodesPrevious[3].y -= 0.5f;
  const Vector3f vForce = pcsb->GetNodeWindForce(3);
  EXPECT_NEAR(Length(vForce - Vector3f(0, 0.5f * 1.5f, 0)), 0.0f, 1e-6f);
  pcsb->ComputeForces();
  // Even the fixed node has gravity in its force; its weight of 0 is what keeps it from moving.
  EXPECT_EQ(pcsb->csb_avNodesForces[0], pcsb->csb_vGravity);
  EXPECT_NEAR(pcsb->csb_avNodesForces[3].y, -9.81f + 0.75f, 1e-5f);
  // Out of the wind's box the still air holds back the node's own move.
  wind.stw_boxLocal = Box3f(Vector3f(5, 5, 5), Vector3f(6, 6, 6));
  EXPECT_NEAR(Length(pcsb->GetNodeWindForce(3) - Vector3f(0, -0.25f, 0)), 0.0f, 1e-6f);
  // The collected list holds pointers to hulls, so it is emptied before the wind hull is deleted.
  phyClearSoftBodyCandidates();
  phu->DeleteSubtree();
}

TEST_F(ClothSoftBody, WithoutWindOnlyGravityActsAndForceFieldsDoNotBlow) {
  CForceFieldHull *phuField = new (mdTypeOf<CForceFieldHull>()) CForceFieldHull;
  // The field covers the whole cloth and would push hard upwards, so forces equal to gravity show
  // that it was left out.
  phuField->hu_boxField = Box3f(Vector3f(-5, -5, -5), Vector3f(5, 5, 5));
  phuField->hu_vDirection = Vector3f(0, 1, 0);
  phuField->hu_fForce = 50.0f;
  phuField->Activate();
  CClothSoftBody *pcsb = NewCloth(3, 3, CFP_NEdge, Vector3f(0, 0, 0));
  SetTime(200.0, 0.01f);
  Domain().Step();
  for (INDEX i = 0; i < pcsb->GetNodeCount(); i++) EXPECT_EQ(pcsb->csb_avNodesForces[i], pcsb->csb_vGravity) << i;
  phuField->DeleteSubtree();
}

TEST_F(ClothSoftBody, CandidatesAreTheObstaclesAndWindsOverlappingTheBox) {
  CPrimitiveHull *phuNear = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(0, 0, 0));
  phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(0, 5, 0));    // above the box
  phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(40, 0, 0));   // far away
  CSteadyTestWind wind;
  // Relative to the hull at x = 1.5, so in the world it starts exactly where the collecting box
  // ends. Mere touching counts as overlap.
  wind.stw_boxLocal = Box3f(Vector3f(0, -1, -1), Vector3f(1.5f, 1, 1));
  CWindHull *phuWind = phtNewWindHull(wind, Vector3f(1.5f, 0, 0));   // touches x = 1.5
  // A force field is no wind.
  CForceFieldHull *phuField = new (mdTypeOf<CForceFieldHull>()) CForceFieldHull;
  phuField->hu_boxField = Box3f(Vector3f(-1, -1, -1), Vector3f(1, 1, 1));
  phuField->Activate();
  phyCollectSoftBodyCandidates(Box3f(Vector3f(-1, -1, -1), Vector3f(1.5f, 1, 1)));
  ASSERT_EQ(phyGetSoftBodyPrimitives().Count(), 1);
  EXPECT_EQ(phyGetSoftBodyPrimitives()[0], phuNear);
  ASSERT_EQ(phyGetSoftBodyWinds().Count(), 1);
  EXPECT_EQ(phyGetSoftBodyWinds()[0], phuWind);
  // Without a world nothing is collected.
  CWorld *pwo = wldGetCurrentWorld();
  wldSetCurrentWorld(nullptr, FALSE);
  // The near box overlaps this box too, so the lists are empty for want of a world, and what the
  // last call collected must be gone as well.
  phyCollectSoftBodyCandidates(Box3f(Vector3f(-1, -1, -1), Vector3f(1, 1, 1)));
  EXPECT_EQ(phyGetSoftBodyPrimitives().Count(), 0);
  EXPECT_EQ(phyGetSoftBodyWinds().Count(), 0);
  wldSetCurrentWorld(pwo, FALSE);
  phuWind->DeleteSubtree();
}

TEST_F(ClothSoftBody, MismatchedArraysStepOverTheShortestAndBadIndicesAreSafe) {
  CClothSoftBody *pcsb = NewCloth(3, 3, CFP_NONE, Vector3f(0, 10, 0));
  // Leaves 9 positions, 8 inverse masses and 7 previous positions, so the shortest array allows 7
  // nodes.
  pcsb->csb_afNodeInvMasses.Pop();
  pcsb->csb_avNodesPrevious.Pop();
  pcsb->csb_avNodesPrevious.Pop();
  ClothConstraint &cc = pcsb->csb_accConstraints.Push();
  cc.cc_iNode1 = 0;
  cc.cc_iNode2 = 8;  // outside the 7 nodes stepped
  cc.cc_fMass1 = cc.cc_fMass2 = 1.0f;
  // A negative index is below any node count, so a check against the upper end alone would let it
  // through.
  ClothConstraint &ccNeg = pcsb->csb_accConstraints.Push();
  ccNeg.cc_iNode1 = -3;
  ccNeg.cc_iNode2 = 1;
  pcsb->csb_iAnchorNode = 1000;
  const Vector3f vLast = World(*pcsb, 8);
  EXPECT_EQ(pcsb->GetNodeCount(), 7);
  SetTime(200.0, 0.05f);
  Domain().Step();
  // Outside the stepped nodes: where it was in the world.
  const Vector3f vLastNow = World(*pcsb, 8);
  // The placement falls with node 0, so node 8 has to be shifted the other way although it is not
  // stepped itself.
  EXPECT_NEAR(Length(vLastNow - vLast), 0.0f, 1e-4f);
  // The anchor was taken as node 0, which the aspect follows.
  EXPECT_NEAR(Length(pcsb->csb_avNodesCurrent[0]), 0.0f, 1e-5f);
  for (INDEX i = 0; i < 7; i++) EXPECT_TRUE(std::isfinite(pcsb->csb_avNodesCurrent[i].y));
}

TEST_F(ClothSoftBody, APassCountFromASavedGameIsCappedSoTheStepEnds) {
  // Two billion passes would hang the step; the cap makes it as many as 64.
  CClothSoftBody *pcsb = NewCloth(8, 8, CFP_NEdge, Vector3f(0, 10, 0));
  pcsb->csb_ctIterations = 2000000000;
  SetTime(200.0, 0.01f);
  // Returning at all is the main check here; the finite heights show that the capped passes still
  // gave usable positions.
  Domain().Step();
  for (INDEX i = 0; i < pcsb->GetNodeCount(); i++) EXPECT_TRUE(std::isfinite(pcsb->csb_avNodesCurrent[i].y));
}
