#pragma once
// The distance fade of an object and the blend-type table the programs use
// to fade towards what the blend leaves unchanged.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"

// Applies the object's fade factor to the surface's blend, colour
// (0xAARRGGBB) and alpha threshold (below 0: none). Returns 1 when nothing
// fades, 0 when the surface is not to be drawn, else the factor.
FLOAT shaApplyDistanceFade(GfuBlendType &gbt, COLOR &col, FLOAT &fAlphaThreshold);
// Four FLOATs per blend type: the lerp destination and mask; zeros for a
// type outside GFU_BT_OPAQUE..GFU_BT_PREMULALPHA.
const FLOAT *shaGetLerpDestMask(GfuBlendType gbt);
