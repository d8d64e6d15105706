#pragma once
// The edge fix of the HDR resolve: where the fast-light buffer of this frame
// holds a texel far from its neighbours' median (a light sampled across a
// depth edge that anti-aliasing blurred), the resolved scene takes the
// colour of the median neighbour instead. Main thread only.

#include "Engine/Base/Types.h"

class CDrawPort;

// Runs the fix on the resolved draw port when ren_bFixFastLightsEdges is on,
// the debug view mode is not the overdraw one, the device's pixel programs
// are version 30 or later, the programs exist and fast lights were drawn
// this frame. Returns whether it drew. The device states it changes, and the
// current draw port, are put back.
BOOL renFixFastLightEdges(CDrawPort *pdpResolved);
