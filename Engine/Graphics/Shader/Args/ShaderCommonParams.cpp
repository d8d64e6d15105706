/*
 * Gives the shader settings their starting values and implements the copying and range check of
 * the common surface arguments. The settings are plain globals that other code may rewrite in
 * place, as shaGetCommonMacros does when it clamps the parallax method and quality.
 */
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

INDEX sha_iParallaxMappingMethod = 1;
INDEX sha_iParallaxMappingQuality = 2;
INDEX sha_iParallaxMaxDistance = 2;
BOOL sha_bVertexShadows = TRUE;
BOOL sha_bAllowRefractions = TRUE;
INDEX sha_iRefractionMip = 1;
BOOL sha_bAllowZoomBlurring = TRUE;
INDEX sha_iZoomBlurMip = 1;
INDEX sha_iZoomBlurSamples = 16;
BOOL sha_bUseDepthCarving = TRUE;
BOOL sha_bNoSpecularity = FALSE;
BOOL sha_bCombineLightPasses = TRUE;

CShaderCommonParams::CShaderCommonParams() : sp_fAlphaThreshold(0.5f) {}

CDataType *CShaderCommonParams::mdGetDataType(void) const { return mdTypeOf<CShaderCommonParams>(); }

void CShaderCommonParams::CopyFrom(const CShaderArgs &saOther) {
  // The cast also accepts a class derived from this one, so its common part is copied; for an
  // unrelated class it gives null and this object stays as it was.
  const CShaderCommonParams *pscp = dynamic_cast<const CShaderCommonParams *>(&saOther);
  if (pscp == nullptr) return;
  sp_eBlendType.CopyFrom(pscp->sp_eBlendType);
  sp_eDepthCompare.CopyFrom(pscp->sp_eDepthCompare);
  sp_bAlphaTest.CopyFrom(pscp->sp_bAlphaTest);
  sp_fAlphaThreshold.CopyFrom(pscp->sp_fAlphaThreshold);
  sp_bDoubleSided.CopyFrom(pscp->sp_bDoubleSided);
  sp_bFullBright.CopyFrom(pscp->sp_bFullBright);
  sp_bNoFastLights.CopyFrom(pscp->sp_bNoFastLights);
}

void CShaderCommonParams::Validate(void) {
  // Bound by reference so that the clamp changes the stored argument: 1.5 becomes 1 and -0.2
  // becomes 0.
  FLOAT &f = sp_fAlphaThreshold.value;
  // A NaN read from a file becomes 0 like any value below the range.
  if (!(f >= 0.0f)) f = 0.0f;
  else if (f > 1.0f) f = 1.0f;
}
