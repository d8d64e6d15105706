#pragma once
// What the area a puppet walks in does to its speed.

#include "Engine/Base/Types.h"

struct CAreaVelocityAdjuster {
  FLOAT ava_fSpeedMultiplier = 1.0f;
};
