// The hinge joint: its template's range, the axis rows, the stop row past a
// stop, the drive aimed at a target orientation and when it wakes.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/HingeJoint.h"
#include <cmath>

class HingeJointTest : public JointKindFixture {
protected:
  // A hinge with stops at +-90 degrees.
  JointPtr<CHingeJoint> MakeDoorHinge(BOOL bDst = TRUE) {
    CHingeJointTemplate jt;
    jt.jt_fLoLimit = -90.0f;
    jt.jt_fHiLimit = 90.0f;
    return Make<CHingeJoint>(jt, bDst);
  }
};

TEST_F(HingeJointTest, TheDefaultRangeIsWiderThanATurnSoNoStopRowIsEverWritten) {
  CHingeJointTemplate jt;
  EXPECT_EQ(jt.jt_fLoLimit, -185.0f);
  EXPECT_EQ(jt.jt_fHiLimit, 185.0f);
  JointPtr<CHingeJoint> pjo = Make<CHingeJoint>(jt);
  EXPECT_EQ(pjo->jo_jolAxisLimit.jol_fLoStop, -185.0f * 3.1415927f * 0.0055555557f);
  EXPECT_EQ(pjo->jo_jolAxisLimit.jol_fHiStop, 185.0f * 3.1415927f * 0.0055555557f);
  EXPECT_EQ(pjo->jo_jolAxisLimit.jol_fFmax, 0.0f);
  EXPECT_EQ(pjo->GetMaxEquations(), 8);
  EXPECT_EQ(pjo->GetBilateralEquations(), 5);
  for (FLOAT fDegrees : {0.0f, 90.0f, 179.0f, 181.0f, 270.0f, -100.0f}) {
    SCOPED_TRACE(fDegrees);
    EXPECT_EQ(Setup(*pjo, Turned(0, 1, 0, fDegrees * JKF_DEGREE)), 5);
    EXPECT_EQ(pjo->jo_uwActiveEquation & 0xE0, 0);
  }
}

TEST_F(HingeJointTest, TurnedTenDegreesPastItsStopTheStopRowPushesBack) {
  JointPtr<CHingeJoint> pjo = MakeDoorHinge();
  // The source turned 100 degrees about the axis against the destination.
  EXPECT_NEAR(pjo->HingeAngle(mthAxisAngleToQuaternion(0, 1, 0, -100.0f * JKF_DEGREE)), 1.745f, 1e-3f);
  ASSERT_EQ(Setup(*pjo, Turned(0, 1, 0, 100.0f * JKF_DEGREE)), 6);
  EXPECT_NEAR(m_se.se_afBias[5], 0.2f / JKF_STEP * -0.1745f, 1e-2f);
  EXPECT_EQ(m_se.se_afLow[5], -3e38f);
  EXPECT_EQ(m_se.se_afHigh[5], 0.0f);
  EXPECT_EQ(JSrc(5, 3), Vector3f(0, 1, 0));
  EXPECT_EQ(pjo->jo_uwActiveEquation, 0x5F);
  // The other way past the low stop.
  ASSERT_EQ(Setup(*pjo, Turned(0, 1, 0, -100.0f * JKF_DEGREE)), 6);
  EXPECT_NEAR(m_se.se_afBias[5], 0.2f / JKF_STEP * 0.1745f, 1e-2f);
  EXPECT_EQ(m_se.se_afLow[5], 0.0f);
  // Inside the range: the axis rows only.
  EXPECT_EQ(Setup(*pjo, Turned(0, 1, 0, 80.0f * JKF_DEGREE)), 5);
}

