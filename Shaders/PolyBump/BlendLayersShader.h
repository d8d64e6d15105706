#pragma once
// The blend-layers shader: four texture layers with mask and shade
// switches over a constant colour and a colour array, kept but not drawn.
// Content of the class's former name loads as it.

#include "Shaders/ArgumentOnlyShader.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

// Layer 3 has no mask, shade or rotation.
class CBlendLayersShaderArgs : public CShaderCommonParams {
public:
  CShaderArgValCOLOR sp_colConstant;
  CShaderArgValColorMap sp_idColorMap;
  CShaderArgValTexture sp_ptxTexture1;
  CShaderArgValUVMap sp_idUVMap1;
  CShaderArgValBOOL sp_bMask1;
  CShaderArgValBOOL sp_bShade1;
  CShaderArgValFLOAT sp_fStretchU1;
  CShaderArgValFLOAT sp_fStretchV1;
  CShaderArgValFLOAT sp_fOffsetU1;
  CShaderArgValFLOAT sp_fOffsetV1;
  CShaderArgValFLOAT sp_fRotation1;
  CShaderArgValTexture sp_ptxTexture2;
  CShaderArgValUVMap sp_idUVMap2;
  CShaderArgValBOOL sp_bMask2;
  CShaderArgValBOOL sp_bShade2;
  CShaderArgValFLOAT sp_fStretchU2;
  CShaderArgValFLOAT sp_fStretchV2;
  CShaderArgValFLOAT sp_fOffsetU2;
  CShaderArgValFLOAT sp_fOffsetV2;
  CShaderArgValFLOAT sp_fRotation2;
  CShaderArgValTexture sp_ptxTexture3;
  CShaderArgValUVMap sp_idUVMap3;
  CShaderArgValBOOL sp_bMask3;
  CShaderArgValBOOL sp_bShade3;
  CShaderArgValFLOAT sp_fStretchU3;
  CShaderArgValFLOAT sp_fStretchV3;
  CShaderArgValFLOAT sp_fOffsetU3;
  CShaderArgValFLOAT sp_fOffsetV3;
  CShaderArgValFLOAT sp_fRotation3;
  CShaderArgValTexture sp_ptxTexture4;
  CShaderArgValUVMap sp_idUVMap4;
  CShaderArgValFLOAT sp_fStretchU4;
  CShaderArgValFLOAT sp_fStretchV4;
  CShaderArgValFLOAT sp_fOffsetU4;
  CShaderArgValFLOAT sp_fOffsetV4;

  CBlendLayersShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  CShaderArgs *Clone(void) const override;
  // Older formats stored the constant colour at twice its strength; nothing
  // is validated after reading.
  void mdPostRead(void);
};

class CBlendLayersShader : public CArgumentOnlyShader<CBlendLayersShaderArgs> {
public:
  CDataType *mdGetDataType(void) const override;

protected:
  // The common state and the first layer's texture; no skinning.
  void FillState(const CBlendLayersShaderArgs &sa, SShaderState *pss) override;
};
