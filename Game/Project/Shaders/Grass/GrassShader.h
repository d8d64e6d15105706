#pragma once
// The grass shader: ground clutter whose vertices carry a diffuse colour
// and the light baked from the ground (colour arrays), a sway bias and a
// pivot. The blades sway, fade in and out with the distance to the viewer
// and the viewer's height above them, may turn to face the viewer, and are
// lit as if their normal pointed up. The depth and shadow pass sways and
// fades alike.

#include "Engine/Graphics/Shader/Shader.h"

class CGrassShader : public CShader {
public:
  CGrassShader();
  CDataType *mdGetDataType(void) const override;
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  INDEX RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) override;
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};

// Program slots: vertex 0 plain, 1 with fast shadows; the depth vertex
// program; pixel by light variation code, and the slot without dynamic
// lights.
#define GRASS_VERTEX_PROGRAMS 2
#define GRASS_PIXEL_PROGRAMS 33
#define GRASS_PIXEL_NO_DYNAMIC_LIGHT 32
struct SGrassShaderPrograms {
  INDEX gsp_aiVertex[GRASS_VERTEX_PROGRAMS] = {0, 0};
  INDEX gsp_iDepthVertex = 0;
  INDEX gsp_aiPixel[GRASS_PIXEL_PROGRAMS] = {};
};
extern SGrassShaderPrograms prj_gspGrassPrograms;
