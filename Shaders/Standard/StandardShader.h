#pragma once
// The standard shader ("Standard", resource 1130 of the module "Shaders"):
// the workhorse of static and animated geometry. A first pass draws the
// ambient light (spherical harmonics, light map, fast lights) and optionally
// the first dynamic light; one additive pass follows per further light. It
// also bakes surfaces into their "Shadow" UV map's texture space and draws
// depth and shadow passes through the shared depth routine.

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Texture/Bakers/Base/BakeFlags.h"

class CStandardShaderArgs;

class CStandardShader : public CShader {
public:
  CStandardShader();
  CDataType *mdGetDataType(void) const override;
  // Returns the draws made; -1 when a bake cannot run or the device lacks
  // the programs.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  INDEX RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) override;
  // The placement's three rows, then the light map's UV mapping.
  void SetupStreams(CShaderArgs *psa, const Matrix34f &mPlacement, CShaderInstanceStack &asInstances) override;
  void SetupDepthStreams(CShaderArgs *psa, const Matrix34f &mPlacement, CShaderInstanceStack &asInstances) override;
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};
