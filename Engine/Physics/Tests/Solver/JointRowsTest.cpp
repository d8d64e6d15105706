// The joint-row stages of an island's substep: rows reset and set up, row
// scaling, warm start, the sweeps and their order; the mends of the solve.
#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Base/Sort/EquationOrder.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <algorithm>
#include <cmath>

namespace {

// A joint that writes the rows it is given and keeps what it is told to.
class CRowTestJoint : public CJoint {
public:
  // The type data is CJoint's own, so this test class needs no type record of its own.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CJoint>(); }
  struct SRow {
    FLOAT afJA[6] = {};
    FLOAT afJB[6] = {};
    FLOAT fTarget = 0.0f;
    // The bounds start at the same values that ResetRows gives a row, so a row that leaves them
    // alone is unlimited in practice.
    FLOAT fLower = -3e38f;
    FLOAT fUpper = 3e38f;
    FLOAT fRelSoftness = 0.0f;
    INDEX iParent = -1;   // relative to the joint's first row
  };
  // Its size is both the announced maximum and the number of rows written, so this joint never
  // writes fewer or more than it announced.
  std::vector<SRow> rtj_arRows;
  // It may be shorter than the row list; rows past its end keep what the solver has there, and an
  // empty list loads nothing.
  std::vector<FLOAT> rtj_afWarmStart;  // loaded at the first row
  std::vector<FLOAT> rtj_afKept;       // what ReadSolution kept

  INDEX GetMaxEquations(void) const override { return (INDEX)rtj_arRows.size(); }
  // Appends the rows behind those of the joints before it. The joint itself has to advance
  // se_ctRows at the end: without that the next joint would write over these rows.
  void SetupEquations(SSolverEquations &se) override {
    const INDEX iFirst = se.se_ctRows;
    for (size_t i = 0; i < rtj_arRows.size(); i++) {
      const SRow &r = rtj_arRows[i];
      const INDEX iRow = iFirst + (INDEX)i;
      std::copy(r.afJA, r.afJA + 6, se.JacobianSrc(iRow));
      std::copy(r.afJB, r.afJB + 6, se.JacobianDst(iRow));
      se.se_afBias[iRow] = r.fTarget;
      se.se_afLow[iRow] = r.fLower;
      se.se_afHigh[iRow] = r.fUpper;
      se.se_afRelaxation[iRow] = r.fRelSoftness;
      // The parent becomes an index into the whole block: a joint whose first row is 2 turns
      // parent 0 into 2. With no parent the -1 is written as it is, not offset.
      se.se_aiFrictionRow[iRow] = r.iParent >= 0 ? iFirst + r.iParent : -1;
    }
    se.se_ctRows = iFirst + (INDEX)rtj_arRows.size();
  }
  void WriteWarmStart(FLOAT *afForces, INDEX iFirstRow) override {
    for (size_t i = 0; i < rtj_afWarmStart.size(); i++) afForces[iFirstRow + i] = rtj_afWarmStart[i];
  }
  // Copies the values, since the array belongs to the solver and is used again by the next solve.
  void ReadSolution(const FLOAT *afForces, INDEX iFirstRow) override {
    rtj_afKept.assign(afForces + iFirstRow, afForces + iFirstRow + rtj_arRows.size());
  }
};

// A row along y on the source only.
CRowTestJoint::SRow RowAlongY(FLOAT fTarget) {
  // The destination half stays zero, so the row asks for a velocity of the source alone and also
  // suits a joint linked to no second body.
  CRowTestJoint::SRow r;
  r.afJA[1] = 1.0f;
  r.fTarget = fTarget;
  return r;
}

}  // namespace

// Runs the solver's stages by hand on context 0, so a test can look at the rows between two
// stages, which a whole island solve would not let it do.
class JointRowsTest : public BodyFixture {
protected:
  // Both references are bound when the fixture is constructed, and they reach the same context
  // that phySolveIsland(0, ...) works in. Whatever a test leaves there is still there for the next
  // one.
  SolverContext &m_sc = *phyGetSolverContext(0);
  SSolverEquations &m_se = m_sc.sc_seEquations;

