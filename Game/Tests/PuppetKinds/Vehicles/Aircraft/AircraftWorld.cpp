#include "Game/Tests/PuppetKinds/Vehicles/Aircraft/AircraftWorld.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"

namespace {

CMechanismTemplate *NewBoxTemplate(const char *strName, CJointTemplate *pjt) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT(strName);
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT("Main");
  mpt.mpt_pbtBody = new (mdTypeOf<CDynamicBodyTemplate>()) CDynamicBodyTemplate;
  mpt.mpt_pjtJoint = pjt;
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, 2.0f, 2.0f, 2.0f);
  mpt.mpt_astShapes[0].mst_phtHull = pht;
  return pmt;
}

}  // namespace

Ptr<CModelConfiguration> tstAircraftModel(void) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(NewBoxTemplate("Default", new (mdTypeOf<CAircraftJointTemplate>()) CAircraftJointTemplate));
  pmth->mts_cmtMechanisms.Add(NewBoxTemplate("Air", new (mdTypeOf<CAircraftJointTemplate>()) CAircraftJointTemplate));
  pmth->mts_cmtMechanisms.Add(NewBoxTemplate("Ground", nullptr));
  pmth->mts_cmtMechanisms.Add(
    NewBoxTemplate("Wheels", new (mdTypeOf<CLinearMotionJointTemplate>()) CLinearMotionJointTemplate));
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}

void AircraftWorldFixture::SetUp(void) {
  PuppetWorldFixture::SetUp();
  awf_pmcModel = tstAircraftModel();
  CAircraftPuppetParams *papp = new (mdTypeOf<CAircraftPuppetParams>()) CAircraftPuppetParams;
  papp->pp_maMovingAbilities.ma_maMovingAbilities = MA_FLY;
  Ptr<CResource> pres(papp);
  awf_papp = Ptr<CAircraftPuppetParams>(static_cast<CAircraftPuppetParams *>(tstWriteResourceFile(AWF_PARAMS_FILE, pres).Get()));
  ASSERT_NE(awf_papp.Get(), nullptr);
}

void AircraftWorldFixture::TearDown(void) {
  PuppetWorldFixture::TearDown();
  for (CPuppetProperties *ppr : awf_appr) obDeleteObject(ppr);
  awf_appr.clear();
  awf_papp = nullptr;
  awf_pmcModel = nullptr;
  resFreeUnusedStock();
  CExceptionContext ec;
  if (filFileExists(AWF_PARAMS_FILE)) filDeleteFile_t(ec, AWF_PARAMS_FILE);
}

void AircraftWorldFixture::SetUpAircraftProperties(CPuppetProperties *ppr, const Vector3f &vPosition) {
  ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
  ppr->ep_pmcInstanceModel = awf_pmcModel;
  ppr->ep_pppPuppetParams = awf_papp;
  awf_appr.push_back(ppr);
}
