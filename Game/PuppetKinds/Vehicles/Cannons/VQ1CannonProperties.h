#pragma once
// The placed records of the first-episode cannons. Angles are entered in
// degrees (speeds in degrees a second), ranges in metres, times in seconds.

#include "Engine/Base/Types.h"
#include "Game/Puppet/Entity/PuppetProperties.h"

class CVQ1CannonRotatingProperties : public CPuppetProperties {
public:
  FLOAT ep_fHealth = 100.0f;
  FLOAT ep_fFiringRangeClose = 50.0f;  // up to here the cannon aims low
  FLOAT ep_fFiringRangeFar = 150.0f;   // players beyond are not seen
  FLOAT ep_fWaitAfterFire = 3.0f;      // from a shot to the next aiming
  FLOAT ep_fMaxPitch = 20.0f;          // extra elevation at the far range
  FLOAT ep_fViewAngle = 2.5f;          // half-width of the cone a player is seen in
  FLOAT ep_fScanAngle = 60.0f;         // full width of the sweep about its own heading
  FLOAT ep_fRotationSpeed = 20.0f;     // of the sweep
  BOOL ep_bActive = TRUE;

  CDataType *mdGetDataType(void) const override;
  // The puppet's checks; values that are not finite take their defaults.
  void mdPostRead(void) override;
};

class CVQ1CannonStaticProperties : public CPuppetProperties {
public:
  FLOAT ep_fHealth = 100.0f;
  FLOAT ep_fFiringRangeClose = 50.0f;
  FLOAT ep_fFiringRangeFar = 150.0f;
  FLOAT ep_fShootingPeriod = 5.0f;  // between shots
  FLOAT ep_fMaxPitch = 20.0f;
  FLOAT ep_fViewAngle = 2.5f;
  BOOL ep_bActive = TRUE;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
};
