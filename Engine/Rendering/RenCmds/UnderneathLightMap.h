#pragma once
// The light-map texel under the object being drawn, which lights it where
// no dynamic light reaches.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"

// Colour and alpha of the texel; FALSE when there is none under the object.
BOOL renGetUnderneathLightMapTexel(Vector4f &vTexel);
