// The generic motor joint: five axes that take part only while their
// drives have force, their stops and drives, the heading and pitch angles,
// when it wakes its bodies, its pick box and its network values.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/GenericMotorJoint.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <cmath>

class GenericMotorJointTest : public JointKindFixture {
protected:
  JointPtr<CGenericMotorJoint> MakeMotor(void) {
    CGenericMotorJointTemplate jt;
    return Make<CGenericMotorJoint>(jt);
  }
};

TEST_F(GenericMotorJointTest, AMotorFromTheDefaultTemplateWritesNoRowsWhateverTheBodiesDo) {
  CGenericMotorJointTemplate jt;
  JointPtr<CGenericMotorJoint> pjo = Make<CGenericMotorJoint>(jt);
  EXPECT_EQ(pjo->GetMaxEquations(), 12);
  EXPECT_EQ(pjo->GetBilateralEquations(), 0);
  for (const CJointLimit *pjol : {&pjo->jo_jolXAxisLimit, &pjo->jo_jolYAxisLimit, &pjo->jo_jolZAxisLimit}) {
    EXPECT_EQ(pjol->jol_fLoStop, -3e38f);
    EXPECT_EQ(pjol->jol_fHiStop, 3e38f);
    EXPECT_EQ(pjol->jol_fFmax, 0.0f);
  }
  // The open angular stops stay open and finite in radians.
  EXPECT_EQ(pjo->jo_jolHeadingLimit.jol_fLoStop, -3e38f);
  EXPECT_EQ(pjo->jo_jolPitchLimit.jol_fHiStop, 3e38f);
  const QuatVect aqv[] = {QuatVect::Identity(), Turned(0.6f, 0, 0.8f, 2.5f, Vector3f(30, -4, 2)),
                          Turned(1, 0, 0, 3.1f, Vector3f(0, 100, 0))};
  for (const QuatVect &qv : aqv) EXPECT_EQ(Setup(*pjo, qv), 0);
  EXPECT_EQ(pjo->jo_uwActiveEquation, 0);
  // The axes are kept even so.
  ASSERT_EQ(Setup(*pjo, Turned(0, 0, 1, 90.0f * JKF_DEGREE)), 0);
  EXPECT_VEC_NEAR(pjo->jo_avAxes[0], Vector3f(0, 1, 0), 1e-6f);
  EXPECT_VEC_NEAR(pjo->jo_avAxes[1], Vector3f(0, 1, 0), 1e-6f);
}

TEST_F(GenericMotorJointTest, AnXLimitPastItsHighStopWritesTheStopRowBeforeADriveBackToIt) {
  CGenericMotorJointTemplate jt;
  jt.jt_fLo_X = -1.0f;
  jt.jt_fHi_X = 1.0f;
  JointPtr<CGenericMotorJoint> pjo = Make<CGenericMotorJoint>(jt);
  CJointLimit &jol = pjo->jo_jolXAxisLimit;
  EXPECT_EQ(jol.jol_fLoStop, -1.0f);
  jol.SetMaxForce(1000.0f);
  jol.SetVelocity(2.0f);
  // Inside the range: only the drive, at its speed.
  ASSERT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(0.5f, 0, 0))), 1);
  EXPECT_EQ(m_se.se_afBias[0], 2.0f);
  EXPECT_EQ(m_se.se_afLow[0], -1000.0f);
  EXPECT_EQ(m_se.se_afHigh[0], 1000.0f);
  EXPECT_EQ(JSrc(0, 0), Vector3f(1, 0, 0));
  EXPECT_EQ(JDst(0, 0), Vector3f(-1, 0, 0));
  EXPECT_EQ(pjo->jo_uwActiveEquation, 1 << 7);
  // d . BX = 1.5.
  ASSERT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(1.5f, 0, 0))), 2);
  EXPECT_NEAR(m_se.se_afBias[0], 0.2f / JKF_STEP * (1.0f - 1.5f), 1e-4f);
  EXPECT_EQ(m_se.se_afLow[0], -3e38f);
  EXPECT_EQ(m_se.se_afHigh[0], 0.0f);
  EXPECT_NEAR(m_se.se_afBias[1], (1.0f - 1.5f) / JKF_STEP, 1e-3f);
  EXPECT_EQ(m_se.se_afHigh[1], 1000.0f);
  EXPECT_EQ(pjo->jo_uwActiveEquation, (1 << 6) | (1 << 7));
  // The position is measured along the destination frame's axis.
  ASSERT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(0, 1.5f, 0)), Turned(0, 0, 1, 90.0f * JKF_DEGREE)),
            2);
  EXPECT_VEC_NEAR(JSrc(0, 0), Vector3f(0, 1, 0), 1e-6f);
  // Without force the stop holds no more.
  jol.SetMaxForce(0.0f);
  EXPECT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(1.5f, 0, 0))), 0);
  EXPECT_EQ(pjo->jo_uwActiveEquation, 0);
}