  void SetUp() override {
    BodyFixture::SetUp();
    m_pwo->wo_vGravity = Vector3f(0, -10, 0);
    // A step of 0.01 s is not divided into substeps, so h = 0.01 in the numbers of the tests that
    // keep it.
    SetTime(100.0, 0.01f);
  }
  CDynamicBody *NewAwakeBody(const Vector3f &vPos, FLOAT fMass = 1.0f) {
    CDynamicBody *pbo = NewBodyOf<CDynamicBody>();
    pbo->SetRelativePlacement(QuatVect(Quaternion(0, 0, 0, 1), vPos));
    pbo->Activate();
    pbo->bo_fMass = fMass;
    return pbo;
  }
  // The stages of one substep up to the sweeps, as the solve runs them.
  void RunRows(std::vector<CBody *> apbo, std::vector<CJoint *> apjo, BOOL bIterate = TRUE) {
    // The sum takes in disabled joints too, as GetMaxEquations does not look at the enabled state.
    // Space is reserved for the most rows possible before any joint writes one.
    INDEX ctMax = 0;
    for (CJoint *pjo : apjo) ctMax += pjo->GetMaxEquations();
    m_sc.PrepareStep((INDEX)apbo.size());
    m_sc.SetupBodies(apbo.data(), (INDEX)apbo.size());
    m_sc.SaveForces(apbo.data(), (INDEX)apbo.size());
    // The storage is sized and then reset before the joints write, so a second call in the same
    // test does not see rows of the first. The joints' rows and the bodies' inverse masses must
    // both be in place before InitSolverCore, because the row scale is worked out from the two.
    m_sc.SetupRows(ctMax, (INDEX)apjo.size());
    m_sc.ResetRows();
    m_sc.PrepareBodies(apbo.data(), (INDEX)apbo.size());
    m_sc.SetupJointEquations(apjo.data(), (INDEX)apjo.size());
    m_sc.InitSolverCore();
    m_sc.WarmStart(apjo.data(), (INDEX)apjo.size());
    // Without the sweeps a test sees the scaled rows and the warm-started multipliers before any
    // iteration has changed them.
    if (bIterate) m_sc.Iterate();
  }
};

TEST_F(JointRowsTest, RowsResetToTheirDefaultsAndLastChangesStartAtZeroPerIsland) {
  m_sc.SetupRows(4, 1);
  // The last changes, the source Jacobian (4 rows of 6 values) and the friction indices are given
  // other values first, so their defaults below can only come from the reset.
  m_sc.sc_afLastChange.assign(4, 7.0f);
  m_se.se_mJacobianSrc.assign(24, 1.0f);
  m_se.se_aiFrictionRow.assign(4, 2);
  m_sc.ResetRows();
  for (INDEX r = 0; r < 4; r++) {
    for (INDEX j = 0; j < 6; j++) EXPECT_EQ(m_se.JacobianSrc(r)[j], 0.0f);
    EXPECT_EQ(m_se.se_afLow[r], -3e38f);
    EXPECT_EQ(m_se.se_afHigh[r], 3e38f);
    EXPECT_EQ(m_se.se_aiFrictionRow[r], -1);
    EXPECT_EQ(m_se.se_afRelaxation[r], 0.0f);
    EXPECT_EQ(m_se.se_afCompliance[r], 0.0f);
    EXPECT_EQ(m_se.se_afBias[r], 0.0f);
  }
  // Within an island the last changes carry over; a new island starts at 0.
  EXPECT_EQ(m_sc.sc_afLastChange[0], 7.0f);
  m_sc.SetupRows(4, 1);
  for (INDEX r = 0; r < 4; r++) EXPECT_EQ(m_sc.sc_afLastChange[r], 0.0f);
}

