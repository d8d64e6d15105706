// The joint kinds' fuzz entry run over damaged templates and joints: every
// kind's rows stay inside the block its maximum sized, whatever the bytes
// and values that no editor would write.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Joints/Kinds/JointKindFiles.h"
#include "Engine/Physics/Joints/Kinds/ConeJoint.h"
#include "Engine/Physics/Joints/Kinds/HingeJoint.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include <limits>
#include <memory>
#include <string>

class JointKindsBytesTest : public PhysicsFixture {
protected:
  std::unique_ptr<CJkfAsMainThread> jkb_pmt;
  // As in the fuzz process, the test runs as the main thread.
  void SetUp() override {
    jkb_pmt = std::make_unique<CJkfAsMainThread>();
    PhysicsFixture::SetUp();
    phyFuzzAddJointFloor();
  }
  void TearDown() override {
    PhysicsFixture::TearDown();
    jkb_pmt.reset();
  }
};

TEST_F(JointKindsBytesTest, DamagedTemplatesOfEveryKindWriteNoRowPastTheirMaximum) {
  ULONG ulState = 0x2545F491u;
  for (JointKind eKind : PHY_TEMPLATE_JOINT_KINDS) {
    SCOPED_TRACE(phyGetJointKind(eKind).jk_strTemplateClass);
    jkfExpectDamagedCopiesKeepTheirRows(jkfDefaultTemplateBytes(eKind), ulState, 150);
  }
  BOOL bRowsKept = FALSE;
  EXPECT_FALSE(jkfRunBytes(std::string(), bRowsKept));
}

TEST_F(JointKindsBytesTest, ValuesThatAreNotFiniteWriteNoMoreRowsThanTheMaximum) {
  const FLOAT afValues[] = {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(),
                            -std::numeric_limits<FLOAT>::infinity(), 0.0f, -1e30f, 1e30f};
  for (FLOAT f : afValues) {
    SCOPED_TRACE(f);
    BOOL bRowsKept = FALSE;
    CConeJointTemplate jtCone;
    jtCone.jt_fSwingX = f;
    jtCone.jt_fTwistLimit_Hi = f;
    jtCone.jt_fMotorVelocity = f;
    jtCone.jt_fMotorForce = 10.0f;
    ASSERT_TRUE(jkfRunBytes(jkfObjectBytes(mdTypeOf<CConeJointTemplate>(), &jtCone), bRowsKept));
    EXPECT_TRUE(bRowsKept);
    CWheelJointTemplate jtWheel;
    jtWheel.jt_fc = f;
    jtWheel.jt_fk = -f;
    jtWheel.jt_fLimitLo_Steer = f;
    ASSERT_TRUE(jkfRunBytes(jkfObjectBytes(mdTypeOf<CWheelJointTemplate>(), &jtWheel), bRowsKept));
    EXPECT_TRUE(bRowsKept);
    CHingeJointTemplate jtHinge;
    jtHinge.jt_fLoLimit = f;
    ASSERT_TRUE(jkfRunBytes(jkfObjectBytes(mdTypeOf<CHingeJointTemplate>(), &jtHinge), bRowsKept));
    EXPECT_TRUE(bRowsKept);
    // A saved joint with such values, as a saved game may hold it.
    CConeJoint joCone;
    joCone.jo_fSwingY = f;
    joCone.jo_qDesiredDstInSrc = Quaternion(f, 0, 0, 1);
    joCone.jo_jolTwistLimit.jol_fFmax = f;
    ASSERT_TRUE(jkfRunBytes(jkfObjectBytes(mdTypeOf<CConeJoint>(), &joCone), bRowsKept));
    EXPECT_TRUE(bRowsKept);
    CLinearMotionJoint joLinear;
    joLinear.jo_fAccelForce = f;
    joLinear.jo_im = 3;
    ASSERT_TRUE(jkfRunBytes(jkfObjectBytes(mdTypeOf<CLinearMotionJoint>(), &joLinear), bRowsKept));
    EXPECT_TRUE(bRowsKept);
  }
}
