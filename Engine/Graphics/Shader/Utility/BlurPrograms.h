#pragma once
// The blur programs: a texture (sampler 0) blurred into the current target
// over a full-target quad whose one input is the texture coordinate.
//   vertex c0 (scale u, scale v, offset u, offset v) of the coordinates,
//          c1 the size of one texel of the blurred texture.
// Four variations: stretched (a wider kernel) or not, point-sampled (single
// texels) or bilinear. Used by the canvas blur of 2D drawing.

#include "Engine/Base/Types.h"

#define SHA_BLUR_VARIATIONS 4

// By variation (shaGetBlurVariation); 0 while none.
extern INDEX sha_aiBlurVertexPrograms[SHA_BLUR_VARIATIONS];
extern INDEX sha_aiBlurPixelPrograms[SHA_BLUR_VARIATIONS];

inline INDEX shaGetBlurVariation(BOOL bStretching, BOOL bPointSampling) {
  return (bStretching ? 2 : 0) + (bPointSampling ? 1 : 0);
}

// Start and stop of the service "BlurShader".
void svcStartBlurShader(void);
void svcStopBlurShader(void);
