/*
 * Checks the solver's stages on small islands: the split into substeps, saved forces, gravity,
 * damping and inverse masses, the motion without joints, speed limits and sleeping. Some tests
 * call stages of context 0 directly, setting the bodies up before their forces are saved or
 * prepared; others solve a whole island and then collect. A solve leaves its results in the
 * context, and ApplySolutionResults carries them to the bodies, so a test looks at a body after
 * that step. Contexts are shared by the tests and keep results until they are collected.
 */
#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include <cmath>

namespace {

// Solves an island without joints in context 0, then collects.
void SolveWithoutRows(CPhysicsDomain &pd, std::vector<CBody *> apbo) {
  // Without joints there are no rows to sweep, so the bodies move by their forces and velocities
  // alone.
  phyGetSolverContext(0)->SolveIsland(apbo.data(), (INDEX)apbo.size(), nullptr, 0);
  pd.ApplySolutionResults(0);
}

}  // namespace

class SolverStagesTest : public BodyFixture {
protected:
  void SetUp() override {
    BodyFixture::SetUp();
    // Frozen bodies are reported through the console's recent reports.
    svcStartConsole();
    m_pwo->wo_vGravity = Vector3f(0, -10, 0);
    m_pwo->wo_vDampingCoeff = 0.5f;
  }
  void TearDown() override {
    BodyFixture::TearDown();
    svcStopConsole();
  }
  CDynamicBody *NewAwakeBody(const Vector3f &vPos) {
    CDynamicBody *pbo = NewBodyOf<CDynamicBody>();
    pbo->SetRelativePlacement(QuatVect(Quaternion(0, 0, 0, 1), vPos));
    pbo->Activate();
    return pbo;
  }
};

TEST_F(SolverStagesTest, SubstepsFollowTheIslandSize) {
  SolverContext &sc = *phyGetSolverContext(0);
  // With two or more bodies a step is cut into pieces of at most 0.01 s, so 0.035 s gives 4. A
  // lone body takes its step in one piece. A step of 0 still counts as one substep, which keeps
  // the division below from dividing by zero.
  struct SCase {
    FLOAT fStep;
    INDEX ctBodies;
    INDEX ctSubsteps;
  } aCases[] = {
    {0.035f, 2, 4}, {0.035f, 1, 1}, {0.01f, 3, 1}, {0.05f, 2, 5}, {0.0f, 2, 1},
  };
  for (const SCase &c : aCases) {
    m_psim->sim_fLastTickLength = c.fStep;
    sc.PrepareStep(c.ctBodies);
    EXPECT_EQ(sc.sc_ctSubsteps, c.ctSubsteps) << c.fStep << " " << c.ctBodies;
    EXPECT_FLOAT_EQ(sc.sc_seEquations.se_fStepTime, c.fStep / c.ctSubsteps);
    // The factor is for one substep. Applied four times at 0.00875 s it comes to exp(-0.035 *
    // 0.5), the damping of the whole step, so the split does not change how strongly a body is
    // damped.
    EXPECT_FLOAT_EQ(sc.sc_fDampingFactor, std::exp(-sc.sc_seEquations.se_fStepTime * 0.5f));
    EXPECT_EQ(sc.sc_vGravity, Vector3f(0, -10, 0));
  }
  // A step of 0.035 s: 4 substeps of 0.00875 s.
  m_psim->sim_fLastTickLength = 0.035f;
  sc.PrepareStep(2);
  EXPECT_FLOAT_EQ(sc.sc_seEquations.se_fStepTime, 0.00875f);
}

