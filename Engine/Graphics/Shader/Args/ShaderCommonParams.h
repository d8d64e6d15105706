#pragma once
// The arguments base of most shaders of the standard set: how the surface
// blends, tests depth and alpha, whether both faces are drawn and whether
// it is lit. The shader settings (sha_...) are declared with it.

#include "Engine/Graphics/Shader/Args/ShaderArgs.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"

class CShaderCommonParams : public CShaderArgs {
public:
  CShaderArgValBlendType sp_eBlendType;       // "blend type"
  CShaderArgValDepthCmp sp_eDepthCompare;     // "depth compare"
  CShaderArgValBOOL sp_bAlphaTest;            // "alpha test"
  CShaderArgValFLOAT sp_fAlphaThreshold;      // "alpha threshold", 0..1
  CShaderArgValBOOL sp_bDoubleSided;          // "double sided"
  CShaderArgValBOOL sp_bFullBright;           // "no dynamic lighting"
  CShaderArgValBOOL sp_bNoFastLights;         // "no fast lights"

  CShaderCommonParams();
  CDataType *mdGetDataType(void) const override;
  // Copies the seven common values (for classes that copy their base
  // first).
  void CopyFrom(const CShaderArgs &saOther) override;
  // Clamps the alpha threshold to 0..1.
  void Validate(void) override;
};

// Shader settings declared with the common parameters.
extern INDEX sha_iParallaxMappingMethod;
extern INDEX sha_iParallaxMappingQuality;
extern INDEX sha_iParallaxMaxDistance;
extern BOOL sha_bVertexShadows;
extern BOOL sha_bAllowRefractions;
extern INDEX sha_iRefractionMip;
extern BOOL sha_bAllowZoomBlurring;
extern INDEX sha_iZoomBlurMip;
extern INDEX sha_iZoomBlurSamples;
extern BOOL sha_bUseDepthCarving;
extern BOOL sha_bNoSpecularity;
extern BOOL sha_bCombineLightPasses;