TEST_F(JointRowsTest, JointsWriteTheirRowsOneAfterAnotherWithTheirBodies) {
  CDynamicBody *pboA = NewAwakeBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewAwakeBody(Vector3f(0, 1, 0));
  // Set by hand to a value that differs from the body's place in the island, so the two kinds of
  // index cannot be mixed up in the checks.
  pboB->bo_iDof = 3;
  CRowTestJoint jo1, jo2, joOff;
  jo1.Link(pboB, nullptr);
  jo1.SetEnabled(TRUE);
  jo1.rtj_arRows = {RowAlongY(1.0f), RowAlongY(2.0f)};
  // A disabled joint writes nothing.
  joOff.Link(pboA, pboB);
  joOff.rtj_arRows = {RowAlongY(9.0f)};
  jo2.Link(pboA, pboB);
  jo2.SetEnabled(TRUE);
  jo2.rtj_arRows = {RowAlongY(3.0f)};
  // The disabled joint stands between the two others: it keeps its entry in the rows per joint,
  // with count 0, while the row of jo2 follows directly as row 2.
  RunRows({pboA, pboB}, {&jo1, &joOff, &jo2}, FALSE);
  ASSERT_EQ(m_se.se_ctRows, 3);
  EXPECT_EQ(std::vector<INDEX>(m_sc.sc_actRowsPerJoint.begin(), m_sc.sc_actRowsPerJoint.begin() + 3),
            (std::vector<INDEX>{2, 0, 1}));
  // pboB is the island's second body and each body has six velocity values, so its index is 1 * 6
  // = 6. The Dof index is taken from bo_iDof instead.
  EXPECT_EQ(m_sc.sc_aiBodyA[0], 6);
  EXPECT_EQ(m_sc.sc_aiBodyADof[0], 3);
  // A joint without a destination body has -1 in both indices.
  EXPECT_EQ(m_sc.sc_aiBodyB[1], -1);
  EXPECT_EQ(m_sc.sc_aiBodyBDof[1], -1);
  EXPECT_EQ(m_sc.sc_aiBodyA[2], 0);
  EXPECT_EQ(m_sc.sc_aiBodyB[2], 6);
  EXPECT_EQ(m_sc.sc_aiBodyBDof[2], 3);
  EXPECT_EQ(m_se.se_afBias[2], 3.0f);
}

TEST_F(JointRowsTest, RowScaleRhsAndRegularisation) {
  // A body of mass 2 resting (gravity off) asks its row along y for 1 m/s.
  CDynamicBody *pbo = NewAwakeBody(Vector3f(0, 0, 0), 2.0f);
  pbo->as_ulFlags |= ASF_NOGRAVITY;
  pbo->bo_vVelocity = Vector3f(0, 0.5f, 0);
  CRowTestJoint jo;
  jo.Link(pbo, nullptr);
  jo.SetEnabled(TRUE);
  CRowTestJoint::SRow r = RowAlongY(1.0f);
  r.fRelSoftness = 0.02f;
  jo.rtj_arRows = {r};
  RunRows({pbo}, {&jo}, FALSE);
  const FLOAT h = 0.01f, w = 0.5f;
  // In numbers: 0.02 / 0.01 + 1 = 3, times the inverse mass 0.5 is 1.5, so the scale is 1 / 1.5 =
  // 0.667.
  const FLOAT fScale = 1.0f / ((0.02f / h + 1.0f) * w);
  EXPECT_FLOAT_EQ(m_se.JacobianSrc(0)[1], fScale);
  // This is the inverse mass times the Jacobian as the joint wrote it, 0.5 * 1. The row scale is
  // not in it, or it would be 0.333.
  EXPECT_FLOAT_EQ(m_sc.sc_afBA[1], 0.5f);
  // The wanted speed less the present one, over the step: (100 - 50) * 0.667 = 33.3.
  EXPECT_FLOAT_EQ(m_sc.sc_afRhs[0], (1.0f / h - 0.5f / h) * fScale);
  // The softness share of the row: 0.02 * 0.5 / 0.01 * 0.667 = 0.667. It is zero for a row without
  // softness.
  EXPECT_FLOAT_EQ(m_sc.sc_afScale[0], 0.02f * w / h * fScale);
}

