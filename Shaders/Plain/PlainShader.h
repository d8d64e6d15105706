#pragma once
// The plain shader: simple surfaces, face-forward billboards and geometry
// that sways in the wind. One diffuse texture times a colour and optional
// colour and illumination arrays, lit as if the normal pointed up (or turned
// with the billboard), with soft edges against the scene depth, fog and
// haze. No normal map, no specularity, no skinning, no depth pass, no bake.

#include "Engine/Graphics/Shader/Shader.h"

class CPlainShader : public CShader {
public:
  CPlainShader();
  CDataType *mdGetDataType(void) const override;
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};

// The slots of the programs: vertex 0 plain, 1 with fast shadows; pixel
// light variation code x 2 + 1 with edge softening.
#define PLAIN_VERTEX_PROGRAMS 2
#define PLAIN_PIXEL_PROGRAMS 64
struct SPlainShaderPrograms {
  INDEX psp_aiVertex[PLAIN_VERTEX_PROGRAMS] = {0, 0};
  INDEX psp_aiPixel[PLAIN_PIXEL_PROGRAMS] = {};
};
extern SPlainShaderPrograms sha_pspPlainPrograms;

// Whether a surface with these softness values draws with edge softening.
BOOL shaPlainUsesEdgeSoftening(FLOAT fDepthSoftness, FLOAT fNearSoftness);