TEST_F(SolverStagesTest, ForcesAreSavedRestoredAndCleared) {
  CDynamicBody *pboD = NewAwakeBody(Vector3f(0, 0, 0));
  CHybridBody *pboH = NewBodyOf<CHybridBody>();
  pboH->Activate();
  std::vector<CBody *> apbo = {pboD, pboH};
  pboD->bo_vForce = Vector3f(1, 2, 3);
  pboD->bo_vTorque = Vector3f(4, 5, 6);
  pboH->bo_vForce = Vector3f(7, 8, 9);
  pboH->bo_vTorque = Vector3f(1, 1, 1);
  SolverContext &sc = *phyGetSolverContext(0);
  sc.PrepareStep(2);
  sc.SetupBodies(apbo.data(), 2);
  sc.SaveForces(apbo.data(), 2);
  EXPECT_EQ(pboD->bo_iIslandIndex, 0);
  EXPECT_EQ(pboH->bo_iIslandIndex, 1);
  // Cleared by hand, so the values read below can only come from what SaveForces kept.
  pboD->bo_vForce = pboD->bo_vTorque = Vector3f(0, 0, 0);
  pboH->bo_vForce = pboH->bo_vTorque = Vector3f(0, 0, 0);
  // The second argument is the body's index in the island, under which its forces were saved.
  sc.RestoreForces(pboD, 0);
  sc.RestoreForces(pboH, 1);
  EXPECT_EQ(pboD->bo_vForce, Vector3f(1, 2, 3));
  EXPECT_EQ(pboD->bo_vTorque, Vector3f(4, 5, 6));
  EXPECT_EQ(pboH->bo_vForce, Vector3f(7, 8, 9));
  // A body that does not turn keeps no torque.
  EXPECT_EQ(pboH->bo_vTorque, Vector3f(0, 0, 0));
  sc.ClearForces(apbo.data(), 2);
  EXPECT_EQ(pboD->bo_vForce, Vector3f(0, 0, 0));
  EXPECT_EQ(pboD->bo_vTorque, Vector3f(0, 0, 0));
}

TEST_F(SolverStagesTest, PrepareBodiesAppliesGravityDampingAndInverseMass) {
  CDynamicBody *pboD = NewAwakeBody(Vector3f(0, 0, 0));
  pboD->bo_fMass = 2.0f;
  // The weight becomes 2 * 0.5 * -10 = -10, which is both added to the body's force and copied to
  // the solver's.
  pboD->bo_fGravityMultiplier = 0.5f;
  pboD->bo_vI = Vector3f(1, 2, 4);
  pboD->as_ulFlags |= ASF_DAMPING;
  pboD->bo_vVelocity = Vector3f(1, 0, 0);
  pboD->bo_vAngVelocity = Vector3f(0, 1, 0);
  // Turned 90 degrees about x: body y lies along world z.
  const FLOAT fH = std::sqrt(0.5f);
  pboD->SetRelativePlacement(QuatVect(Quaternion(fH, 0, 0, fH), Vector3f(0, 0, 0)));
  CKinematicBody *pboK = NewBodyOf<CKinematicBody>();
  pboK->Activate();
  pboK->as_ulFlags |= ASF_DAMPING;
  pboK->bo_vVelocity = Vector3f(1, 0, 0);
  // A force on a kinematic body is dropped and not just ignored: it reads as zero afterwards.
  pboK->bo_vForce = Vector3f(5, 5, 5);
  std::vector<CBody *> apbo = {pboD, pboK};

  SolverContext &sc = *phyGetSolverContext(0);
  sc.PrepareStep(2);
  sc.SetupBodies(apbo.data(), 2);
  sc.PrepareBodies(apbo.data(), 2);
  const FLOAT fDamp = sc.sc_fDampingFactor;
  // Six velocity values per body, the linear ones first, so 4 is the turning speed about y. Both
  // kinds are damped by the same factor.
  EXPECT_EQ(sc.sc_seEquations.se_afBodyVelocities[0], 1.0f * fDamp);
  EXPECT_EQ(sc.sc_seEquations.se_afBodyVelocities[4], 1.0f * fDamp);
  EXPECT_EQ(pboD->bo_vForce, Vector3f(0, -10, 0));
  EXPECT_EQ(sc.sc_afForces[1], -10.0f);
  EXPECT_EQ(sc.sc_afInverseMass[0], 0.5f);
  EXPECT_EQ(sc.sc_afInverseMass[4], 0.5f);
  // World inverse inertia: 1/1 about x, 1/4 about world y, 1/2 about world z.
  EXPECT_NEAR(sc.sc_afInverseMass[9], 1.0f, 1e-6f);
  EXPECT_NEAR(sc.sc_afInverseMass[13], 0.25f, 1e-6f);
  EXPECT_NEAR(sc.sc_afInverseMass[17], 0.5f, 1e-6f);

  // The kinematic body: not damped, no forces, no gravity, zero inverses.
  EXPECT_EQ(sc.sc_seEquations.se_afBodyVelocities[6], 1.0f);
  EXPECT_EQ(pboK->bo_vForce, Vector3f(0, 0, 0));
  // The 18 values of the second body.
  for (INDEX j = 18; j < 36; j++) EXPECT_EQ(sc.sc_afInverseMass[j], 0.0f) << j;
}

