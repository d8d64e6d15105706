#pragma once
// CMoveCharacterData: the input a brain fills for its mover each moving
// step. Movers that read more add it here.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"

struct CMoveCharacterData {
  Vector3f mcd_vTargetPoint = Vector3f(0, 0, 0);
  FLOAT mcd_fStepDelay = 0.0f;  // seconds since the last moving step
};
