#pragma once
// The tuning of a rolling ball: how fast it rolls and speeds up, how high
// it jumps and from what slope, how fast its seat turns, and how hard a
// knock must be before the ball gives in to it. Angles are in degrees,
// angular speeds in degrees per second.

#include "Engine/Base/Types.h"
#include "Game/Puppet/Params/PuppetParams.h"

class CRollingBallPuppetParams : public CPuppetParams {
public:
  FLOAT rbpp_fMaxLinearVelocity = 30.0f;  // m/s
  FLOAT rbpp_fLinearAccel = 10.0f;        // m/s2
  FLOAT rbpp_fMinJumpVelocity = 10.0f;    // m/s, at rest
  FLOAT rbpp_fMaxJumpVelocity = 25.0f;    // m/s, at full speed
  FLOAT rbpp_fMaxValidSlopeForJump = 60.0f;
  FLOAT rbpp_fSeatRotationVelocity = 360.0f;
  // Damage gathered within the puppet's damage window that a knock needs
  // to push the ball at all.
  SLONG rbpp_slAccumulatedImpulseNonBraking = 50;
  // Seconds the ball rolls freely (no torque) after such a knock.
  FLOAT rbpp_fNonBrakingPeriodAfterImpulse = 1.0f;
  BOOL rbpp_bDiscardVelocityUponImpulse = TRUE;

  CDataType *mdGetDataType(void) const override;
  // The puppet's checks, then values that are not finite take their
  // defaults.
  void mdPostRead(void);
};
