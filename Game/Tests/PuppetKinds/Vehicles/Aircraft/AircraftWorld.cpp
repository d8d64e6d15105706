/*
 * Builds the model and the parameter record that the aircraft tests share, and takes them down
 * again. SetUp makes both once the base world stands, passing the parameters through a resource
 * file and keeping the object that comes back. Properties made for a test are given both and
 * entered in a list, which TearDown uses to delete them after the base has been torn down.
 */
#include "Game/Tests/PuppetKinds/Vehicles/Aircraft/AircraftWorld.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"

namespace {

// The aircraft's hull: a 2 m box in the part "Main".
CMechanismTemplate *NewBoxTemplate(const char *strName, CJointTemplate *pjt) {
  return tstNewBoxMechanismTemplate(strName, "Main", Vector3f(2, 2, 2), pjt);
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
  // A fatal failure here makes the test body be skipped, but TearDown still runs.
  ASSERT_NE(awf_papp.Get(), nullptr);
}

void AircraftWorldFixture::TearDown(void) {
  PuppetWorldFixture::TearDown();
  for (CPuppetProperties *ppr : awf_appr) obDeleteObject(ppr);
  awf_appr.clear();
  // Both references are dropped before unused stock is freed, as they would otherwise still hold
  // the objects.
  awf_papp = nullptr;
  awf_pmcModel = nullptr;
  resFreeUnusedStock();
  CExceptionContext ec;
  // The file may be absent if SetUp failed early, hence the check.
  if (filFileExists(AWF_PARAMS_FILE)) filDeleteFile_t(ec, AWF_PARAMS_FILE);
}

void AircraftWorldFixture::SetUpAircraftProperties(CPuppetProperties *ppr, const Vector3f &vPosition) {
  ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
  ppr->ep_pmcInstanceModel = awf_pmcModel;
  ppr->ep_pppPuppetParams = awf_papp;
  // From here the fixture owns the properties, so a test must not delete them itself.
  awf_appr.push_back(ppr);
}