// A kinematic body has zero inverse mass, so the sum that the scale divides by is zero. The fixed
// scale stands in for that division and keeps the row finite: the right side is 100 * 1e16 = 1e18,
// well inside the range of a FLOAT.
TEST_F(JointRowsTest, ARowNoBodyCanMoveGetsScale1e16) {
  CKinematicBody *pboK = NewBodyOf<CKinematicBody>();
  pboK->Activate();
  CRowTestJoint jo;
  jo.Link(pboK, nullptr);
  jo.SetEnabled(TRUE);
  jo.rtj_arRows = {RowAlongY(1.0f)};
  RunRows({pboK}, {&jo});
  EXPECT_EQ(m_se.JacobianSrc(0)[1], 1e16f);
  EXPECT_EQ(m_sc.sc_afRhs[0], (1.0f / 0.01f) * 1e16f);
  EXPECT_TRUE(std::isfinite(m_sc.sc_afLambda[0]));
  // It moves nothing.
  for (INDEX j = 0; j < 6; j++) EXPECT_EQ(m_sc.sc_afVelocityChanges[j], 0.0f);
}

TEST_F(JointRowsTest, AKinematicBodyGetsNoGravityAndRowsMoveOnlyTheOtherBody) {
  CKinematicBody *pboK = NewBodyOf<CKinematicBody>();
  pboK->Activate();
  // A mass that would give an inverse of 0.2 on a dynamic body; here the inverse has to be zero
  // all the same.
  pboK->bo_fMass = 5.0f;
  CDynamicBody *pboD = NewAwakeBody(Vector3f(0, 1, 0));
  pboD->as_ulFlags |= ASF_NOGRAVITY;
  // The dynamic body is asked to move up relative to the kinematic one.
  CRowTestJoint jo;
  jo.Link(pboD, pboK);
  jo.SetEnabled(TRUE);
  CRowTestJoint::SRow r = RowAlongY(2.0f);
  // With +1 on the source and -1 on the destination the row measures the velocity of the dynamic
  // body relative to the kinematic one.
  r.afJB[1] = -1.0f;
  jo.rtj_arRows = {r};
  RunRows({pboK, pboD}, {&jo});
  EXPECT_EQ(pboK->bo_vForce, Vector3f(0, 0, 0));
  // Each body has 18 values, a 3x3 inverse mass followed by a 3x3 inverse inertia. The kinematic
  // body is first in the island, so its values are 0 to 17.
  for (INDEX j = 0; j < 18; j++) EXPECT_EQ(m_sc.sc_afInverseMass[j], 0.0f) << j;
  for (INDEX j = 0; j < 6; j++) EXPECT_EQ(m_sc.sc_afVelocityChanges[j], 0.0f) << j;
  // The dynamic body reaches 2 m/s in the substep: dv = 2 / h.
  EXPECT_NEAR(m_sc.sc_afVelocityChanges[7], 2.0f / 0.01f, 1e-2f);
}

