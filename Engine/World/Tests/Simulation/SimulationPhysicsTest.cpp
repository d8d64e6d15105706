// The simulation tick steps the current world's physics: bodies fall under
// the world's gravity, rest, fall asleep, and move the same whatever number
// of threads solves them.

#include "Engine/World/Tests/Simulation/SimulationTestSupport.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cstring>
#include <vector>

namespace {

// A joint of no rows: it only joins its bodies into one island.
class CLinkOnlyJoint : public CJoint {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CJoint>(); }
};

}  // namespace

class SimulationPhysicsTest : public SimulationFixture {
protected:
  std::vector<CBody *> m_apbo;
  std::vector<CJoint *> m_apjo;

  void TearDown() override {
    DeleteBodies();
    SimulationFixture::TearDown();
  }
  CDynamicBody *NewBody(const Vector3f &vPosition, ULONG ulFlags = 0) {
    CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    pbo->as_ulFlags |= ulFlags;
    pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    pbo->Activate();
    m_apbo.push_back(pbo);
    return pbo;
  }
  void DeleteBodies(void) {
    for (CJoint *pjo : m_apjo) memDeleteObject(pjo);
    m_apjo.clear();
    for (CBody *pbo : m_apbo) pbo->DeleteSubtree();
    m_apbo.clear();
  }
  // Spinning bodies, some joined in pairs, stepped for a second; their
  // placements as raw bytes.
  std::vector<QuatVect> RunScene(void) {
    for (INDEX i = 0; i < 24; i++) {
      CDynamicBody *pbo = NewBody(Vector3f((FLOAT)i * 4, 50.0f + i, 0), (i % 3 == 0) ? (ULONG)ASF_DAMPING : 0UL);
      pbo->SetLinearVelocity(Vector3f(0.1f * i, 1.0f, -0.3f * (i % 5)));
      pbo->SetAngularVelocity(Vector3f(0.2f * (i % 4), 1.0f, 0.05f * i));
      if (i % 2 == 1) {
        CJoint *pjo = new (nullptr) CLinkOnlyJoint;
        pjo->Attach(nullptr, m_apbo[i - 1], pbo, QuatVect::Identity());
        m_apjo.push_back(pjo);
      }
    }
    for (INDEX iFrame = 0; iFrame < 20; iFrame++) Frame(0.05);
    std::vector<QuatVect> aqv;
    for (CBody *pbo : m_apbo) aqv.push_back(pbo->as_qvAbsPlacement);
    DeleteBodies();
    return aqv;
  }
};

TEST_F(SimulationPhysicsTest, BodiesFallUnderTheWorldsGravity) {
  RunPlainWorld();
  m_pwo->wo_vGravity = Vector3f(0, -20, 0);
  CDynamicBody *pbo = NewBody(Vector3f(0, 100, 0));
  CDynamicBody *pboFloating = NewBody(Vector3f(5, 100, 0), ASF_NOGRAVITY);
  pboFloating->SetLinearVelocity(Vector3f(1, 0, 0));
  for (INDEX i = 0; i < 4; i++) Frame(0.05);
  // A lone body moves ballistically: 100 - g t^2 / 2 after t = 0.2 s.
  EXPECT_NEAR(pbo->bo_vVelocity.y, -4.0f, 1e-4f);
  EXPECT_NEAR(pbo->as_qvAbsPlacement.v.y, 99.6f, 1e-3f);
  EXPECT_EQ(pboFloating->as_qvAbsPlacement.v.y, 100.0f);
  EXPECT_NEAR(pboFloating->as_qvAbsPlacement.v.x, 5.2f, 1e-4f);
}

TEST_F(SimulationPhysicsTest, RestingBodyFallsAsleepHalfASecondAfterItsLastMove) {
  RunPlainWorld();
  CDynamicBody *pbo = NewBody(Vector3f(0, 10, 0), ASF_NOGRAVITY);
  pbo->SetLinearVelocity(Vector3f(2, 0, 0));
  Frame(0.05);  // moves: its last move is this tick
  pbo->SetLinearVelocity(Vector3f(0, 0, 0));
  pbo->SetAngularVelocity(Vector3f(0, 0, 0));
  CPhysicsDomain &pd = *m_pwo->wo_ppdPhysics;
  for (INDEX i = 1; i < 10; i++) {
    Frame(0.05);
    ASSERT_TRUE(pbo->as_ulFlags & ASF_ACTIVE) << i;
  }
  Frame(0.05);  // 0.5 s after the last move
  EXPECT_FALSE(pbo->as_ulFlags & ASF_ACTIVE);
  EXPECT_FALSE(pd.pd_cboActiveBodies.Contains(pbo));
  EXPECT_TRUE(pd.pd_cboBodies.Contains(pbo));
}

TEST_F(SimulationPhysicsTest, PlacementsAreBitIdenticalWithOneAndFourWorkerThreads) {
  RunPlainWorld();
  svcStartWorkerThreadPool();
  const INDEX iOldWorkers = thr_iMaxWorkerThreads;
  thr_iMaxWorkerThreads = 1;
  const std::vector<QuatVect> aqvOne = RunScene();
  thr_iMaxWorkerThreads = 4;
  const std::vector<QuatVect> aqvFour = RunScene();
  thr_iMaxWorkerThreads = iOldWorkers;
  svcStopWorkerThreadPool();
  ASSERT_EQ(aqvOne.size(), aqvFour.size());
  for (size_t i = 0; i < aqvOne.size(); i++) {
    EXPECT_EQ(std::memcmp(&aqvOne[i], &aqvFour[i], sizeof(QuatVect)), 0) << i;
  }
  // The scene moved at all.
  EXPECT_LT(aqvOne[0].v.y, 50.0f);
}
