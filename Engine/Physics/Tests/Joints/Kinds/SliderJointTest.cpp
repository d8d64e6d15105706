// The slider joint: its locked orientation, the rows across its axis, and
// the stop and drive along it.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/SliderJoint.h"

class SliderJointTest : public JointKindFixture {
protected:
  // The source's anchor at x along the destination's X axis.
  static QuatVect At(FLOAT fX) { return QuatVect(Quaternion::Identity(), Vector3f(fX, 0, 0)); }
};

TEST_F(SliderJointTest, TheStopRowHoldsPastTheHighStopOnly) {
  CSliderJointTemplate jt;
  EXPECT_EQ(jt.jt_fLoLimit, -1.0f);
  EXPECT_EQ(jt.jt_fHiLimit, 1.0f);
  JointPtr<CSliderJoint> pjo = Make<CSliderJoint>(jt);
  EXPECT_EQ(pjo->jo_jolAxisLimit.jol_fLoStop, -1.0f);
  EXPECT_EQ(pjo->GetMaxEquations(), 7);
  EXPECT_EQ(pjo->GetBilateralEquations(), 5);
  EXPECT_EQ(Setup(*pjo, At(0.5f)), 5);
  EXPECT_EQ(pjo->jo_uwActiveEquation, 0x1F);
  ASSERT_EQ(Setup(*pjo, At(1.2f)), 6);
  EXPECT_NEAR(m_se.se_afBias[5], 0.2f / JKF_STEP * -0.2f, 1e-3f);
  EXPECT_EQ(m_se.se_afLow[5], -3e38f);
  EXPECT_EQ(m_se.se_afHigh[5], 0.0f);
  EXPECT_EQ(JSrc(5, 0), Vector3f(1, 0, 0));
  EXPECT_EQ(JDst(5, 0), Vector3f(-1, 0, 0));
  EXPECT_EQ(pjo->jo_uwActiveEquation, 0x3F);
  // Below the low stop the row pushes up.
  ASSERT_EQ(Setup(*pjo, At(-1.5f)), 6);
  EXPECT_NEAR(m_se.se_afBias[5], 0.2f / JKF_STEP * 0.5f, 1e-3f);
  EXPECT_EQ(m_se.se_afLow[5], 0.0f);
}

TEST_F(SliderJointTest, BeyondItsStopTheDriveReturnsWithinAStep) {
  CSliderJointTemplate jt;
  JointPtr<CSliderJoint> pjo = Make<CSliderJoint>(jt);
  pjo->jo_jolAxisLimit.SetVelocity(2.0f);
  pjo->jo_jolAxisLimit.SetMaxForce(50.0f);
  ASSERT_EQ(Setup(*pjo, At(1.2f)), 7);
  EXPECT_NEAR(m_se.se_afBias[5], -4.0f, 1e-3f);
  EXPECT_NEAR(m_se.se_afBias[6], -20.0f, 1e-3f);
  EXPECT_EQ(m_se.se_afLow[6], -50.0f);
  EXPECT_EQ(m_se.se_afHigh[6], 50.0f);
  // Inside the range it drives at its speed.
  ASSERT_EQ(Setup(*pjo, At(0.0f)), 6);
  EXPECT_EQ(m_se.se_afBias[5], 2.0f);
}

TEST_F(SliderJointTest, EqualStopsLockThePositionWithTheUpperCase) {
  CSliderJointTemplate jt;
  jt.jt_fLoLimit = jt.jt_fHiLimit = 0.25f;
  JointPtr<CSliderJoint> pjo = Make<CSliderJoint>(jt);
  ASSERT_EQ(Setup(*pjo, At(0.25f)), 6);
  EXPECT_NEAR(m_se.se_afBias[5], 0.0f, 1e-3f);
  EXPECT_EQ(m_se.se_afLow[5], -3e38f);
  EXPECT_EQ(m_se.se_afHigh[5], 0.0f);
}

TEST_F(SliderJointTest, TheOrientationIsLockedSoftlyAndTheAnchorsHeldAcrossTheAxis) {
  CSliderJointTemplate jt;
  JointPtr<CSliderJoint> pjo = Make<CSliderJoint>(jt);
  // Off the axis by 0.1 along y, and turned a little about z.
  ASSERT_EQ(Setup(*pjo, QuatVect(mthAxisAngleToQuaternion(0, 0, 1, 0.1f), Vector3f(0.3f, 0.1f, 0))), 5);
  for (INDEX r = 0; r < 3; r++) EXPECT_EQ(m_se.se_afCompliance[r], 1e-5f) << r;
  EXPECT_EQ(JSrc(2, 3), Vector3f(0, 0, 1));
  EXPECT_LT(m_se.se_afBias[2], 0.0f);
  // The cross rows together ask for the y gap back, 0.2 x -0.1 / 0.01.
  const Vector3f vAsked = JSrc(3, 0) * m_se.se_afBias[3] + JSrc(4, 0) * m_se.se_afBias[4];
  EXPECT_VEC_NEAR(vAsked, Vector3f(0, -2, 0), 1e-3f);
  EXPECT_EQ(JSrc(3, 3), Vector3f(0, 0, 0));
  EXPECT_NEAR(Dot(JSrc(3, 0), Vector3f(1, 0, 0)), 0.0f, 1e-6f);
}
