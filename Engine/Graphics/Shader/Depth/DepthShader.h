#pragma once
// The shader of depth and shadow passes on the GL device: draws nothing in
// colour passes, and the geometry's depth through the shared depth routine
// with the programs of the depth shader service. Made by that service.

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"

class CDepthShader : public CShader {
public:
  CDepthShader();
  CDataType *mdGetDataType(void) const override;
  // Nothing in colour passes: 0.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  // No alpha texture, no UV transform, the service's programs.
  INDEX RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) override;
  // Skins as many bones as the device's vertex constants allow beside the
  // 41 registers the depth programs take; double sided, instanced,
  // occluding.
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};

// Vertex constant registers the depth programs take besides bone matrices.
#define DEPTH_SHADER_RESERVED_REGISTERS 41
