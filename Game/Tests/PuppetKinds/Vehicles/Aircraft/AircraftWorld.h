#pragma once
// For the tests of aircraft: the puppet world of PuppetWorldFixture with
// aircraft parameters in a ".ep" file of their own (flying, so gravity
// leaves the body alone), and a model made in code whose mechanisms are a
// 2 m box body: "Default" and "Air" on an aircraft joint, "Ground" and
// "Wheels" without it (the latter on a linear motion joint).

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/PuppetKinds/Vehicles/Aircraft/AircraftPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Aircraft/AircraftPuppetParams.h"
#include "Engine/Physics/Joints/Kinds/AircraftJoint.h"

Ptr<CModelConfiguration> tstAircraftModel(void);

class AircraftWorldFixture : public PuppetWorldFixture {
protected:
  static constexpr const char *AWF_PARAMS_FILE = "Temp/AircraftWorld/Aircraft.ep";
  Ptr<CModelConfiguration> awf_pmcModel;
  Ptr<CAircraftPuppetParams> awf_papp;  // read from the ".ep" file

  void SetUp(void) override;
  void TearDown(void) override;

  // Placed properties of the class at the position with the fixture's
  // model and parameters (the fixture frees them).
  template<class TProperties = CAircraftPuppetProperties>
  TProperties *NewAircraftProperties(const Vector3f &vPosition) {
    TProperties *ppr = new (mdTypeOf<TProperties>()) TProperties;
    SetUpAircraftProperties(ppr, vPosition);
    return ppr;
  }
  // An aircraft of the class created from the properties and booted.
  template<class TAircraft = CAircraftPuppetEntity> TAircraft *NewAircraft(CPuppetProperties *ppr) {
    TAircraft *pen = CreateOf<TAircraft>(ppr);
    pen->OnBoot();
    return pen;
  }
  static CAircraftJoint *JointOf(CPuppetEntity *pen) { return dynamic_cast<CAircraftJoint *>(pen->en_pjo); }

private:
  std::vector<CPuppetProperties *> awf_appr;
  void SetUpAircraftProperties(CPuppetProperties *ppr, const Vector3f &vPosition);
};
