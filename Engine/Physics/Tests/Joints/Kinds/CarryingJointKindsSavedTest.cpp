// The parachuting, generic motor and manipulator kinds as files hold them:
// stored member numbers, templates found by class that create their joints,
// a saved motor coming back whole, and damaged templates and joints of the
// three kinds run through the joint kinds' fuzz entry.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Tests/Joints/Kinds/JointKindFiles.h"
#include "Engine/Physics/Joints/Kinds/GenericMotorJoint.h"
#include "Engine/Physics/Joints/Kinds/ManipulatorJoint.h"
#include "Engine/Physics/Joints/Kinds/ParachutingJoint.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include <limits>
#include <string>

namespace {

// Turns saved bytes back into an object: they go into a memory stream, which is then read from its
// start as a metadata file. A read that fails is reported with EXPECT, so the function still
// returns; callers therefore check the type of the result before they cast it. The object returned
// belongs to the caller.
CMetaPointer CjkRead(const std::string &str) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  strm.Write_t(ec, str.data(), (SLONG)str.size());
  // Writing leaves the position behind the last byte, so without this step the reader would find
  // nothing to read.
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  return mp;
}

}  // namespace

class CarryingJointKindsSavedTest : public JointKindFixture {};

TEST_F(CarryingJointKindsSavedTest, EveryKindKeepsItsStoredMemberNumbers) {
  // The numbers are written out by hand because files hold them: renumbering a member must fail
  // here. They need not be consecutive, as jo_avAxes has 6 and the next member 9.
  const SJkfStoredMembers acase[] = {
    {"CParachutingJoint", {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_fParachuteCoefficient", 3}}},
    {"CParachutingJointTemplate", {{"jt_fParachuteCoefficient", 1}}},
    {"CGenericMotorJoint",
     {{"jo_jolXAxisLimit", 1}, {"jo_jolYAxisLimit", 2}, {"jo_jolZAxisLimit", 3}, {"jo_jolHeadingLimit", 4},
      {"jo_jolPitchLimit", 5}, {"jo_avAxes", 6}, {"jo_qvPosInSrc", 9}, {"jo_qvPosInDst", 10}, {"jo_afSolution", 11},
      {"jo_uwActiveEquation", 12}}},
    {"CGenericMotorJointValues",
     {{"jov_afForce", 1}, {"jov_afVelocity", 2}, {"jov_afPosition", 3}, {"jov_ubNoDesiredPos", 4}}},
    {"CGenericMotorJointTemplate",
     {{"jt_fLo_H", 1}, {"jt_fHi_H", 2}, {"jt_fLo_P", 3}, {"jt_fHi_P", 4}, {"jt_fLo_X", 5}, {"jt_fHi_X", 6},
      {"jt_fLo_Y", 7}, {"jt_fHi_Y", 8}, {"jt_fLo_Z", 9}, {"jt_fHi_Z", 10}}},
    {"CManipulatorJoint",
     {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_fMaxLinVel", 3}, {"jo_fMaxAngVel", 4}, {"jo_fMaxForce", 5},
      {"jo_fMaxTorque", 6}}},
    {"CManipulatorJointTemplate",
     {{"jt_fMaxLinVel", 1}, {"jt_fMaxAngVel", 2}, {"jt_fMaxForce", 3}, {"jt_fMaxTorque", 4}}},
  };
  for (const SJkfStoredMembers &sm : acase) jkfExpectStoredMembers(sm);
}

TEST_F(CarryingJointKindsSavedTest, TheManipulatorTemplateShowsItsMembersDisplayNames) {
  const CDataType_Struct *pdts =
    static_cast<const CDataType_Struct *>(mdFindDataTypeByName("CManipulatorJointTemplate"));
  // An unknown name must stop the test here, as the next line reads through the pointer.
  ASSERT_NE(pdts, nullptr);
  // Members are indexed from 0, so this is the second one.
  EXPECT_STREQ(pdts->dtst_astmMembers[1].stm_idDisplayName.GetName(), "Max angular vel");
}

TEST_F(CarryingJointKindsSavedTest, ASavedMotorAndItsValuesComeBackWhole) {
  // The joint is never attached to bodies; it only serves as a source of values that differ from
  // one another, so that a mixed-up member would show.
  CGenericMotorJoint jo;
  jo.jo_qvPosInSrc = Turned(0, 1, 0, 0.3f, Vector3f(1, 2, 3));
  jo.jo_jolPitchLimit.jol_fHiStop = 0.7f;
  jo.jo_jolZAxisLimit.jol_fFmax = 250.0f;
  jo.jo_uwActiveEquation = 0x300;
  CMetaPointer mp = CjkRead(jkfObjectBytes(mdTypeOf<CGenericMotorJoint>(), &jo));
  // The object comes back as an untyped pointer, so the cast below is valid only once the type is
  // known to match.
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CGenericMotorJoint>());
  JointPtr<CGenericMotorJoint> pjo(static_cast<CGenericMotorJoint *>(mp.mp_pvObject));
  EXPECT_EQ(pjo->jo_qvPosInSrc, jo.jo_qvPosInSrc);
  EXPECT_EQ(pjo->jo_jolPitchLimit.jol_fHiStop, 0.7f);
  EXPECT_EQ(pjo->jo_jolZAxisLimit.jol_fFmax, 250.0f);
  EXPECT_EQ(pjo->jo_uwActiveEquation, 0x300);

  CGenericMotorJointValues jov;
  jov.jov_afForce[4] = 10.0f;
  jov.jov_afPosition[1] = -2.0f;
  // Sets the five lowest bits, 1 + 2 + 4 + 8 + 16 = 31.
  jov.jov_ubNoDesiredPos = 0x1F;
  CMetaPointer mpValues = CjkRead(jkfObjectBytes(mdTypeOf<CGenericMotorJointValues>(), &jov));
  ASSERT_EQ(mpValues.mp_pdtDataType, mdTypeOf<CGenericMotorJointValues>());
  const CGenericMotorJointValues *pjov = static_cast<CGenericMotorJointValues *>(mpValues.mp_pvObject);
  EXPECT_EQ(pjov->jov_afForce[4], 10.0f);
  EXPECT_EQ(pjov->jov_afPosition[1], -2.0f);
  EXPECT_EQ(pjov->jov_ubNoDesiredPos, 0x1F);
  // The values are held by a plain pointer, unlike the joint above, so they are deleted by hand,
  // and only after the last read through pjov.
  mdDeleteObject(mpValues.mp_pdtDataType, mpValues.mp_pvObject);
}

TEST_F(CarryingJointKindsSavedTest, ValuesNoEditorWritesInTemplatesAndJointsWriteNoRowPastTheirMaximum) {
  CJkfAsMainThread mt;
  // Values no editor writes, in templates and in saved joints.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // NaN fails every ordered comparison, so a clamp made of comparisons can let it through. -1e30
  // is finite, but its square overflows single precision.
  for (FLOAT f : {fNaN, fInf, -fInf, -1e30f}) {
    SCOPED_TRACE(f);
    // Starts as FALSE for each value, so the first check can pass only if the run itself sets it.
    BOOL bRowsKept = FALSE;
    CGenericMotorJointTemplate jtMotor;
    jtMotor.jt_fLo_H = f;
    jtMotor.jt_fHi_X = f;
    ASSERT_TRUE(jkfRunBytes(jkfObjectBytes(mdTypeOf<CGenericMotorJointTemplate>(), &jtMotor), bRowsKept));
    EXPECT_TRUE(bRowsKept);
    CGenericMotorJoint joMotor;
    for (CJointLimit *pjol : {&joMotor.jo_jolXAxisLimit, &joMotor.jo_jolHeadingLimit, &joMotor.jo_jolPitchLimit}) {
      // The force stays usable while the velocity and the low stop are damaged, because a limit
      // without force could leave its drive out and the bad values unused.
      pjol->jol_fFmax = 100.0f;
      pjol->jol_fVelocity = f;
      pjol->jol_fLoStop = f;
    }
    ASSERT_TRUE(jkfRunBytes(jkfObjectBytes(mdTypeOf<CGenericMotorJoint>(), &joMotor), bRowsKept));
    EXPECT_TRUE(bRowsKept);
    CManipulatorJoint joManipulator;
    joManipulator.jo_fMaxLinVel = joManipulator.jo_fMaxTorque = f;
    ASSERT_TRUE(jkfRunBytes(jkfObjectBytes(mdTypeOf<CManipulatorJoint>(), &joManipulator), bRowsKept));
    EXPECT_TRUE(bRowsKept);
    CParachutingJointTemplate jtParachute;
    jtParachute.jt_fParachuteCoefficient = f;
    ASSERT_TRUE(jkfRunBytes(jkfObjectBytes(mdTypeOf<CParachutingJointTemplate>(), &jtParachute), bRowsKept));
    EXPECT_TRUE(bRowsKept);
  }
}
