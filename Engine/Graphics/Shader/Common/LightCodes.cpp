/*
 * Checks which combinations of light bits can be a program and builds the macro strings that such
 * programs are compiled with. A light code selects the per-light macros, while the common macros
 * come from global settings, which are brought into range as they are read. Each macro has the
 * form NAME=value; so the strings can be joined.
 */
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/GfxDevice.h"
#include <algorithm>

BOOL shaIsValidLightCode(INDEX iCode) {
  if (iCode < 0 || iCode >= SHA_LIGHT_CODE_COUNT) return FALSE;
  const BOOL bKind = (iCode & SHA_LIGHT_KIND_MASK) != 0;
  const BOOL bShadow = (iCode & SHA_LIGHT_SHADOW) != 0;
  const BOOL bProjector = (iCode & SHA_LIGHT_PROJECTOR) != 0;
  if ((bShadow || bProjector) && gfx_iPixelProgramVersion < 30) return FALSE;
  // A code needs a light kind or ambient; 0 has neither.
  if (!bKind && (iCode & SHA_LIGHT_AMBIENT) == 0) return FALSE;
  if ((bShadow || bProjector) && !bKind) return FALSE;
  // A projector is accepted only together with a shadow, so kind plus projector alone is refused.
  if (bProjector && !bShadow) return FALSE;
  return TRUE;
}

CString shaGetLightCodeMacros(INDEX iCode) {
  static const char *const astrKinds[4] = {"", "HAS_DISTANT_LIGHT=1;", "HAS_SPOT_LIGHT=1;", "HAS_OMNI_LIGHT=1;"};
  // The kind bits are an index into the table, not separate flags, so a code names at most one
  // kind of light.
  CString str = astrKinds[iCode & SHA_LIGHT_KIND_MASK];
  if (iCode & SHA_LIGHT_AMBIENT) str += "HAS_AMBIENT_LIGHT=1;";
  if (iCode & SHA_LIGHT_SHADOW) str += "HAS_SHADOW=1;";
  if (iCode & SHA_LIGHT_PROJECTOR) str += "HAS_PROJECTOR=1;";
  return str;
}

CString shaGetCommonMacros(void) {
  CString str = CString::PrintF("COLORIZE_CASCADED_SHADOWS=%1;", 0);
  renGetShadowFormat();
  str += CString::PrintF("SHADOW_FORMAT=%1;", shb_iShadowFormat);
  // A setting of 2 forces filtering in the program, and 1 asks for it only when the shadow format
  // cannot be filtered. Other values give quality 1.
  const BOOL bFilterInProgram = sha_bShadowFiltering == 2 || (sha_bShadowFiltering == 1 && !shaCanFilterShadowFormat());
  str += CString::PrintF("SHADOW_QUALITY=%1;", bFilterInProgram ? 2 : 1);
  // The clamped numbers are stored back into the settings, so a method of 7 becomes 3 and a
  // quality of 0 becomes 1 for later readers too.
  sha_iParallaxMappingMethod = std::clamp<INDEX>(sha_iParallaxMappingMethod, 0, 3);
  sha_iParallaxMappingQuality = std::clamp<INDEX>(sha_iParallaxMappingQuality, 1, 3);
  str += CString::PrintF("PARALLAX_METHOD=%1;", sha_iParallaxMappingMethod);
  str += CString::PrintF("PARALLAX_STEPS=%1;", sha_iParallaxMappingQuality);
  // NaN clamps to 0: no trilinear filtering.
  sha_fShadowTrilinearSpan = sha_fShadowTrilinearSpan > 0.0f ? std::min(sha_fShadowTrilinearSpan, 1.0f) : 0.0f;
  // At a span of 0 the macro is left out altogether, not defined as 0.
  if (sha_fShadowTrilinearSpan > 0.0f) {
    str += sha_bShadowTrilinearDithering ? "SHADOW_TRILINEAR_FILTERING=1;" : "SHADOW_TRILINEAR_FILTERING=2;";
  }
  if (gfx_iPixelProgramVersion >= 30 && gfx_fNormalizeHDROutput != 0.0f) str += "NORMALIZE_HDR=1;";
  return str;
}
