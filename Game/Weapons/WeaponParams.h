#pragma once
// What the weapon-adjust mode edits of a weapon's parameter resource: the
// weapon model's placement in the view, its field of view and bobbing.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"

class CWeaponParams {
public:
  Vector3f wp_vPosition = Vector3f(0, 0, 0);
  Vector3f wp_vRotation = Vector3f(0, 0, 0);  // heading, pitch, bank
  FLOAT wp_fFOV = 0.0f;
  FLOAT wp_fBobbingMultiplier = 1.0f;
  // Raised with every change so that the weapon model follows.
  ULONG wp_ulChangeCounter = 0;
};
