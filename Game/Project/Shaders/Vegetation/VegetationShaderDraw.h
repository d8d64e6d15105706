#pragma once
// The constants of one vegetation draw and the parts that colour, depth
// and bake passes share (see "VegetationShader.vsh" and ".psh").

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CVegetationShaderArgs;

// Vertex registers.
#define VEGETATION_VS_SH 0
#define VEGETATION_VS_OBJ_TO_ABS 9
#define VEGETATION_VS_LIGHT_VIEW_Z 12
#define VEGETATION_VS_VIEW_PROJ 13
#define VEGETATION_VS_TIME_AO_INST 17
#define VEGETATION_VS_TREE_SWAY 18
#define VEGETATION_VS_BRANCH_SWAY_AMBIENT 19
#define VEGETATION_VS_LIGHT_DIR 20
#define VEGETATION_VS_LIGHT_COLOR 21
#define VEGETATION_VS_BAKE_PROJ 22
#define VEGETATION_VS_REGISTERS 26
#define VEGETATION_VS_BAKE_REGISTERS 28
// Pixel registers.
#define VEGETATION_PS_TRANSLUCENCY 0
#define VEGETATION_PS_SPECULARITY 1
#define VEGETATION_PS_BUMP 2
#define VEGETATION_PS_VIEWER 3
#define VEGETATION_PS_DIFFUSE 4
#define VEGETATION_PS_SUN_COLOR 5
#define VEGETATION_PS_SUN_DIR 6
#define VEGETATION_PS_SCREEN 7
#define VEGETATION_PS_FOG 12
#define VEGETATION_PS_HAZE 16
#define VEGETATION_PS_LIGHT 29
#define VEGETATION_PS_SHADOW_FACTORS 32
#define VEGETATION_PS_SHADOW 33
#define VEGETATION_PS_REGISTERS 50
// The first light's shadow buffer and projector.
#define VEGETATION_FIRST_LIGHT_SAMPLER 14

struct SVegetationDraw {
  FLOAT vd_afVertex[VEGETATION_VS_BAKE_REGISTERS * 4] = {};
  FLOAT vd_afPixel[VEGETATION_PS_REGISTERS * 4] = {};
  BOOL vd_abPixel[3] = {FALSE, FALSE, FALSE};

  FLOAT *VS(INDEX iRegister) { return &vd_afVertex[iRegister * 4]; }
  FLOAT *PS(INDEX iRegister) { return &vd_afPixel[iRegister * 4]; }
};

// Binds the instance records (with the instance count set) or, without
// instances, nothing; TRUE when instanced.
BOOL prjBindVegetationInstances(void);
// The vertex constants every pass shares: placement, view-projection, time,
// ambient-occlusion influence, the sway of tree, branches and edges (zero
// without the weight stream, which is bound to input 4 when present) and the
// ambient multiplier. The coefficients and the light stay zero.
void prjFillVegetationVertexConstants(const CVegetationShaderArgs &vsa, SVegetationDraw &vd, BOOL bInstanced);
