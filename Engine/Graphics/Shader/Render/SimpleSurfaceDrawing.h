#pragma once
// Drawing a shader's surface on a device without programs (the software
// device): the simple shader's textured layout, tinted by one constant
// colour, with the surface states the shader has set.

#include "Engine/Base/Types.h"

// The texture on sampler 0 and the texture coordinates on input 2 (and the
// colour array on input 3 with bColorArray) times the colour (four floats,
// each clamped to 0..1). Returns the draws made (two for a blended
// double-sided surface).
INDEX shaDrawSurfaceWithSimpleShader(BOOL bColorArray, const FLOAT afColor[4]);
