#pragma once
// The ranges a thrown tool's random launch is drawn from when it is thrown
// at no target: speed, heading and pitch of the launch, and the spin.
// Angles in degrees, spins in degrees per second.

#include "Engine/Base/Types.h"

class CDataType;

class CLaunchVelocities {
public:
  BOOL lv_bRelativeToAttachment = FALSE;
  FLOAT lv_fMinVelocity = 5.0f;
  FLOAT lv_fMaxVelocity = 20.0f;
  FLOAT lv_fMinHeading = -45.0f;
  FLOAT lv_fMaxHeading = 45.0f;
  FLOAT lv_fMinPitch = 30.0f;
  FLOAT lv_fMaxPitch = 60.0f;
  FLOAT lv_fMinRotationH = -180.0f;
  FLOAT lv_fMaxRotationH = 180.0f;
  FLOAT lv_fMinRotationP = -90.0f;
  FLOAT lv_fMaxRotationP = 90.0f;
  FLOAT lv_fMinRotationB = -10.0f;
  FLOAT lv_fMaxRotationB = 10.0f;

  CDataType *mdGetDataType(void) const;
};
