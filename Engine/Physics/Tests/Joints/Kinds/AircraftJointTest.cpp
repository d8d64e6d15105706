// The aircraft joint's rows: a new joint's velocity rows that impose
// nothing, the pitch of a nose pointing straight up or down, one-sided
// bounds, axes used as given, and when a change of controls wakes it.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/AircraftJoint.h"
#include <cmath>

namespace {
constexpr FLOAT AJT_PI = 3.1415927f;
}  // namespace

class AircraftJointTest : public JointKindFixture {
protected:
  JointPtr<CAircraftJoint> MakeAircraft(void) {
    CAircraftJointTemplate jt;
    return Make<CAircraftJoint>(jt, FALSE);
  }
};

TEST_F(AircraftJointTest, ANewJointKeepsItsVelocityRowsButTheyImposeNothing) {
  JointPtr<CAircraftJoint> pjo = MakeAircraft();
  EXPECT_EQ(pjo->GetMaxEquations(), 12);
  EXPECT_EQ(pjo->GetBilateralEquations(), 0);
  ASSERT_EQ(Setup(*pjo, Turned(0, 1, 0, 0.7f, Vector3f(3, 4, 5))), 3);
  const Vector3f avAxes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_VEC_NEAR(JSrc(i, 0), avAxes[i], 0.0f);
    EXPECT_VEC_NEAR(JSrc(i, 3), Vector3f(0, 0, 0), 0.0f);
    EXPECT_VEC_NEAR(JDst(i, 0), Vector3f(0, 0, 0), 0.0f);
    EXPECT_EQ(m_se.se_afBias[i], 0.0f);
    EXPECT_EQ(m_se.se_afLow[i], 0.0f);
    EXPECT_EQ(m_se.se_afHigh[i], 0.0f);
  }
  EXPECT_EQ(pjo->jo_uwActiveEquation, 0x0E00);
  EXPECT_VEC_NEAR(pjo->jo_vHeadingAxis, Vector3f(0, 1, 0), 0.0f);
  EXPECT_VEC_NEAR(pjo->jo_vPitchAxis, Vector3f(std::cos(0.7f), 0, -std::sin(0.7f)), 1e-6f);
}

TEST_F(AircraftJointTest, ANoseStraightUpOrDownHasAPitchOfAQuarterTurn) {
  JointPtr<CAircraftJoint> pjo = MakeAircraft();
  // The pitch drive towards level reports the pitch: 0.2 / 0.01 x (0 - pitch).
  pjo->jo_jolPitchLimit.SetMaxForce(100.0f);
  pjo->jo_jolPitchLimit.SetVelocity(1000.0f);
  pjo->jo_jolPitchLimit.SetDesiredPosition(0.0f);
  struct SCase {
    FLOAT fTurn;
    FLOAT fScale;   // a rotation a little longer than 1 carries -Z.y past 1
    FLOAT fPitch;
  } acase[] = {{-AJT_PI / 2, 1.0f, -AJT_PI / 2}, {AJT_PI / 2, 1.0f, AJT_PI / 2}, {-AJT_PI / 2, 1.0001f, -AJT_PI / 2},
               {AJT_PI / 2, 1.0001f, AJT_PI / 2}, {0.3f, 1.0f, 0.3f}};
  for (const SCase &c : acase) {
    SCOPED_TRACE(testing::Message() << c.fTurn << " " << c.fScale);
    const Quaternion q = mthAxisAngleToQuaternion(1, 0, 0, c.fTurn) * c.fScale;
    ASSERT_EQ(Setup(*pjo, QuatVect(q, Vector3f(0, 0, 0))), 4);
    EXPECT_VEC_NEAR(JSrc(0, 3), q.Rotate(Vector3f(1, 0, 0)), 1e-6f);
    EXPECT_TRUE(std::isfinite(m_se.se_afBias[0]));
    // The sine's last bit near 1 is worth 3.5e-4 rad of arc sine.
    EXPECT_NEAR(m_se.se_afBias[0], -20.0f * c.fPitch, 0.01f);
  }
}

TEST_F(AircraftJointTest, BoundsAndAxesAreUsedAsGiven) {
  JointPtr<CAircraftJoint> pjo = MakeAircraft();
  pjo->jo_fFrontAxisAccelForce = 800.0f;
  pjo->jo_fFrontAxisDeccelForce = 0.0f;
  pjo->jo_fFrontAxisVel = 12.0f;
  pjo->jo_fUpAxisAccelForce = 50.0f;
  pjo->jo_fUpAxisDeccelForce = 70.0f;
  pjo->jo_vRightAxis = Vector3f(2, 0, 0);
  pjo->jo_fRightAxisVel = -3.0f;
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 3);
  // No decelerating bound: the front row only pushes towards +Z.
  EXPECT_EQ(m_se.se_afLow[2], 0.0f);
  EXPECT_EQ(m_se.se_afHigh[2], 800.0f);
  EXPECT_EQ(m_se.se_afBias[2], 12.0f);
  EXPECT_EQ(m_se.se_afLow[1], -70.0f);
  EXPECT_EQ(m_se.se_afHigh[1], 50.0f);
  // An axis twice as long reads and pushes twice as much.
  EXPECT_VEC_NEAR(JSrc(0, 0), Vector3f(2, 0, 0), 0.0f);
  EXPECT_EQ(m_se.se_afBias[0], -3.0f);
}

TEST_F(AircraftJointTest, AChangeOfTargetOrASpeedWakesTheBody) {
  JointPtr<CAircraftJoint> pjo = MakeAircraft();
  m_pboSrc->Sleep();
  pjo->jo_fFrontAxisVel = 0.00005f;
  pjo->WakeIfTargetChanged();
  EXPECT_FALSE(IsAwake(m_pboSrc));
  pjo->jo_fFrontAxisVel = 5.0f;
  pjo->WakeIfTargetChanged();
  EXPECT_TRUE(IsAwake(m_pboSrc));
  EXPECT_NE(m_pboSrc->bo_tmLastMove, Time{0});
  pjo->jo_fFrontAxisVel = 0.0f;
  m_pboSrc->Sleep();
  pjo->jo_jolHeadingLimit.SetDesiredPosition(1.0f);
  pjo->WakeIfTargetChanged();
  EXPECT_TRUE(IsAwake(m_pboSrc));
}
