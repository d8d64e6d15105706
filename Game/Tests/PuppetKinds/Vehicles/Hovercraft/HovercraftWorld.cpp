/*
 * Gives each hovercraft test a model made in code and a parameter record that has gone through a
 * written file. Both are handed to any properties a test asks for, and after the test those
 * properties are deleted, the references dropped and the file removed.
 */
#include "Game/Tests/PuppetKinds/Vehicles/Hovercraft/HovercraftWorld.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Engine/Files/FileSystems/FileSystem.h"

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
  // A test must not delete these itself, or they would be deleted twice.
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
