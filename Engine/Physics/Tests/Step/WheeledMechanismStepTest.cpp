// A vehicle mechanism in a test world: a chassis and four wheels built from
// a ".mch" holder whose wheel parts carry wheel joint templates. On a floor
// it comes to rest on its springs, and it drives when the joints the
// mechanism made get speed and force on their drive limits.

#include "Engine/Physics/Tests/Support/MechanismRig.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <cmath>
#include <string>
#include <vector>

namespace {

class WheeledMechanismStepTest : public MechanismRigFixture {
protected:
  CPrimitiveHull *wms_phuFloor = nullptr;
  CBaseEntity *wms_penFloor = nullptr;
  DOUBLE wms_dTime = 100.0;

  void SetUp() override {
    MechanismRigFixture::SetUp();
    phyRegisterPairHandlers();
  }
  void TearDown() override {
    if (wms_phuFloor != nullptr) wms_phuFloor->DeleteSubtree();
    wms_phuFloor = nullptr;
    if (wms_penFloor != nullptr) wms_penFloor->Delete();
    wms_penFloor = nullptr;
    MechanismRigFixture::TearDown();
    phyClearColliders();
  }
  void Step(INDEX ctSteps) {
    for (INDEX i = 0; i < ctSteps; i++) {
      wms_dTime += 0.01;
      SetTime(wms_dTime, 0.01f);
      mrg_pwo->wo_ppdPhysics->Step();
    }
  }
  // How far the wheel's centre sits below its anchor on the chassis.
  static FLOAT DropBelowAnchor(const CWheelJoint &jo) {
    const Vector3f vOnChassis = jo.jo_pboDst->GetAbsolutePlacement().TransformPoint(jo.jo_qvPosInDst.v);
    return vOnChassis.y - jo.jo_pboSrc->GetAbsolutePlacement().v.y;
  }
};

}  // namespace

