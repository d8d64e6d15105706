/*
 * Builds the ball model and a set of walking parameters, sends the parameters through a resource
 * file, and hands both to the properties that tests ask for. Teardown ends the base world first,
 * then frees the properties, the resources and the file.
 */
#include "Game/Tests/PuppetKinds/Vehicles/RollingBall/RollingBallWorld.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Engine/Files/FileSystems/FileSystem.h"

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
  // The properties point at the model and parameters, so they go before those references are
  // dropped and the unused stock is freed.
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
