// The linear and angular motion joints: the rows their users steer, the
// rows they reserve, and what reading a saved one keeps.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"

// Builds linear and angular motion joints from their templates, changes their public fields and
// reads back the rows that Setup writes into m_se. Setup takes the fields as they stand at the
// call, so a test can change one and set up the same joint again. The offset test instead checks
// what is captured while the joint is made, and the last test leaves the rows aside and watches
// the source body's active flag after the setters.
class MotionJointsTest : public JointKindFixture {};

TEST_F(MotionJointsTest, ALinearMotionJointWithoutForcesReservesNoRows) {
  CLinearMotionJointTemplate jt;
  JointPtr<CLinearMotionJoint> pjo = Make<CLinearMotionJoint>(jt);
  EXPECT_EQ(pjo->jo_vDirectionAxis, Vector3f(0, 0, -1));
  EXPECT_EQ(pjo->jo_vSideAxis, Vector3f(1, 0, 0));
  EXPECT_EQ(pjo->jo_vUpAxis, Vector3f(0, 0, 0));
  EXPECT_EQ(pjo->jo_im, 2);
  EXPECT_EQ(pjo->GetMaxEquations(), 0);
  EXPECT_EQ(Setup(*pjo, QuatVect::Identity()), 0);
  // Nor does one with neither body.
  JointPtr<CJoint> pjoLoose(jt.CreateJoint());
  // The force is set so that the missing bodies are the only reason left for a maximum of 0.
  static_cast<CLinearMotionJoint *>(pjoLoose.get())->jo_fBreakForce = 10.0f;
  EXPECT_EQ(pjoLoose->GetMaxEquations(), 0);
}

TEST_F(MotionJointsTest, ALinearMotionJointPushesWithItsAccelerationAndHoldsWithItsBrake) {
  CLinearMotionJointTemplate jt;
  JointPtr<CLinearMotionJoint> pjo = Make<CLinearMotionJoint>(jt);
  pjo->jo_fBreakForce = 30.0f;
  pjo->jo_fAccelForce = 70.0f;
  // fHigh is the direction row's upper bound. A speed of 0 or 0.001 counts as standing and gets
  // the brake's 30, while 5 and -5 both get the accelerator's 70: the speed's size decides, not
  // its sign.
  struct SCase {
    FLOAT fVelocity;
    FLOAT fHigh;
  } acase[] = {{0.0f, 30.0f}, {0.001f, 30.0f}, {5.0f, 70.0f}, {-5.0f, 70.0f}};
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.fVelocity);
    // Written directly because SetVelocity would drop the step from 0 to 0.001 as too small, and
    // the second case would then run with a speed of 0.
    pjo->jo_fVelocity = c.fVelocity;
    ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 2);
    EXPECT_EQ(JSrc(0, 0), Vector3f(0, 0, -1));
    EXPECT_EQ(JDst(0, 0), Vector3f(0, 0, 1));
    EXPECT_EQ(m_se.se_afBias[0], c.fVelocity);
    EXPECT_EQ(m_se.se_afLow[0], -30.0f);
    EXPECT_EQ(m_se.se_afHigh[0], c.fHigh);
    EXPECT_EQ(JSrc(1, 0), Vector3f(1, 0, 0));
    EXPECT_EQ(m_se.se_afBias[1], 0.0f);
    EXPECT_EQ(m_se.se_afLow[1], -30.0f);
    EXPECT_EQ(m_se.se_afHigh[1], 30.0f);
  }
  // Three rows brake the up axis too; the axes are used as they are.
  pjo->jo_im = 3;
  pjo->jo_vUpAxis = Vector3f(0, 2, 0);
  EXPECT_EQ(pjo->GetMaxEquations(), 3);
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 3);
  EXPECT_EQ(JSrc(2, 0), Vector3f(0, 2, 0));
}

