#pragma once
// Bringing a view rendered at reduced resolution back to its target's size.

#include "Engine/Base/Types.h"

class CDrawPort;

// Copies the reduced-resolution draw port into the target with the filter
// of ren_iRescalingFilter (clamped to 0..5): 0 point and 1 bilinear copy by
// the device; 2..5, the filters of the rescale programs, take the point copy
// while those programs do not exist. Returns whether the copy happened.
BOOL renRescaleDrawPort(CDrawPort *pdpScaled, CDrawPort *pdpTarget, INDEX iFilter);