TEST_F(JointRowsTest, AFrictionRowWhoseNormalRowHasLambdaZeroIsClampedToZero) {
  CDynamicBody *pbo = NewAwakeBody(Vector3f(0, 0, 0));
  pbo->as_ulFlags |= ASF_NOGRAVITY;
  // Rising at 1 m/s while the row asks for 0 would need a downward push, which the lower bound of
  // 0 forbids. The multiplier therefore stays 0.
  pbo->bo_vVelocity = Vector3f(3, 1, 0);
  CRowTestJoint jo;
  jo.Link(pbo, nullptr);
  jo.SetEnabled(TRUE);
  // The normal row pushes only, and the body already separates.
  CRowTestJoint::SRow rNormal = RowAlongY(0.0f);
  rNormal.fLower = 0.0f;
  CRowTestJoint::SRow rFriction;
  rFriction.afJA[0] = 1.0f;
  rFriction.fLower = -0.5f;
  rFriction.fUpper = 0.5f;
  // With a parent the bounds of -0.5 and 0.5 are factors of the parent's multiplier. With a parent
  // multiplier of 0 the sideways speed of 3 m/s is not slowed at all.
  rFriction.iParent = 0;
  jo.rtj_arRows = {rNormal, rFriction};
  RunRows({pbo}, {&jo});
  EXPECT_EQ(m_sc.sc_afLambda[0], 0.0f);
  EXPECT_EQ(m_sc.sc_afLambda[1], 0.0f);
  EXPECT_EQ(m_sc.sc_afVelocityChanges[0], 0.0f);

  // Pressed down, the normal row carries a force and friction is bounded by
  // 0.5 times it.
  pbo->bo_vVelocity = Vector3f(3, -1, 0);
  // Stopping 1 m/s in 0.01 s takes a normal multiplier of 100 for mass 1. Friction would need -300
  // to stop the sliding, but is held to 50 in size.
  RunRows({pbo}, {&jo});
  EXPECT_GT(m_sc.sc_afLambda[0], 0.0f);
  EXPECT_LT(m_sc.sc_afLambda[1], 0.0f);
  // The small factor leaves room for rounding when friction sits exactly on its bound.
  EXPECT_LE(std::fabs(m_sc.sc_afLambda[1]), std::fabs(m_sc.sc_afLambda[0] * 0.5f) * 1.000001f);
}

// Profiling on, under a node of the test's own.
class JointRowsProfiledTest : public JointRowsTest {
protected:
  CProfileTimer *m_pptBase = nullptr;
  void SetUp() override {
    JointRowsTest::SetUp();
    // Profiling is on before the node is fetched and made current, so that the solver's own nodes
    // are found below m_pptBase.
    prfRequestProfiling(TRUE);
    prfUpdateProfilingSwitch();
    m_pptBase = prfGetChildNode(prfGetRootNode(), IDENT("Test.JointRows"));
    prfSetCurrentNode(m_pptBase);
  }
  void TearDown() override {
    prfRequestProfiling(FALSE);
    prfUpdateProfilingSwitch();
    // No node of this test stays current for the tests that follow.
    prfSetCurrentNode(nullptr);
    JointRowsTest::TearDown();
  }
};

TEST_F(JointRowsProfiledTest, WarmStartedRowsConvergeInTheFirstSweepAndTenIterationsAreReported) {
  CDynamicBody *pbo = NewAwakeBody(Vector3f(0, 0, 0), 2.0f);
  pbo->as_ulFlags |= ASF_NOGRAVITY;
  CRowTestJoint jo;
  jo.Link(pbo, nullptr);
  jo.SetEnabled(TRUE);
  jo.rtj_arRows = {RowAlongY(1.0f)};
  // The exact multiplier is the scaled rhs (w = 1/2, h = 0.01): 200. The
  // joint keeps 200 / 0.9, which the warm start scales back to 200.
  jo.rtj_afWarmStart = {200.0f / 0.9f};
  // Stops before the sweeps to show the warm start alone.
  RunRows({pbo}, {&jo}, FALSE);
  EXPECT_FLOAT_EQ(m_sc.sc_afLambda[0], 200.0f);
  // The loaded multiplier is applied to the body at once: 200 * 0.5 = 100, which over 0.01 s is
  // the 1 m/s asked for. Were only the multiplier loaded, the first sweep would add the same force
  // a second time.
  EXPECT_FLOAT_EQ(m_sc.sc_afVelocityChanges[1], 100.0f);
  m_sc.Iterate();
  // The one sweep finds nothing left to change, and that ends the loop.
  EXPECT_EQ(m_sc.sc_ctSweepsDone, 1);
  m_sc.StoreForWarmStart(std::vector<CJoint *>{&jo}.data(), 1);
  ASSERT_EQ(jo.rtj_afKept.size(), 1u);
  // The multiplier is stored as it is; the factor 0.9 belongs to the loading. Fed back unchanged,
  // it would start the next solve at 180.
  EXPECT_FLOAT_EQ(jo.rtj_afKept[0], 200.0f);

  const CProfileTimer *pptLoop = m_pptBase->FindChild(IDENT("Iteration loop"));
  ASSERT_NE(pptLoop, nullptr);
  const CProfileTimer *pptIterations = pptLoop->FindChild(IDENT("Iterations"));
  const CProfileTimer *pptEquations = pptLoop->FindChild(IDENT("Equations"));
  ASSERT_NE(pptIterations, nullptr);
  ASSERT_NE(pptEquations, nullptr);
  // The profiler is given the limit of ten iterations and not the one sweep that was done; with a
  // single row the equations come to 1 * 10.
  EXPECT_EQ(pptIterations->pt_fSampleSum, 10.0f);
  EXPECT_EQ(pptEquations->pt_fSampleSum, 10.0f);

  // Without the warm start the first sweep changes the row and a second
  // one finds it settled.
  jo.rtj_afWarmStart.clear();
  RunRows({pbo}, {&jo});
  EXPECT_EQ(m_sc.sc_ctSweepsDone, 2);
  EXPECT_FLOAT_EQ(m_sc.sc_afLambda[0], 200.0f);
}