TEST_F(SolverStagesTest, ALoneBodyMovesOnItsParabola) {
  m_psim->sim_fLastTickLength = 0.05f;
  CDynamicBody *pbo = NewAwakeBody(Vector3f(0, 100, 0));
  pbo->bo_fMass = 4.0f;
  pbo->bo_vVelocity = Vector3f(2, 0, 0);
  // 8 N on 4 kg adds 2 m/s each second along x.
  pbo->AddForce(Vector3f(8, 0, 0));  // a = (2, -10, 0) with gravity
  SolveWithoutRows(Domain(), {pbo});
  const FLOAT t = 0.05f;
  // In numbers x = 0.1 + 0.0025 = 0.1025 and y = 100 - 0.0125 = 99.9875. The comparison is exact,
  // so the expression follows the solver's float operations; grouping them in another way can
  // change the last bit and fail the test.
  EXPECT_EQ(pbo->as_qvAbsPlacement.v.x, 0.0f + 2.0f * t + 2.0f * (t * t * 0.5f));
  EXPECT_EQ(pbo->as_qvAbsPlacement.v.y, 100.0f + -10.0f * (t * t * 0.5f));
  EXPECT_EQ(pbo->bo_vVelocity, Vector3f(2.0f + 2.0f * t, -10.0f * t, 0));
  EXPECT_EQ(pbo->bo_vForce, Vector3f(0, 0, 0));
  EXPECT_EQ(pbo->bo_tmLastMove, m_psim->sim_tmCurrent);
}

TEST_F(SolverStagesTest, AngularVelocityTurnsTheBody) {
  m_psim->sim_fLastTickLength = 0.01f;
  CDynamicBody *pbo = NewAwakeBody(Vector3f(0, 0, 0));
  pbo->as_ulFlags |= ASF_NOGRAVITY;
  pbo->bo_vAngVelocity = Vector3f(0, 1, 0);
  // A hybrid body does not turn: the spin it is given is set to zero and its rotation stays as it
  // was.
  CHybridBody *pboH = NewBodyOf<CHybridBody>();
  pboH->Activate();
  pboH->as_ulFlags |= ASF_NOGRAVITY;
  pboH->bo_vAngVelocity = Vector3f(0, 1, 0);
  SolveWithoutRows(Domain(), {pbo, pboH});
  // One substep of the rate 0.5 (0, 1, 0, 0) q from the identity.
  const Quaternion q = pbo->as_qvAbsPlacement.q;
  // The step gives (0, 0.01 * 0.5, 0, 1) = (0, 0.005, 0, 1), which is then brought back to length
  // one; hence the division by this length.
  const FLOAT fLen = std::sqrt(1.0f + 0.005f * 0.005f);
  EXPECT_NEAR(q.y, 0.005f / fLen, 1e-6f);
  EXPECT_NEAR(q.w, 1.0f / fLen, 1e-6f);
  EXPECT_EQ(pbo->bo_vAngVelocity, Vector3f(0, 1, 0));
  EXPECT_EQ(pboH->as_qvAbsPlacement.q, Quaternion(0, 0, 0, 1));
  EXPECT_EQ(pboH->bo_vAngVelocity, Vector3f(0, 0, 0));
}

TEST_F(SolverStagesTest, QuaternionRate) {
  const Quaternion q(0.1f, 0.2f, 0.3f, 0.9f);
  const Vector3f w(1, -2, 3);
  // The angular velocity stands on the left of the product, so it is taken in world axes. With the
  // factors exchanged it would be one in the body's own axes.
  const Quaternion qExpected = Quaternion(w.x, w.y, w.z, 0) * q * 0.5f;
  const Quaternion qRate = phyQuaternionRate(q, w);
  EXPECT_NEAR(qRate.x, qExpected.x, 1e-6f);
  EXPECT_NEAR(qRate.y, qExpected.y, 1e-6f);
  EXPECT_NEAR(qRate.z, qExpected.z, 1e-6f);
  EXPECT_NEAR(qRate.w, qExpected.w, 1e-6f);
}

