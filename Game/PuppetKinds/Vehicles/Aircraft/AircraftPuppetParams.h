#pragma once
// The tuning of an aircraft: how a player's drive and steer input maps to
// what the aircraft does, its speeds and accelerations along its three
// axes, its angular limits and how strongly it leans. Angles are in
// degrees, angular speeds in degrees per second.

#include "Engine/Base/Types.h"
#include "Game/Puppet/Params/PuppetParams.h"

// What one input of a drive and steer command makes the aircraft do.
enum AircraftAction : INDEX {
  AA_NONE = 0,
  AA_ROT_H = 1,
  AA_ROT_P = 2,
  AA_ROT_B = 3,
  AA_MOVE_FB = 4,
  AA_MOVE_LR = 5,
  AA_MOVE_UD = 6,
  AA_STRAFE_ACTION = 7,
};
#define AA_LAST AA_STRAFE_ACTION

class CAircraftPlayerControls {
public:
  AircraftAction apc_aaMoveLR = AA_ROT_H;    // tempo x
  AircraftAction apc_aaMoveFB = AA_MOVE_FB;  // tempo z
  AircraftAction apc_aaMoveUD = AA_MOVE_UD;  // tempo y
  AircraftAction apc_aaLookLR = AA_NONE;
  AircraftAction apc_aaLookFB = AA_NONE;

  CDataType *mdGetDataType(void) const;
  // After a read: actions outside the enumeration do nothing.
  void FixAfterRead(const char *strOwner);
};

class CAircraftPuppetParams : public CPuppetParams {
public:
  CAircraftPlayerControls app_apcPlayerControls;
  BOOL app_bFrontDirInXZPlane = TRUE;  // front kept level, up the world's
  BOOL app_bSlowDownWhenTurning = TRUE;
  BOOL app_bLeanPWhenMoving = TRUE;
  FLOAT app_fMaxLeanP = 20.0f;  // pitch at a 90 degree apparent tilt
  BOOL app_bLeanBWhenMoving = TRUE;
  FLOAT app_fMaxLeanB = 60.0f;  // banking at a 90 degree apparent tilt
  FLOAT app_fMaxFrontVel = 30.0f;  // m/s
  FLOAT app_fFrontAcceleration = 30.0f;  // m/s2
  FLOAT app_fFrontDeceleration = 30.0f;
  FLOAT app_fMaxUpVel = 15.0f;
  FLOAT app_fUpAcceleration = 30.0f;
  FLOAT app_fUpDeceleration = 30.0f;
  FLOAT app_fMaxRightVel = 15.0f;
  FLOAT app_fRightAcceleration = 30.0f;
  FLOAT app_fRightDeceleration = 30.0f;
  FLOAT app_fAngAccelH = 500.0f;  // deg/s2
  FLOAT app_fAngAccelP = 500.0f;
  FLOAT app_fAngAccelB = 1000.0f;
  FLOAT app_fAngVelH = 60.0f;  // deg/s
  FLOAT app_fAngVelP = 30.0f;
  FLOAT app_fAngVelB = 80.0f;
  FLOAT app_fAirResistanceForLeaningP = 2.0f;
  FLOAT app_fAirResistanceForLeaningB = 0.5f;

  CDataType *mdGetDataType(void) const override;
  // The puppet's checks, then actions outside their enumeration and values
  // that are not finite take their defaults.
  void mdPostRead(void);
};
