#pragma once
// The tuning of a hovercraft: how fast it turns and banks, how it drives
// forward, backward and sideways, when and how hard it jumps, and how stiff
// its jets hold it up. Angles are in degrees, angular speeds in degrees per
// second; the jets' spring and damping are per kilogram of mass.

#include "Engine/Base/Types.h"
#include "Game/Puppet/Params/PuppetParams.h"

class CHovercraftPuppetParams : public CPuppetParams {
public:
  FLOAT hpp_fAngAccelH = 500.0f;  // heading torque limit, deg/s2
  FLOAT hpp_fAngAccelB = 500.0f;  // banking torque limit, deg/s2
  FLOAT hpp_fMaxHVelocity = 150.0f;  // deg/s
  FLOAT hpp_fMaxBVelocity = 30.0f;   // deg/s
  FLOAT hpp_fMaxLeanBanking = 90.0f;  // banking at full lean
  FLOAT hpp_fFrontAcceleration = 30.0f;  // m/s2
  FLOAT hpp_fFrontDecceleration = 20.0f;
  FLOAT hpp_fMaxVelForward = 20.0f;  // m/s
  FLOAT hpp_fMaxVelBackward = 10.0f;
  FLOAT hpp_fSideAcceleration = 30.0f;
  FLOAT hpp_fSideDecceleration = 20.0f;
  FLOAT hpp_fMaxVelSide = 10.0f;
  FLOAT hpp_fMinJumpingPeriod = 0.5f;  // seconds between jumps
  FLOAT hpp_fMaxValidSlopeForJump = 70.0f;  // largest tilt from upright for a jump
  FLOAT hpp_fMinJumpVelocity = 5.0f;   // m/s at rest
  FLOAT hpp_fMaxJumpVelocity = 20.0f;  // m/s at full speed
  FLOAT hpp_fSpringCoef = 30.0f;  // per kilogram
  FLOAT hpp_fDampingCoef = 0.25f;  // share of the spring

  CDataType *mdGetDataType(void) const override;
  // The puppet's checks, then values that are not finite take their
  // defaults.
  void mdPostRead(void);
};
