#pragma once
// The reflection shader: an environment-reflection material with a bump
// map, height map and shade texture, kept and normalised but not drawn.

#include "Shaders/ArgumentOnlyShader.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

class CReflectionShaderArgs : public CShaderCommonParams {
public:
  CShaderArgValCOLOR sp_colReflection;
  CShaderArgValTexture sp_ptxReflection;
  CShaderArgValFLOAT sp_fFresnelTerm;
  CShaderArgValFLOAT sp_fFresnelAngle;
  CShaderArgValFLOAT sp_fBumpStrength;
  CShaderArgValTexture sp_ptxBumpMap;
  CShaderArgValUVMap sp_idBumpUVMap;
  CShaderArgValFLOAT sp_fBumpStretchU;
  CShaderArgValFLOAT sp_fBumpStretchV;
  CShaderArgValFLOAT sp_fBumpOffsetU;
  CShaderArgValFLOAT sp_fBumpOffsetV;
  CShaderArgValTexture sp_ptxHeight;
  CShaderArgValFLOAT sp_fHeightBias;
  CShaderArgValFLOAT sp_fShadeAlpha;
  CShaderArgValTexture sp_ptxShade;
  CShaderArgValUVMap sp_idShadeUVMap;
  CShaderArgValFLOAT sp_fShadeStretchU;
  CShaderArgValFLOAT sp_fShadeStretchV;
  CShaderArgValFLOAT sp_fShadeOffsetU;
  CShaderArgValFLOAT sp_fShadeOffsetV;

  CReflectionShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  // Shade alpha 0..1, bump strength 0..2, Fresnel term -1..1, Fresnel angle
  // 0..90, height bias 0..2; the common alpha threshold stays as read.
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  // Older formats stored the reflection colour at twice its strength.
  void mdPostRead(void);
  void mdPostChange(void) { Validate(); }
};

class CReflectionShader : public CArgumentOnlyShader<CReflectionShaderArgs> {
public:
  CDataType *mdGetDataType(void) const override;

protected:
  // The common state, no texture and a bone limit beside 24 registers.
  void FillState(const CReflectionShaderArgs &sa, SShaderState *pss) override;
};
