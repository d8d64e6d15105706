// The cone joint: its gentle point correction, the swing cone, the twist
// limit, and the drive that brakes or seeks a desired orientation.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/ConeJoint.h"
#include <cmath>

class ConeJointTest : public JointKindFixture {
protected:
  // The source swung by (fX, fY) degrees: about their direction in the
  // X-Y plane by their length.
  static QuatVect Swung(FLOAT fX, FLOAT fY) {
    const FLOAT fAngle = std::sqrt(fX * fX + fY * fY);
    return Turned(fX / fAngle, fY / fAngle, 0, fAngle * JKF_DEGREE);
  }
};

TEST_F(ConeJointTest, TheDefaultConeHoldsTheSwingInsideThirtyDegrees) {
  CConeJointTemplate jt;
  JointPtr<CConeJoint> pjo = Make<CConeJoint>(jt);
  EXPECT_EQ(pjo->jo_fSwingX, 30.0f * 3.1415927f * 0.0055555557f);
  EXPECT_EQ(pjo->jo_jolTwistLimit.jol_fLoStop, -30.0f * 3.1415927f * 0.0055555557f);
  EXPECT_EQ(pjo->GetMaxEquations(), 11);
  EXPECT_EQ(pjo->GetBilateralEquations(), 3);
  // Inside: (20/30)^2 + (20/30)^2 < 1.
  EXPECT_EQ(Setup(*pjo, Swung(20, 20)), 3);
  EXPECT_EQ(pjo->jo_uwActiveEquation & 0x200, 0);
  // Outside: one row that can only push the swing back.
  ASSERT_EQ(Setup(*pjo, Swung(25, 25)), 4);
  EXPECT_EQ(m_se.se_afLow[3], -3e38f);
  EXPECT_EQ(m_se.se_afHigh[3], 0.0f);
  EXPECT_EQ(pjo->jo_uwActiveEquation & 0x200, 0x200);
  // Past the circle of 30 degrees by |s| - 30, corrected at 0.8 per step.
  const FLOAT fOver = (std::sqrt(2.0f) * 25.0f - 30.0f) * JKF_DEGREE;
  EXPECT_NEAR(m_se.se_afBias[3], -0.8f / JKF_STEP * fOver, 0.05f);
  // Turning positively about the row's axis carries the source further
  // out: the swing's own axis.
  const FLOAT fHalf = std::sqrt(0.5f);
  EXPECT_VEC_NEAR(JSrc(3, 3), Vector3f(fHalf, fHalf, 0), 1e-3f);
  EXPECT_VEC_NEAR(JDst(3, 3), Vector3f(-fHalf, -fHalf, 0), 1e-3f);
  EXPECT_VEC_NEAR(pjo->jo_avAxes[1], Vector3f(-fHalf, -fHalf, 0), 1e-3f);
}

TEST_F(ConeJointTest, AnEllipticalConeAllowsMoreSwingAboutItsWiderAxis) {
  CConeJointTemplate jt;
  jt.jt_fSwingX = 40.0f;
  jt.jt_fSwingY = 10.0f;
  JointPtr<CConeJoint> pjo = Make<CConeJoint>(jt);
  EXPECT_EQ(Setup(*pjo, Swung(35, 0)), 3);
  EXPECT_EQ(Setup(*pjo, Swung(0, 15)), 4);
  EXPECT_NEAR(m_se.se_afBias[3], -0.8f / JKF_STEP * 5.0f * JKF_DEGREE, 0.05f);
  // Off both axes the row still turns the swing back.
  ASSERT_EQ(Setup(*pjo, Swung(30, 10)), 4);
  EXPECT_LT(m_se.se_afBias[3], 0.0f);
  EXPECT_TRUE(std::isfinite(m_se.se_afBias[3]));
  EXPECT_NEAR(Length(JSrc(3, 3)), 1.0f, 1e-4f);
}

TEST_F(ConeJointTest, TheAnchorsAreCorrectedPastASlopAtOneUnitPerSecondAtMost) {
  CConeJointTemplate jt;
  JointPtr<CConeJoint> pjo = Make<CConeJoint>(jt);
  ASSERT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(0.01f, 0, 0))), 3);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, 0, 0), 1e-6f);
  ASSERT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(0, 0, 1.0f))), 3);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, 0, -1), 1e-5f);
  // In between: 0.8 / 0.01 x (0.02 - 0.015).
  ASSERT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(0, 0.02f, 0))), 3);
  EXPECT_NEAR(m_se.se_afBias[1], -0.4f, 1e-3f);
}

TEST_F(ConeJointTest, TheDriveSeeksTheDesiredOrientationOrBrakesWithTheStiffness) {
  CConeJointTemplate jt;
  jt.jt_fMotorVelocity = 2.0f;
  jt.jt_fMotorForce = 7.0f;
  JointPtr<CConeJoint> pjo = Make<CConeJoint>(jt);
  // No desired orientation: no drive rows.
  EXPECT_EQ(Setup(*pjo, QuatVect::Identity()), 3);
  m_pboSrc->Sleep();
  pjo->SetDesiredOrientation(Turned(0, 1, 0, 1.5707964f, Vector3f(5, 5, 5)));
  EXPECT_TRUE(IsAwake(m_pboSrc));
  EXPECT_EQ(pjo->jo_qDesiredDstInSrc, mthAxisAngleToQuaternion(0, 1, 0, 1.5707964f));
  // 90 degrees away: 0.8 / 0.01 x pi / 2 is cut to 2.
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 6);
  EXPECT_VEC_NEAR(Bias3(3), Vector3f(0, -2, 0), 1e-4f);
  EXPECT_EQ(m_se.se_afLow[4], -7.0f);
  EXPECT_EQ(m_se.se_afHigh[4], 7.0f);
  EXPECT_EQ(JSrc(3, 3), Vector3f(1, 0, 0));
  EXPECT_EQ(JDst(3, 3), Vector3f(-1, 0, 0));
  EXPECT_EQ(pjo->jo_uwActiveEquation & 0x38, 0x38);
  // A stiffness brakes every rotation whatever the desired orientation.
  pjo->jo_fStiffnessTorque = 50.0f;
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 6);
  EXPECT_EQ(Bias3(3), Vector3f(0, 0, 0));
  EXPECT_EQ(m_se.se_afLow[5], -50.0f);
  EXPECT_EQ(m_se.se_afHigh[5], 50.0f);
}

TEST_F(ConeJointTest, TheTwistLimitTakesItsRowsFromKindSix) {
  CConeJointTemplate jt;
  JointPtr<CConeJoint> pjo = Make<CConeJoint>(jt);
  // Twisted 40 degrees about the cone's axis: 10 past the stop.
  ASSERT_EQ(Setup(*pjo, Turned(0, 0, 1, 40.0f * JKF_DEGREE)), 4);
  EXPECT_NEAR(m_se.se_afBias[3], 0.2f / JKF_STEP * -10.0f * JKF_DEGREE, 1e-2f);
  EXPECT_EQ(m_se.se_afHigh[3], 0.0f);
  EXPECT_EQ(JSrc(3, 3), Vector3f(0, 0, 1));
  EXPECT_EQ(pjo->jo_uwActiveEquation & 0x1C0, 0x080);
  EXPECT_VEC_NEAR(pjo->jo_avAxes[0], Vector3f(0, 0, 1), 1e-6f);
}
