// Haze and fog registers, adjusted for the current blending, and the shadow
// filter register.
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Tests/Shader/Common/CommonShadingFixture.h"
#include "Engine/Rendering/RenCmds/Surroundings/FogVolumeState.h"
#include <cmath>

// Checks the register values that the haze, fog and shadow filter functions compute from shared
// state. Haze comes from the view the fixture makes current and is adjusted to the blending set on
// the device; fog comes from the current volume and a global switch. The fixture does not restore
// the fog state or most shadow settings, so the tests that change them put them back.
TEST_F(CommonShading, HazeColourAndMasksFollowTheCurrentBlend) {
  cs_vrc.vrc_bHaze = TRUE;
  cs_vrc.vrc_vHazeColor = Vector4f(0.2f, 0.4f, 0.8f, 1.0f);
  cs_vrc.vrc_fHazeStart = 10.0f;
  cs_vrc.vrc_fHazeEnd = 110.0f;
  struct SCase { BOOL bBlend; GfxBlend gbSrc, gbDst; FLOAT fRed; FLOAT fMultiply, fAlpha; };
  static const SCase acCases[] = {
    {FALSE, GFX_ONE, GFX_ZERO, 0.2f, 1, 1},
    {TRUE, GFX_ONE, GFX_ONE, 0.0f, 1, 1},
    {TRUE, GFX_SRC_ALPHA, GFX_ONE, 0.0f, 1, 1},
    {TRUE, GFX_DST_COLOR, GFX_SRC_COLOR, 0.5f, 1, 0},
    {TRUE, GFX_DST_COLOR, GFX_ZERO, 1.0f, 1, 0},
    {TRUE, GFX_ZERO, GFX_SRC_COLOR, 1.0f, 1, 0},
    {TRUE, GFX_ZERO, GFX_INV_SRC_COLOR, 0.0f, 1, 0},
    {TRUE, GFX_INV_DST_COLOR, GFX_ZERO, 0.0f, 1, 0},
    {TRUE, GFX_ONE, GFX_INV_SRC_ALPHA, 0.0f, 0, 1},
    {TRUE, GFX_SRC_ALPHA, GFX_INV_SRC_ALPHA, 0.2f, 0, 1},
  };
  // Where a surface is blended in, its haze must leave the target alone: black when adding, white
  // when multiplying. DST_COLOR with SRC_COLOR gives 2 x source x target, so there 0.5 is neutral.
  for (const SCase &c : acCases) {
    cs_cd->SetBlendFunction(c.gbSrc, c.gbDst);
    if (c.bBlend) cs_cd->EnableAlphaBlend();
    else cs_cd->DisableAlphaBlend();
    FLOAT af[8];
    shaGetHazeConstants(af);
    EXPECT_FLOAT_EQ(af[0], c.fRed) << c.gbSrc << " " << c.gbDst;
    // A red of 0.2 marks the rows that keep the haze's own colour, whose blue is 0.8. The neutral
    // colours are grey, so blue equals red.
    EXPECT_FLOAT_EQ(af[2], c.fRed == 0.2f ? 0.8f : c.fRed) << c.gbSrc << " " << c.gbDst;
    // The range is 110 - 10 = 100, so the start is stored as 10 / 100 and the scale as 1 / 100.
    EXPECT_FLOAT_EQ(af[4], 0.1f);
    EXPECT_FLOAT_EQ(af[5], 0.01f);
    EXPECT_EQ(af[6], c.fMultiply) << c.gbSrc << " " << c.gbDst;
    EXPECT_EQ(af[7], c.fAlpha) << c.gbSrc << " " << c.gbDst;
  }
  // Full bright without blending: the brightest channel becomes 1.
  cs_cd->DisableAlphaBlend();
  cs_vrc.vrc_eRenderingMode = RSM_FULLBRIGHT;
  FLOAT af[8];
  shaGetHazeConstants(af);
  // Divided by the brightest channel: 0.2 / 0.8 = 0.25.
  EXPECT_FLOAT_EQ(af[0], 0.25f);
  EXPECT_FLOAT_EQ(af[1], 0.5f);
  EXPECT_FLOAT_EQ(af[2], 1.0f);
  // A haze that starts where it ends stays finite.
  cs_vrc.vrc_fHazeEnd = cs_vrc.vrc_fHazeStart;
  shaGetHazeConstants(af);
  // The range is now 0, and dividing by it directly would give infinity.
  for (FLOAT f : af) EXPECT_TRUE(std::isfinite(f));
}