TEST_F(SolverStagesTest, SpeedsAreLimitedAndBrokenNumbersNeverApplied) {
  m_psim->sim_fLastTickLength = 0.01f;
  CDynamicBody *pboFast = NewAwakeBody(Vector3f(0, 0, 0));
  pboFast->as_ulFlags |= ASF_NOGRAVITY;
  pboFast->bo_vVelocity = Vector3f(400, 0, 0);
  pboFast->bo_vAngVelocity = Vector3f(0, 0, 100);
  CDynamicBody *pboBroken = NewAwakeBody(Vector3f(1, 2, 3));
  pboBroken->bo_vVelocity = Vector3f(NAN, 0, 0);
  // Both bodies share an island: the NaN of one must not spoil the result of the other.
  SolveWithoutRows(Domain(), {pboFast, pboBroken});
  EXPECT_NEAR(pboFast->bo_vVelocity.x, 300.0f, 1e-3f);
  // The limit applies to the length of the vector: 100 is cut to the root of 6168.503, about
  // 78.54.
  EXPECT_NEAR(Length(pboFast->bo_vAngVelocity), std::sqrt(6168.503f), 1e-3f);
  // The body keeps its old placement and loses its velocity. Were the NaN velocity kept, the next
  // step would meet the same trouble again.
  EXPECT_EQ(pboBroken->as_qvAbsPlacement.v, Vector3f(1, 2, 3));
  EXPECT_EQ(pboBroken->bo_vVelocity, Vector3f(0, 0, 0));
}

TEST_F(SolverStagesTest, ARestingBodyFallsAsleepHalfASecondAfterItsLastMove) {
  m_psim->sim_fLastTickLength = 0.1f;
  CDynamicBody *pbo = NewAwakeBody(Vector3f(0, 0, 0));
  pbo->as_ulFlags |= ASF_NOGRAVITY;
  pbo->bo_vVelocity = Vector3f(1, 0, 0);
  SolveWithoutRows(Domain(), {pbo});
  // A body faster than the rest speed has its last move set to the present time, from which the
  // half second is counted.
  EXPECT_EQ(pbo->bo_tmLastMove, m_psim->sim_tmCurrent);
  const Time tmMoved = m_psim->sim_tmCurrent;
  pbo->bo_vVelocity = Vector3f(0.01f, 0, 0);  // below the rest speed
  for (INDEX iStep = 1; iStep <= 4; iStep++) {
    // The solve does not move the clock, so the test sets the time of each step itself.
    m_psim->sim_tmCurrent = tmMoved + simSecondsToTime(0.1 * iStep);
    SolveWithoutRows(Domain(), {pbo});
    EXPECT_TRUE(pbo->as_ulFlags & ASF_ACTIVE) << iStep;
    // Up to 0.4 s the slow body keeps its small speed; it is not stopped before it goes to sleep.
    EXPECT_EQ(pbo->bo_vVelocity.x, 0.01f) << iStep;
  }
  // 0.5 s after the last move the body stops and the collect step puts it
  // to sleep.
  m_psim->sim_tmCurrent = tmMoved + simSecondsToTime(0.5);
  SolveWithoutRows(Domain(), {pbo});
  EXPECT_EQ(pbo->bo_vVelocity, Vector3f(0, 0, 0));
  EXPECT_FALSE(pbo->as_ulFlags & ASF_ACTIVE);
  EXPECT_TRUE(pbo->as_ulFlags & ASF_JUSTSLEPT);
  EXPECT_EQ(CountActive(pbo), 0);
  // Neither the slow steps nor falling asleep count as a move.
  EXPECT_EQ(pbo->bo_tmLastMove, tmMoved);

  // A quick sleeper rests at 0.05 m/s already.
  CDynamicBody *pboQuick = NewAwakeBody(Vector3f(0, 0, 0));
  pboQuick->as_ulFlags |= ASF_NOGRAVITY | ASF_QUICKSLEEP;
  pboQuick->bo_vVelocity = Vector3f(0.05f, 0, 0);
  // One solve is enough here, without steps of waiting in between.
  SolveWithoutRows(Domain(), {pboQuick});
  EXPECT_FALSE(pboQuick->as_ulFlags & ASF_ACTIVE);
}

