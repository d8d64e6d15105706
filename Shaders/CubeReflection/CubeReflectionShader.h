#pragma once
// The cube-reflection shader ("Cube Reflection", resource 1110 of the
// module "Shaders"; stored data may name it "CCubeReflection"): an unlit
// reflective coating drawn over other layers. The view reflected about a
// normal-mapped normal samples an environment cube map, tinted by a colour,
// masked and blurred by a gloss map, darkened by a height map's depth and
// occlusion (optionally with parallax), and attenuated by a Fresnel term
// towards what the blend leaves unchanged. One pass (two for blended
// double-sided surfaces); depth passes only when opaque and not fading.

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/GfxEnums.h"

class CCubeReflectionShader : public CShader {
public:
  CCubeReflectionShader();
  CDataType *mdGetDataType(void) const override;
  // Returns the draws made; -1 when the GL device lacks the programs.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  INDEX RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) override;
  void SetupStreams(CShaderArgs *, const Matrix34f &, CShaderInstanceStack &) override {}
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};

// Pixel program variation bits.
#define SHA_CUBEREFLECTION_PARALLAX 0x1
#define SHA_CUBEREFLECTION_NORMAL_MAP 0x2
#define SHA_CUBEREFLECTION_VARIATIONS 4

// The program handles, made by the service "CubeReflectionShader".
struct SCubeReflectionShaderPrograms {
  INDEX csp_iVertexProgram = 0;
  INDEX csp_aiPixelPrograms[SHA_CUBEREFLECTION_VARIATIONS] = {};
};
extern SCubeReflectionShaderPrograms sha_cspCubeReflectionShader;
// The macros of a variation after the common text.
CString shaGetCubeReflectionMacros(INDEX iVariation);
void shaSetupCubeReflectionShaderPrograms(void);
void shaReleaseCubeReflectionShaderPrograms(void);

// Where the Fresnel term draws the colour to for a blend type: the lerp
// mask (1 colour, 0 alpha), the destination colour and alpha.
const FLOAT *shaGetCubeReflectionFresnelDest(GfuBlendType gbt);
