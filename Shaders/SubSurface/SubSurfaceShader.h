#pragma once
// The sub-surface shader ("SubSurface", resource 1120 of the module
// "Shaders"): skin-like, lit, normal-mapped surfaces whose light scatters
// under the surface, with a rough specular term and a Fresnel factor. A
// first pass draws the ambient light (spherical harmonics, the fast-light
// buffer's illumination and occlusion) and optionally the first dynamic
// light; one additive pass follows per further light. Needs pixel programs
// 3.0.

#include "Engine/Graphics/Shader/Shader.h"

class CSubSurfaceShaderArgs;

class CSubSurfaceShader : public CShader {
public:
  CSubSurfaceShader();
  CDataType *mdGetDataType(void) const override;
  // Returns the draws made; -1 when the GL device lacks the programs.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  // Opaque surfaces (alpha tested with their base texture); nearly opaque
  // translucent ones into shadow buffers.
  INDEX RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) override;
  void SetupStreams(CShaderArgs *, const Matrix34f &, CShaderInstanceStack &) override {}
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};

// The base mapping: the base and sub textures' UV transform, rotated about
// the texture's centre.
void shaMakeSubSurfaceBaseMapping(const CSubSurfaceShaderArgs &sa, FLOAT afMapping[8]);
