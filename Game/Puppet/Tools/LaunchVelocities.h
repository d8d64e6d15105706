#pragma once
// The ranges a thrown tool's random launch is drawn from when it is thrown
// at no target: speed, heading and pitch of the launch, and the spin.
// Angles in degrees, spins in degrees per second.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"

class CDataType;
class CPuppetEntity;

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
  // A random launch within the ranges, six draws of the global random
  // generator (heading, pitch, speed, then the three spins). The linear
  // velocity is turned by the owner's model placement, or by the
  // attachment's when relative to it; spins in radians per second.
  void GetLaunchVelocities(CPuppetEntity *penOwner, const IDENT &idAttachment, Vector3f &vLinear,
                           Vector3f &vAngular) const;
};
