// A box on a floor pushed by an energy along x and stepped through the
// physics step: it slides, friction stops it, and it falls asleep.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include <cmath>

class EnergyPushStepTest : public PhysicsSceneFixture {
protected:
  void SetUp() override {
    PhysicsSceneFixture::SetUp();
    phyRegisterPairHandlers();
  }
  void TearDown() override {
    ClearScene();
    PhysicsSceneFixture::TearDown();
  }
};

TEST_F(EnergyPushStepTest, ABoxPushedAlongXSlidesAndComesToRest) {
  CPrimitiveHull *phuFloor = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 40, 1, 40), Vector3f(0, -0.5f, 0));
  Own(phuFloor);
  const CPrimitiveDesc pdBox(PRT_BOX, 1, 1, 1);
  CDynamicBody *pbo = NewBody(Vector3f(0, 0.5f, 0));
  pbo->SetMass(pdBox, 1.0f);
  CPrimitiveHull *phu = phytNewPrimitiveHull(pdBox, Vector3f(0, 0.5f, 0), FALSE);
  phu->SetParent(pbo);
  phu->SetBody(pbo);
  phu->Activate();
  phu->WakeUp();
  Own(phu);

  DOUBLE dTime = 100.0;
  // Settled on the floor first.
  for (INDEX iStep = 0; iStep < 20; iStep++) {
    dTime += 0.01;
    SetTime(dTime, 0.01f);
    Domain().Step();
  }
  const Vector3f vStart = pbo->as_qvAbsPlacement.v;
  // 10 units of energy at its centre: sqrt(2 x 10 / 1) along x.
  pbo->ApplyEnergy(vStart, Vector3f(10, 0, 0));
  EXPECT_NEAR(pbo->bo_vVelocity.x, std::sqrt(20.0f), 1e-4f);
  INDEX iAsleep = -1;
  FLOAT fFastest = 0.0f;
  for (INDEX iStep = 1; iStep <= 300; iStep++) {
    dTime += 0.01;
    SetTime(dTime, 0.01f);
    Domain().Step();
    fFastest = std::max(fFastest, Length(pbo->bo_vVelocity));
    if (!(pbo->as_ulFlags & ASF_ACTIVE)) {
      iAsleep = iStep;
      break;
    }
  }
  // It slid along +x only, stopped and slept, still standing on the floor.
  EXPECT_GT(iAsleep, 0);
  const Vector3f vEnd = pbo->as_qvAbsPlacement.v;
  EXPECT_GT(vEnd.x - vStart.x, 0.2f);
  EXPECT_LT(std::fabs(vEnd.z - vStart.z), 0.05f);
  EXPECT_NEAR(vEnd.y, 0.5f, 0.03f);
  EXPECT_LE(fFastest, std::sqrt(20.0f) + 0.01f);
  EXPECT_LT(Length(pbo->bo_vVelocity), 0.05f);
}
