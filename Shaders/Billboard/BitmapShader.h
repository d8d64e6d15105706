#pragma once
// The bitmap shader: a texture with a filter colour and a mask texture,
// kept but not drawn.

#include "Shaders/ArgumentOnlyShader.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

// Validated by the common rule alone (the alpha threshold to 0..1).
class CBitmapShaderArgs : public CShaderCommonParams {
public:
  CShaderArgValTexture sp_ptxBitmap;
  CShaderArgValUVMap sp_idUVMap;
  CShaderArgValFLOAT sp_fStretchU;
  CShaderArgValFLOAT sp_fStretchV;
  CShaderArgValFLOAT sp_fOffsetU;
  CShaderArgValFLOAT sp_fOffsetV;
  CShaderArgValCOLOR sp_colFilter;
  CShaderArgValTexture sp_ptxMask;
  CShaderArgValFLOAT sp_fMaskStrU;
  CShaderArgValFLOAT sp_fMaskStrV;
  CShaderArgValFLOAT sp_fMaskOfsU;
  CShaderArgValFLOAT sp_fMaskOfsV;

  CBitmapShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  CShaderArgs *Clone(void) const override;
};

class CBitmapShader : public CArgumentOnlyShader<CBitmapShaderArgs> {
public:
  CDataType *mdGetDataType(void) const override;

protected:
  // The common state; no texture, no skinning.
  void FillState(const CBitmapShaderArgs &sa, SShaderState *pss) override;
};
