#pragma once
// The arguments of the particle shader: a diffuse texture times the
// particles' colour and illumination arrays and a shade colour, optionally
// softened against the scene depth and near the camera.

#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

class CParticleShaderArgs : public CShaderCommonParams {
public:
  CShaderArgValCOLOR sp_colShade;               // "shade color", 127 grey, opaque
  CShaderArgValColor3f sp_colIllumination;      // "illumination", (0, 0, 0)
  CShaderArgValTexture sp_ptxDiffuse;           // "diffuse texture"
  CShaderArgValUVMap sp_idDiffuseUVMap;         // "diffuse uvmap", "Texture"
  CShaderArgValFLOAT sp_fDepthSoftness;         // "depth softness"
  CShaderArgValFLOAT sp_fNearSoftness;          // "near softness"
  CShaderArgValColorMap sp_idColorMap;          // "color map", "Colors"
  CShaderArgValColorMap sp_idIlluminationMap;   // "illumination map", "Illumination"

  CParticleShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  CShaderArgs *Clone(void) const override;
  void mdPostRead(void);
  void mdPostChange(void);
};
