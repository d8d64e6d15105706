// The turret joint's rows: locked angles without a template, the default
// template's free heading and confined pitch, and its drives.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/TurretJoint.h"

class TurretJointTest : public JointKindFixture {
protected:
  // A turret made as a turret puppet would, without a template.
  JointPtr<CTurretJoint> MakeBare(void) {
    JointPtr<CTurretJoint> pjo(new (mdTypeOf<CTurretJoint>()) CTurretJoint);
    pjo->Attach(nullptr, m_pboSrc, m_pboDst, QuatVect::Identity());
    return pjo;
  }
};

TEST_F(TurretJointTest, WithoutATemplateBothAnglesAreLockedAndTurnBackTheShorterWay) {
  JointPtr<CTurretJoint> pjo = MakeBare();
  EXPECT_EQ(pjo->GetMaxEquations(), 10);
  EXPECT_EQ(pjo->GetBilateralEquations(), 4);
  // At rest: the point rows and the perpendicularity row only.
  EXPECT_EQ(Setup(*pjo, QuatVect::Identity()), 4);
  EXPECT_EQ(pjo->jo_uwActiveEquation, 0x000F);

  // The gun turned about the vertical: one locking heading row.
  struct SCase {
    FLOAT fHeading;
    FLOAT fBias;   // 0.2 / 0.01 x the way back
  } acase[] = {{0.3f, -6.0f}, {-0.3f, 6.0f}, {3.0f, -60.0f}, {3.5f, 20.0f * (2.0f * 3.1415927f - 3.5f)}};
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.fHeading);
    ASSERT_EQ(Setup(*pjo, Turned(0, 1, 0, c.fHeading)), 5);
    EXPECT_VEC_NEAR(JSrc(4, 3), Vector3f(0, 1, 0), 1e-6f);
    EXPECT_VEC_NEAR(JDst(4, 3), Vector3f(0, -1, 0), 1e-6f);
    EXPECT_NEAR(m_se.se_afBias[4], c.fBias, 2e-3f);
    EXPECT_EQ(m_se.se_afLow[4], -3e38f);
    EXPECT_EQ(m_se.se_afHigh[4], 3e38f);
    EXPECT_EQ(pjo->jo_uwActiveEquation, 0x002F);
  }
  // Tilted about its own X: one locking pitch row about that axis.
  ASSERT_EQ(Setup(*pjo, Turned(1, 0, 0, 0.2f)), 5);
  EXPECT_VEC_NEAR(JSrc(4, 3), Vector3f(1, 0, 0), 1e-6f);
  EXPECT_NEAR(m_se.se_afBias[4], -4.0f, 1e-3f);
  EXPECT_EQ(m_se.se_afLow[4], -3e38f);
  EXPECT_EQ(pjo->jo_uwActiveEquation, 0x010F);
}

TEST_F(TurretJointTest, TheDefaultTemplateLeavesTheHeadingFreeAndConfinesThePitch) {
  CTurretJointTemplate jt;
  JointPtr<CTurretJoint> pjo = Make<CTurretJoint>(jt);
  EXPECT_NEAR(pjo->jo_jolAxisLimit[0].jol_fHiStop, 185.0f * JKF_DEGREE, 1e-5f);
  EXPECT_NEAR(pjo->jo_jolAxisLimit[1].jol_fLoStop, -10.0f * JKF_DEGREE, 1e-6f);
  for (FLOAT fHeading : {0.5f, 3.0f, -3.0f}) EXPECT_EQ(Setup(*pjo, Turned(0, 1, 0, fHeading)), 4) << fHeading;
  EXPECT_EQ(Setup(*pjo, Turned(1, 0, 0, 5.0f * JKF_DEGREE)), 4);
  // Past the high pitch stop: a row that may only push back down.
  ASSERT_EQ(Setup(*pjo, Turned(1, 0, 0, 20.0f * JKF_DEGREE)), 5);
  EXPECT_NEAR(m_se.se_afBias[4], -20.0f * 10.0f * JKF_DEGREE, 1e-3f);
  EXPECT_EQ(m_se.se_afLow[4], -3e38f);
  EXPECT_EQ(m_se.se_afHigh[4], 0.0f);
  // Below the low stop: it may only push back up.
  ASSERT_EQ(Setup(*pjo, Turned(1, 0, 0, -25.0f * JKF_DEGREE)), 5);
  EXPECT_NEAR(m_se.se_afBias[4], 20.0f * 15.0f * JKF_DEGREE, 1e-3f);
  EXPECT_EQ(m_se.se_afLow[4], 0.0f);
  EXPECT_EQ(m_se.se_afHigh[4], 3e38f);
}

TEST_F(TurretJointTest, TheDrivesAimOnlyWithAForce) {
  CTurretJointTemplate jt;
  JointPtr<CTurretJoint> pjo = Make<CTurretJoint>(jt);
  for (CJointLimit &jol : pjo->jo_jolAxisLimit) {
    jol.SetVelocity(2.0f);
    jol.SetDesiredPosition(0.5f);
  }
  // Without a force the gun swings freely within its stops.
  EXPECT_EQ(Setup(*pjo, QuatVect::Identity()), 4);
  pjo->jo_jolAxisLimit[0].SetMaxForce(500.0f);
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 5);
  EXPECT_VEC_NEAR(JSrc(4, 3), Vector3f(0, 1, 0), 1e-6f);
  EXPECT_NEAR(m_se.se_afBias[4], 2.0f, 1e-6f);
  EXPECT_EQ(m_se.se_afLow[4], -500.0f);
  EXPECT_EQ(m_se.se_afHigh[4], 500.0f);
  EXPECT_EQ(pjo->jo_uwActiveEquation, 0x004F);
  // A turret keeps no forces from step to step.
  FLOAT afForces[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  pjo->WriteWarmStart(afForces, 0);
  EXPECT_EQ(afForces[0], 1.0f);
}
