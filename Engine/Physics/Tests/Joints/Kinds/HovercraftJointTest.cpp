// The hovercraft joint's rows over a box floor in the test world: jets that
// find ground and jets that do not, a hovercraft tilted too far, signed
// bank angles, the speed setters and waking.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/HovercraftJoint.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"

class HovercraftJointTest : public JointKindFixture {
protected:
  // The jets' spring gain and compliance at 0.01 s with the constructed
  // constants 60000 and 5000.
  static constexpr FLOAT HJT_DAMPING = 0.01f * 60000.0f + 5000.0f;
  static constexpr FLOAT HJT_GAIN = 60000.0f / HJT_DAMPING;

  // A static box floor whose top is at y = 0, over z from fZ0 to fZ1.
  void Floor(FLOAT fZ0, FLOAT fZ1) {
    phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 4.0f, 1.0f, fZ1 - fZ0), Vector3f(0, -0.5f, (fZ0 + fZ1) * 0.5f));
  }
  JointPtr<CHovercraftJoint> MakeHovercraft(void) {
    CHovercraftJointTemplate jt;
    return Make<CHovercraftJoint>(jt, FALSE);
  }
};

TEST_F(HovercraftJointTest, AFrontJetOverGroundPushesUpAndARearJetOverNothingWritesNoRow) {
  // Ground under the front jet (z = -1) only.
  Floor(-3.0f, -0.5f);
  JointPtr<CHovercraftJoint> pjo = MakeHovercraft();
  EXPECT_EQ(pjo->GetMaxEquations(), 10);
  EXPECT_EQ(pjo->GetBilateralEquations(), 0);
  pjo->jo_jolHeadingLimit.SetMaxForce(100.0f);
  pjo->jo_jolHeadingLimit.SetVelocity(1.0f);
  pjo->jo_jolHeadingLimit.SetDesiredPosition(0.5f);
  pjo->jo_jolBankingLimit.SetMaxForce(100.0f);
  pjo->jo_jolBankingLimit.SetVelocity(1.0f);
  pjo->jo_jolBankingLimit.SetDesiredPosition(0.3f);
  // Heading drive, banking drive, the front jet, propulsion and side jet.
  ASSERT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(0, 0.4f, 0))), 5);
  EXPECT_TRUE(pjo->jo_bTouchingGround);
  EXPECT_NEAR(pjo->jo_fFrontJetHitDist, 0.4f, 1e-5f);
  EXPECT_EQ(pjo->jo_fRearJetHitDist, 1.0f);
  EXPECT_VEC_NEAR(JSrc(0, 3), Vector3f(0, 1, 0), 1e-6f);
  EXPECT_VEC_NEAR(JSrc(1, 3), Vector3f(0, 0, 1), 1e-6f);
  // The front jet: up, turning about X, asking 0.6 x S, pushing only up.
  EXPECT_VEC_NEAR(JSrc(2, 0), Vector3f(0, 1, 0), 0.0f);
  EXPECT_VEC_NEAR(JSrc(2, 3), Vector3f(1, 0, 0), 1e-6f);
  EXPECT_NEAR(m_se.se_afBias[2], 0.6f * HJT_GAIN, 1e-4f);
  EXPECT_NEAR(m_se.se_afCompliance[2], 1.0f / HJT_DAMPING, 1e-9f);
  EXPECT_EQ(m_se.se_afLow[2], 0.0f);
  EXPECT_EQ(m_se.se_afHigh[2], 3e38f);
  // Propulsion along -Z and the side jet along X, with bounds 0 until set.
  EXPECT_VEC_NEAR(JSrc(3, 0), Vector3f(0, 0, -1), 0.0f);
  EXPECT_VEC_NEAR(JSrc(4, 0), Vector3f(1, 0, 0), 0.0f);
  for (INDEX iRow : {3, 4}) {
    EXPECT_EQ(m_se.se_afLow[iRow], 0.0f);
    EXPECT_EQ(m_se.se_afHigh[iRow], 0.0f);
  }
  // No row touches the destination's side.
  for (INDEX iRow = 0; iRow < 5; iRow++) {
    EXPECT_VEC_NEAR(JDst(iRow, 0), Vector3f(0, 0, 0), 0.0f);
    EXPECT_VEC_NEAR(JDst(iRow, 3), Vector3f(0, 0, 0), 0.0f);
  }
  EXPECT_EQ(pjo->jo_uwActiveEquation, 0x0124);

  pjo->jo_fMaxPropulsionJetForce = 300.0f;
  pjo->SetPropulsionJetVelocity(7.0f);
  ASSERT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(0, 0.4f, 0))), 5);
  EXPECT_EQ(m_se.se_afBias[3], 7.0f);
  EXPECT_EQ(m_se.se_afLow[3], -300.0f);
  EXPECT_EQ(m_se.se_afHigh[3], 300.0f);
}

