#pragma once
// The tuning of a turret: how fast its gun turns and how hard its joints may
// push. Angular speeds are in degrees per second.

#include "Engine/Base/Types.h"
#include "Game/Puppet/Params/PuppetParams.h"

class CTurretPuppetParams : public CPuppetParams {
public:
  FLOAT tpp_fRotationSpeed = 180.0f;    // deg/s of both gun axes
  // Per kilogram of the gun parts a joint turns: the joints' largest force.
  FLOAT tpp_fGunAcceleration = 400.0f;
  FLOAT tpp_fGunDecceleration = 400.0f;  // kept for the editors; the aiming does without

  CDataType *mdGetDataType(void) const override;
  // The puppet's checks, then values that are not finite take their
  // defaults.
  void mdPostRead(void);
};
