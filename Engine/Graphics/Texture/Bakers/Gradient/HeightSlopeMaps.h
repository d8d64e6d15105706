#pragma once
// The model seen from straight above through an orthographic camera that
// its bounding box fills, drawn with the height or the slope shader into a
// floating-point canvas: one float per pixel, rows from the box's min z.
// Height is 1 at the top of the box and 0 at its bottom; slope is the up
// component of the surface normal in the model's space. Uncovered pixels
// are 0.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"

class CModelInstance;

// A block of width x height floats the caller frees with memFree; null when
// the model, the size or the device cannot give one.
FLOAT *texRenderHeightMap(CModelInstance *pmi, const Matrix34f &mPlacement, PIX pixWidth, PIX pixHeight);
FLOAT *texRenderSlopeMap(CModelInstance *pmi, const Matrix34f &mPlacement, PIX pixWidth, PIX pixHeight);
