// The balance joint's three rows: nothing asked at the wanted orientation,
// the angle term and its cap, the shorter way round, the template's
// values and SetDesiredOrientation.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/BalanceJoint.h"
#include <limits>

namespace {
constexpr FLOAT BJT_PI = 3.1415927f;
}  // namespace

class BalanceJointTest : public JointKindFixture {
protected:
  JointPtr<CBalanceJoint> MakeBalance(FLOAT fForce, FLOAT fVelocity) {
    CBalanceJointTemplate jt;
    jt.jt_fMotorForce = fForce;
    jt.jt_fMotorVelocity = fVelocity;
    return Make<CBalanceJoint>(jt);
  }
};

TEST_F(BalanceJointTest, AtTheWantedOrientationThreeRowsAskForNothing) {
  JointPtr<CBalanceJoint> pjo = MakeBalance(500.0f, 10.0f);
  EXPECT_EQ(pjo->GetMaxEquations(), 3);
  EXPECT_EQ(pjo->GetBilateralEquations(), 3);
  const QuatVect qvBoth = Turned(0.6f, 0.0f, 0.8f, 1.1f);
  pjo->jo_qDesiredDstInSrc = Quaternion::Identity();
  ASSERT_EQ(Setup(*pjo, qvBoth, qvBoth), 3);
  const Vector3f avAxes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_VEC_NEAR(JSrc(i, 0), Vector3f(0, 0, 0), 0.0f);
    EXPECT_VEC_NEAR(JSrc(i, 3), avAxes[i], 0.0f);
    EXPECT_VEC_NEAR(JDst(i, 3), -avAxes[i], 0.0f);
    EXPECT_EQ(m_se.se_afLow[i], -500.0f);
    EXPECT_EQ(m_se.se_afHigh[i], 500.0f);
    EXPECT_EQ(m_se.se_afRelaxation[i], 0.0f);
  }
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, 0, 0), 1e-4f);
}

TEST_F(BalanceJointTest, NinetyDegreesAsksForTheAngleTermCappedAtTwiceTheVelocity) {
  // 0.8 x (pi / 2) / 0.01, about 125.7 rad/s.
  const FLOAT fAngleTerm = 0.8f * (BJT_PI / 2) / JKF_STEP;
  EXPECT_NEAR(fAngleTerm, 125.7f, 0.05f);
  struct SCase {
    FLOAT fVelocity;
    FLOAT fSpeed;
  } acase[] = {{1000.0f, fAngleTerm}, {62.0f, 124.0f}, {10.0f, 20.0f}};
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.fVelocity);
    JointPtr<CBalanceJoint> pjo = MakeBalance(100.0f, c.fVelocity);
    pjo->jo_qDesiredDstInSrc = mthAxisAngleToQuaternion(0, 1, 0, BJT_PI / 2);
    ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 3);
    // The destination must turn positively about Y against the source.
    EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, -c.fSpeed, 0), 2e-3f);
  }
  // The wanted speed is in the source's frame: a source turned a quarter
  // about X asks for it about the world's Z.
  JointPtr<CBalanceJoint> pjo = MakeBalance(100.0f, 1000.0f);
  pjo->jo_qDesiredDstInSrc = mthAxisAngleToQuaternion(0, 1, 0, BJT_PI / 2);
  const QuatVect qvTurned = Turned(1, 0, 0, BJT_PI / 2);
  ASSERT_EQ(Setup(*pjo, qvTurned, qvTurned), 3);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, 0, -fAngleTerm), 2e-3f);
}

TEST_F(BalanceJointTest, AnErrorBeyondAHalfTurnIsCorrectedTheShorterWay) {
  JointPtr<CBalanceJoint> pjo = MakeBalance(100.0f, 1000.0f);
  // 270 degrees one way is 90 the other.
  pjo->jo_qDesiredDstInSrc = mthAxisAngleToQuaternion(0, 1, 0, 1.5f * BJT_PI);
  ASSERT_LT(pjo->jo_qDesiredDstInSrc.w, 0.0f);
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 3);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, 0.8f * (BJT_PI / 2) / JKF_STEP, 0), 2e-3f);
}

TEST_F(BalanceJointTest, TheDefaultTemplateAndABareJointStartAsTheirCreatorsExpect) {
  CBalanceJointTemplate jt;
  JointPtr<CBalanceJoint> pjo = Make<CBalanceJoint>(jt);
  EXPECT_EQ(pjo->jo_fMotorForce, 10000.0f);
  EXPECT_EQ(pjo->jo_fMotorVelocity, 1000.0f);
  EXPECT_EQ(jt.GetLocalBox(), Box3f(-0.01f, -0.01f, -0.01f, 0.01f, 0.01f, 0.01f));
  // Made directly, it wants the identity and has no force: no rows until
  // its creator sets them.
  JointPtr<CBalanceJoint> pjoBare(new (mdTypeOf<CBalanceJoint>()) CBalanceJoint);
  EXPECT_EQ(pjoBare->jo_qDesiredDstInSrc, Quaternion::Identity());
  pjoBare->Attach(nullptr, m_pboSrc, m_pboDst, QuatVect::Identity());
  EXPECT_EQ(Setup(*pjoBare, Turned(0, 1, 0, 1.0f)), 0);
  // A wanted rotation that is no rotation at all asks for a finite turn.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  pjo->jo_qDesiredDstInSrc = Quaternion(fNaN, 0, 0, fNaN);
  ASSERT_EQ(Setup(*pjo, Turned(0, 1, 0, 0.5f)), 3);
  for (INDEX i = 0; i < 3; i++) EXPECT_TRUE(std::isfinite(m_se.se_afBias[i]));
}

TEST_F(BalanceJointTest, SetDesiredOrientationKeepsTheRotationAndWakesBothBodies) {
  JointPtr<CBalanceJoint> pjo = MakeBalance(100.0f, 1000.0f);
  m_pboSrc->Sleep();
  m_pboDst->Sleep();
  ASSERT_FALSE(IsAwake(m_pboSrc));
  const Quaternion q = mthAxisAngleToQuaternion(0, 0, 1, 0.4f);
  pjo->SetDesiredOrientation(QuatVect(q, Vector3f(5, 6, 7)));
  EXPECT_EQ(pjo->jo_qDesiredDstInSrc, q);
  EXPECT_TRUE(IsAwake(m_pboSrc));
  EXPECT_TRUE(IsAwake(m_pboDst));
  // The position changes nothing of the rows.
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 3);
  EXPECT_VEC_NEAR(Bias3(0), Vector3f(0, 0, -0.8f * 0.4f / JKF_STEP), 2e-3f);
}
