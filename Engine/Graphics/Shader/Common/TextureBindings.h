#pragma once
// Textures of the frame that the lit shaders bind: the fast-light buffer,
// the scene's depth and the object's reflection probe.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Graphics/GfxEnums.h"

// Binds the fast-light buffer for a lit surface (or the second default
// texture); returns the reciprocal draw-port size, or (1, 1) unlit.
Vector2f shaBindFastLightBuffer(INDEX iSampler, GfuBlendType gbt, BOOL bLit);
// The depth pre-pass texture of the frame, or the device's default texture.
INDEX shaGetSceneDepthTexture(void);
// Binds the object's reflection texture (or the black cube); returns its mip
// count, 0 when the black cube stands in.
INDEX shaBindReflectionProbe(INDEX iSampler, BOOL bWanted);
