#pragma once
// The colour-conversion program: draws an HDR texture (sampler 0) packed as
// RGBE8 texels, with the texture coordinates of the simple vertex program.
// Used by the colour conversion of 2D drawing.

#include "Engine/Base/Types.h"

// "mainPS" of "Engine/Graphics/Color/ColorConvShader.psh"; 0 while none.
extern INDEX sha_iColorConvPixelProgram;

// Start and stop of the service "ColorConvShader".
void svcStartColorConvShader(void);
void svcStopColorConvShader(void);
