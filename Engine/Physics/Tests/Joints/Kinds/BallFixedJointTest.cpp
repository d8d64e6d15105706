// Ball and fixed joints: the point rows that hold the anchors together, the
// orientation rows that weld, the shorter way round, and the world as the
// destination.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/BallJoint.h"
#include <cmath>

class BallFixedJointTest : public JointKindFixture {};

TEST_F(BallFixedJointTest, ABallJointAsksForTheAnchorGapAtPoint2PerStep) {
  CBallJointTemplate jt;
  JointPtr<CBallJoint> pjo = Make<CBallJoint>(jt);
  EXPECT_EQ(pjo->GetMaxEquations(), 3);
  EXPECT_EQ(pjo->GetBilateralEquations(), 3);
  // Coincident anchors: nothing asked for, and every row written.
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 3);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, 0, 0), 1e-6f);
  EXPECT_EQ(pjo->jo_uwActiveEquation, 0x7);
  // The source displaced by 0.1 along x: 0.2 x -0.1 / 0.01 back.
  ASSERT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(0.1f, 0, 0))), 3);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(-2, 0, 0), 1e-4f);
  // The rows read the source's anchor velocity minus the destination's.
  EXPECT_EQ(JSrc(0, 0), Vector3f(1, 0, 0));
  EXPECT_EQ(JDst(0, 0), Vector3f(-1, 0, 0));
}

TEST_F(BallFixedJointTest, WithoutADestinationTheAnchorIsHeldAtItsAbsolutePosition) {
  CBallJointTemplate jt;
  JointPtr<CBallJoint> pjo = Make<CBallJoint>(jt, FALSE, QuatVect(Quaternion::Identity(), Vector3f(0, 5, 0)));
  EXPECT_EQ(pjo->jo_qvPosInDst.v, Vector3f(0, 5, 0));
  ASSERT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(0, 0.1f, 0))), 3);
  // The source's anchor (5 above it) is 0.1 too high.
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, -2, 0), 1e-4f);
  EXPECT_EQ(JDst(0, 0), Vector3f(0, 0, 0));
}

TEST_F(BallFixedJointTest, AFixedJointTurnsItsFramesTogetherTheShorterWay) {
  CFixedJointTemplate jt;
  JointPtr<CFixedJoint> pjo = Make<CFixedJoint>(jt);
  EXPECT_EQ(pjo->GetMaxEquations(), 6);
  EXPECT_EQ(pjo->GetBilateralEquations(), 6);
  const FLOAT fGain = 2.0f * 0.2f / JKF_STEP;
  struct SCase {
    FLOAT fAngle;     // the destination turned about y
    FLOAT fExpected;  // the asked turn of the source about y
  } acase[] = {
    {0.1f, fGain * std::sin(0.05f)},
    {-0.1f, -fGain * std::sin(0.05f)},
    // Past half a turn the other way round is shorter.
    {200.0f * JKF_DEGREE, -fGain * std::sin(80.0f * JKF_DEGREE)},
    {160.0f * JKF_DEGREE, fGain * std::sin(80.0f * JKF_DEGREE)},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.fAngle);
    ASSERT_EQ(Setup(*pjo, QuatVect::Identity(), Turned(0, 1, 0, c.fAngle)), 6);
    EXPECT_VEC_NEAR(Bias3(3), Vector3f(0, c.fExpected, 0), 1e-3f);
    EXPECT_EQ(pjo->jo_uwActiveEquation, 0x3F);
    // The orientation rows read w_s - w_d.
    EXPECT_EQ(JSrc(4, 3), Vector3f(0, 1, 0));
    EXPECT_EQ(JDst(4, 3), Vector3f(0, -1, 0));
    EXPECT_EQ(JSrc(4, 0), Vector3f(0, 0, 0));
  }
}

TEST_F(BallFixedJointTest, AFixedJointWithoutADestinationHoldsItsSourceAtTheAbsoluteFrame) {
  CFixedJointTemplate jt;
  JointPtr<CFixedJoint> pjo = Make<CFixedJoint>(jt, FALSE, Turned(0, 0, 1, 0.5f, Vector3f(1, 2, 3)));
  // Where it was attached: nothing to correct.
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 6);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, 0, 0), 1e-5f);
  EXPECT_VEC_NEAR(Bias3(3), Vector3f(0, 0, 0), 1e-5f);
  // Turned away about z, it is turned back.
  ASSERT_EQ(Setup(*pjo, Turned(0, 0, 1, -0.2f)), 6);
  EXPECT_GT(m_se.se_afBias[5], 0.0f);
  EXPECT_EQ(JDst(3, 3), Vector3f(0, 0, 0));
}

TEST_F(BallFixedJointTest, WithoutASourceOrAUsableStepNoRowIsWritten) {
  CBallJointTemplate jtBall;
  CFixedJointTemplate jtFixed;
  JointPtr<CJoint> apjo[] = {JointPtr<CJoint>(jtBall.CreateJoint()), JointPtr<CJoint>(jtFixed.CreateJoint())};
  for (JointPtr<CJoint> &pjo : apjo) {
    EXPECT_EQ(Setup(*pjo, QuatVect::Identity()), 0);
    pjo->Attach(nullptr, m_pboSrc, m_pboDst, QuatVect::Identity());
    m_se.SetupRows(pjo->GetMaxEquations());
    m_se.ResetRows();
    m_se.se_fStepTime = 0.0f;
    pjo->SetupEquations(m_se);
    EXPECT_EQ(m_se.se_ctRows, 0);
  }
}
