#include "Game/Tests/PuppetKinds/Vehicles/Hovercraft/HovercraftWorld.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"

namespace {

CMechanismTemplate *NewHullTemplate(const char *strName, CJointTemplate *pjt) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT(strName);
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT("Main");
  mpt.mpt_pbtBody = new (mdTypeOf<CDynamicBodyTemplate>()) CDynamicBodyTemplate;
  mpt.mpt_pjtJoint = pjt;
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, 2.0f, 0.5f, 3.0f);
  mpt.mpt_astShapes[0].mst_phtHull = pht;
  return pmt;
}

CHovercraftJointTemplate *NewJets(void) {
  CHovercraftJointTemplate *pjt = new (mdTypeOf<CHovercraftJointTemplate>()) CHovercraftJointTemplate;
  pjt->jt_fMaxHeightFront = 1.5f;
  pjt->jt_fMaxHeightRear = 1.5f;
  return pjt;
}

}  // namespace

Ptr<CModelConfiguration> tstHovercraftModel(void) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(NewHullTemplate("Default", NewJets()));
  pmth->mts_cmtMechanisms.Add(NewHullTemplate("Hover", NewJets()));
  pmth->mts_cmtMechanisms.Add(NewHullTemplate("Ground", nullptr));
  pmth->mts_cmtMechanisms.Add(
    NewHullTemplate("Wheels", new (mdTypeOf<CLinearMotionJointTemplate>()) CLinearMotionJointTemplate));
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}

void HovercraftWorldFixture::SetUp(void) {
  PuppetWorldFixture::SetUp();
  hwf_pmcModel = tstHovercraftModel();
  CHovercraftPuppetParams *phpp = new (mdTypeOf<CHovercraftPuppetParams>()) CHovercraftPuppetParams;
  phpp->pp_maMovingAbilities.ma_maMovingAbilities = MA_WALK;
  Ptr<CResource> pres(phpp);
  hwf_phpp = Ptr<CHovercraftPuppetParams>(
    static_cast<CHovercraftPuppetParams *>(tstWriteResourceFile(HWF_PARAMS_FILE, pres).Get()));
  ASSERT_NE(hwf_phpp.Get(), nullptr);
}

void HovercraftWorldFixture::TearDown(void) {
  PuppetWorldFixture::TearDown();
  for (CPuppetProperties *ppr : hwf_appr) obDeleteObject(ppr);
  hwf_appr.clear();
  hwf_phpp = nullptr;
  hwf_pmcModel = nullptr;
  resFreeUnusedStock();
  CExceptionContext ec;
  if (filFileExists(HWF_PARAMS_FILE)) filDeleteFile_t(ec, HWF_PARAMS_FILE);
}

void HovercraftWorldFixture::SetUpHovercraftProperties(CPuppetProperties *ppr, const Vector3f &vPosition) {
  ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
  ppr->ep_pmcInstanceModel = hwf_pmcModel;
  ppr->ep_pppPuppetParams = hwf_phpp;
  hwf_appr.push_back(ppr);
}
