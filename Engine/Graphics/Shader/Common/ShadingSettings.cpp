/*
 * Holds the shading settings with their defaults and lists them in one declaration block as saved
 * console variables. Of these, the shadow format index is checked here: renGetShadowFormat clamps
 * it and maps it to a format, and shaCanFilterShadowFormat holds that format against the device
 * capabilities.
 */
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

INDEX sha_bShadowFiltering = 1;
FLOAT sha_fShadowSmoothness = 0.5f;
FLOAT sha_fShadowMinVariance = 0.00002f;
FLOAT sha_fShadowTrilinearSpan = 0.0f;
BOOL sha_bShadowTrilinearDithering = FALSE;
FLOAT sha_fCascadeChoiceBias = 0.01f;
FLOAT sha_fLightMapInfluence = 1.0f;
INDEX shb_iShadowFormat = 0;
FLOAT gfx_fNormalizeHDROutput = 0.0f;

static constexpr ULONG _ulSavedVar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
static constexpr SDeclHint _adhVersion3[] = {{"version", "3"}};
static constexpr SDeclHint _adhVersion4[] = {{"version", "4"}};
static constexpr SDeclHint _adhReloadShaders[] = {{"onChange_func", "gfxShaderReloadRequired"}};
static constexpr SDeclRecord _adrShadingSettings[] = {
  MD_GLOBAL(sha_bShadowFiltering, "INDEX").Flags(_ulSavedVar),
  MD_GLOBAL(sha_fShadowSmoothness, "FLOAT").Flags(_ulSavedVar).Hints(_adhVersion3),
  MD_GLOBAL(sha_fShadowMinVariance, "FLOAT").Flags(_ulSavedVar).Hints(_adhVersion3),
  MD_GLOBAL(sha_fShadowTrilinearSpan, "FLOAT").Flags(_ulSavedVar).Hints(_adhReloadShaders),
  MD_GLOBAL(sha_bShadowTrilinearDithering, "BOOL").Flags(_ulSavedVar).Hints(_adhReloadShaders),
  MD_GLOBAL(sha_fCascadeChoiceBias, "FLOAT").Flags(_ulSavedVar),
  MD_GLOBAL(sha_fLightMapInfluence, "FLOAT").Flags(_ulSavedVar),
  MD_GLOBAL(shb_iShadowFormat, "INDEX").Flags(_ulSavedVar),
  MD_GLOBAL(gfx_fNormalizeHDROutput, "FLOAT").Flags(_ulSavedVar).Hints(_adhVersion4),
};
MD_DECLARE_BLOCK("Engine", "Graphics/ShadingSettings", _adrShadingSettings);

// Indexed by shb_iShadowFormat, which is saved, so a new order would change what a stored index
// selects. The length goes with the clamp to 0..5 below.
static const GfxColorFormat _agcfShadowFormats[6] = {GFX_RG16, GFX_RGBA16, GFX_RG32F, GFX_RGBA8, GFX_RG16F, GFX_RGBA16F};

GfxColorFormat renGetShadowFormat(void) {
  // Bounded before the lookup, as the console can set it: 9 becomes 5 and gives GFX_RGBA16F, -1
  // becomes 0 and gives GFX_RG16.
  shb_iShadowFormat = std::clamp<INDEX>(shb_iShadowFormat, 0, 5);
  return _agcfShadowFormats[shb_iShadowFormat];
}

BOOL shaCanFilterShadowFormat(void) {
  switch (renGetShadowFormat()) {
    // Float formats need a capability bit, one for 32-bit and another for 16-bit channels.
    case GFX_RG32F: return (gfx_ulCapabilities & GFXF_FP32FILTER) != 0;
    case GFX_RG16F:
    case GFX_RGBA16F: return (gfx_ulCapabilities & GFXF_FP16FILTER) != 0;
    default: return TRUE;
  }
}
