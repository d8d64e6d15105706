// Hovercraft stepped through the physics step of a test world: two of them
// hover over a box floor where their jets carry their weight, the same on
// one solver thread and on four (each in a cluster of its own, their jets
// casting at the same time), and one turns when its heading limit gets a
// desired position.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/JointPointer.h"
#include "Engine/Physics/Joints/Kinds/HovercraftJoint.h"
#include "Engine/Physics/Joints/Kinds/KindRows.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Weight 2000 x 30 shared by two jets of spring constant 60000: each jet
// sits 0.5 short of its reach of 1.
constexpr FLOAT HST_MASS = 2000.0f;
constexpr FLOAT HST_HOVER_HEIGHT = 1.0f - HST_MASS * 30.0f / 2.0f / 60000.0f;

struct SHoverRun {
  std::vector<QuatVect> hr_aqvPlacements;
  std::vector<FLOAT> hr_afHeadings;
  FLOAT hr_fWorstSpeed = 0.0f;   // over the last second
};

}  // namespace

class HovercraftStepTest : public PhysicsSceneFixture {
protected:
  DOUBLE m_dTime = 100.0;
  INDEX m_iOldWorkers = 0;
  std::vector<JointPtr<CHovercraftJoint>> m_apjo;
  std::vector<CDynamicBody *> m_apbo;

  void SetUp() override {
    PhysicsSceneFixture::SetUp();
    m_iOldWorkers = thr_iMaxWorkerThreads;
  }
  void TearDown() override {
    m_apjo.clear();
    ClearScene();
    for (INDEX i = 0; i < PHY_MAX_SOLVER_CONTEXTS; i++) phyGetSolverContext(i)->ClearResults();
    thr_iMaxWorkerThreads = m_iOldWorkers;
    PhysicsSceneFixture::TearDown();
  }
  void Step(void) {
    m_dTime += 0.01;
    SetTime(m_dTime, 0.01f);
    Domain().Step();
  }
  // A floor 40 x 40 whose top is at y = 0, and hovercraft bodies without
  // hulls (their jets see only the floor) 0.8 above it.
  void Build(const std::vector<FLOAT> &afX) {
    CPrimitiveHull *phuFloor = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 40, 1, 40), Vector3f(0, -0.5f, 0));
    Own(phuFloor);
    CHovercraftJointTemplate jt;
    for (FLOAT fX : afX) {
      CDynamicBody *pbo = NewBody(Vector3f(fX, 0.8f, 0));
      pbo->SetMass(CPrimitiveDesc(PRT_BOX, 2.0f, 0.5f, 3.0f), HST_MASS);
      JointPtr<CHovercraftJoint> pjo(static_cast<CHovercraftJoint *>(jt.CreateJoint()));
      pjo->Attach(nullptr, pbo, nullptr, pbo->as_qvAbsPlacement);
      m_apbo.push_back(pbo);
      m_apjo.push_back(std::move(pjo));
    }
  }
  static FLOAT Heading(const CBody *pbo) {
    const Vector3f vX = pbo->as_qvAbsPlacement.q.Rotate(Vector3f(1, 0, 0));
    return phyWrappedAngle(vX.z, vX.x);
  }
  SHoverRun Run(INDEX ctThreads, INDEX ctSteps) {
    thr_iMaxWorkerThreads = ctThreads;
    phy_iMaxThreads = 16;
    svcStartWorkerThreadPool();
    Build({-5.0f, 5.0f});
    SHoverRun hr;
    for (INDEX iStep = 0; iStep < ctSteps; iStep++) {
      Step();
      if (iStep < ctSteps - 100) continue;
      for (CDynamicBody *pbo : m_apbo) hr.hr_fWorstSpeed = std::max(hr.hr_fWorstSpeed, Length(pbo->bo_vVelocity));
    }
    for (CDynamicBody *pbo : m_apbo) {
      hr.hr_aqvPlacements.push_back(pbo->as_qvAbsPlacement);
      hr.hr_afHeadings.push_back(Heading(pbo));
    }
    m_apjo.clear();
    m_apbo.clear();
    ClearScene();
    svcStopWorkerThreadPool();
    m_dTime = 100.0;
    return hr;
  }
};

TEST_F(HovercraftStepTest, TwoHovercraftHoverWhereTheirJetsCarryTheirWeightOnOneAndFourThreads) {
  const SHoverRun hrOne = Run(1, 300);
  const SHoverRun hrFour = Run(4, 300);
  ASSERT_EQ(hrOne.hr_aqvPlacements.size(), 2u);
  for (const QuatVect &qv : hrOne.hr_aqvPlacements) {
    EXPECT_NEAR(qv.v.y, HST_HOVER_HEIGHT, 0.02f);
    // Level and still.
    EXPECT_NEAR(qv.q.w, 1.0f, 1e-3f);
  }
  EXPECT_LT(hrOne.hr_fWorstSpeed, 0.05f);
  ASSERT_EQ(hrFour.hr_aqvPlacements.size(), 2u);
  EXPECT_EQ(std::memcmp(hrOne.hr_aqvPlacements.data(), hrFour.hr_aqvPlacements.data(), 2 * sizeof(QuatVect)), 0);
}

TEST_F(HovercraftStepTest, AHovercraftTurnsToTheHeadingItsLimitIsGiven) {
  Build({0.0f});
  CDynamicBody *pbo = m_apbo[0];
  CHovercraftJoint &jo = *m_apjo[0];
  for (INDEX i = 0; i < 100; i++) Step();
  EXPECT_NEAR(Heading(pbo), 0.0f, 1e-3f);
  jo.jo_jolHeadingLimit.SetMaxForce(100000.0f);
  jo.jo_jolHeadingLimit.SetVelocity(1.0f);
  jo.jo_jolHeadingLimit.SetDesiredPosition(1.0f);
  jo.WakeIfTargetChanged();
  FLOAT fHalfway = 0.0f;
  for (INDEX i = 0; i < 300; i++) {
    Step();
    if (i == 49) fHalfway = Heading(pbo);
  }
  // At about 1 rad/s it is halfway after half a second, and there after 3.
  EXPECT_GT(fHalfway, 0.3f);
  EXPECT_LT(fHalfway, 0.7f);
  EXPECT_NEAR(Heading(pbo), 1.0f, 0.02f);
  EXPECT_NEAR(pbo->as_qvAbsPlacement.v.y, HST_HOVER_HEIGHT, 0.02f);
}
