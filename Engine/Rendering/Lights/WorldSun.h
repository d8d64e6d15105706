#pragma once
// The sun of the current world: the light that programs drawing an object
// without dynamic lights of its own take their direct light from.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// The first active distant light among the current world's light sources
// whose position lies closer to the viewer than half the diagonal of its
// bounding box. Gives its normalised direction (the negated Z axis of its
// rotation) and colour and TRUE; zeros and FALSE without a world or such a
// light.
BOOL renGetWorldSun(const Vector3f &vViewer, Vector3f &vDirection, Vector3f &vColor);
