#pragma once
// The water shader: a water surface's reflection, shade mask, bump map and
// four directional waves, kept and normalised but not drawn.

#include "Shaders/ArgumentOnlyShader.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

class CWaterShaderArgs : public CShaderCommonParams {
public:
  CShaderArgValCOLOR sp_colReflection;     // "reflection color", half grey
  CShaderArgValTexture sp_ptxReflection;   // "reflection texture"
  CShaderArgValFLOAT sp_fFresnelTerm;      // "fresnel term", 1.0, 0..1
  CShaderArgValFLOAT sp_fFlatDistance;     // "flatness distance", 1000.0, at least 1
  CShaderArgValFLOAT sp_fWaveStrength;     // "wave strength", 1.0, 0..2
  CShaderArgValFLOAT sp_fRippleBias;       // "ripple bias", 1.0, 0..2
  CShaderArgValTexture sp_ptxMask;         // "shade mask texture"
  CShaderArgValUVMap sp_idMaskUVMap;       // "shade mask uvmap"
  CShaderArgValTexture sp_ptxBumpMap;      // "bump map"
  CShaderArgValUVMap sp_idBumpUVMap;       // "bump uvmap"
  CShaderArgValFLOAT sp_fBumpStretchU;     // 1.0
  CShaderArgValFLOAT sp_fBumpStretchV;     // 1.0
  CShaderArgValFLOAT sp_fBumpOffsetU;
  CShaderArgValFLOAT sp_fBumpOffsetV;
  CShaderArgValFLOAT sp_fBumpRotation;
  CShaderArgValFLOAT sp_fBumpScatter;      // "bump scattering", 0.5, 0..1
  // Waves: heights at least 0, lengths at least 0.01.
  CShaderArgValFLOAT sp_fWaveHeight1, sp_fWaveLen1, sp_fWaveDir1, sp_fWaveOffset1;
  CShaderArgValFLOAT sp_fWaveHeight2, sp_fWaveLen2, sp_fWaveDir2, sp_fWaveOffset2;
  CShaderArgValFLOAT sp_fWaveHeight3, sp_fWaveLen3, sp_fWaveDir3, sp_fWaveOffset3;
  CShaderArgValFLOAT sp_fWaveHeight4, sp_fWaveLen4, sp_fWaveDir4, sp_fWaveOffset4;

  CWaterShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  // Leaves the common alpha threshold as read.
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  void mdPostRead(void) { Validate(); }
  void mdPostChange(void) { Validate(); }
};

class CWaterShader : public CArgumentOnlyShader<CWaterShaderArgs> {
public:
  CDataType *mdGetDataType(void) const override;

protected:
  // The common state; no texture, no skinning.
  void FillState(const CWaterShaderArgs &sa, SShaderState *pss) override;
};