TEST_F(MotionJointsTest, ALinearMotionJointKeepsTheSourcesOffsetInItsOwnFrame) {
  // The source must be placed before Make, which takes the offset from the placement of that
  // moment; no Setup follows.
  m_pboSrc->SetAbsolutePlacement(QuatVect(mthAxisAngleToQuaternion(0, 1, 0, 1.5707964f), Vector3f(3, 0, 0)));
  CLinearMotionJointTemplate jt;
  JointPtr<CLinearMotionJoint> pjo = Make<CLinearMotionJoint>(jt);
  // (3, 0, 0) seen from a source turned a quarter about y.
  EXPECT_VEC_NEAR(pjo->jo_vOffset, Vector3f(0, 0, 3), 1e-5f);
  JointPtr<CLinearMotionJoint> pjoWorld = Make<CLinearMotionJoint>(jt, FALSE);
  EXPECT_VEC_NEAR(pjoWorld->jo_vOffset, Vector3f(3, 0, 0), 1e-6f);
}

TEST_F(MotionJointsTest, AnAngularMotionJointAsksForItsSpeedAboutTheUnitAxis) {
  CAngularMotionJointTemplate jt;
  JointPtr<CAngularMotionJoint> pjo = Make<CAngularMotionJoint>(jt);
  EXPECT_EQ(pjo->jo_vRotAxis, Vector3f(1, 0, 0));
  EXPECT_EQ(pjo->GetMaxEquations(), 3);
  EXPECT_EQ(pjo->GetBilateralEquations(), 0);
  // The length of 2 must not scale the speed: the z row asks for 3, not 6.
  pjo->jo_vRotAxis = Vector3f(0, 0, 2);
  pjo->jo_fAngVelocity = 3.0f;
  pjo->jo_fTorque = 40.0f;
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 3);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, 0, 3), 1e-6f);
  for (INDEX r = 0; r < 3; r++) {
    EXPECT_EQ(m_se.se_afLow[r], -40.0f);
    EXPECT_EQ(m_se.se_afHigh[r], 40.0f);
    EXPECT_EQ(JSrc(r, 0), Vector3f(0, 0, 0));
  }
  EXPECT_EQ(JSrc(1, 3), Vector3f(0, 1, 0));
  EXPECT_EQ(JDst(1, 3), Vector3f(0, -1, 0));
  // A zero axis brakes every relative rotation.
  pjo->jo_vRotAxis = Vector3f(0, 0, 0);
  // Normalizing a zero axis must not divide by zero. The target is exactly 0 although
  // jo_fAngVelocity is still 3.
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 3);
  EXPECT_EQ(Bias3(0), Vector3f(0, 0, 0));
}

TEST_F(MotionJointsTest, ALinearMotionJointsTargetsWakeTheBodiesOnlyWhenTheyChangeByMoreThanAThousandth) {
  CLinearMotionJointTemplate jt;
  JointPtr<CLinearMotionJoint> pjo = Make<CLinearMotionJoint>(jt);
  const auto Awake = [&](void) { return (m_pboSrc->as_ulFlags & ASF_ACTIVE) != 0; };
  // The cases share one joint, so their order matters: fKept of one case is the value the next is
  // compared with. A step of exactly 0.001 from 0 is not more than a thousandth, so it is neither
  // stored nor wakes the body.
  struct SCase {
    BOOL bAccel;
    FLOAT fValue;
    FLOAT fKept;
    BOOL bWakes;
  } acase[] = {{FALSE, 0.0005f, 0.0f, FALSE}, {FALSE, 2.0f, 2.0f, TRUE},  {FALSE, 2.001f, 2.0f, FALSE},
               {TRUE, 0.001f, 0.0f, FALSE},   {TRUE, 500.0f, 500.0f, TRUE}, {TRUE, 499.9995f, 500.0f, FALSE}};
  for (const SCase &c : acase) {
    SCOPED_TRACE(testing::Message() << c.bAccel << " " << c.fValue);
    // A body woken by the case before would stay awake and hide a setter that wakes nothing.
    m_pboSrc->Sleep();
    ASSERT_FALSE(Awake());
    if (c.bAccel) {
      pjo->SetAccelForce(c.fValue);
      EXPECT_EQ(pjo->jo_fAccelForce, c.fKept);
    } else {
      pjo->SetVelocity(c.fValue);
      EXPECT_EQ(pjo->jo_fVelocity, c.fKept);
    }
    EXPECT_EQ(Awake(), c.bWakes);
  }
  // The braking force is set without waking.
  m_pboSrc->Sleep();
  pjo->SetBrakeForce(900.0f);
  EXPECT_EQ(pjo->jo_fBreakForce, 900.0f);
  EXPECT_FALSE(Awake());
}