TEST_F(GenericMotorJointTest, EachAxisWritesOnItsOwnAxisAndAllFiveStayWithinTheMaximum) {
  CGenericMotorJointTemplate jt;
  jt.jt_fLo_H = jt.jt_fLo_P = -10.0f;
  jt.jt_fHi_H = jt.jt_fHi_P = 10.0f;
  jt.jt_fLo_X = jt.jt_fLo_Y = jt.jt_fLo_Z = -0.1f;
  jt.jt_fHi_X = jt.jt_fHi_Y = jt.jt_fHi_Z = 0.1f;
  JointPtr<CGenericMotorJoint> pjo = Make<CGenericMotorJoint>(jt);
  const struct {
    CJointLimit *pjol;
    Vector3f vAxis;
    BOOL bAngular;
    UWORD uwBits;
  } acase[] = {
    {&pjo->jo_jolYAxisLimit, Vector3f(0, 1, 0), FALSE, 0x300},
    {&pjo->jo_jolZAxisLimit, Vector3f(0, 0, 1), FALSE, 0xC00},
    {&pjo->jo_jolHeadingLimit, Vector3f(0, 1, 0), TRUE, 0x6},
    {&pjo->jo_jolPitchLimit, Vector3f(1, 0, 0), TRUE, 0x30},
  };
  // Apart and turned beyond every stop.
  const QuatVect qvFar = Turned(0.6f, 0.8f, 0.0f, 0.5f, Vector3f(1, 1, 1));
  for (const auto &c : acase) {
    c.pjol->SetMaxForce(500.0f);
    ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 1);
    EXPECT_EQ(JSrc(0, c.bAngular ? 3 : 0), c.vAxis);
    EXPECT_EQ(pjo->jo_uwActiveEquation, c.uwBits & (c.bAngular ? 0x24 : 0xAAA));
    EXPECT_EQ(Setup(*pjo, qvFar), 2);
    c.pjol->SetMaxForce(0.0f);
  }
  for (CJointLimit *pjol : {&pjo->jo_jolXAxisLimit, &pjo->jo_jolYAxisLimit, &pjo->jo_jolZAxisLimit,
                            &pjo->jo_jolHeadingLimit, &pjo->jo_jolPitchLimit}) {
    pjol->SetMaxForce(500.0f);
    pjol->SetVelocity(1.0f);
  }
  EXPECT_EQ(Setup(*pjo, qvFar), 10);
  EXPECT_LE(m_se.se_ctRows, pjo->GetMaxEquations());
}

TEST_F(GenericMotorJointTest, TheHeadingAndPitchAreTheTurnsAboutTheirAxes) {
  const Quaternion qI = Quaternion::Identity();
  for (FLOAT fDegrees : {0.0f, 30.0f, 90.0f, 200.0f, -45.0f}) {
    SCOPED_TRACE(fDegrees);
    FLOAT fExpected = std::fmod(fDegrees + 360.0f, 360.0f) * JKF_DEGREE;
    const Quaternion qHeading = mthAxisAngleToQuaternion(0, 1, 0, fDegrees * JKF_DEGREE);
    EXPECT_NEAR(CGenericMotorJoint::HeadingAngle(qHeading, qI), fExpected, 1e-4f);
    const Quaternion qPitch = mthAxisAngleToQuaternion(1, 0, 0, fDegrees * JKF_DEGREE);
    EXPECT_NEAR(CGenericMotorJoint::PitchAngle(qPitch, qI), fExpected, 1e-4f);
    // A pitch does not change the heading.
    EXPECT_NEAR(CGenericMotorJoint::HeadingAngle(qPitch, qI), 0.0f, 1e-4f);
  }
}

