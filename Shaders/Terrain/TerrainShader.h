#pragma once
// The terrain shader: a mask, five coloured texture layers and two shade
// textures of a layered terrain material, kept but not drawn. Its arguments
// carry none of the common surface parameters.

#include "Shaders/ArgumentOnlyShader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"

// Members in stored order: textures none, UV maps empty, stretch 1, offsets
// and rotations 0, layer colours half grey. Layers 4 and 5 do not rotate.
class CTerrainShaderArgs : public CShaderArgs {
public:
  CShaderArgValTexture ts_ptxMask;
  CShaderArgValUVMap ts_idUVMapM;
  CShaderArgValFLOAT ts_fMulMaskU;
  CShaderArgValFLOAT ts_fMulMaskV;
  CShaderArgValFLOAT ts_fAddMaskU;
  CShaderArgValFLOAT ts_fAddMaskV;
  CShaderArgValCOLOR ts_colLayer1;
  CShaderArgValTexture ts_ptxLayer1;
  CShaderArgValUVMap ts_idUVMapL1;
  CShaderArgValFLOAT ts_fMulLyr1U;
  CShaderArgValFLOAT ts_fMulLyr1V;
  CShaderArgValFLOAT ts_fAddLyr1U;
  CShaderArgValFLOAT ts_fAddLyr1V;
  CShaderArgValFLOAT ts_fRotLyr1;
  CShaderArgValCOLOR ts_colLayer2;
  CShaderArgValTexture ts_ptxLayer2;
  CShaderArgValUVMap ts_idUVMapL2;
  CShaderArgValFLOAT ts_fMulLyr2U;
  CShaderArgValFLOAT ts_fMulLyr2V;
  CShaderArgValFLOAT ts_fAddLyr2U;
  CShaderArgValFLOAT ts_fAddLyr2V;
  CShaderArgValFLOAT ts_fRotLyr2;
  CShaderArgValCOLOR ts_colLayer3;
  CShaderArgValTexture ts_ptxLayer3;
  CShaderArgValUVMap ts_idUVMapL3;
  CShaderArgValFLOAT ts_fMulLyr3U;
  CShaderArgValFLOAT ts_fMulLyr3V;
  CShaderArgValFLOAT ts_fAddLyr3U;
  CShaderArgValFLOAT ts_fAddLyr3V;
  CShaderArgValFLOAT ts_fRotLyr3;
  CShaderArgValCOLOR ts_colLayer4;
  CShaderArgValTexture ts_ptxLayer4;
  CShaderArgValUVMap ts_idUVMapL4;
  CShaderArgValFLOAT ts_fMulLyr4U;
  CShaderArgValFLOAT ts_fMulLyr4V;
  CShaderArgValFLOAT ts_fAddLyr4U;
  CShaderArgValFLOAT ts_fAddLyr4V;
  CShaderArgValCOLOR ts_colLayer5;
  CShaderArgValTexture ts_ptxLayer5;
  CShaderArgValUVMap ts_idUVMapL5;
  CShaderArgValFLOAT ts_fMulLyr5U;
  CShaderArgValFLOAT ts_fMulLyr5V;
  CShaderArgValFLOAT ts_fAddLyr5U;
  CShaderArgValFLOAT ts_fAddLyr5V;
  CShaderArgValTexture ts_ptxShade1;
  CShaderArgValUVMap ts_idUVMapS1;
  CShaderArgValFLOAT ts_fMulShd1U;
  CShaderArgValFLOAT ts_fMulShd1V;
  CShaderArgValFLOAT ts_fAddShd1U;
  CShaderArgValFLOAT ts_fAddShd1V;
  CShaderArgValTexture ts_ptxShade2;
  CShaderArgValUVMap ts_idUVMapS2;
  CShaderArgValFLOAT ts_fMulShd2U;
  CShaderArgValFLOAT ts_fMulShd2V;
  CShaderArgValFLOAT ts_fAddShd2U;
  CShaderArgValFLOAT ts_fAddShd2V;

  CTerrainShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  CShaderArgs *Clone(void) const override;
  // Older formats stored the layer colours at twice their strength.
  void mdPostRead(void);
  void mdPostChange(void) { Validate(); }
};

class CTerrainShader : public CArgumentOnlyShader<CTerrainShaderArgs> {
public:
  CDataType *mdGetDataType(void) const override;
  // A fixed opaque, unlit state whatever the arguments.
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};
