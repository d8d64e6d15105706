// A walking character's body through the physics step: a capsule standing
// on a box floor, driven forward by a linear motion joint, is pushed
// sideways at its top or hit there by a flying box. A body that only
// translates stays exactly upright and keeps walking; a fully simulated
// one under the same push tips over, since the joint's rows hold no
// rotation.
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Tests/Support/JointPointer.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr FLOAT MJU_WIDTH = 0.8f;
constexpr FLOAT MJU_HEIGHT = 1.8f;
constexpr FLOAT MJU_MASS = 80.0f;
constexpr FLOAT MJU_SPEED = 2.0f;
constexpr INDEX MJU_STEPS = 200;  // 2 s

enum EPush { MJU_PUSHED_AT_TOP, MJU_HIT_BY_A_BOX };

// The body's up axis against the world's: 0 when upright.
FLOAT TiltDegrees(const CBody *pbo) {
  const Vector3f vUp = pbo->as_qvAbsPlacement.q.Rotate(Vector3f(0, 1, 0));
  return std::acos(std::clamp(vUp.y, -1.0f, 1.0f)) * 57.29578f;
}
}  // namespace

class MotionJointUprightStepTest : public PhysicsSceneFixture {
protected:
  DOUBLE m_dTime = 100.0;

  void SetUp() override {
    PhysicsSceneFixture::SetUp();
    phyRegisterPairHandlers();
  }
  void TearDown() override {
    ClearScene();
    for (INDEX i = 0; i < PHY_MAX_SOLVER_CONTEXTS; i++) phyGetSolverContext(i)->ClearResults();
    PhysicsSceneFixture::TearDown();
  }
  void Step(void) {
    m_dTime += 0.01;
    SetTime(m_dTime, 0.01f);
    Domain().Step();
  }

  struct SRun {
    FLOAT r_fWorstTilt = 0.0f;
    FLOAT r_fLowest = 1e9f;
    Vector3f r_vEnd = Vector3f(0, 0, 0);
    BOOL r_bHit = FALSE;  // the box struck the capsule
  };

  // A capsule of the kind standing on the floor, walking towards -z under
  // its joint, pushed as the case says; its worst tilt and where it ends.
  template<class T> SRun Walk(EPush ePush) {
    CPrimitiveHull *phuFloor = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 40, 1, 40), Vector3f(0, -0.5f, 0));
    Own(phuFloor);
    const CPrimitiveDesc pdCapsule(PRT_CAPSULE, MJU_WIDTH, MJU_HEIGHT, 0);
    T *pbo = PrimitiveBody<T>(pdCapsule, QuatVect(Quaternion::Identity(), Vector3f(0, MJU_HEIGHT * 0.5f, 0)));
    pbo->SetMass(pdCapsule, MJU_MASS);
    // As the legged drive sets it up: forward along -z, braked sideways,
    // the floor's friction left out.
    pbo->bo_fFrictionMultiplier = 0.0f;
    CLinearMotionJointTemplate jt;
    JointPtr<CLinearMotionJoint> pjo(static_cast<CLinearMotionJoint *>(jt.CreateJoint()));
    pjo->Attach(nullptr, pbo, nullptr, pbo->as_qvAbsPlacement);
    pjo->SetAccelForce(MJU_MASS * 20.0f);
    pjo->SetBrakeForce(MJU_MASS * 20.0f);
    pjo->SetVelocity(MJU_SPEED);

    CDynamicBody *pboBox = nullptr;
    if (ePush == MJU_HIT_BY_A_BOX) {
      // A 20 kg box flying in from the side at head height.
      const CPrimitiveDesc pdBox(PRT_BOX, 0.4f, 0.4f, 0.4f);
      pboBox = PrimitiveBody<CDynamicBody>(pdBox, QuatVect(Quaternion::Identity(), Vector3f(3.0f, 1.6f, -0.3f)));
      pboBox->SetMass(pdBox, 20.0f);
      pboBox->as_ulFlags |= ASF_NOGRAVITY;
      pboBox->SetLinearVelocity(Vector3f(-12.0f, 0, -MJU_SPEED));
    }
    SRun r;
    for (INDEX i = 0; i < MJU_STEPS; i++) {
      // Shoved sideways at the top of the head for a tenth of a second.
      if (ePush == MJU_PUSHED_AT_TOP && i >= 20 && i < 30) {
        const Vector3f vTop = pbo->as_qvAbsPlacement.TransformPoint(Vector3f(0, MJU_HEIGHT * 0.5f, 0));
        pbo->ApplyImpulse(vTop, Vector3f(40.0f, 0, 0));
      }
      Step();
      // The box met the capsule when it lost most of its speed towards it.
      if (pboBox != nullptr && pboBox->GetLinearVelocity().x > -6.0f) r.r_bHit = TRUE;
      r.r_fWorstTilt = std::max(r.r_fWorstTilt, TiltDegrees(pbo));
      r.r_fLowest = std::min(r.r_fLowest, pbo->as_qvAbsPlacement.v.y);
    }
    r.r_vEnd = pbo->as_qvAbsPlacement.v;
    if (ePush == MJU_PUSHED_AT_TOP) r.r_bHit = TRUE;
    pjo.reset();
    return r;
  }
};

TEST_F(MotionJointUprightStepTest, ACapsuleThatOnlyTranslatesStaysUprightWhenPushedAtItsTopOrHitByABox) {
  for (EPush ePush : {MJU_PUSHED_AT_TOP, MJU_HIT_BY_A_BOX}) {
    SCOPED_TRACE(ePush == MJU_PUSHED_AT_TOP ? "pushed at the top" : "hit by a box");
    const SRun r = Walk<CHybridBody>(ePush);
    ClearScene();
    EXPECT_TRUE(r.r_bHit);
    EXPECT_EQ(r.r_fWorstTilt, 0.0f);
    // Standing on the floor all along, and it walked on at its speed.
    EXPECT_GT(r.r_fLowest, MJU_HEIGHT * 0.5f - 0.05f);
    EXPECT_NEAR(r.r_vEnd.y, MJU_HEIGHT * 0.5f, 0.05f);
    EXPECT_LT(r.r_vEnd.z, -MJU_SPEED * 1.5f);
  }
}

TEST_F(MotionJointUprightStepTest, TheSamePushTipsAFullySimulatedCapsuleOnTheSameJoint) {
  // The joint holds no rotation: only the body's kind keeps it upright.
  const SRun r = Walk<CDynamicBody>(MJU_PUSHED_AT_TOP);
  EXPECT_GT(r.r_fWorstTilt, 20.0f);
}
