#pragma once
// The stain shader ("Stain", resource 1140 of the module "Shaders"): a
// darkening or tinting layer (dirt, wet patches, grime) drawn over the
// surfaces beneath it with the shade blend, so that 0.5 leaves them
// unchanged. Grazing angles receive a backlight colour, and the layer fades
// towards 0.5 with distance, fog and haze. Unlit, one pass, no depth and no
// baking.

#include "Engine/Graphics/Shader/Shader.h"

class CStainShader : public CShader {
public:
  CStainShader();
  CDataType *mdGetDataType(void) const override;
  // Returns 1 when it drew, 0 otherwise; -1 when the GL device lacks the
  // programs.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  void SetupStreams(CShaderArgs *, const Matrix34f &, CShaderInstanceStack &) override {}
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};

// The two program handles, made by the service "StainShader".
struct SStainShaderPrograms {
  INDEX ssp_iVertexProgram = 0;
  INDEX ssp_iPixelProgram = 0;
};
extern SStainShaderPrograms sha_sspStainShader;
void shaSetupStainShaderPrograms(void);
void shaReleaseStainShaderPrograms(void);
