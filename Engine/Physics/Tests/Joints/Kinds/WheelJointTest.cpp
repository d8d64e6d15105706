// The wheel joint: the suspension, the axes kept perpendicular, the
// steering and rolling limits, a desired orientation, and its template.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include <cmath>

class WheelJointTest : public JointKindFixture {
protected:
  static constexpr FLOAT G = 0.98f / JKF_STEP;
};

TEST_F(WheelJointTest, TheTemplateMakesAWheelWithItsRangesInRadiansAndNoDrive) {
  CWheelJointTemplate jt;
  jt.jt_fLimitLo_Steer = -30.0f;
  jt.jt_fLimitHi_Steer = 30.0f;
  jt.jt_fc = 200.0f;
  jt.jt_fk = 20.0f;
  jt.jt_fSpringOffset = 0.5f;
  jt.jt_bFixedSuspension = TRUE;
  JointPtr<CWheelJoint> pjo = Make<CWheelJoint>(jt);
  EXPECT_EQ(pjo->jo_jolSteerLimit.jol_fLoStop, -30.0f * 3.1415927f * 0.0055555557f);
  EXPECT_EQ(pjo->jo_jolDriveLimit.jol_fHiStop, 185.0f * 3.1415927f * 0.0055555557f);
  EXPECT_EQ(pjo->jo_jolDriveLimit.jol_fFmax, 0.0f);
  EXPECT_EQ(pjo->jo_fc, 200.0f);
  EXPECT_EQ(pjo->jo_fk, 20.0f);
  EXPECT_EQ(pjo->jo_fSpringOffset, 0.5f);
  EXPECT_TRUE(pjo->jo_bFixedSuspension);
  EXPECT_EQ(pjo->GetMaxEquations(), 10);
  EXPECT_EQ(pjo->GetBilateralEquations(), 4);
  // A wheel made alone is free to steer and roll.
  CWheelJoint jo;
  EXPECT_EQ(jo.jo_jolSteerLimit.jol_fHiStop, 3.2288592f);
  EXPECT_EQ(jo.jo_jolDriveLimit.jol_fLoStop, -3.2288592f);
  EXPECT_EQ(jo.jo_fc, 10000.0f);
}

TEST_F(WheelJointTest, SteeredPastItsStopTheStopRowTurnsItBack) {
  CWheelJointTemplate jt;
  jt.jt_fLimitLo_Steer = -30.0f;
  jt.jt_fLimitHi_Steer = 30.0f;
  JointPtr<CWheelJoint> pjo = Make<CWheelJoint>(jt);
  ASSERT_EQ(Setup(*pjo, Turned(0, 1, 0, 40.0f * JKF_DEGREE)), 5);
  EXPECT_NEAR(m_se.se_afBias[4], -0.1745f * 0.2f / JKF_STEP, 1e-2f);
  EXPECT_EQ(m_se.se_afLow[4], -3e38f);
  EXPECT_EQ(m_se.se_afHigh[4], 0.0f);
  EXPECT_EQ(JSrc(4, 3), Vector3f(0, 1, 0));
  EXPECT_EQ(pjo->jo_uwActiveEquation, 0x2F);
  // 350 degrees is 10 back from straight: inside the range.
  EXPECT_EQ(Setup(*pjo, Turned(0, 1, 0, 350.0f * JKF_DEGREE)), 4);
  // The default range never stops it.
  CWheelJointTemplate jtFree;
  JointPtr<CWheelJoint> pjoFree = Make<CWheelJoint>(jtFree);
  for (FLOAT fDegrees : {40.0f, 170.0f, 190.0f, 300.0f}) {
    EXPECT_EQ(Setup(*pjoFree, Turned(0, 1, 0, fDegrees * JKF_DEGREE)), 4) << fDegrees;
  }
}

TEST_F(WheelJointTest, TheSuspensionSpringsAlongTheVerticalUnlessItIsFixed) {
  CWheelJointTemplate jt;
  JointPtr<CWheelJoint> pjo = Make<CWheelJoint>(jt);
  const FLOAT fD = 5000.0f + JKF_STEP * 10000.0f;
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 4);
  EXPECT_NEAR(m_se.se_afBias[1], -0.2f * 10000.0f / fD, 1e-5f);
  EXPECT_NEAR(m_se.se_afCompliance[1], 1.0f / fD, 1e-9f);
  EXPECT_EQ(m_se.se_afCompliance[0], 0.0f);
  // X and Z are held hard, at 0.98 per step.
  ASSERT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(0.1f, 0.0f, -0.1f))), 4);
  EXPECT_NEAR(m_se.se_afBias[0], -0.1f * G, 1e-3f);
  EXPECT_NEAR(m_se.se_afBias[2], 0.1f * G, 1e-3f);
  pjo->jo_bFixedSuspension = TRUE;
  ASSERT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(0, 0.1f, 0))), 4);
  EXPECT_NEAR(m_se.se_afBias[1], -0.1f * G, 1e-3f);
  EXPECT_EQ(m_se.se_afCompliance[1], 0.0f);
  // Constants that give no stiffness leave the row rigid, not undefined.
  pjo->jo_bFixedSuspension = FALSE;
  pjo->jo_fc = 0.0f;
  pjo->jo_fk = 0.0f;
  ASSERT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(0, 0.1f, 0))), 4);
  EXPECT_NEAR(m_se.se_afBias[1], -0.1f * G, 1e-3f);
}

