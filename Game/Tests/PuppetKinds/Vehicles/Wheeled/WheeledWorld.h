#pragma once
// For the tests of wheeled vehicles: the puppet world of PuppetWorldFixture
// (a floor with its top at y = 0) with wheeled vehicle parameters in a ".ep"
// file of their own, and the car model of WheeledCarModel.h whose
// mechanisms are:
//   "Default"       round wheels of diameter 0.8, the front two steering,
//                   the rear two driving;
//   "RearSteering"  the same with the rear wheels steering the other way;
//   "Hulls"         wheels of many hulls (see WheeledWheelsTest.cpp);
//   "Thirteen"      thirteen driving wheels;
//   "Rolling"       four wheels that neither drive nor steer.

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/PuppetKinds/Vehicles/Wheeled/WheeledCarModel.h"
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetParams.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"

// The wheels of the "Hulls" mechanism, in part order.
std::vector<SWcmWheel> tstHullsWheels(void);
Ptr<CModelConfiguration> tstWheeledTestModel(void);

class WheeledWorldFixture : public PuppetWorldFixture {
protected:
  static constexpr const char *WWF_PARAMS_FILE = "Temp/WheeledWorld/Car.ep";
  Ptr<CModelConfiguration> wwf_pmcModel;
  Ptr<CWheeledVehiclePuppetParams> wwf_pwwpp;  // read from the ".ep" file

  void SetUp(void) override;
  void TearDown(void) override;

  // Placed properties of the class at the position with the fixture's
  // model and parameters (the fixture frees them).
  template<class TProperties = CWheeledVehiclePuppetProperties>
  TProperties *NewCarProperties(const Vector3f &vPosition) {
    TProperties *ppr = new (mdTypeOf<TProperties>()) TProperties;
    SetUpCarProperties(ppr, vPosition);
    return ppr;
  }
  // A car of the class created from the properties and booted.
  template<class TCar = CWheeledVehiclePuppetEntity> TCar *NewCar(CPuppetProperties *ppr) {
    TCar *pen = CreateOf<TCar>(ppr);
    pen->OnBoot();
    return pen;
  }
  // The car's joint of wheel i as it collected it.
  static CWheelJoint *WheelJointOf(CWheeledVehiclePuppetEntity *pen, INDEX i) {
    return dynamic_cast<CWheelJoint *>(pen->en_awdWheelData[i].wd_hjoWheel.Get());
  }
  // One control step of that length, as the puppet's step runs it.
  void Lerp(CWheeledVehiclePuppetEntity *pen, FLOAT fDt = PWF_TICK) {
    plf_sim.sim_fLastTickLength = fDt;
    pen->LerpToDesiredVelocityAndLook();
  }

private:
  std::vector<CPuppetProperties *> wwf_appr;
  void SetUpCarProperties(CPuppetProperties *ppr, const Vector3f &vPosition);
};
