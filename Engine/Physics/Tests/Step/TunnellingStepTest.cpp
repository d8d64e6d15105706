// A fast body stepped through the physics step meets a thin wall that lies
// between two of its placements: the write-back's checked move stops it at
// the wall instead of letting it pass.
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include <cmath>
#include <vector>

class TunnellingStepTest : public PhysicsFixture {
protected:
  std::vector<CPhtTestEntity *> m_apenOwners;

  void TearDown() override {
    CCollisionDomain *pcd = m_pwo->wo_pcdCollision;
    while (pcd->cd_chuHulls.Count() > 0) pcd->cd_chuHulls[pcd->cd_chuHulls.Count() - 1]->DeleteSubtree();
    CPhysicsDomain &pd = Domain();
    while (pd.pd_cboBodies.Count() > 0) pd.pd_cboBodies[pd.pd_cboBodies.Count() - 1]->DeleteSubtree();
    for (CPhtTestEntity *pen : m_apenOwners) pen->Delete();
    m_apenOwners.clear();
    PhysicsFixture::TearDown();
  }
  // Hulls of one owner never collide, so each hull gets an owner.
  CPhtTestEntity *Own(CHull *phu) {
    CPhtTestEntity *pen = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
    phu->as_penOwner = pen;
    m_apenOwners.push_back(pen);
    return pen;
  }
  // A sphere of diameter 0.5 on a dynamic body without gravity, at the
  // position, moving at the velocity.
  CDynamicBody *Ball(const Vector3f &vPosition, const Vector3f &vVelocity, BOOL bExtensive) {
    CDynamicBody *pbo = NewBody(vPosition);
    pbo->as_ulFlags |= ASF_NOGRAVITY;
    pbo->SetMass(CPrimitiveDesc(PRT_SPHERE, 0.5f, 0.5f, 0.5f), 1.0f);
    CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 0.5f, 0.5f, 0.5f), vPosition, FALSE);
    if (bExtensive) phu->as_ulFlags |= ASF_EXTENSIVE_TUNNELING_CHECK;
    phu->SetParent(pbo);
    phu->SetBody(pbo);
    phu->Activate();
    phu->WakeUp();
    Own(phu);
    pbo->SetLinearVelocity(vVelocity);
    return pbo;
  }
};

TEST_F(TunnellingStepTest, ASphereShotAtAHundredMetresASecondStopsAtAThinWall) {
  for (const BOOL bExtensive : {FALSE, TRUE}) {
    // A wall 0.1 thick whose near face is at x = 4; one step of 0.05 s
    // carries the sphere 5 m, from x = 0 to well past the wall.
    CPrimitiveHull *phuWall = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 0.1f, 4, 4), Vector3f(4.05f, 0, 0));
    CPhtTestEntity *penWall = Own(phuWall);
    CDynamicBody *pbo = Ball(Vector3f(0, 0, 0), Vector3f(100, 0, 0), bExtensive);
    DOUBLE dTime = 100.0;
    FLOAT fFarthest = 0.0f;
    for (INDEX iStep = 0; iStep < 10; iStep++) {
      dTime += 0.05;
      SetTime(dTime, 0.05f);
      Domain().Step();
      const FLOAT fX = pbo->as_qvAbsPlacement.v.x;
      if (iStep == 0) {
        // Stopped where the move check let it go: most of its radius short
        // of the face (0.9 of it, and a millimetre), thick ray or not.
        EXPECT_NEAR(fX, 4.0f - 0.9f * 0.25f - 0.001f, 1e-3f) << bExtensive;
      }
      fFarthest = std::max(fFarthest, fX);
    }
    // It never passed the wall; the contact turned it round.
    EXPECT_LT(fFarthest, 4.0f) << bExtensive;
    EXPECT_LT(pbo->bo_vVelocity.x, 0.0f) << bExtensive;
    pbo->DeleteSubtree();
    phuWall->DeleteSubtree();
    (void)penWall;
  }
}

TEST_F(TunnellingStepTest, TheSameSphereWithoutAWallFliesOnAndSlowBodiesAreNotHeld) {
  CDynamicBody *pboFast = Ball(Vector3f(0, 0, 0), Vector3f(100, 0, 0), FALSE);
  CDynamicBody *pboSlow = Ball(Vector3f(0, 0, 10), Vector3f(1, 0, 0), FALSE);
  SetTime(100.05, 0.05f);
  Domain().Step();
  EXPECT_NEAR(pboFast->as_qvAbsPlacement.v.x, 5.0f, 1e-4f);
  EXPECT_NEAR(pboSlow->as_qvAbsPlacement.v.x, 0.05f, 1e-5f);
}

