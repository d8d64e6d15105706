#pragma once
// Render states per blend type and the draw step of the lit shaders.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"

// Blend, depth and alpha states for a surface; a threshold below 0 means no
// alpha test. GFX_ALWAYS turns the depth test off. Where the depth pre-pass
// has already cut an opaque first layer's holes, the test becomes GFX_EQUAL
// without alpha test. The double-sided flag is kept for shaDrawSurface.
void shaSetSurfaceStates(GfuBlendType gbt, FLOAT fAlphaThreshold, BOOL bDoubleSided, GfxComp gcDepth);
// Draws the current primitives: a blended double-sided surface twice (back
// faces first) and returns 2; otherwise once and returns 1.
INDEX shaDrawSurface(void);
// Depth compare less-or-equal, alpha function (greater, 0.5), back faces culled.
void shaResetSurfaceStates(void);
// The states of the additive passes of further lights: depth compare equal
// where the first pass wrote depth, depth writes off, and blending on with
// (source alpha for translucent and add-alpha surfaces, else one; one).
void shaSetAddedLightPassStates(GfuBlendType gbt);
