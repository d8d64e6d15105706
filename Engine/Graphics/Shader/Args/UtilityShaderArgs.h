#pragma once
// Arguments of the engine's own shaders: the default shader's fill and
// wire colours (with which the surface renderer also draws its debug views
// and the error fallback), the texture-metrics view's texture, and the
// empty arguments of shaders that take none.

#include "Engine/Graphics/Shader/Args/ShaderArgs.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"

// Colours are 0xAARRGGBB; alpha 0 is invisible, 255 opaque.
class CDefaultShaderArgs : public CShaderArgs {
public:
  CShaderArgValCOLOR sp_colWire;          // 0xFFEEEEEE
  CShaderArgValCOLOR sp_colFill;          // 0xFFAAAAAA
  CShaderArgValCOLOR sp_colBackWire;      // 0
  CShaderArgValCOLOR sp_colBackFill;      // 0
  CShaderArgValBOOL sp_bFullBright;       // TRUE
  CShaderArgValColorMap sp_idColorMap;
  CShaderArgValTexture sp_ptxTexture;
  CShaderArgValUVMap sp_idUVMap;
  CShaderArgValFLOAT sp_fTexStretchU;     // 1.0
  CShaderArgValFLOAT sp_fTexStretchV;     // 1.0
  CShaderArgValFLOAT sp_fTexOffsetU;      // 0.0
  CShaderArgValFLOAT sp_fTexOffsetV;      // 0.0

  CDefaultShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  CShaderArgs *Clone(void) const override;
};

// Filled by the surface renderer from the surface it colours; not stored.
class CTextureMetricsShaderArgs : public CShaderArgs {
public:
  CShaderArgValTexture sp_ptxTexture;
  CShaderArgValUVMap sp_idUVMap;
  CShaderArgValFLOAT sp_fStretchU;        // 0.0
  CShaderArgValFLOAT sp_fStretchV;        // 0.0

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  CShaderArgs *Clone(void) const override;
};

// The arguments of shaders that take none (height, slope, depth).
class CDummyShaderArgs : public CShaderArgs {
public:
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  CShaderArgs *Clone(void) const override;
};
