// Joints and templates of the kinds as saved games and metadata files hold
// them: the members' stored numbers, the display names, a round trip, and
// what reading keeps of values no joint could have written.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Tests/Joints/Kinds/SavedJointSupport.h"
#include "Engine/Physics/Joints/Kinds/BallJoint.h"
#include "Engine/Physics/Joints/Kinds/ConeJoint.h"
#include "Engine/Physics/Joints/Kinds/HingeJoint.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Joints/Kinds/SliderJoint.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include <limits>

// Compares the reflected layout of the joint classes with fixed tables, checks that templates lead
// to their joints, and sends joints through a metadata file in memory. The round trip hands back a
// new object, so the tests fill a joint on the stack, save it and compare the two. The last test
// fills in values that are out of range and expects them repaired in the copy, with the good
// values beside them left alone.
class SavedJointKindsTest : public JointKindFixture {};

TEST_F(SavedJointKindsTest, EveryKindKeepsItsStoredMemberNumbers) {
  // Each list is in declaration order, and both the order and the number are checked. The two are
  // independent: in CConeJoint number 11 stands before 5, and CHingeJoint has no 3. CBallJoint and
  // CFixedJoint have the same four members but swap 3 and 4, so one list can't be copied for the
  // other. Saved records name members by these numbers, so changing one cuts existing records off
  // from their member.
  const SJkfStoredMembers acase[] = {
    {"CBallJoint", {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_afSolution", 3}, {"jo_uwActiveEquation", 4}}},
    {"CFixedJoint", {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_uwActiveEquation", 3}, {"jo_afSolution", 4}}},
    {"CHingeJoint",
     {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_jolAxisLimit", 4}, {"jo_afSolution", 5},
      {"jo_uwActiveEquation", 6}}},
    {"CSliderJoint",
     {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_jolAxisLimit", 3}, {"jo_afSolution", 4},
      {"jo_uwActiveEquation", 5}}},
    {"CLinearMotionJoint",
     {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_vOffset", 3}, {"jo_vDirectionAxis", 4}, {"jo_vSideAxis", 5},
      {"jo_vUpAxis", 10}, {"jo_fBreakForce", 6}, {"jo_fAccelForce", 7}, {"jo_fVelocity", 8}, {"jo_im", 9}}},
    {"CAngularMotionJoint",
     {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_fAngVelocity", 3}, {"jo_fTorque", 4}, {"jo_vRotAxis", 5}}},
    {"CConeJoint",
     {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_jolTwistLimit", 11}, {"jo_avAxes", 5}, {"jo_fSwingX", 6},
      {"jo_fSwingY", 7}, {"jo_qDesiredDstInSrc", 8}, {"jo_fStiffnessTorque", 14}, {"jo_fMotorForce", 9},
      {"jo_fMotorVelocity", 10}, {"jo_afSolution", 13}, {"jo_uwActiveEquation", 12}}},
    {"CWheelJoint",
     {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_jolSteerLimit", 10}, {"jo_jolDriveLimit", 11},
      {"jo_avAxes", 8}, {"jo_fc", 12}, {"jo_fk", 13}, {"jo_fSpringOffset", 14}, {"jo_bFixedSuspension", 15},
      {"jo_afSolution", 16}, {"jo_uwActiveEquation", 17}}},
    {"CConeJointTemplate",
     {{"jt_fSwingX", 9}, {"jt_fSwingY", 10}, {"jt_fTwistLimit_Lo", 11}, {"jt_fTwistLimit_Hi", 12},
      {"jt_fStiffnessTorque", 15}, {"jt_fMotorForce", 13}, {"jt_fMotorVelocity", 14}}},
    {"CWheelJointTemplate",
     {{"jt_fLimitLo_Steer", 1}, {"jt_fLimitHi_Steer", 2}, {"jt_fLimitLo_Drive", 3}, {"jt_fLimitHi_Drive", 4},
      {"jt_fc", 6}, {"jt_fk", 7}, {"jt_fSpringOffset", 8}, {"jt_bFixedSuspension", 9}}},
  };
  for (const SJkfStoredMembers &sm : acase) jkfExpectStoredMembers(sm);
}

TEST_F(SavedJointKindsTest, EveryKindsTemplateIsFoundByItsClassAndCreatesItsJoint) {
  // A kind added to PHY_TEMPLATE_JOINT_KINDS is covered here without a change to this test.
  for (JointKind eKind : PHY_TEMPLATE_JOINT_KINDS) jkfExpectTemplateMakesItsJoint(eKind);
}

TEST_F(SavedJointKindsTest, ASavedConeAndWheelComeBackWhole) {
  CConeJoint joCone;
  joCone.jo_qvPosInSrc = Turned(0, 1, 0, 0.3f, Vector3f(1, 2, 3));
  joCone.jo_fSwingX = 0.4f;
  joCone.jo_qDesiredDstInSrc = mthAxisAngleToQuaternion(1, 0, 0, 0.2f);
  joCone.jo_jolTwistLimit.jol_fHiStop = 0.7f;
  joCone.jo_afSolution[2] = 4.0f;
  // 0x4 is bit 2, one of the bits reading keeps for a cone, so the mask must come back unchanged.
  joCone.jo_uwActiveEquation = 0x4;
  JointPtr<CConeJoint> pjoCone = jkfSavedRoundTrip(joCone);
  ASSERT_NE(pjoCone, nullptr);
  EXPECT_EQ(pjoCone->jo_qvPosInSrc, joCone.jo_qvPosInSrc);
  EXPECT_EQ(pjoCone->jo_fSwingX, 0.4f);
  EXPECT_EQ(pjoCone->jo_qDesiredDstInSrc, joCone.jo_qDesiredDstInSrc);
  EXPECT_EQ(pjoCone->jo_jolTwistLimit.jol_fHiStop, 0.7f);
  EXPECT_EQ(pjoCone->jo_afSolution[2], 4.0f);
  EXPECT_EQ(pjoCone->jo_uwActiveEquation, 0x4);
  // The wheel adds a BOOL to the member types the cone covers, and a negative speed inside a
  // nested limit.
  CWheelJoint joWheel;
  joWheel.jo_fSpringOffset = 0.35f;
  joWheel.jo_jolDriveLimit.jol_fVelocity = -3.0f;
  joWheel.jo_bFixedSuspension = TRUE;
  JointPtr<CWheelJoint> pjoWheel = jkfSavedRoundTrip(joWheel);
  ASSERT_NE(pjoWheel, nullptr);
  EXPECT_EQ(pjoWheel->jo_fSpringOffset, 0.35f);
  EXPECT_EQ(pjoWheel->jo_jolDriveLimit.jol_fVelocity, -3.0f);
  EXPECT_TRUE(pjoWheel->jo_bFixedSuspension);
}

TEST_F(SavedJointKindsTest, AReadJointKeepsOnlyItsRowKindsFiniteForcesAndARowCountItCanWrite) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CHingeJoint joHinge;
  joHinge.jo_uwActiveEquation = 0xFFFF;
  // Stored forces are repaired one by one: the NaN in slot 1 becomes 0 while the 2 in slot 3
  // survives. A NaN that got through would turn whatever is computed from it into NaN as well.
  joHinge.jo_afSolution[1] = fNaN;
  joHinge.jo_afSolution[3] = 2.0f;
  JointPtr<CHingeJoint> pjoHinge = jkfSavedRoundTrip(joHinge);
  ASSERT_NE(pjoHinge, nullptr);
  // Of the sixteen bits set, the hinge keeps the low eight, one for each of its row kinds. The
  // ball joint below keeps three, so the mask belongs to the kind and is not shared.
  EXPECT_EQ(pjoHinge->jo_uwActiveEquation, 0xFF);
  EXPECT_EQ(pjoHinge->jo_afSolution[1], 0.0f);
  EXPECT_EQ(pjoHinge->jo_afSolution[3], 2.0f);
  CBallJoint joBall;
  joBall.jo_uwActiveEquation = 0xFFFF;
  JointPtr<CBallJoint> pjoBall = jkfSavedRoundTrip(joBall);
  ASSERT_NE(pjoBall, nullptr);
  EXPECT_EQ(pjoBall->jo_uwActiveEquation, 0x7);
  CLinearMotionJoint joLinear;
  // The joint has three axis members, so a count of 1000 asks for rows that have no axis. It comes
  // back as 2, the count a joint made from a template starts with, and is not clamped to the 3
  // that adds the up axis. The braking force shows that the rest of the joint is kept.
  joLinear.jo_im = 1000;
  joLinear.jo_fBreakForce = 5.0f;
  JointPtr<CLinearMotionJoint> pjoLinear = jkfSavedRoundTrip(joLinear);
  ASSERT_NE(pjoLinear, nullptr);
  EXPECT_EQ(pjoLinear->jo_im, 2);
  EXPECT_EQ(pjoLinear->jo_fBreakForce, 5.0f);
}
