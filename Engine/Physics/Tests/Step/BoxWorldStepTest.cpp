// Boxes stepped through the physics step of a test world: a hundred dropped
// on a floor come to rest the same on one and on four solver threads; a
// kinematic platform carries a box; a box thrown at the speed limit stops
// at a thin wall; a platform that squeezes a box against a wall hears it.
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct SDropRun {
  std::vector<QuatVect> dr_aqvPlacements;  // of each box at the end
  INDEX dr_iAllAsleep = -1;                // the step after which every box slept
  FLOAT dr_fLowestCentre = 1e9f;
  INDEX dr_ctOnTop = 0;                    // boxes resting on another box
};

}  // namespace

class BoxWorldStepTest : public PhysicsSceneFixture {
protected:
  DOUBLE m_dTime = 100.0;

  void SetUp() override {
    PhysicsSceneFixture::SetUp();
    phyRegisterPairHandlers();
  }
  void Step(FLOAT fTick = 0.01f) {
    m_dTime += fTick;
    SetTime(m_dTime, fTick);
    Domain().Step();
  }
  // A static box of the sizes around the position.
  CPrimitiveHull *StaticBox(const Vector3f &vSize, const Vector3f &vPos) {
    CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z), vPos);
    Own(phu);
    return phu;
  }
  // A body of the kind with one box hull of the sizes, mass 1.
  template<class T> T *BoxBody(const Vector3f &vSize, const QuatVect &qv) {
    return PrimitiveBody<T>(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z), qv);
  }
  static QuatVect At(const Vector3f &vPos, FLOAT fYaw = 0.0f) {
    return QuatVect(Quaternion(0, std::sin(fYaw * 0.5f), 0, std::cos(fYaw * 0.5f)), vPos);
  }
  static CPhtTestEntity *OwnerOf(CBody *pbo) {
    return static_cast<CPhtTestEntity *>(pbo->as_pasFirstChild->as_penOwner);
  }

  // 50 columns of two unit boxes, each a little turned and apart from the
  // one below, dropped on a floor whose top is at y = 0; stepped at 0.01 s
  // for up to 10 s.
  SDropRun Drop(INDEX ctThreads) {
    thr_iMaxWorkerThreads = ctThreads;
    phy_iMaxThreads = 16;
    svcStartWorkerThreadPool();
    StaticBox(Vector3f(40, 1, 40), Vector3f(0, -0.5f, 0));
    std::vector<CDynamicBody *> apbo;
    for (INDEX iColumn = 0; iColumn < 50; iColumn++) {
      const FLOAT fX = (iColumn % 10) * 2.5f - 12.0f;
      const FLOAT fZ = (iColumn / 10) * 2.5f - 5.0f;
      for (INDEX iLevel = 0; iLevel < 2; iLevel++) {
        const Vector3f vPos(fX + 0.05f * (iLevel & 1), 0.7f + 1.2f * iLevel, fZ);
        apbo.push_back(BoxBody<CDynamicBody>(Vector3f(1, 1, 1), At(vPos, 0.1f * (iLevel + iColumn % 3))));
      }
    }
    EXPECT_EQ(apbo.size(), 100u);
    SDropRun dr;
    for (INDEX iStep = 1; iStep <= 1000 && dr.dr_iAllAsleep < 0; iStep++) {
      Step();
      BOOL bAwake = FALSE;
      for (CDynamicBody *pbo : apbo) bAwake |= (pbo->as_ulFlags & ASF_ACTIVE) != 0;
      if (!bAwake) dr.dr_iAllAsleep = iStep;
    }
    for (CDynamicBody *pbo : apbo) {
      dr.dr_aqvPlacements.push_back(pbo->as_qvAbsPlacement);
      const FLOAT fY = pbo->as_qvAbsPlacement.v.y;
      dr.dr_fLowestCentre = std::min(dr.dr_fLowestCentre, fY);
      dr.dr_ctOnTop += fY > 1.0f;
    }
    ClearScene();
    svcStopWorkerThreadPool();
    m_dTime = 100.0;
    return dr;
  }
};

TEST_F(BoxWorldStepTest, AHundredBoxesDroppedOnAFloorComeToRestTheSameOnOneAndFourThreads) {
  const INDEX iOldWorkers = thr_iMaxWorkerThreads;
  const SDropRun drOne = Drop(1);
  const SDropRun drFour = Drop(4);
  thr_iMaxWorkerThreads = iOldWorkers;

  EXPECT_GT(drOne.dr_iAllAsleep, 0);
  // Nothing sank into the floor beyond the slop.
  EXPECT_GT(drOne.dr_fLowestCentre, 0.5f - 0.03f);
  // The upper box of every column landed on the lower one and stayed.
  EXPECT_EQ(drOne.dr_ctOnTop, 50);
  ASSERT_EQ(drOne.dr_aqvPlacements.size(), drFour.dr_aqvPlacements.size());
  EXPECT_EQ(drOne.dr_iAllAsleep, drFour.dr_iAllAsleep);
  EXPECT_EQ(std::memcmp(drOne.dr_aqvPlacements.data(), drFour.dr_aqvPlacements.data(),
                        drOne.dr_aqvPlacements.size() * sizeof(QuatVect)),
            0);
}

