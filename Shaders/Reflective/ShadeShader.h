#pragma once
// The shade shader: a base texture with up to three shade layers and
// distance fading, kept but not drawn.

#include "Shaders/ArgumentOnlyShader.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

class CShadeShaderArgs : public CShaderCommonParams {
public:
  CShaderArgValCOLOR sp_colConstant;
  CShaderArgValCOLOR sp_colIlluminate;
  CShaderArgValColorMap sp_idColorMap;
  CShaderArgValFLOAT sp_fAddAlphaLast;
  CShaderArgValTexture sp_ptxBase;
  CShaderArgValUVMap sp_idBaseUVMap;
  CShaderArgValFLOAT sp_fBaseStretchU;
  CShaderArgValFLOAT sp_fBaseStretchV;
  CShaderArgValFLOAT sp_fBaseOffsetU;
  CShaderArgValFLOAT sp_fBaseOffsetV;
  CShaderArgValFLOAT sp_fBaseRotation;
  CShaderArgValTexture sp_ptxShade1;
  CShaderArgValUVMap sp_idShade1UVMap;
  CShaderArgValFLOAT sp_fShade1StretchU;
  CShaderArgValFLOAT sp_fShade1StretchV;
  CShaderArgValFLOAT sp_fShade1OffsetU;
  CShaderArgValFLOAT sp_fShade1OffsetV;
  CShaderArgValTexture sp_ptxShade2;
  CShaderArgValUVMap sp_idShade2UVMap;
  CShaderArgValFLOAT sp_fShade2StretchU;
  CShaderArgValFLOAT sp_fShade2StretchV;
  CShaderArgValFLOAT sp_fShade2OffsetU;
  CShaderArgValFLOAT sp_fShade2OffsetV;
  CShaderArgValTexture sp_ptxShade3;
  CShaderArgValUVMap sp_idShade3UVMap;
  CShaderArgValFLOAT sp_fShade3StretchU;
  CShaderArgValFLOAT sp_fShade3StretchV;
  CShaderArgValFLOAT sp_fShade3OffsetU;
  CShaderArgValFLOAT sp_fShade3OffsetV;
  CShaderArgValFLOAT sp_fFadeOutStart;
  CShaderArgValFLOAT sp_fFadeOutEnd;

  CShadeShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  // Nothing is clamped, not even the common alpha threshold.
  void Validate(void) override {}
  CShaderArgs *Clone(void) const override;
  // Older formats stored the constant colour at twice its strength, and
  // format 5 kept the illumination's alpha apart.
  void mdPostRead(void);
  void mdPostChange(void) { Validate(); }
};

class CShadeShader : public CArgumentOnlyShader<CShadeShaderArgs> {
public:
  CDataType *mdGetDataType(void) const override;

protected:
  // The common state, the base texture and a bone limit beside 24
  // registers.
  void FillState(const CShadeShaderArgs &sa, SShaderState *pss) override;
};
