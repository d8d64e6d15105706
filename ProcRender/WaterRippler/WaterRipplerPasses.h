#pragma once
// The water rippler's two full-target passes: each draws one quad over the
// target draw port with blending, alpha test and depth test off. A pass
// whose program does not exist draws nothing (the map stays as it was).

#include "Engine/Base/Types.h"

class CDrawPort;

// The wave step into the target: stage 0 the heights one step ago, stage 1
// two steps ago, stage 2 the shore map (0: the device's white default), all
// point-sampled and repeating; c0 the texel size of stage 0, c1 (damping,
// c, 2 - 4c) with c at most 0.4999. Returns whether it drew.
BOOL renWaterRipplerStep(CDrawPort *pdpTarget, INDEX iPrevious, INDEX iBeforePrevious, INDEX iShore,
                         FLOAT fDamping, FLOAT fWave);
// The bump map of the height map into the target (bilinear, clamped; c0 the
// texel size of a W x H map). Returns whether it drew.
BOOL renWaterRipplerResolve(CDrawPort *pdpTarget, INDEX iHeights, PIX pixW, PIX pixH);
