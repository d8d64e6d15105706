// The parachuting joint: one row along the frame's up axis that only
// pushes up, bounded by the drag coefficient times the squared speed.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/ParachutingJoint.h"
#include <limits>

class ParachutingJointTest : public JointKindFixture {
protected:
  void SetSourceVelocity(const Vector3f &v) {
    m_se.se_afBodyVelocities[0] = v.x;
    m_se.se_afBodyVelocities[1] = v.y;
    m_se.se_afBodyVelocities[2] = v.z;
  }
};

TEST_F(ParachutingJointTest, TheBoundGrowsWithTheSquareOfTheFullSpeed) {
  CParachutingJointTemplate jt;
  EXPECT_EQ(jt.jt_fParachuteCoefficient, 13.3f);
  JointPtr<CParachutingJoint> pjo = Make<CParachutingJoint>(jt);
  EXPECT_EQ(pjo->jo_fParachuteCoefficient, 13.3f);
  EXPECT_EQ(pjo->GetMaxEquations(), 1);
  EXPECT_EQ(pjo->GetBilateralEquations(), 1);
  const struct {
    Vector3f vVelocity;
    FLOAT fHigh;
  } acase[] = {
    {Vector3f(0, 0, 0), 0.0f},             // at rest: no force
    {Vector3f(0, -10, 0), 1330.0f},        // falling at 10
    {Vector3f(0, 10, 0), 1330.0f},         // rising: the row only pushes up, so it cannot stop it
    {Vector3f(6, -8, 0), 1330.0f},         // sideways speed counts as much
    {Vector3f(0, -8, 0), 13.3f * 64.0f},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.vVelocity.y);
    SetSourceVelocity(c.vVelocity);
    ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 1);
    EXPECT_EQ(JSrc(0, 0), Vector3f(0, 1, 0));
    EXPECT_EQ(JSrc(0, 3), Vector3f(0, 0, 0));
    EXPECT_EQ(JDst(0, 0), Vector3f(0, 0, 0));
    EXPECT_EQ(JDst(0, 3), Vector3f(0, 0, 0));
    EXPECT_EQ(m_se.se_afBias[0], 0.0f);
    EXPECT_EQ(m_se.se_afLow[0], 0.0f);
    EXPECT_NEAR(m_se.se_afHigh[0], c.fHigh, 1e-2f);
    EXPECT_EQ(m_se.se_afRelaxation[0], 0.0f);
  }
}

TEST_F(ParachutingJointTest, TheUpAxisIsTheFramesYTurnedWithTheBody) {
  CParachutingJointTemplate jt;
  // The frame turned a quarter about z: its Y points along -x of the body.
  JointPtr<CParachutingJoint> pjo = Make<CParachutingJoint>(jt, FALSE, Turned(0, 0, 1, 90.0f * JKF_DEGREE));
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 1);
  EXPECT_VEC_NEAR(JSrc(0, 0), Vector3f(-1, 0, 0), 1e-6f);
  // The body turned back a quarter: up again.
  ASSERT_EQ(Setup(*pjo, Turned(0, 0, 1, -90.0f * JKF_DEGREE)), 1);
  EXPECT_VEC_NEAR(JSrc(0, 0), Vector3f(0, 1, 0), 1e-6f);
}

TEST_F(ParachutingJointTest, AJointMadeWithoutATemplateOrWithABadCoefficientBrakesNothing) {
  CParachutingJoint jo;
  EXPECT_EQ(jo.jo_fParachuteCoefficient, 0.0f);
  jo.Attach(nullptr, m_pboSrc, nullptr, QuatVect::Identity());
  SetSourceVelocity(Vector3f(0, -10, 0));
  for (FLOAT f : {0.0f, -5.0f, std::numeric_limits<FLOAT>::quiet_NaN()}) {
    SCOPED_TRACE(f);
    jo.jo_fParachuteCoefficient = f;
    ASSERT_EQ(Setup(jo, QuatVect::Identity()), 1);
    EXPECT_EQ(m_se.se_afLow[0], 0.0f);
    EXPECT_EQ(m_se.se_afHigh[0], 0.0f);
  }
  // A huge coefficient stays a bound the solver can use.
  jo.jo_fParachuteCoefficient = 1e38f;
  ASSERT_EQ(Setup(jo, QuatVect::Identity()), 1);
  EXPECT_EQ(m_se.se_afHigh[0], 3e38f);
  jo.Detach();
}
