#pragma once
// The multi-layer shader: terrain-style surfaces of up to five diffuse
// layers blended by a mask, each fading out beyond its distance, under a
// shade texture and a light map; a first pass with the ambient light (and
// optionally the first dynamic light), then one additive pass per further
// light. It also bakes surfaces into their light maps.

#include "Engine/Graphics/Shader/Shader.h"

class CMultiLayerShader : public CShader {
public:
  CMultiLayerShader();
  CDataType *mdGetDataType(void) const override;
  // The draws made; -1 for layers that are not a run from layer 1, several
  // layers without a mask, a bake without a "Shadow" UV map, or a device
  // that lacks the programs.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  INDEX RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) override;
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};
