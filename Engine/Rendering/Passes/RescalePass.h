#pragma once
// Bringing a view rendered at reduced resolution back to its target's size.

#include "Engine/Base/Types.h"

class CDrawPort;

// Copies the reduced-resolution draw port into the target with the filter
// of ren_iRescalingFilter (clamped to 0..5): 0 point and 1 bilinear copy by
// the device; 2 and 3 the cubic kernels with a = -0.25 and a = -1, 4 the
// two-lobe Lanczos kernel and 5 the 4 x 4 average, drawn by the programs of
// the service "RescaleShader" into the target, which is left current. The
// program filters take the point copy without model 3.0 programs or without
// their program. Returns whether the image arrived.
BOOL renRescaleDrawPort(CDrawPort *pdpScaled, CDrawPort *pdpTarget, INDEX iFilter);
