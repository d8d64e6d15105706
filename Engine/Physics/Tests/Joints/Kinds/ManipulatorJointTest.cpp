// The manipulator joint: anchors pulled together at a capped speed with
// the vertical row's own bounds, and the orientation rows that a torque of
// 0 turns off.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/ManipulatorJoint.h"
#include <cmath>

class ManipulatorJointTest : public JointKindFixture {};

TEST_F(ManipulatorJointTest, AnchorsApartAskForTheirGapCappedToTheLinearSpeed) {
  CManipulatorJointTemplate jt;
  EXPECT_EQ(jt.jt_fMaxLinVel, 10.0f);
  EXPECT_EQ(jt.jt_fMaxAngVel, 6.2831855f);
  EXPECT_EQ(jt.jt_fMaxForce, 3e38f);
  EXPECT_EQ(jt.jt_fMaxTorque, 3e38f);
  JointPtr<CManipulatorJoint> pjo = Make<CManipulatorJoint>(jt);
  EXPECT_EQ(pjo->jo_fMaxLinVel, 10.0f);
  EXPECT_EQ(pjo->jo_fMaxTorque, 3e38f);
  EXPECT_EQ(pjo->GetMaxEquations(), 6);
  EXPECT_EQ(pjo->GetBilateralEquations(), 6);
  // 1 apart at 0.01 s: 20 units per second, capped to 10 along the gap.
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity(), QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0))), 6);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(10, 0, 0), 1e-4f);
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity(), QuatVect(Quaternion::Identity(), Vector3f(0, 0.6f, -0.8f))), 6);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, 6, -8), 1e-4f);
  // Close enough to ask for less than the cap.
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity(), QuatVect(Quaternion::Identity(), Vector3f(0, 0.1f, 0))), 6);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, 2, 0), 1e-4f);
  // The point rows' Jacobians, the world axes.
  EXPECT_EQ(JSrc(0, 0), Vector3f(1, 0, 0));
  EXPECT_EQ(JDst(2, 0), Vector3f(0, 0, -1));
  // The huge default force stays a finite bound.
  EXPECT_EQ(m_se.se_afHigh[0], 3e38f);
  EXPECT_EQ(m_se.se_afLow[2], -3e38f);
  EXPECT_EQ(m_se.se_afHigh[1], 3e37f);
}

TEST_F(ManipulatorJointTest, TheVerticalRowLiftsWithATenthOfTheForce) {
  CManipulatorJointTemplate jt;
  jt.jt_fMaxForce = 1000.0f;
  JointPtr<CManipulatorJoint> pjo = Make<CManipulatorJoint>(jt);
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 6);
  EXPECT_EQ(m_se.se_afLow[1], -1000.0f);
  EXPECT_EQ(m_se.se_afHigh[1], 100.0f);
  for (INDEX iRow : {0, 2}) {
    EXPECT_EQ(m_se.se_afLow[iRow], -100000.0f);
    EXPECT_EQ(m_se.se_afHigh[iRow], 100000.0f);
  }
  // Frames that coincide: all six rows ask for 0.
  for (INDEX iRow = 0; iRow < 6; iRow++) EXPECT_EQ(m_se.se_afBias[iRow], 0.0f) << iRow;
  EXPECT_EQ(JSrc(3, 3), Vector3f(1, 0, 0));
  EXPECT_EQ(JDst(5, 3), Vector3f(0, 0, -1));
  EXPECT_EQ(m_se.se_afLow[4], -3e38f);
  EXPECT_EQ(m_se.se_afHigh[4], 3e38f);
}

TEST_F(ManipulatorJointTest, WithoutTorqueTheCarriedBodyKeepsItsOrientation) {
  CManipulatorJointTemplate jt;
  jt.jt_fMaxTorque = 0.0f;
  JointPtr<CManipulatorJoint> pjo = Make<CManipulatorJoint>(jt);
  EXPECT_EQ(Setup(*pjo, Turned(1, 0, 0, 1.0f)), 3);
  pjo->jo_fMaxTorque = 0.000005f;
  EXPECT_EQ(Setup(*pjo, Turned(1, 0, 0, 1.0f)), 3);
}

TEST_F(ManipulatorJointTest, TheOrientationRowsTurnTheSourceTowardsTheDestinationAtACappedSpeed) {
  CManipulatorJointTemplate jt;
  JointPtr<CManipulatorJoint> pjo = Make<CManipulatorJoint>(jt);
  // The destination turned a little about z: 2 G sin(a / 2) about +z.
  const FLOAT fSmall = 0.1f;
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity(), Turned(0, 0, 1, fSmall)), 6);
  EXPECT_VEC_NEAR(Bias3(3), Vector3f(0, 0, 2.0f * 20.0f * std::sin(fSmall / 2)), 1e-3f);
  // A full radian asks for more than a turn a second: capped.
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity(), Turned(0, 0, 1, 1.0f)), 6);
  EXPECT_VEC_NEAR(Bias3(3), Vector3f(0, 0, 6.2831855f), 1e-3f);
  // Past half a turn the other way round is shorter.
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity(), Turned(0, 0, 1, 4.0f)), 6);
  EXPECT_LT(m_se.se_afBias[5], 0.0f);
}

TEST_F(ManipulatorJointTest, ASourceFrameTurnedHalfATurnStillTurnsTowardsTheDestination) {
  CManipulatorJointTemplate jt;
  // Both frames turned half a turn about y against their bodies.
  JointPtr<CManipulatorJoint> pjo = Make<CManipulatorJoint>(jt, TRUE, Turned(0, 1, 0, 3.1415927f));
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity(), Turned(0, 0, 1, 0.1f)), 6);
  EXPECT_NEAR(m_se.se_afBias[5], 2.0f * 20.0f * std::sin(0.05f), 1e-3f);
  EXPECT_NEAR(m_se.se_afBias[3], 0.0f, 1e-3f);
}

TEST_F(ManipulatorJointTest, AJointMadeWithoutATemplatePullsWithNothing) {
  CManipulatorJoint jo;
  EXPECT_EQ(jo.jo_fMaxLinVel, 0.0f);
  EXPECT_EQ(jo.jo_fMaxAngVel, 0.0f);
  EXPECT_EQ(jo.jo_fMaxForce, 0.0f);
  EXPECT_EQ(jo.jo_fMaxTorque, 0.0f);
  jo.Attach(nullptr, m_pboSrc, nullptr, QuatVect(Quaternion::Identity(), Vector3f(0, 2, 0)));
  ASSERT_EQ(Setup(jo, QuatVect::Identity()), 3);
  for (INDEX iRow = 0; iRow < 3; iRow++) {
    EXPECT_EQ(m_se.se_afBias[iRow], 0.0f);
    EXPECT_EQ(m_se.se_afLow[iRow], 0.0f);
    EXPECT_EQ(m_se.se_afHigh[iRow], 0.0f);
    EXPECT_EQ(JDst(iRow, 0), Vector3f(0, 0, 0));
  }
  // Without a destination the anchor is held to its absolute place.
  jo.jo_fMaxLinVel = 100.0f;
  ASSERT_EQ(Setup(jo, QuatVect::Identity()), 3);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, 0, 0), 1e-6f);
  ASSERT_EQ(Setup(jo, QuatVect(Quaternion::Identity(), Vector3f(0, -1, 0))), 3);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, 20, 0), 1e-4f);
  jo.Detach();
}
