#pragma once
// Reading a canvas's depth buffer back, for bakes that render depth from a
// chosen camera (such as a level seen from above). Only the GL device keeps
// a depth buffer it can give back; the others give nothing.

#include "Engine/Base/Types.h"

class CCanvas;

// width x height floats, 0 at the near plane and 1 at the far one, top row
// first; the caller frees them with memFree. Null when the current device
// cannot read depth, or the canvas has no single-sampled depth buffer.
FLOAT *gfxGrabCanvasDepth(CCanvas *pcv, PIX &pixWidth, PIX &pixHeight);