TEST_F(BoxWorldStepTest, AKinematicPlatformCarriesABox) {
  // A platform whose top is at y = 0.25, moving at 2 m/s along x; a unit
  // box resting on it.
  CKinematicBody *pboPlatform = BoxBody<CKinematicBody>(Vector3f(6, 0.5f, 6), At(Vector3f(0, 0, 0)));
  pboPlatform->SetLinearVelocity(Vector3f(2, 0, 0));
  CDynamicBody *pboBox = BoxBody<CDynamicBody>(Vector3f(1, 1, 1), At(Vector3f(0, 0.75f, 0)));
  for (INDEX iStep = 0; iStep < 150; iStep++) Step();
  const Vector3f vPlatform = pboPlatform->as_qvAbsPlacement.v;
  const Vector3f vBox = pboBox->as_qvAbsPlacement.v;
  EXPECT_NEAR(vPlatform.x, 3.0f, 1e-3f);
  // Friction took the box along: it slipped a little while it caught up,
  // then rode along on top.
  EXPECT_NEAR(vBox.x - vPlatform.x, 0.0f, 0.3f);
  EXPECT_NEAR(vBox.y, 0.75f, 0.03f);
  EXPECT_NEAR(pboBox->bo_vVelocity.x, 2.0f, 0.05f);
  EXPECT_TRUE(pboBox->as_ulFlags & ASF_ACTIVE);
}

TEST_F(BoxWorldStepTest, ABoxThrownAt300MetresASecondStopsAtAThinWall) {
  // A wall 0.1 thick whose near face is at x = 30; the unit box covers 3 m
  // per step, so its steps straddle the wall.
  StaticBox(Vector3f(0.1f, 20, 20), Vector3f(30.05f, 5, 0));
  CDynamicBody *pbo = BoxBody<CDynamicBody>(Vector3f(1, 1, 1), At(Vector3f(1.3f, 5, 0)));
  pbo->as_ulFlags |= ASF_NOGRAVITY;
  pbo->SetLinearVelocity(Vector3f(300, 0, 0));
  FLOAT fFarthest = 0.0f;
  for (INDEX iStep = 0; iStep < 30; iStep++) {
    Step();
    fFarthest = std::max(fFarthest, pbo->as_qvAbsPlacement.v.x);
  }
  // Its front face never went past the wall's far face, and it ends on the
  // near side.
  EXPECT_LT(fFarthest + 0.5f, 30.1f);
  EXPECT_LT(pbo->as_qvAbsPlacement.v.x, 30.0f);
  EXPECT_LE(pbo->bo_vVelocity.x, 0.0f);
}

TEST_F(BoxWorldStepTest, APlatformSqueezingABoxAgainstAWallIsToldOncePerStep) {
  // Without gravity: the platform pushes along x into a box that touches a
  // static wall ahead; each overlap is 0.01.
  CKinematicBody *pboPlatform = BoxBody<CKinematicBody>(Vector3f(1, 2, 2), At(Vector3f(-0.99f, 0, 0)));
  pboPlatform->SetLinearVelocity(Vector3f(0.5f, 0, 0));
  CDynamicBody *pboBox = BoxBody<CDynamicBody>(Vector3f(1, 1, 1), At(Vector3f(0, 0, 0)));
  pboBox->as_ulFlags |= ASF_NOGRAVITY;
  StaticBox(Vector3f(1, 4, 4), Vector3f(0.99f, 0, 0));
  CPhtTestEntity *penPlatform = OwnerOf(pboPlatform);
  for (INDEX iStep = 1; iStep <= 3; iStep++) {
    Step();
    ASSERT_EQ((INDEX)penPlatform->pte_acnBlocked.size(), iStep);
    const SContactNotification &cn = penPlatform->pte_acnBlocked.back();
    EXPECT_EQ(cn.cn_phuThis, pboPlatform->as_pasFirstChild);
    EXPECT_EQ(cn.cn_phuOther, pboBox->as_pasFirstChild);
    EXPECT_NEAR(cn.cn_vNormal.x, 1.0f, 1e-4f);
  }
  EXPECT_TRUE(OwnerOf(pboBox)->pte_acnBlocked.empty());
}
