#pragma once
// The specular shader: a diffuse and specular material with detail and
// shade maps, kept and normalised but not drawn.

#include "Shaders/ArgumentOnlyShader.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

class CSpecularShaderArgs : public CShaderCommonParams {
public:
  CShaderArgValCOLOR sp_colDiffuse;
  CShaderArgValTexture sp_ptxDiffuse;
  CShaderArgValUVMap sp_idDiffUVMap;
  CShaderArgValFLOAT sp_fDiffStretchU;
  CShaderArgValFLOAT sp_fDiffStretchV;
  CShaderArgValFLOAT sp_fDiffOffsetU;
  CShaderArgValFLOAT sp_fDiffOffsetV;
  CShaderArgValFLOAT sp_fDiffRotation;
  CShaderArgValFLOAT sp_fGlossiness;
  CShaderArgValCOLOR sp_colCustomSpec;
  CShaderArgValFLOAT sp_fSpecPower;
  CShaderArgValTexture sp_ptxDetail;
  CShaderArgValUVMap sp_idDetailUVMap;
  CShaderArgValFLOAT sp_fDetailStretchU;
  CShaderArgValFLOAT sp_fDetailStretchV;
  CShaderArgValFLOAT sp_fDetailOffsetU;
  CShaderArgValFLOAT sp_fDetailOffsetV;
  CShaderArgValTexture sp_ptxShade;
  CShaderArgValUVMap sp_idShadeUVMap;
  CShaderArgValFLOAT sp_fShadeStretchU;
  CShaderArgValFLOAT sp_fShadeStretchV;
  CShaderArgValFLOAT sp_fShadeOffsetU;
  CShaderArgValFLOAT sp_fShadeOffsetV;

  CSpecularShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  // The specular power to 1..127, the glossiness to 0..1; the common alpha
  // threshold stays as read.
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  // Older formats stored the diffuse colour at twice its strength.
  void mdPostRead(void);
  void mdPostChange(void) { Validate(); }
};

class CSpecularShader : public CArgumentOnlyShader<CSpecularShaderArgs> {
public:
  CDataType *mdGetDataType(void) const override;

protected:
  // The common state, the diffuse texture and a bone limit beside 23
  // registers.
  void FillState(const CSpecularShaderArgs &sa, SShaderState *pss) override;
};