TEST_F(TunnellingStepTest, AScreenTheSphereOnlyPassesIsToldOfTheMoveOnce) {
  const CCollisionCategory caBall("tunnelling_ball"), caScreen("tunnelling_screen");
  CCollisionCategory::SetRelation(caBall, caScreen, HCF_PASS | HCF_NOTIFY);
  CPrimitiveHull *phuScreen = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 0.1f, 4, 4), Vector3f(2.05f, 0, 0));
  phuScreen->SetCollisionType(caScreen);
  Own(phuScreen);
  CDynamicBody *pbo = Ball(Vector3f(0, 0, 0), Vector3f(100, 0, 0), FALSE);
  CPrimitiveHull *phuBall = static_cast<CPrimitiveHull *>(pbo->as_pasFirstChild);
  phuBall->SetCollisionType(caBall);
  CPhtTestEntity *penBall = static_cast<CPhtTestEntity *>(phuBall->as_penOwner);
  penBall->pte_ulAnswer = HCF_NOTIFY;
  SetTime(100.05, 0.05f);
  Domain().Step();
  // The move went on through the screen, whose pass its owner heard of.
  EXPECT_NEAR(pbo->as_qvAbsPlacement.v.x, 5.0f, 1e-4f);
  ASSERT_EQ(penBall->pte_acnTouches.size(), 1u);
  const SContactNotification &cn = penBall->pte_acnTouches[0];
  EXPECT_EQ(cn.cn_phuThis, phuBall);
  EXPECT_EQ(cn.cn_phuOther, phuScreen);
  EXPECT_EQ(cn.cn_ulFlags, (ULONG)CF_SRC_NOTIFY);
  EXPECT_EQ(cn.cn_vVelocityThis, Vector3f(100, 0, 0));
  EXPECT_NEAR(cn.cn_fDepth, (2.0f - 0.9f * 0.25f - 0.001f) / 5.0f, 1e-5f);
}

TEST_F(TunnellingStepTest, SpheresSolvedOnSeveralThreadsAllStopAtTheirWalls) {
  const INDEX iOldWorkers = thr_iMaxWorkerThreads;
  thr_iMaxWorkerThreads = 4;
  svcStartWorkerThreadPool();
  std::vector<CDynamicBody *> apbo;
  for (INDEX i = 0; i < 8; i++) {
    const FLOAT fZ = 10.0f * i;
    CPrimitiveHull *phuWall = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 0.1f, 4, 4), Vector3f(4.05f, 0, fZ));
    Own(phuWall);
    apbo.push_back(Ball(Vector3f(0, 0, fZ), Vector3f(100, 0, 0), (i & 1) != 0));
  }
  DOUBLE dTime = 100.0;
  for (INDEX iStep = 0; iStep < 5; iStep++) {
    dTime += 0.05;
    SetTime(dTime, 0.05f);
    Domain().Step();
    for (CDynamicBody *pbo : apbo) EXPECT_LT(pbo->as_qvAbsPlacement.v.x, 4.0f) << iStep;
  }
  svcStopWorkerThreadPool();
  thr_iMaxWorkerThreads = iOldWorkers;
}

TEST_F(TunnellingStepTest, AStoppedSpinningSphereTurnsByTheSamePartOfItsStep) {
  // Two spinning spheres, one stopped by a wall, one free.
  CPrimitiveHull *phuWall = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 0.1f, 4, 4), Vector3f(4.05f, 0, 0));
  Own(phuWall);
  CDynamicBody *pboStopped = Ball(Vector3f(0, 0, 0), Vector3f(100, 0, 0), FALSE);
  CDynamicBody *pboFree = Ball(Vector3f(0, 0, 10), Vector3f(100, 0, 0), FALSE);
  pboStopped->SetAngularVelocity(Vector3f(0, 10, 0));
  pboFree->SetAngularVelocity(Vector3f(0, 10, 0));
  SetTime(100.05, 0.05f);
  Domain().Step();
  const FLOAT fPart = pboStopped->as_qvAbsPlacement.v.x / pboFree->as_qvAbsPlacement.v.x;
  EXPECT_NEAR(fPart, (4.0f - 0.9f * 0.25f - 0.001f) / 5.0f, 1e-3f);
  // Both turn about y only; the stopped one by that part of the free one's
  // angle.
  const Quaternion qStopped = pboStopped->as_qvAbsPlacement.q;
  const Quaternion qFree = pboFree->as_qvAbsPlacement.q;
  EXPECT_NEAR(qStopped.x, 0.0f, 1e-6f);
  EXPECT_NEAR(qStopped.z, 0.0f, 1e-6f);
  const FLOAT fAngleFree = 2.0f * std::atan2(qFree.y, qFree.w);
  const FLOAT fAngleStopped = 2.0f * std::atan2(qStopped.y, qStopped.w);
  EXPECT_GT(fAngleFree, 0.1f);
  EXPECT_NEAR(fAngleStopped, fPart * fAngleFree, 1e-4f);
}