TEST_F(HingeJointTest, AxesApartByASmallAngleAskForItOnTheirFirstRow) {
  JointPtr<CHingeJoint> pjo = MakeDoorHinge();
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 5);
  const Vector3f vT1 = JSrc(3, 3), vT2 = JSrc(4, 3);
  EXPECT_NEAR(Dot(vT1, Vector3f(0, 1, 0)), 0.0f, 1e-6f);
  EXPECT_NEAR(Dot(vT2, Vector3f(0, 1, 0)), 0.0f, 1e-6f);
  EXPECT_EQ(JDst(3, 3), -vT1);
  // The destination tilted by 0.05 about t1.
  const FLOAT fPhi = 0.05f;
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity(), Turned(vT1.x, vT1.y, vT1.z, fPhi)), 5);
  EXPECT_NEAR(m_se.se_afBias[3], 0.2f / JKF_STEP * fPhi, 0.02f);
  EXPECT_NEAR(m_se.se_afBias[4], 0.0f, 1e-3f);
}

TEST_F(HingeJointTest, WithoutADestinationTheAxisIsFixedInTheWorld) {
  JointPtr<CHingeJoint> pjo = MakeDoorHinge(FALSE);
  // Turning about the world's y is free up to the stops...
  EXPECT_EQ(Setup(*pjo, Turned(0, 1, 0, 45.0f * JKF_DEGREE)), 5);
  EXPECT_NEAR(m_se.se_afBias[3], 0.0f, 1e-4f);
  EXPECT_NEAR(m_se.se_afBias[4], 0.0f, 1e-4f);
  EXPECT_EQ(JDst(3, 3), Vector3f(0, 0, 0));
  // ...tilting it is turned back.
  ASSERT_EQ(Setup(*pjo, Turned(1, 0, 0, 0.1f)), 5);
  EXPECT_GT(std::fabs(m_se.se_afBias[3]) + std::fabs(m_se.se_afBias[4]), 1.0f);
}

TEST_F(HingeJointTest, ADesiredOrientationDrivesTheLimitAndWakesOnlyWhenItChanges) {
  SetTime(42.0, 0.01f);
  JointPtr<CHingeJoint> pjo = MakeDoorHinge();
  m_pboSrc->Sleep();
  m_pboDst->Sleep();
  // The destination wanted turned 30 degrees back against the source.
  const QuatVect qvTarget = Turned(0, 1, 0, -30.0f * JKF_DEGREE);
  pjo->SetDesiredOrientation(qvTarget);
  const CJointLimit &jol = pjo->jo_jolAxisLimit;
  EXPECT_NEAR(jol.jol_fDesiredPosition, 30.0f * JKF_DEGREE, 1e-4f);
  EXPECT_EQ(jol.jol_fVelocity, 300.0f);
  EXPECT_EQ(jol.jol_fFmax, 100000.0f);
  EXPECT_TRUE(IsAwake(m_pboSrc));
  EXPECT_TRUE(IsAwake(m_pboDst));
  EXPECT_FALSE(jol.IsSamePosition());
  // With the drive the motor row is written, towards the target.
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 6);
  EXPECT_GT(m_se.se_afBias[5], 0.0f);
  EXPECT_EQ(m_se.se_afHigh[5], 100000.0f);
  // The same orientation again: the target stands and nothing wakes.
  pjo->SetDesiredOrientation(Turned(0, 1, 0, -30.2f * JKF_DEGREE));
  EXPECT_TRUE(jol.IsSamePosition());
  EXPECT_NEAR(jol.jol_fDesiredPosition, 30.0f * JKF_DEGREE, 1e-4f);
  m_pboSrc->Sleep();
  m_pboDst->Sleep();
  pjo->WakeIfTargetChanged();
  EXPECT_FALSE(IsAwake(m_pboSrc));
  EXPECT_FALSE(IsAwake(m_pboDst));
  // A new target wakes them and marks them moved now.
  pjo->SetDesiredOrientation(Turned(0, 1, 0, 10.0f * JKF_DEGREE));
  m_pboSrc->Sleep();
  m_pboDst->Sleep();
  pjo->WakeIfTargetChanged();
  EXPECT_TRUE(IsAwake(m_pboSrc));
  EXPECT_TRUE(IsAwake(m_pboDst));
  EXPECT_EQ(m_pboSrc->bo_tmLastMove, m_pboDst->bo_tmLastMove);
  EXPECT_NE(m_pboSrc->bo_tmLastMove, Time{0});
}
