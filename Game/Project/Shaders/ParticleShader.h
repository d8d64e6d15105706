#pragma once
// The particle shader: particle quads in one pass, a diffuse texture times
// the particles' colour and illumination, a shade colour and the object's
// ambient light, softened where they meet the scene depth and near the
// camera. No light passes, no depth pass, no bake.

#include "Engine/Graphics/Shader/Shader.h"

class CParticleShader : public CShader {
public:
  CParticleShader();
  CDataType *mdGetDataType(void) const override;
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};

// Program slots: 0 soft ("SOFT=1;"), 1 sharp ("SOFT=0;"). The vertex
// programs of placed drops ("RAIN=1;", DropPlacement.h) share the pixel
// programs of their slot.
#define PARTICLE_PROGRAM_SOFT 0
#define PARTICLE_PROGRAM_SHARP 1
struct SParticleShaderPrograms {
  INDEX psp_aiVertex[2] = {0, 0};
  INDEX psp_aiPixel[2] = {0, 0};
  INDEX psp_aiDropVertex[2] = {0, 0};
};
extern SParticleShaderPrograms prj_pspParticlePrograms;

// Which program slot a surface with these softness values draws with.
INDEX prjParticleProgramSlot(FLOAT fDepthSoftness, FLOAT fNearSoftness);