TEST_F(JointRowsTest, SweepsFollowTheLastChangesAndStopAtTen) {
  // Two rows that ask one body for opposite velocities fight forever: each
  // sweep changes both by 200 while their multipliers grow by 200, which
  // stays above a tenth of them through ten sweeps.
  CDynamicBody *pbo = NewAwakeBody(Vector3f(0, 0, 0));
  pbo->as_ulFlags |= ASF_NOGRAVITY;
  CRowTestJoint jo;
  jo.Link(pbo, nullptr);
  jo.SetEnabled(TRUE);
  jo.rtj_arRows = {RowAlongY(1.0f), RowAlongY(-1.0f), RowAlongY(0.0f)};
  // The third row is turned to x, where the body is at rest already. It settles at once and does
  // not touch the two rows along y.
  jo.rtj_arRows[2].afJA[1] = 0.0f;
  jo.rtj_arRows[2].afJA[0] = 1.0f;
  RunRows({pbo}, {&jo});
  EXPECT_EQ(m_sc.sc_ctSweepsDone, 10);
  // The first sweep sets row 0 to 100 and row 1 to -200; from then on row 0 gains 200 per sweep
  // and row 1 loses 200. After ten sweeps that is 100 + 9 * 200 = 1900 and -10 * 200 = -2000.
  EXPECT_FLOAT_EQ(m_sc.sc_afLambda[0], 1900.0f);
  EXPECT_FLOAT_EQ(m_sc.sc_afLambda[1], -2000.0f);
  // The settled row has no change and comes first; the two others tie and
  // keep their index order.
  EXPECT_EQ(m_sc.sc_aekOrder[0].ek_iEquation, 2);
  EXPECT_EQ(m_sc.sc_aekOrder[1].ek_iEquation, 0);
  EXPECT_EQ(m_sc.sc_aekOrder[2].ek_iEquation, 1);
}

