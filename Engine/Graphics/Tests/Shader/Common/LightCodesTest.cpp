// Which light variations exist, and the macro texts that follow the settings.
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Tests/Shader/Common/CommonShadingFixture.h"
#include <cstring>

// Checks how an integer light code turns into a yes or no on validity and into shader macro text,
// and how the global settings turn into the macro text that is common to the programs. The codes
// tested are bit sets: the low two bits hold the light kind, 0x04 ambient, 0x08 shadow and 0x10
// the projector. The settings are globals which the macro getter both reads and corrects, so the
// order of assignments and calls matters within a test.
TEST_F(CommonShading, LightCodeValidityFollowsKindAmbientShadowAndProgramVersion) {
  struct SCase { INDEX iCode; BOOL bValid30; BOOL bValid20; };
  static const SCase acCases[] = {
    {0x00, FALSE, FALSE},  // nothing to light with
    {0x04, TRUE, TRUE},    // ambient alone
    {0x01, TRUE, TRUE},    {0x05, TRUE, TRUE},  {0x03, TRUE, TRUE},
    {0x0D, TRUE, FALSE},   // distant, ambient, shadow: needs pixel programs 3.0
    {0x19, TRUE, FALSE},   // distant with shadow and projector
    {0x11, FALSE, FALSE},  // projector without shadow
    {0x1C, FALSE, FALSE},  // ambient, shadow, projector, no kind
    {0x0C, FALSE, FALSE},  // shadow without a kind
    {0x20, FALSE, FALSE},  {-1, FALSE, FALSE},
  };
  for (const SCase &c : acCases) {
    gfx_iPixelProgramVersion = 30;
    EXPECT_EQ(shaIsValidLightCode(c.iCode), c.bValid30) << c.iCode;
    gfx_iPixelProgramVersion = 20;
    EXPECT_EQ(shaIsValidLightCode(c.iCode), c.bValid20) << c.iCode;
  }
}

TEST_F(CommonShading, LightCodeMacrosListKindThenAmbientShadowProjector) {
  // 0x1E is 2 + 4 + 8 + 16: spot, ambient, shadow and projector, so every part appears, in the
  // fixed order.
  EXPECT_STREQ(shaGetLightCodeMacros(0x1E).ConstData(), "HAS_SPOT_LIGHT=1;HAS_AMBIENT_LIGHT=1;HAS_SHADOW=1;HAS_PROJECTOR=1;");
  EXPECT_STREQ(shaGetLightCodeMacros(0x01).ConstData(), "HAS_DISTANT_LIGHT=1;");
  EXPECT_STREQ(shaGetLightCodeMacros(0x0B).ConstData(), "HAS_OMNI_LIGHT=1;HAS_SHADOW=1;");
  EXPECT_STREQ(shaGetLightCodeMacros(0x04).ConstData(), "HAS_AMBIENT_LIGHT=1;");
}

TEST_F(CommonShading, CommonMacrosClampAndWriteBackTheirSettings) {
  // The getter writes clamped values back into these globals, so they are saved before the first
  // call.
  const INDEX iMethod = sha_iParallaxMappingMethod, iQuality = sha_iParallaxMappingQuality;
  const FLOAT fSpan = sha_fShadowTrilinearSpan, fNormalize = gfx_fNormalizeHDROutput;
  const BOOL bDithering = sha_bShadowTrilinearDithering;
  const INDEX iFormat = shb_iShadowFormat;
  sha_iParallaxMappingMethod = -4;
  sha_iParallaxMappingQuality = 7;
  sha_fShadowTrilinearSpan = 5.0f;
  sha_bShadowTrilinearDithering = FALSE;
  gfx_fNormalizeHDROutput = 1.0f;
  shb_iShadowFormat = 9;
  sha_bShadowFiltering = 1;
  gfx_ulCapabilities = 0;  // RGBA16F cannot be filtered: the program filters
  // Format 9 is cut to 5 and quality 7 to 3 steps. SHADOW_QUALITY is 2 although the filtering
  // setting is 1, because the capability bits are zero.
  EXPECT_STREQ(shaGetCommonMacros().ConstData(),
               "COLORIZE_CASCADED_SHADOWS=0;SHADOW_FORMAT=5;SHADOW_QUALITY=2;PARALLAX_METHOD=0;PARALLAX_STEPS=3;"
               "SHADOW_TRILINEAR_FILTERING=2;NORMALIZE_HDR=1;");
  EXPECT_EQ(sha_iParallaxMappingQuality, 3);
  EXPECT_EQ(sha_iParallaxMappingMethod, 0);
  EXPECT_EQ(sha_fShadowTrilinearSpan, 1.0f);
  EXPECT_EQ(shb_iShadowFormat, 5);

  // Filterable format, dithering, no HDR normalisation below programs 3.0.
  shb_iShadowFormat = 0;
  sha_bShadowTrilinearDithering = TRUE;
  gfx_iPixelProgramVersion = 20;
  // The parallax values were not set again: 0 and 3 are what the first call wrote back. With
  // dithering on, the trilinear macro is 1 instead of 2.
  EXPECT_STREQ(shaGetCommonMacros().ConstData(),
               "COLORIZE_CASCADED_SHADOWS=0;SHADOW_FORMAT=0;SHADOW_QUALITY=1;PARALLAX_METHOD=0;PARALLAX_STEPS=3;"
               "SHADOW_TRILINEAR_FILTERING=1;");
  sha_bShadowFiltering = 2;
  // A span of zero drops the trilinear macro altogether, whatever the dithering setting says.
  sha_fShadowTrilinearSpan = 0.0f;
  EXPECT_NE(strstr(shaGetCommonMacros().ConstData(), "SHADOW_QUALITY=2;"), nullptr);
  EXPECT_EQ(strstr(shaGetCommonMacros().ConstData(), "SHADOW_TRILINEAR"), nullptr);

  sha_iParallaxMappingMethod = iMethod;
  sha_iParallaxMappingQuality = iQuality;
  sha_fShadowTrilinearSpan = fSpan;
  sha_bShadowTrilinearDithering = bDithering;
  gfx_fNormalizeHDROutput = fNormalize;
  shb_iShadowFormat = iFormat;
}
