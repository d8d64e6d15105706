#pragma once
// The poly-bump shader: a bump-mapped material (diffuse texture, normal and
// gloss map, height map, specular colour and power), kept and normalised
// but not drawn. Content of the class's former name loads as it.

#include "Shaders/ArgumentOnlyShader.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

class CPolyBumpShaderArgs : public CShaderCommonParams {
public:
  CShaderArgValCOLOR sp_colConstant;
  CShaderArgValFLOAT sp_fBumpStrength;
  CShaderArgValTexture sp_ptxBase;
  CShaderArgValUVMap sp_idBaseUVMap;
  CShaderArgValFLOAT sp_fBaseStretchU;
  CShaderArgValFLOAT sp_fBaseStretchV;
  CShaderArgValFLOAT sp_fBaseOffsetU;
  CShaderArgValFLOAT sp_fBaseOffsetV;
  CShaderArgValFLOAT sp_fBaseRotation;
  CShaderArgValCOLOR sp_colSpecular;
  CShaderArgValFLOAT sp_fSpecPower;
  CShaderArgValTexture sp_ptxNormal;
  CShaderArgValUVMap sp_idNormalUVMap;
  CShaderArgValFLOAT sp_fNormStretchU;
  CShaderArgValFLOAT sp_fNormStretchV;
  CShaderArgValFLOAT sp_fNormOffsetU;
  CShaderArgValFLOAT sp_fNormOffsetV;
  CShaderArgValTexture sp_ptxHeight;
  CShaderArgValFLOAT sp_fHeightBias;

  CPolyBumpShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  // Specular power 1..127, height bias 0..2, bump strength 0..1; the common
  // alpha threshold stays as read.
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  // Older formats stored the constant colour at twice its strength.
  void mdPostRead(void);
  void mdPostChange(void) { Validate(); }
};

class CPolyBumpShader : public CArgumentOnlyShader<CPolyBumpShaderArgs> {
public:
  CDataType *mdGetDataType(void) const override;

protected:
  // The common state, the diffuse texture and a bone limit beside 22
  // registers.
  void FillState(const CPolyBumpShaderArgs &sa, SShaderState *pss) override;
};