TEST_F(HovercraftJointTest, AHovercraftTiltedBeyondItsSlopeFindsNoGroundAndWritesNoRows) {
  Floor(-3.0f, 3.0f);
  JointPtr<CHovercraftJoint> pjo = MakeHovercraft();
  pjo->jo_fMaxPropulsionJetForce = 300.0f;
  const Vector3f vAt(0, 0.4f, 0);
  // Rolled 50 degrees both jets still reach the floor, 0.4 / cos 50 away.
  ASSERT_EQ(Setup(*pjo, Turned(0, 0, 1, 50.0f * JKF_DEGREE, vAt)), 4);
  EXPECT_NEAR(pjo->jo_fFrontJetHitDist, 0.4f / std::cos(50.0f * JKF_DEGREE), 1e-4f);
  for (FLOAT fTilt : {70.0f, -70.0f, 180.0f}) {
    SCOPED_TRACE(fTilt);
    EXPECT_EQ(Setup(*pjo, Turned(0, 0, 1, fTilt * JKF_DEGREE, vAt)), 0);
    EXPECT_FALSE(pjo->jo_bTouchingGround);
    EXPECT_EQ(pjo->jo_fFrontJetHitDist, 1.0f);
    EXPECT_EQ(pjo->jo_fRearJetHitDist, 1.0f);
    EXPECT_EQ(pjo->jo_uwActiveEquation, 0);
  }
  // Higher than its reach it flies freely too.
  EXPECT_EQ(Setup(*pjo, QuatVect(Quaternion::Identity(), Vector3f(0, 1.5f, 0))), 0);
}

TEST_F(HovercraftJointTest, BodiesRolledLeftAndRightGetBankAnglesOfOppositeSign) {
  Floor(-3.0f, 3.0f);
  JointPtr<CHovercraftJoint> pjo = MakeHovercraft();
  // A banking drive towards level reports the bank: 0.2 / 0.01 x (0 - bank).
  pjo->jo_jolBankingLimit.SetMaxForce(100.0f);
  pjo->jo_jolBankingLimit.SetVelocity(1000.0f);
  pjo->jo_jolBankingLimit.SetDesiredPosition(0.0f);
  FLOAT afBias[2];
  const FLOAT afRoll[2] = {0.2f, -0.2f};
  for (INDEX i = 0; i < 2; i++) {
    ASSERT_EQ(Setup(*pjo, Turned(0, 0, 1, afRoll[i], Vector3f(0, 0.4f, 0))), 5);
    EXPECT_VEC_NEAR(JSrc(0, 3), pjo->jo_vBankingAxis, 0.0f);
    afBias[i] = m_se.se_afBias[0];
  }
  EXPECT_NEAR(afBias[0], -4.0f, 1e-3f);
  EXPECT_NEAR(afBias[1], 4.0f, 1e-3f);
}

TEST_F(HovercraftJointTest, SpeedsCountAsSetAboveAHundredThousandthAndWakeTheBody) {
  JointPtr<CHovercraftJoint> pjo = MakeHovercraft();
  pjo->SetPropulsionJetVelocity(0.000005f);
  EXPECT_FALSE(pjo->jo_bPropulsionVelUpdated);
  EXPECT_EQ(pjo->jo_fPropulsionJetVel, 0.000005f);
  pjo->SetSideJetVelocity(-0.000005f);
  EXPECT_FALSE(pjo->jo_bSideJetVelUpdated);
  m_pboSrc->Sleep();
  pjo->WakeIfTargetChanged();
  EXPECT_FALSE(IsAwake(m_pboSrc));
  pjo->SetSideJetVelocity(-0.5f);
  EXPECT_TRUE(pjo->jo_bSideJetVelUpdated);
  pjo->WakeIfTargetChanged();
  EXPECT_TRUE(IsAwake(m_pboSrc));
  EXPECT_NE(m_pboSrc->bo_tmLastMove, Time{0});
  pjo->SetSideJetVelocity(0.0f);
  pjo->SetPropulsionJetVelocity(0.2f);
  EXPECT_TRUE(pjo->jo_bPropulsionVelUpdated);
}

