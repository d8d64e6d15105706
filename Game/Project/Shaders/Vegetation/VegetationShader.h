#pragma once
// The vegetation shader: trees and bushes with a diffuse texture, a normal
// map and a translucency map, lit by the ambient light on both sides of each
// leaf, by the light passing through leaves, by specular highlights and the
// dynamic lights, with fog and haze, and swaying in the wind on three levels
// (the whole tree, its branches and the leaf edges). It draws instanced, has
// a depth and shadow pass with the same wind, and bakes its diffuse texture
// into the mesh's "Shadow" UV layout.

#include "Engine/Graphics/Shader/Shader.h"

class CVegetationShader : public CShader {
public:
  CVegetationShader();
  CDataType *mdGetDataType(void) const override;
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  INDEX RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) override;
  // Per instance: the placement's three rows and the tree sway of that
  // placement now.
  void SetupStreams(CShaderArgs *psa, const Matrix34f &mPlacement, CShaderInstanceStack &asInstances) override;
  // The same four elements, so depth passes sway alike.
  void SetupDepthStreams(CShaderArgs *psa, const Matrix34f &mPlacement, CShaderInstanceStack &asInstances) override;
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};

// Program slots: render vertex 0 plain, 1 instanced; render pixel by light
// variation code, and the slot without dynamic lights; bake; depth vertex
// plain and instanced.
#define VEGETATION_VERTEX_PROGRAMS 2
#define VEGETATION_PIXEL_PROGRAMS 33
#define VEGETATION_PIXEL_NO_DYNAMIC_LIGHT 32
struct SVegetationShaderPrograms {
  INDEX vsp_aiVertex[VEGETATION_VERTEX_PROGRAMS] = {0, 0};
  INDEX vsp_aiPixel[VEGETATION_PIXEL_PROGRAMS] = {};
  INDEX vsp_iBakeVertex = 0;
  INDEX vsp_iBakePixel = 0;
  INDEX vsp_aiDepthVertex[VEGETATION_VERTEX_PROGRAMS] = {0, 0};
};
extern SVegetationShaderPrograms prj_vspVegetationPrograms;

// The tree sway of a placement at a time in seconds: (strength, x and z
// bend). Each tree takes its own phase and direction from its position.
Vector4f prjVegetationTreeSway(const Matrix34f &mPlacement, FLOAT fSwaySpeed, FLOAT fSwayStrength, FLOAT fSeconds);