TEST_F(GenericMotorJointTest, AHeadingDriveTurnsTowardsItsTargetTheShorterWay) {
  JointPtr<CGenericMotorJoint> pjo = MakeMotor();
  CJointLimit &jol = pjo->jo_jolHeadingLimit;
  jol.SetMaxForce(100.0f);
  jol.SetVelocity(1.0f);
  jol.SetDesiredPosition(3.1415927f / 2.0f);
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 1);
  EXPECT_EQ(JSrc(0, 3), Vector3f(0, 1, 0));
  EXPECT_EQ(m_se.se_afBias[0], 1.0f);
  // From 0 to three quarters the shorter way is back.
  jol.SetDesiredPosition(3.0f * 3.1415927f / 2.0f);
  ASSERT_EQ(Setup(*pjo, QuatVect::Identity()), 1);
  EXPECT_EQ(m_se.se_afBias[0], -1.0f);
  // Near the target the drive slows to the error's correction.
  ASSERT_EQ(Setup(*pjo, Turned(0, 1, 0, 3.0f * 3.1415927f / 2.0f + 0.02f)), 1);
  EXPECT_NEAR(m_se.se_afBias[0], 0.2f / JKF_STEP * -0.02f, 1e-3f);
}

TEST_F(GenericMotorJointTest, ItWakesWhenTheHeadingTargetMovesOrThePitchTurns) {
  SetTime(42.0, 0.01f);
  JointPtr<CGenericMotorJoint> pjo = MakeMotor();
  const auto SleepBoth = [&]() {
    m_pboSrc->Sleep();
    m_pboDst->Sleep();
    m_pboSrc->bo_tmLastMove = m_pboDst->bo_tmLastMove = Time{0};
  };
  // A translation's speed alone leaves it silent.
  SleepBoth();
  pjo->jo_jolXAxisLimit.SetVelocity(3.0f);
  pjo->jo_jolPitchLimit.SetVelocity(0.000005f);
  pjo->WakeIfTargetChanged();
  EXPECT_FALSE(IsAwake(m_pboSrc));
  EXPECT_FALSE(IsAwake(m_pboDst));
  // A pitch speed wakes both and marks them moved now.
  pjo->jo_jolPitchLimit.SetVelocity(0.5f);
  pjo->WakeIfTargetChanged();
  EXPECT_TRUE(IsAwake(m_pboSrc));
  EXPECT_TRUE(IsAwake(m_pboDst));
  EXPECT_NE(m_pboSrc->bo_tmLastMove, Time{0});
  EXPECT_EQ(m_pboSrc->bo_tmLastMove, m_pboDst->bo_tmLastMove);
  // So does a new heading target.
  pjo->jo_jolPitchLimit.SetVelocity(0.0f);
  SleepBoth();
  pjo->jo_jolHeadingLimit.SetDesiredPosition(1.0f);
  pjo->WakeIfTargetChanged();
  EXPECT_TRUE(IsAwake(m_pboSrc));
}

TEST_F(GenericMotorJointTest, TheTemplateIsPickedOnItsBoxAndBoxedAsASphere) {
  CGenericMotorJointTemplate jt;
  const QuatVect qv = Turned(0, 1, 0, 0.4f, Vector3f(2, 0, 0));
  // A ray 0.04 beside the centre hits the box of 0.1 but would miss the
  // sphere of 0.025 the other kinds are picked on.
  const Box1f boxHit = jt.HitTest(qv, Vector3f(2, 0.04f, -5), Vector3f(0, 0, 1));
  ASSERT_FALSE(boxHit.IsEmpty());
  EXPECT_NEAR(boxHit.x0, 5.0f - 0.05f / std::cos(0.4f), 0.01f);
  EXPECT_TRUE(jt.HitTest(qv, Vector3f(2, 0.06f, -5), Vector3f(0, 0, 1)).IsEmpty());
  EXPECT_EQ(jt.GetLocalBox(), CPrimitiveDesc(PRT_SPHERE, 0.025f, 0.025f, 0.025f).GetBoundingBox());
  jt.RenderGizmo(qv, 0xFF00FF00UL);
}

TEST_F(GenericMotorJointTest, NetworkValuesStartAtZero) {
  CGenericMotorJointValues jov;
  for (INDEX i = 0; i < 5; i++) {
    EXPECT_EQ(jov.jov_afForce[i], 0.0f);
    EXPECT_EQ(jov.jov_afVelocity[i], 0.0f);
    EXPECT_EQ(jov.jov_afPosition[i], 0.0f);
  }
  EXPECT_EQ(jov.jov_ubNoDesiredPos, 0);
  EXPECT_NE(mdFindDataTypeByName("CGenericMotorJointValues"), nullptr);
}