// Zero, NaN, infinite and negative values give an inverse of 0, each inertia axis being judged for
// itself. So does 1e-45, whose inverse would overflow to infinity. A mass that cannot be used does
// not take the usable inertia axes with it.
TEST_F(JointRowsTest, UnusableMassesGiveZeroInversesPerAxis) {
  struct SCase {
    FLOAT fMass;
    Vector3f vI;
    FLOAT fInvMass;
    Vector3f vInvI;
  } aCases[] = {
    {0.0f, Vector3f(1, 1, 1), 0.0f, Vector3f(1, 1, 1)},
    {NAN, Vector3f(2, 0, 4), 0.0f, Vector3f(0.5f, 0, 0.25f)},
    {INFINITY, Vector3f(INFINITY, NAN, -1), 0.0f, Vector3f(0, 0, 0)},
    {-3.0f, Vector3f(1e-45f, 1, 1), 0.0f, Vector3f(0, 1, 1)},
    {4.0f, Vector3f(1, 1, 1), 0.25f, Vector3f(1, 1, 1)},
  };
  for (const SCase &c : aCases) {
    CDynamicBody *pbo = NewAwakeBody(Vector3f(0, 0, 0));
    pbo->bo_fMass = c.fMass;
    pbo->bo_vI = c.vI;
    pbo->bo_vTorque = Vector3f(1, 1, 1);
    CBody *apbo[] = {pbo};
    m_sc.PrepareStep(1);
    m_sc.SetupBodies(apbo, 1);
    m_sc.PrepareBodies(apbo, 1);
    EXPECT_EQ(m_sc.sc_afInverseMass[0], c.fInvMass) << c.fMass;
    // 9, 13 and 17 are the diagonal of the inverse inertia. The body is not turned, so the world
    // axes are its own.
    EXPECT_EQ(m_sc.sc_afInverseMass[9], c.vInvI.x) << c.fMass;
    EXPECT_EQ(m_sc.sc_afInverseMass[13], c.vInvI.y) << c.fMass;
    EXPECT_EQ(m_sc.sc_afInverseMass[17], c.vInvI.z) << c.fMass;
    // The weight is a product with the mass, so a NaN or infinite mass must not reach the forces.
    for (INDEX j = 0; j < 6; j++) EXPECT_TRUE(std::isfinite(m_sc.sc_afForces[j])) << c.fMass << " " << j;
    DeleteBody(pbo);
  }
}

// The sound body is linked to both bad ones, so a NaN from either row could spread to it and
// through the write-back into its placement.
TEST_F(JointRowsTest, AMasslessBodyInAnIslandSpreadsNoNaN) {
  CDynamicBody *pboLight = NewAwakeBody(Vector3f(0, 0, 0), 0.0f);
  pboLight->bo_vI = Vector3f(0, 0, 0);
  CDynamicBody *pboHeavy = NewAwakeBody(Vector3f(0, 1, 0), NAN);
  CDynamicBody *pbo = NewAwakeBody(Vector3f(0, 2, 0), 1.0f);
  CRowTestJoint jo1, jo2;
  jo1.Link(pboLight, pbo);
  jo2.Link(pboHeavy, pbo);
  for (CRowTestJoint *pjo : {&jo1, &jo2}) {
    CRowTestJoint::SRow r = RowAlongY(1.0f);
    // A turning part in the row brings the inertia into the row scale as well as the mass.
    r.afJA[3] = 1.0f;
    r.afJB[1] = -1.0f;
    pjo->rtj_arRows = {r};
    pjo->SetEnabled(TRUE);
  }
  std::vector<CBody *> apbo = {pboLight, pboHeavy, pbo};
  std::vector<CJoint *> apjo = {&jo1, &jo2};
  phyGetSolverContext(0)->SolveIsland(apbo.data(), 3, apjo.data(), 2);
  Domain().ApplySolutionResults(0);
  for (CBody *pboAt : apbo) {
    EXPECT_TRUE(phyIsPlacementValid(pboAt->as_qvAbsPlacement));
    EXPECT_TRUE(std::isfinite(Length(pboAt->bo_vVelocity)));
  }
}

