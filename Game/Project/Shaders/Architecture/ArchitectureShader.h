#pragma once
// The architecture shader: the static world geometry of levels. Up to two
// diffuse layers blended by a mask, a normal map for each, a shade
// texture, and a baked light map or, without one, spherical-harmonics
// ambient light; a first pass with the ambient light (and optionally the
// first dynamic light), then one additive pass per further light. It
// instances, bakes surfaces into their light maps ("Shadow" UV space) and
// draws depth through the shared depth routine.

#include "Engine/Graphics/Shader/Shader.h"

class CArchitectureShader : public CShader {
public:
  CArchitectureShader();
  CDataType *mdGetDataType(void) const override;
  // The draws made; -1 when a bake has no "Shadow" UV map or the device
  // lacks the programs.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  INDEX RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) override;
  // The placement's three rows, then the light map's UV mapping (depth
  // passes take the base's three rows).
  void SetupStreams(CShaderArgs *psa, const Matrix34f &mPlacement, CShaderInstanceStack &asInstances) override;
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};
