/*
 * Builds a car model whose mechanisms carry different sets of wheels, and sets up and clears a
 * puppet world around it. SetUp makes the model and writes a parameter resource to a temporary
 * file, keeping the object the writing helper returns. SetUpCarProperties hands both to a
 * properties object and records it, so that TearDown can delete the recorded objects before it
 * drops the model and the parameters.
 */
#include "Game/Tests/PuppetKinds/Vehicles/Wheeled/WheeledWorld.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Engine/Files/FileSystems/FileSystem.h"

std::vector<SWcmWheel> tstHullsWheels(void) {
  std::vector<SWcmWheel> aw(9);
  aw[0].ww_pd = CPrimitiveDesc(PRT_CAPSULE, 0.8f, 1.0f, 0.8f);
  aw[0].ww_bDriving = TRUE;
  aw[1].ww_pd = CPrimitiveDesc(PRT_SPHERE, 0.5f, 0.5f, 0.5f);
  aw[2].ww_pd = CPrimitiveDesc(PRT_CYLINDER, 1.2f, 0.3f, 1.2f);
  aw[3].ww_pd = CPrimitiveDesc(PRT_BOX, 0.6f, 0.6f, 0.6f);
  aw[4].ww_eHull = WCH_MESH;
  aw[5].ww_eHull = WCH_NONE;
  aw[6].ww_pd = CPrimitiveDesc(PRT_SPHERE, 0.0f, 0.0f, 0.0f);
  // Not wheels: a wheel joint without wheel parameters, and wheel
  // parameters on a part without a joint.
  aw[7].ww_bWheelParameters = FALSE;
  aw[8].ww_bWheelJoint = FALSE;
  return aw;
}

Ptr<CModelConfiguration> tstWheeledTestModel(void) {
  std::vector<SWcmWheel> awRear = tstFourWheels(0.8f);
  // Indices 2 and 3 are the rear pair; what is not set here stays as tstFourWheels made it.
  for (INDEX i = 2; i < 4; i++) {
    awRear[i].ww_bSteering = TRUE;
    awRear[i].ww_bInvertSteering = TRUE;
  }
  std::vector<SWcmWheel> awThirteen(13);
  for (SWcmWheel &w : awThirteen) w.ww_bDriving = TRUE;
  std::vector<SWcmWheel> awRolling = tstFourWheels(0.8f);
  for (SWcmWheel &w : awRolling) w.ww_bDriving = w.ww_bSteering = FALSE;
  return tstWheeledCarModel({{"Default", tstFourWheels(0.8f)},
                             {"RearSteering", awRear},
                             {"Hulls", tstHullsWheels()},
                             {"Thirteen", awThirteen},
                             {"Rolling", awRolling}});
}

void WheeledWorldFixture::SetUp(void) {
  PuppetWorldFixture::SetUp();
  wwf_pmcModel = tstWheeledTestModel();
  Ptr<CResource> pres(new (mdTypeOf<CWheeledVehiclePuppetParams>()) CWheeledVehiclePuppetParams);
  wwf_pwwpp = Ptr<CWheeledVehiclePuppetParams>(
    static_cast<CWheeledVehiclePuppetParams *>(tstWriteResourceFile(WWF_PARAMS_FILE, pres).Get()));
  ASSERT_NE(wwf_pwwpp.Get(), nullptr);
}

void WheeledWorldFixture::TearDown(void) {
  PuppetWorldFixture::TearDown();
  // The properties refer to the model and the parameters, so they go before those pointers are
  // cleared; the stock is freed once the fixture's own references are gone.
  for (CPuppetProperties *ppr : wwf_appr) obDeleteObject(ppr);
  wwf_appr.clear();
  wwf_pwwpp = nullptr;
  wwf_pmcModel = nullptr;
  resFreeUnusedStock();
  CExceptionContext ec;
  // TearDown also runs after a SetUp that failed, perhaps before the file was written.
  if (filFileExists(WWF_PARAMS_FILE)) filDeleteFile_t(ec, WWF_PARAMS_FILE);
}

void WheeledWorldFixture::SetUpCarProperties(CPuppetProperties *ppr, const Vector3f &vPosition) {
  ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
  ppr->ep_pmcInstanceModel = wwf_pmcModel;
  ppr->ep_pppPuppetParams = wwf_pwwpp;
  wwf_appr.push_back(ppr);
}