TEST_F(HovercraftJointTest, TheTemplateGivesItsJetsAndSlopeAndTheRestKeepsItsConstructedValues) {
  CHovercraftJointTemplate jt;
  jt.jt_fMaxHeightFront = 2.0f;
  jt.jt_fJetFrontOffset = -1.5f;
  jt.jt_fMaxHeightRear = 3.0f;
  jt.jt_fJetRearOffset = 0.5f;
  jt.jt_fMaxSlopeAngle = 30.0f;
  JointPtr<CHovercraftJoint> pjo = Make<CHovercraftJoint>(jt, FALSE);
  EXPECT_EQ(pjo->jo_fMaxFrontHeight, 2.0f);
  EXPECT_EQ(pjo->jo_fJetFrontOffset, -1.5f);
  EXPECT_EQ(pjo->jo_fMaxRearHeight, 3.0f);
  EXPECT_EQ(pjo->jo_fJetRearOffset, 0.5f);
  EXPECT_NEAR(pjo->jo_fMaxSlopeAngle, 30.0f * JKF_DEGREE, 1e-6f);
  EXPECT_NEAR(pjo->jo_jolHeadingLimit.jol_fHiStop, 3.2288592f, 0.0f);
  EXPECT_EQ(pjo->jo_jolBankingLimit.jol_fLoStop, -3.2288592f);
  EXPECT_EQ(pjo->jo_fc, 60000.0f);
  EXPECT_EQ(pjo->jo_fk, 5000.0f);
  EXPECT_EQ(pjo->jo_fMaxPropulsionJetForce, 0.0f);
  EXPECT_EQ(jt.GetLocalBox(), phyJointGizmoBox("CHovercraftJointTemplate"));
}

TEST_F(HovercraftJointTest, TheJetsLookWithTheirCategoryAndRegisterNone) {
  Floor(-3.0f, 3.0f);
  CPrimitiveHull *phuIgnored =
    phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 4.0f, 0.2f, 6.0f), Vector3f(0, 0.1f, 0));
  phuIgnored->SetCollisionType(CCollisionCategory("HjtIgnoredSlab"));
  const CCollisionCategory caJets("HjtJetRay");
  CCollisionCategory::SetRelation(caJets, phuIgnored->hu_caCategory, HCF_IGNORE);
  JointPtr<CHovercraftJoint> pjo = MakeHovercraft();
  const QuatVect qvAt(Quaternion::Identity(), Vector3f(0, 0.4f, 0));
  // Without a category the slab on the floor is found, 0.2 up.
  ASSERT_EQ(Setup(*pjo, qvAt), 4);
  EXPECT_NEAR(pjo->jo_fFrontJetHitDist, 0.2f, 1e-5f);
  pjo->jo_idCategory = IDENT("HjtJetRay");
  ASSERT_EQ(Setup(*pjo, qvAt), 4);
  EXPECT_NEAR(pjo->jo_fFrontJetHitDist, 0.4f, 1e-5f);
  // A name no category has yet is looked up on the solver's thread, never
  // added to the program's table there.
  pjo->jo_idCategory = IDENT("HjtNeverRegistered");
  ASSERT_EQ(Setup(*pjo, qvAt), 4);
  EXPECT_EQ(phyFindCollisionCategory(IDENT("HjtNeverRegistered")), -1);
  // A jet at the anchor pushes up without turning the body.
  pjo->jo_fJetFrontOffset = 0.0f;
  ASSERT_EQ(Setup(*pjo, qvAt), 4);
  EXPECT_VEC_NEAR(JSrc(0, 3), Vector3f(0, 0, 0), 0.0f);
  EXPECT_VEC_NEAR(JSrc(1, 3), Vector3f(-1, 0, 0), 1e-6f);
}
