#pragma once
// CAreaVelocityAdjuster: the multipliers a behaviour area lays on a
// puppet's movement while the area is current.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

struct CAreaVelocityAdjuster {
  IDENT ava_idName;
  FLOAT ava_fAccelerationMultiplier = 1.0f;
  FLOAT ava_fDeccelerationMultiplier = 1.0f;
  FLOAT ava_fSpeedMultiplier = 1.0f;
  FLOAT ava_fMovingRotationMultiplier = 1.0f;
  FLOAT ava_fStandingRotationMultiplier = 1.0f;
};