TEST_F(JointRowsTest, WithoutARunningSimulationIslandsAreNotSolved) {
  CDynamicBody *pbo = NewAwakeBody(Vector3f(0, 5, 0));
  pbo->bo_vVelocity = Vector3f(1, 0, 0);
  CRowTestJoint jo;
  jo.Link(pbo, nullptr);
  jo.SetEnabled(TRUE);
  jo.rtj_arRows = {RowAlongY(1.0f)};
  CBody *apbo[] = {pbo};
  CJoint *apjo[] = {&jo};
  // The context outlives a test, so earlier results are dropped before the checks for an empty
  // list.
  m_sc.sc_asrResults.clear();
  // NaN has a case of its own because every ordered comparison with it is false: a check for a
  // step of zero or less would let it through.
  for (FLOAT fStep : {0.0f, -0.01f, NAN}) {
    SetTime(100.0, fStep);
    phySolveIsland(0, apbo, 1, apjo, 1);
    EXPECT_TRUE(m_sc.sc_asrResults.empty()) << fStep;
    EXPECT_EQ(pbo->bo_vVelocity, Vector3f(1, 0, 0));
  }
  SetTime(100.0, 0.01f);
  phySolveIsland(0, apbo, 1, apjo, 1);
  EXPECT_EQ(m_sc.sc_asrResults.size(), 1u);
  // Collects the result, so that none pointing to this test's body stays in the context.
  Domain().ApplySolutionResults(0);
}

TEST_F(JointRowsTest, JointsOverloadedBeyondTheirBreakForceAreReported) {
  CDynamicBody *pbo = NewAwakeBody(Vector3f(0, 0, 0), 2.0f);
  pbo->as_ulFlags |= ASF_NOGRAVITY;
  CRowTestJoint joThree, joTwo, joNever;
  for (CRowTestJoint *pjo : {&joThree, &joTwo, &joNever}) {
    pjo->Link(pbo, nullptr);
    pjo->SetEnabled(TRUE);
    // All rows ask for the same motion, so the first row swept takes the whole load and the others
    // find the speed reached already.
    pjo->rtj_arRows = {RowAlongY(1.0f), RowAlongY(1.0f), RowAlongY(1.0f)};
  }
  // Fewer than three rows, or no break force: never reported.
  joTwo.rtj_arRows.pop_back();
  joThree.jo_fBreakForce = 10.0f;
  joTwo.jo_fBreakForce = 10.0f;
  std::vector<CJoint *> apjo = {&joThree, &joTwo, &joNever};
  RunRows({pbo}, apjo);
  m_sc.BreakJoints(apjo.data(), 3);
  ASSERT_EQ(Domain().pd_ajoOverloadedJoints.Count(), 1);
  EXPECT_EQ(Domain().pd_ajoOverloadedJoints[0], &joThree);
  // 2 kg brought to 1 m/s in 0.01 s: 200 N.
  EXPECT_NEAR(joThree.jo_fOverloadForce, 200.0f, 0.1f);
  // The domain's list holds a pointer to a joint on this function's stack, so it is emptied before
  // the joint goes.
  Domain().pd_ajoOverloadedJoints.Clear();
}

TEST_F(JointRowsTest, ANonRootPartThatControlsNoSleepingNeverFallsAsleep) {
  SetTime(100.0, 0.1f);
  CDynamicBody *pboPart = NewAwakeBody(Vector3f(1, 0, 0));
  pboPart->as_ulFlags |= ASF_NOGRAVITY | ASF_ROOTCONTROLSSLEEPING;
  pboPart->bo_iMechanismPart = 2;
  // The last move lies far back, so by time and speed alone the body could sleep from the first
  // step on. What keeps it awake is being part 2 under root control.
  pboPart->bo_tmLastMove = Time{0};
  // Twenty steps of 0.1 s cover 2 s, four times the half second after which a resting body
  // otherwise sleeps.
  for (INDEX iStep = 0; iStep < 20; iStep++) {
    SetTime(100.0 + 0.1 * iStep, 0.1f);
    CBody *apbo[] = {pboPart};
    phySolveIsland(0, apbo, 1, nullptr, 0);
    Domain().ApplySolutionResults(0);
    ASSERT_TRUE(pboPart->as_ulFlags & ASF_ACTIVE) << iStep;
  }
  EXPECT_EQ(pboPart->bo_vVelocity, Vector3f(0, 0, 0));
}
