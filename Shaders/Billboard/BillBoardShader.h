#pragma once
// The billboard shader: a face-forward billboard with a base texture and a
// blend texture over a constant colour and a colour array, kept but not
// drawn.

#include "Shaders/ArgumentOnlyShader.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

// Validated by the common rule alone (the alpha threshold to 0..1).
class CBillBoardShaderArgs : public CShaderCommonParams {
public:
  CShaderArgValCOLOR sp_colConstant;
  CShaderArgValColorMap sp_idColorMap;
  CShaderArgValBOOL sp_bFaceForward;
  CShaderArgValBOOL sp_bHalfForward;
  CShaderArgValTexture sp_ptxBase;
  CShaderArgValUVMap sp_idBaseUVMap;
  CShaderArgValFLOAT sp_fBaseStretchU;
  CShaderArgValFLOAT sp_fBaseStretchV;
  CShaderArgValFLOAT sp_fBaseOffsetU;
  CShaderArgValFLOAT sp_fBaseOffsetV;
  CShaderArgValCOLOR sp_colBlend;
  CShaderArgValTexture sp_ptxBlend;
  CShaderArgValUVMap sp_idBlendUVMap;
  CShaderArgValFLOAT sp_fBlendStretchU;
  CShaderArgValFLOAT sp_fBlendStretchV;
  CShaderArgValFLOAT sp_fBlendOffsetU;
  CShaderArgValFLOAT sp_fBlendOffsetV;

  CBillBoardShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  CShaderArgs *Clone(void) const override;
};

class CBillBoardShader : public CArgumentOnlyShader<CBillBoardShaderArgs> {
public:
  CDataType *mdGetDataType(void) const override;

protected:
  // The common state, the base texture and a bone limit beside 16
  // registers.
  void FillState(const CBillBoardShaderArgs &sa, SShaderState *pss) override;
};
