// A ".mch" holder whose parts carry parachuting, generic motor and
// manipulator joint templates: read back from its bytes, it builds each
// part's joint of its kind with the template's values, attached between
// the part's body and its parent's.

#include "Engine/Physics/Tests/Support/MechanismRig.h"
#include "Engine/Physics/Joints/Kinds/GenericMotorJoint.h"
#include "Engine/Physics/Joints/Kinds/ManipulatorJoint.h"
#include "Engine/Physics/Joints/Kinds/ParachutingJoint.h"
#include <string>
#include <vector>

// Sets distinctive values on three joint templates under one hub, passes the mechanism through its
// file form, builds it in the rig's world and compares the live joints with those values. The
// template has to be complete before the file step, since the built mechanism comes from the model
// that step returns. Child k of the root template turns up as mechanism part k + 1, with the hub
// as part 0, and all the index checks rely on that order.
class CarryingJointMechanismTest : public MechanismRigFixture {};

TEST_F(CarryingJointMechanismTest, AMchTemplateMakesEachKindsJointWithItsValues) {
  const std::vector<SMrgPart> aparts = {
    {"Hub", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
    {"Canopy", 0, Vector3f(0, 2, 0), Vector3f(1, 0.1f, 1), MRB_DYNAMIC},
    {"Slide", 0, Vector3f(2, 0, 0), Vector3f(0.5f, 0.5f, 0.5f), MRB_DYNAMIC},
    {"Load", 0, Vector3f(-2, 0, 0), Vector3f(0.5f, 0.5f, 0.5f), MRB_DYNAMIC},
  };
  CMechanismTemplate *pmt = mrgNewTemplate(MRG_TEMPLATE, aparts);
  CStaticArray<CMechanismPartTemplate> &ampt = pmt->mt_mptRoot.mpt_aptChildren;
  auto *pjtParachute = new (mdTypeOf<CParachutingJointTemplate>()) CParachutingJointTemplate;
  pjtParachute->jt_fParachuteCoefficient = 4.5f;
  ampt[0].mpt_pjtJoint = pjtParachute;
  auto *pjtMotor = new (mdTypeOf<CGenericMotorJointTemplate>()) CGenericMotorJointTemplate;
  // The heading stop is given in degrees and the Z stop as a plain distance, so the joint should
  // hold -90 as -pi/2 but 0.5 unchanged.
  pjtMotor->jt_fLo_H = -90.0f;
  pjtMotor->jt_fHi_Z = 0.5f;
  ampt[1].mpt_pjtJoint = pjtMotor;
  auto *pjtManipulator = new (mdTypeOf<CManipulatorJointTemplate>()) CManipulatorJointTemplate;
  pjtManipulator->jt_fMaxForce = 250.0f;
  pjtManipulator->jt_qvRelPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0.25f, 0));
  ampt[2].mpt_pjtJoint = pjtManipulator;
  std::string strError;
  Ptr<CModelConfiguration> pmc = mrgModelThroughFile(pmt, aparts, strError);
  ASSERT_NE(pmc.Get(), nullptr) << strError;

  CMechanism &mch = NewMechanism();
  // Raising the whole model to y = 5 separates world from hub coordinates: a grip frame left in
  // world space would show y = 5.25 below, not 0.25.
  mch.CreateFromModel(IDENT(MRG_TEMPLATE), NewRenderable(pmc, QuatVect(Quaternion::Identity(), Vector3f(0, 5, 0))));
  ASSERT_EQ(mch.GetPartCount(), 4);
  CBody *pboHub = mch.mch_aptMechanismParts[0].mp_pboBody;
  for (INDEX i = 1; i < 4; i++) {
    SCOPED_TRACE(aparts[i].mp_strName);
    const CJoint *pjo = mch.mch_aptMechanismParts[i].mp_pjoJoint;
    ASSERT_NE(pjo, nullptr);
    EXPECT_EQ(pjo->jo_pboSrc, mch.mch_aptMechanismParts[i].mp_pboBody);
    EXPECT_EQ(pjo->jo_pboDst, pboHub);
    EXPECT_TRUE(pjo->IsEnabled());
  }
  // The cast yields null for a joint of another kind, so the assertion stops the test before its
  // fields are read.
  const auto *pjoParachute = dynamic_cast<const CParachutingJoint *>(mch.mch_aptMechanismParts[1].mp_pjoJoint);
  ASSERT_NE(pjoParachute, nullptr);
  EXPECT_EQ(pjoParachute->jo_fParachuteCoefficient, 4.5f);
  const auto *pjoMotor = dynamic_cast<const CGenericMotorJoint *>(mch.mch_aptMechanismParts[2].mp_pjoJoint);
  ASSERT_NE(pjoMotor, nullptr);
  EXPECT_NEAR(pjoMotor->jo_jolHeadingLimit.jol_fLoStop, -3.1415927f / 2, 1e-6f);
  EXPECT_EQ(pjoMotor->jo_jolZAxisLimit.jol_fHiStop, 0.5f);
  // No force was set on the template, so the Z limit has a stop but no drive.
  EXPECT_EQ(pjoMotor->jo_jolZAxisLimit.jol_fFmax, 0.0f);
  const auto *pjoManipulator = dynamic_cast<const CManipulatorJoint *>(mch.mch_aptMechanismParts[3].mp_pjoJoint);
  ASSERT_NE(pjoManipulator, nullptr);
  EXPECT_EQ(pjoManipulator->jo_fMaxForce, 250.0f);
  EXPECT_EQ(pjoManipulator->jo_fMaxLinVel, 10.0f);
  // The grip's frame 0.25 above the load's part, seen from the hub.
  EXPECT_NEAR(pjoManipulator->jo_qvPosInDst.v.x, -2.0f, 1e-4f);
  // The load's -2 along x plus the grip's own 0.25 along y gives (-2, 0.25).
  EXPECT_NEAR(pjoManipulator->jo_qvPosInDst.v.y, 0.25f, 1e-4f);
}
