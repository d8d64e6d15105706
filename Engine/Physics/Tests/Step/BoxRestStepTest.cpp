// Bodies dropped on a box floor and stepped through the physics step: the
// contacts against the box hold them up and they come to rest lying on it.
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include <cmath>
#include <vector>

class BoxRestStepTest : public PhysicsSceneFixture {
protected:

  void SetUp() override {
    PhysicsSceneFixture::SetUp();
    phyRegisterPairHandlers();
  }
  void TearDown() override {
    ClearScene();
    PhysicsSceneFixture::TearDown();
  }
  // A body of the shape dropped from the placement.
  CDynamicBody *Drop(const CPrimitiveDesc &pd, const QuatVect &qv) { return PrimitiveBody<CDynamicBody>(pd, qv); }
};

TEST_F(BoxRestStepTest, ACapsuleComesToRestLyingOnABoxFloor) {
  // A floor whose top is at y = 0; a capsule of radius 0.3 and height 2,
  // nearly level, dropped from 1 m.
  CPrimitiveHull *phuFloor = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 20, 1, 20), Vector3f(0, -0.5f, 0));
  Own(phuFloor);
  const Quaternion qLying(0, 0, std::sin(0.75f), std::cos(0.75f));   // 86 degrees about Z
  CDynamicBody *pbo = Drop(CPrimitiveDesc(PRT_CAPSULE, 0.6f, 2.0f, 0), QuatVect(qLying, Vector3f(0, 1.0f, 0)));

  DOUBLE dTime = 100.0;
  INDEX iAsleep = -1;
  FLOAT fLowest = 1e9f;
  for (INDEX iStep = 1; iStep <= 400; iStep++) {
    dTime += 0.01;
    SetTime(dTime, 0.01f);
    Domain().Step();
    fLowest = std::min(fLowest, pbo->as_qvAbsPlacement.v.y);
    if (!(pbo->as_ulFlags & ASF_ACTIVE)) {
      iAsleep = iStep;
      break;
    }
  }
  // It fell, landed and stopped: asleep, lying level at its radius above
  // the floor, never having sunk through it.
  EXPECT_GT(iAsleep, 0);
  const QuatVect &qv = pbo->as_qvAbsPlacement;
  EXPECT_NEAR(qv.v.y, 0.3f, 0.02f);
  EXPECT_GT(fLowest, 0.3f - 0.05f);
  const Vector3f vAxis = mthQuaternionToMatrix(qv.q).Column(1);
  EXPECT_LT(std::fabs(vAxis.y), 0.02f);
  EXPECT_LT(Length(pbo->GetLinearVelocity()), 0.05f);
}