TEST_F(SolverStagesTest, OnlyTheRootPartSleepsAMechanismThatItControls) {
  m_psim->sim_fLastTickLength = 0.1f;
  CMechanism mch;
  CDynamicBody *pboRoot = NewAwakeBody(Vector3f(0, 0, 0));
  CDynamicBody *pboPart = NewAwakeBody(Vector3f(1, 0, 0));
  for (CDynamicBody *pbo : {pboRoot, pboPart}) {
    pbo->as_ulFlags |= ASF_NOGRAVITY | ASF_ROOTCONTROLSSLEEPING;
    // The link goes both ways: the body knows its mechanism, and the mechanism lists the body,
    // which lets the root reach the other parts.
    pbo->bo_pmchMechanism = &mch;
    mch.mch_aptMechanismParts.Push().mp_pboBody = pbo;
  }
  pboRoot->bo_iMechanismPart = 0;
  pboPart->bo_iMechanismPart = 1;
  // Only the part rests: nothing sleeps.
  pboRoot->bo_tmLastMove = m_psim->sim_tmCurrent;
  pboRoot->bo_vVelocity = Vector3f(1, 0, 0);
  // The two parts are solved as islands of their own. The resting part does not go to sleep by
  // itself, and the root is still moving.
  SolveWithoutRows(Domain(), {pboPart});
  SolveWithoutRows(Domain(), {pboRoot});
  EXPECT_TRUE(pboPart->as_ulFlags & ASF_ACTIVE);
  EXPECT_TRUE(pboRoot->as_ulFlags & ASF_ACTIVE);
  // The root rests: the whole mechanism sleeps.
  pboRoot->bo_vVelocity = Vector3f(0, 0, 0);
  // The root's last move is put far back, so the half second has passed and one solve is enough.
  pboRoot->bo_tmLastMove = Time{0};
  // Only the root is in this island, yet the other part goes to sleep as well: it is reached
  // through the mechanism.
  SolveWithoutRows(Domain(), {pboRoot});
  EXPECT_FALSE(pboRoot->as_ulFlags & ASF_ACTIVE);
  EXPECT_FALSE(pboPart->as_ulFlags & ASF_ACTIVE);
}

TEST_F(SolverStagesTest, ResultsApplyInContextOrderAndTooManyContextsApplyNothing) {
  CDynamicBody *pbo = NewAwakeBody(Vector3f(0, 0, 0));
  pbo->bo_tmLastMove = m_psim->sim_tmCurrent;
  SSolverResult sr;
  sr.sr_pasAspect = pbo;
  sr.sr_qvPlacement = QuatVect(Quaternion(0, 0, 0, 1), Vector3f(1, 0, 0));
  phyGetSolverContext(0)->sc_asrResults.push_back(sr);
  sr.sr_qvPlacement = QuatVect(Quaternion(0, 0, 0, 1), Vector3f(2, 0, 0));
  // Contexts 1 and 2 are left without a result, so the collecting has to pass over empty ones.
  phyGetSolverContext(3)->sc_asrResults.push_back(sr);

  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // The argument is the highest context index to collect, itself included, so the largest one
  // allowed is PHY_MAX_SOLVER_CONTEXTS - 1. One more is reported, and the results stay waiting in
  // their contexts for the next call.
  Domain().ApplySolutionResults(PHY_MAX_SOLVER_CONTEXTS);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(pbo->as_qvAbsPlacement.v, Vector3f(0, 0, 0));

  Domain().ApplySolutionResults(3);
  // Contexts are collected from 0 upwards, so for the same body the result of context 3 is applied
  // last and stays.
  EXPECT_EQ(pbo->as_qvAbsPlacement.v, Vector3f(2, 0, 0));
  EXPECT_TRUE(phyGetSolverContext(0)->sc_asrResults.empty());
  EXPECT_TRUE(phyGetSolverContext(3)->sc_asrResults.empty());
  EXPECT_EQ(phyGetSolverContext(PHY_MAX_SOLVER_CONTEXTS), nullptr);
  EXPECT_EQ(phyGetSolverContext(-1), nullptr);
}

TEST_F(SolverStagesTest, BodyStatesOutsideTheClusterReadAsTheIdentity) {
  SolverContext &sc = *phyGetSolverContext(0);
  CDynamicBody *pbo = NewAwakeBody(Vector3f(1, 2, 3));
  CBody *apbo[] = {pbo};
  sc.SetupBodies(apbo, 1);
  SSolverEquations &se = sc.sc_seEquations;
  EXPECT_EQ(se.GetBodyState(0).v, Vector3f(1, 2, 3));
  // Written past the bodies: nothing; read there, below 0 or for no body
  // (a missing destination): the identity placement.
  se.SetBodyState(1, QuatVect(Quaternion(0, 0, 0, 1), Vector3f(9, 9, 9)));
  // Index 1 is just past the only body, and -1 is what a row has for a missing one.
  for (INDEX i : {1, -1, 1000}) EXPECT_EQ(se.GetBodyState(i), QuatVect::Identity()) << i;
  // One body has six velocity values, 0 to 5. A vector from 4 on would need 4, 5 and 6, so it
  // reads as zero as a whole and not in part.
  EXPECT_EQ(SSolverEquations::GetBodyVector(se.se_afBodyVelocities, 4), Vector3f(0, 0, 0));
  EXPECT_EQ(SSolverEquations::GetBodyVector(se.se_afBodyVelocities, -1), Vector3f(0, 0, 0));
}
