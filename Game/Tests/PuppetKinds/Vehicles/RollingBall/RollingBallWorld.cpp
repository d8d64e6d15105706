#include "Game/Tests/PuppetKinds/Vehicles/RollingBall/RollingBallWorld.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Physics/Joints/Kinds/BallJoint.h"

namespace {

void RbwAddShape(CMechanismPartTemplate &mpt, const CPrimitiveDesc &pd) {
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = pd;
  mpt.mpt_astShapes[0].mst_phtHull = pht;
}

CMechanismTemplate *RbwNewBallTemplate(const char *strName, const CPrimitiveDesc &pdBall, BOOL bRootJoint, BOOL bSeat) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT(strName);
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT("Main");
  mpt.mpt_pbtBody = new (mdTypeOf<CDynamicBodyTemplate>()) CDynamicBodyTemplate;
  if (bRootJoint) mpt.mpt_pjtJoint = new (mdTypeOf<CAngularMotionJointTemplate>()) CAngularMotionJointTemplate;
  RbwAddShape(mpt, pdBall);
  if (bSeat) {
    mpt.mpt_aptChildren.New(1);
    CMechanismPartTemplate &mptSeat = mpt.mpt_aptChildren[0];
    mptSeat.mpt_idPartName = IDENT("Seat");
    mptSeat.mpt_pbtBody = new (mdTypeOf<CHybridBodyTemplate>()) CHybridBodyTemplate;
    mptSeat.mpt_pjtJoint = new (mdTypeOf<CBallJointTemplate>()) CBallJointTemplate;
    mptSeat.mpt_fRelativeMass = 0.1f;
    RbwAddShape(mptSeat, CPrimitiveDesc(PRT_BOX, 0.2f, 0.2f, 0.2f));
  }
  return pmt;
}

}  // namespace

Ptr<CModelConfiguration> tstRollingBallModel(void) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  const CPrimitiveDesc pdSphere(PRT_SPHERE, 2.0f, 2.0f, 2.0f);
  pmth->mts_cmtMechanisms.Add(RbwNewBallTemplate("Default", pdSphere, TRUE, TRUE));
  pmth->mts_cmtMechanisms.Add(RbwNewBallTemplate("Big", CPrimitiveDesc(PRT_SPHERE, 3.0f, 3.0f, 3.0f), TRUE, TRUE));
  pmth->mts_cmtMechanisms.Add(RbwNewBallTemplate("NoSeat", pdSphere, TRUE, FALSE));
  pmth->mts_cmtMechanisms.Add(RbwNewBallTemplate("Box", CPrimitiveDesc(PRT_BOX, 2.0f, 2.0f, 2.0f), TRUE, TRUE));
  pmth->mts_cmtMechanisms.Add(RbwNewBallTemplate("Stuck", pdSphere, FALSE, TRUE));
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}

void RollingBallWorldFixture::SetUp(void) {
  PuppetWorldFixture::SetUp();
  rbw_pmcModel = tstRollingBallModel();
  CRollingBallPuppetParams *prbpp = new (mdTypeOf<CRollingBallPuppetParams>()) CRollingBallPuppetParams;
  prbpp->pp_maMovingAbilities.ma_maMovingAbilities = MA_WALK;
  Ptr<CResource> pres(prbpp);
  rbw_prbpp = Ptr<CRollingBallPuppetParams>(
    static_cast<CRollingBallPuppetParams *>(tstWriteResourceFile(RBW_PARAMS_FILE, pres).Get()));
  ASSERT_NE(rbw_prbpp.Get(), nullptr);
}

void RollingBallWorldFixture::TearDown(void) {
  PuppetWorldFixture::TearDown();
  for (CPuppetProperties *ppr : rbw_appr) obDeleteObject(ppr);
  rbw_appr.clear();
  rbw_prbpp = nullptr;
  rbw_pmcModel = nullptr;
  resFreeUnusedStock();
  CExceptionContext ec;
  if (filFileExists(RBW_PARAMS_FILE)) filDeleteFile_t(ec, RBW_PARAMS_FILE);
}

void RollingBallWorldFixture::SetUpBallProperties(CPuppetProperties *ppr, const Vector3f &vPosition) {
  ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
  ppr->ep_pmcInstanceModel = rbw_pmcModel;
  ppr->ep_pppPuppetParams = rbw_prbpp;
  rbw_appr.push_back(ppr);
}
