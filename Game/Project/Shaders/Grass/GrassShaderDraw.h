#pragma once
// The constants of one grass draw (see "GrassShader.vsh" and ".psh") and
// what colour and depth passes share.

#include "Engine/Base/Types.h"

class CGrassShaderArgs;

// Vertex registers.
#define GRASS_VS_OBJ_TO_ABS 4
#define GRASS_VS_OBJ_TO_VIEW 7
#define GRASS_VS_COLOR_MASKS 10
#define GRASS_VS_FOG 12
#define GRASS_VS_HAZE 16
#define GRASS_VS_VIEW_TO_ABS 20
#define GRASS_VS_ABS_TO_CLIP 23
#define GRASS_VS_VIEWER 27
#define GRASS_VS_SWAY 28
#define GRASS_VS_MODEL_VIEW_Z 29
#define GRASS_VS_FADES 30
#define GRASS_VS_HEIGHT_FADES 31
#define GRASS_VS_DEPTH_REGISTERS 33
#define GRASS_VS_SHADOW 33
// Pixel registers.
#define GRASS_PS_SCREEN 0
#define GRASS_PS_FOG 12
#define GRASS_PS_LIGHT 29
#define GRASS_PS_SHADOW_FACTORS 32
#define GRASS_PS_SHADOW 33
#define GRASS_REGISTERS 50
#define GRASS_FIRST_LIGHT_SAMPLER 14
// The grey a blade has without a colour array: linear 0.5.
#define GRASS_LINEAR_GREY 0.21763764f

struct SGrassDraw {
  FLOAT gd_afVertex[GRASS_REGISTERS * 4] = {};
  FLOAT gd_afPixel[GRASS_REGISTERS * 4] = {};
  BOOL gd_abVertex[3] = {FALSE, FALSE, FALSE};

  FLOAT *VS(INDEX iRegister) { return &gd_afVertex[iRegister * 4]; }
  FLOAT *PS(INDEX iRegister) { return &gd_afPixel[iRegister * 4]; }
};

// Binds positions, pivots (the positions again without) and sway weights
// and fills the vertex constants and booleans that colour and depth passes
// share; fog only in colour passes.
void prjFillGrassVertexConstants(const CGrassShaderArgs &gsa, SGrassDraw &gd, BOOL bColorPass);