TEST_F(WheeledMechanismStepTest, AFourWheeledVehicleFromAMchTemplateRestsOnItsSpringsAndDrivesWhenItsDriveLimitsGetSpeedAndForce) {
  // A chassis 2 wide and 4 long with a wheel under each corner; every wheel
  // is jointed where it sits, so its spring holds it 0.2 below that point.
  const std::vector<SMrgPart> aparts = {
    {"Chassis", -1, Vector3f(0, 0, 0), Vector3f(2, 0.4f, 4), MRB_DYNAMIC},
    {"WheelFL", 0, Vector3f(-1, -0.4f, -1.5f), Vector3f(0.6f, 0.6f, 0.6f), MRB_DYNAMIC},
    {"WheelFR", 0, Vector3f(1, -0.4f, -1.5f), Vector3f(0.6f, 0.6f, 0.6f), MRB_DYNAMIC},
    {"WheelBL", 0, Vector3f(-1, -0.4f, 1.5f), Vector3f(0.6f, 0.6f, 0.6f), MRB_DYNAMIC},
    {"WheelBR", 0, Vector3f(1, -0.4f, 1.5f), Vector3f(0.6f, 0.6f, 0.6f), MRB_DYNAMIC},
  };
  CMechanismTemplate *pmt = mrgNewTemplate(MRG_TEMPLATE, aparts, 140.0f);
  for (CMechanismPartTemplate &mptWheel : pmt->mt_mptRoot.mpt_aptChildren) {
    // Round wheels, so that they roll.
    CPrimitiveHullTemplate *pht = static_cast<CPrimitiveHullTemplate *>(mptWheel.mpt_astShapes[0].mst_phtHull);
    pht->pht_pdPrimitive = CPrimitiveDesc(PRT_SPHERE, 0.6f, 0.6f, 0.6f);
    ASSERT_EQ(mrgAddJointTemplates(mptWheel, "CWheelJointTemplate", QuatVect::Identity()), 1);
  }
  // The wheels tuck into the chassis's box: the chassis never meets them
  // (pairs 0-1, 0-2, 0-3 and 0-4).
  pmt->mt_aubIntercollisionTable.Push() = 0x4B;
  std::string strError;
  Ptr<CModelConfiguration> pmc = mrgModelThroughFile(pmt, aparts, strError);
  ASSERT_NE(pmc.Get(), nullptr) << strError;

  // The floor's top at y = 0.
  wms_penFloor = (CBaseEntity *)mrgNewByName("CBaseEntity");
  wms_phuFloor = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 200, 1, 200), Vector3f(0, -0.5f, 0));
  wms_phuFloor->as_penOwner = wms_penFloor;

  // Built with the chassis at 1 m, the wheels' centres at 0.6.
  CMechanism &mch = NewMechanism();
  mch.CreateFromModel(IDENT(MRG_TEMPLATE), NewRenderable(pmc, QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0))));
  ASSERT_EQ(mch.GetPartCount(), 5);
  CBody *pboChassis = mch.mch_aptMechanismParts[0].mp_pboBody;
  ASSERT_NE(pboChassis, nullptr);
  EXPECT_EQ(mch.mch_aptMechanismParts[0].mp_pjoJoint, nullptr);
  std::vector<CWheelJoint *> apjo;
  for (INDEX i = 1; i < 5; i++) {
    CWheelJoint *pjo = dynamic_cast<CWheelJoint *>(mch.mch_aptMechanismParts[i].mp_pjoJoint);
    ASSERT_NE(pjo, nullptr) << aparts[i].mp_strName;
    EXPECT_EQ(pjo->jo_pboSrc, mch.mch_aptMechanismParts[i].mp_pboBody);
    EXPECT_EQ(pjo->jo_pboDst, pboChassis);
    apjo.push_back(pjo);
  }

  // Standing: the wheels on the floor, each a little less than 0.2 below
  // its anchor under the chassis's weight, and the chassis settled level
  // above them.
  Step(200);
  const Vector3f vRest = pboChassis->GetAbsolutePlacement().v;
  EXPECT_GT(vRest.y, 0.3f + 0.4f + 0.08f);
  EXPECT_LT(vRest.y, 0.3f + 0.4f + 0.22f);
  EXPECT_NEAR(vRest.x, 0.0f, 0.05f);
  EXPECT_NEAR(vRest.z, 0.0f, 0.05f);
  EXPECT_NEAR(std::fabs(pboChassis->GetAbsolutePlacement().q.w), 1.0f, 1e-3f);
  for (const CWheelJoint *pjo : apjo) {
    EXPECT_NEAR(pjo->jo_pboSrc->GetAbsolutePlacement().v.y, 0.3f, 0.05f);
    const FLOAT fDrop = DropBelowAnchor(*pjo);
    EXPECT_GT(fDrop, 0.08f);
    EXPECT_LT(fDrop, 0.22f);
  }
  Step(50);
  EXPECT_NEAR(pboChassis->GetAbsolutePlacement().v.y, vRest.y, 0.01f);
  EXPECT_LT(std::fabs(pboChassis->GetLinearVelocity().y), 0.05f);

  // Driven: every wheel turns backwards about its axle and the vehicle
  // rolls forward (-z), straight and still on its springs.
  for (CWheelJoint *pjo : apjo) {
    pjo->jo_jolDriveLimit.SetMaxForce(500.0f);
    pjo->jo_jolDriveLimit.SetVelocity(-10.0f);
    pjo->WakeIfTargetChanged();
  }
  Step(200);
  const Vector3f vDriven = pboChassis->GetAbsolutePlacement().v;
  EXPECT_LT(vDriven.z, vRest.z - 2.0f);
  EXPECT_NEAR(vDriven.x, vRest.x, 0.5f);
  EXPECT_NEAR(vDriven.y, vRest.y, 0.1f);
  for (const CWheelJoint *pjo : apjo) {
    const FLOAT fDrop = DropBelowAnchor(*pjo);
    EXPECT_GT(fDrop, 0.08f);
    EXPECT_LT(fDrop, 0.22f);
  }
}
