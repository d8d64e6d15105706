#pragma once
// Fog volume, haze and shadow filter constants of the lit programs.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// The fog registers (pixel c12-c15); FALSE with zeros when the object is
// not in a fog volume.
BOOL shaGetFogConstants(FLOAT afFog[16]);
// The haze registers (pixel c16-c17): colour, start / (end - start),
// 1 / (end - start), multiply mask, alpha mask.
void shaGetHazeConstants(FLOAT afHaze[8]);
// Adjusts a fog or haze colour for the device's current blending and gives
// the multiply and alpha masks.
void shaAdjustColorForBlend(Vector4f &vColor, FLOAT &fMultiplyMask, FLOAT &fAlphaMask);
// Pixel c32: min variance, darkness, light-bleed cut, trilinear span.
void shaGetShadowFilterConstants(FLOAT afFilter[4]);