TEST_F(WheelJointTest, ParallelAxesGiveAPerpendicularityRowAskingForMinusG) {
  CWheelJointTemplate jt;
  JointPtr<CWheelJoint> pjo = Make<CWheelJoint>(jt);
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 4);
  // Straight: the row turns about z (x cross y) and asks for nothing.
  EXPECT_VEC_NEAR(JSrc(3, 3), Vector3f(0, 0, 1), 1e-6f);
  EXPECT_VEC_NEAR(JDst(3, 3), Vector3f(0, 0, -1), 1e-6f);
  EXPECT_NEAR(m_se.se_afBias[3], 0.0f, 1e-4f);
  // The rolling axis turned onto the steering axis (rounding leaves the
  // row's axis whatever its tiny cross product gives, but finite).
  ASSERT_EQ(Setup(*pjo, Turned(0, 0, 1, 1.5707964f)), 4);
  EXPECT_LE(Length(JSrc(3, 3)), 1.0f + 1e-5f);
  EXPECT_NEAR(m_se.se_afBias[3], -G, 1e-2f);
  EXPECT_VEC_NEAR(pjo->jo_avAxes[0], Vector3f(0, 1, 0), 1e-6f);
  EXPECT_VEC_NEAR(pjo->jo_avAxes[1], Vector3f(0, 1, 0), 1e-5f);
}

TEST_F(WheelJointTest, TheDriveLimitRollsTheWheelAboutItsAxle) {
  CWheelJointTemplate jt;
  JointPtr<CWheelJoint> pjo = Make<CWheelJoint>(jt);
  pjo->jo_jolDriveLimit.SetMaxForce(300.0f);
  pjo->jo_jolDriveLimit.SetVelocity(-4.0f);
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 5);
  EXPECT_EQ(JSrc(4, 3), Vector3f(1, 0, 0));
  EXPECT_EQ(m_se.se_afBias[4], -4.0f);
  EXPECT_EQ(m_se.se_afHigh[4], 300.0f);
  EXPECT_EQ(pjo->jo_uwActiveEquation & 0x3F0, 0x200);
}

TEST_F(WheelJointTest, ADesiredOrientationAimsBothLimitsAndATargetThatStandsWakesNobody) {
  SetTime(7.0, 0.01f);
  CWheelJointTemplate jt;
  JointPtr<CWheelJoint> pjo = Make<CWheelJoint>(jt);
  pjo->SetDesiredOrientation(QuatVect::Identity());
  for (const CJointLimit *pjol : {&pjo->jo_jolSteerLimit, &pjo->jo_jolDriveLimit}) {
    EXPECT_EQ(pjol->jol_fDesiredPosition, 0.0f);
    EXPECT_EQ(pjol->jol_fVelocity, 1.5707964f);
    EXPECT_EQ(pjol->jol_fFmax, 2000.0f);
  }
  // Steered 20 degrees and rolled: the heading steers, the inverse's pitch
  // rolls.
  const Quaternion q = mthAxisAngleToQuaternion(0, 1, 0, 20.0f * JKF_DEGREE);
  pjo->SetDesiredOrientation(QuatVect(q, Vector3f(0, 0, 0)));
  EXPECT_NEAR(pjo->jo_jolSteerLimit.jol_fDesiredPosition, 20.0f * JKF_DEGREE, 1e-5f);
  // The same again: only the speeds count as updates, so it still wakes.
  m_pboSrc->Sleep();
  m_pboDst->Sleep();
  pjo->jo_jolSteerLimit.jol_bAngVelocityUpdated = FALSE;
  pjo->jo_jolDriveLimit.jol_bAngVelocityUpdated = FALSE;
  pjo->jo_jolSteerLimit.SetDesiredPosition(20.0f * JKF_DEGREE);
  pjo->jo_jolDriveLimit.SetDesiredPosition(0.0f);
  pjo->WakeIfTargetChanged();
  EXPECT_FALSE(IsAwake(m_pboSrc));
  pjo->jo_jolDriveLimit.SetVelocity(5.0f);
  pjo->WakeIfTargetChanged();
  EXPECT_TRUE(IsAwake(m_pboSrc));
  EXPECT_TRUE(IsAwake(m_pboDst));
  EXPECT_NE(m_pboDst->bo_tmLastMove, Time{0});
}