TEST_F(CommonShading, NoHazeGivesFarRangeAndFullMasks) {
  FLOAT af[8];
  shaGetHazeConstants(af);
  EXPECT_EQ(af[0], 0.0f);
  EXPECT_EQ(af[3], 0.0f);
  // The same start / range form as with haze, here with a start of 88888 and a range of 11111.
  EXPECT_FLOAT_EQ(af[4], 88888.0f / 11111.0f);
  EXPECT_FLOAT_EQ(af[5], 1.0f / 11111.0f);
  EXPECT_EQ(af[6], 1.0f);
  EXPECT_EQ(af[7], 1.0f);
}

TEST_F(CommonShading, FogConstantsComeFromTheVolumeThatFogsTheObject) {
  SFogVolume fv;
  const FLOAT afColor[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  std::copy(afColor, afColor + 4, fv.fv_afColor);
  fv.fv_fDensity = 0.3f;
  fv.fv_fGradient = 4.0f;
  fv.fv_boxFogSpace = Box3f(0, 2, 0, 10, 6, 10);
  fv.fv_mAbsoluteToFog = Matrix34f(1, 0, 0, 0, 0, 1, 0, -5, 0, 0, 1, 0);
  FLOAT af[16];
  // No fog switch: all zero.
  renFogVolumeState.fvs_bFog = FALSE;
  renSetFogVolume(&fv, FALSE);
  EXPECT_FALSE(shaGetFogConstants(af));
  // The registers are written even when the answer is FALSE, so a caller never uploads leftovers.
  for (FLOAT f : af) EXPECT_EQ(f, 0.0f);
  // Fogged without a test.
  renFogVolumeState.fvs_bFog = TRUE;
  ASSERT_TRUE(shaGetFogConstants(af));
  // Entries 4 to 7 are the second row of the matrix, which lowers the height by 5.
  const FLOAT afExpected[16] = {0.1f, 0.2f, 0.3f, 0.4f, 0, 1, 0, -5, 0.25f, 4, 1, 1, 0.3f, 0.125f, 4, 0};
  for (INDEX i = 0; i < 16; i++) EXPECT_FLOAT_EQ(af[i], afExpected[i]) << i;
  // A flat volume without gradient stays finite.
  fv.fv_fGradient = 0.0f;
  // Both the gradient and the height of the box are 0 now, so neither can serve as a plain
  // divisor.
  fv.fv_boxFogSpace = Box3f(0, 2, 0, 10, 2, 10);
  ASSERT_TRUE(shaGetFogConstants(af));
  for (FLOAT f : af) EXPECT_TRUE(std::isfinite(f));
  renFogVolumeState.fvs_bFog = FALSE;
  // The volume is a local variable, so it is taken out of the shared state before it goes out of
  // scope.
  renSetFogVolume(nullptr, TRUE);
}

TEST_F(CommonShading, ShadowFilterConstantsClampTheirSettings) {
  const FLOAT fDarkness = sha_fShadowDarkness, fSmoothness = sha_fShadowSmoothness;
  const FLOAT fVariance = sha_fShadowMinVariance, fSpan = sha_fShadowTrilinearSpan;
  const BOOL bDithering = sha_bShadowTrilinearDithering;
  sha_fShadowDarkness = 200.0f;
  sha_fShadowSmoothness = 0.5f;
  sha_fShadowMinVariance = -1.0f;
  sha_fShadowTrilinearSpan = 0.6f;
  sha_bShadowTrilinearDithering = FALSE;
  FLOAT af[4];
  shaGetShadowFilterConstants(af);
  EXPECT_EQ(af[0], 0.0f);
  EXPECT_EQ(af[1], 100.0f);
  EXPECT_FLOAT_EQ(af[2], 0.5f * 0.49f);
  // Without dithering the span is moved halfway towards 1: 0.6 becomes 0.8. With dithering, below,
  // it passes unchanged.
  EXPECT_FLOAT_EQ(af[3], (0.6f - 1.0f) * 0.5f + 1.0f);
  // The clamp is written back to the setting itself, not just to the register.
  EXPECT_EQ(sha_fShadowDarkness, 100.0f);
  sha_bShadowTrilinearDithering = TRUE;
  shaGetShadowFilterConstants(af);
  EXPECT_FLOAT_EQ(af[3], 0.6f);
  sha_fShadowDarkness = fDarkness;
  sha_fShadowSmoothness = fSmoothness;
  sha_fShadowMinVariance = fVariance;
  sha_fShadowTrilinearSpan = fSpan;
  sha_bShadowTrilinearDithering = bDithering;
}
