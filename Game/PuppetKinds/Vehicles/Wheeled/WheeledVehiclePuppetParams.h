#pragma once
// The tuning of a wheeled vehicle: its speed, how hard it speeds up and
// brakes, and how strongly and quickly its wheels steer (degrees per
// second).

#include "Engine/Base/Types.h"
#include "Game/Puppet/Params/PuppetParams.h"

class CWheeledVehiclePuppetParams : public CPuppetParams {
public:
  FLOAT wwpp_fMaxSpeed = 30.0f;  // m/s
  FLOAT wwpp_fVehicleAcceleration = 30.0f;  // m/s2
  FLOAT wwpp_fVehicleDecceleration = 10.0f;  // m/s2
  FLOAT wwpp_fWheelSteeringTorque = 4000.0f;  // largest force of a steering limit
  FLOAT wwpp_fWheelSteeringSpeed = 90.0f;  // deg/s

  CDataType *mdGetDataType(void) const override;
  // The puppet's checks, then values that are not finite take their
  // defaults.
  void mdPostRead(void);
};
