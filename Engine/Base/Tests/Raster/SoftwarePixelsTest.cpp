// The software device's pixel routines, run on a pixel state of their own.
#include "Engine/Base/Raster/SoftwarePixels.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

ULONG SoftPixelsDepthBits(FLOAT f) {
  ULONG ul;
  memcpy(&ul, &f, 4);
  return ul;
}

// One pixel with a colour and a depth buffer, all switches off.
class SoftwarePixels : public testing::Test {
protected:
  ULONG sp_ulColor = 0xFF000000UL;
  ULONG sp_ulDepth = SoftPixelsDepthBits(0.5f);
  ULONG sp_aulTexels[8] = {};
  void SetUp() override {
    swr_ps = SSwrPixelState();
    swr_ps.ps_pulColor = &sp_ulColor;
    swr_ps.ps_pulDepth = &sp_ulDepth;
    swr_ps.ps_slIndex = 0;
    static const ULONG ulWhite = 0xFFFFFFFFUL;
    swr_ps.ps_txSampler0 = SSwrTexels{&ulWhite, 1, 1};
  }
  void SetDepth(FLOAT f) {
    swr_ps.ps_fDepth = f;
    swr_ps.ps_ulDepth = SoftPixelsDepthBits(f);
  }
};

TEST_F(SoftwarePixels, DepthTestOfTheSimpleShaderAndOfTheDepthOnlyRoutine) {
  // Equal depth passes the simple shader's test but not the depth-only one.
  struct SCase {
    FLOAT fDepth;
    bool bSimpleWrites;
    bool bDepthOnlyWrites;
  } acase[] = {{0.25f, true, true}, {0.5f, true, false}, {0.75f, false, false}};
  for (const SCase &c : acase) {
    swr_ps.ps_bDepthTest = TRUE;
    swr_ps.ps_bDepthWrite = TRUE;
    swr_ps.ps_colConstant = 0xFF112233UL;
    sp_ulColor = 0;
    sp_ulDepth = SoftPixelsDepthBits(0.5f);
    SetDepth(c.fDepth);
    swrShadePixel();
    EXPECT_EQ(sp_ulColor == 0xFF112233UL, c.bSimpleWrites) << c.fDepth;
    EXPECT_EQ(sp_ulDepth == swr_ps.ps_ulDepth, c.bSimpleWrites) << c.fDepth;
    // The depth-only routine: stored 0.5 becomes the pixel's depth when it
    // writes (at equal depth a write would leave the same bits).
    sp_ulColor = 0;
    sp_ulDepth = SoftPixelsDepthBits(0.5f);
    swrShadeDepthAlphaTested();
    EXPECT_EQ(sp_ulDepth, c.bDepthOnlyWrites ? swr_ps.ps_ulDepth : SoftPixelsDepthBits(0.5f)) << c.fDepth;
    EXPECT_EQ(sp_ulColor, 0u) << "the depth-only routine writes no colour";
  }
}

TEST_F(SoftwarePixels, DepthOnlyRoutineStoresDepthOnlyForTexelsWithTheTopAlphaBit) {
  for (ULONG ulAlpha : {0u, 127u, 128u, 255u}) {
    const ULONG ulTexel = (ulAlpha << 24) | 0x00FFFFFFUL;
    swr_ps.ps_txSampler0 = SSwrTexels{&ulTexel, 1, 1};
    sp_ulDepth = SoftPixelsDepthBits(0.5f);
    SetDepth(0.25f);
    swrShadeDepthAlphaTested();
    EXPECT_EQ(sp_ulDepth == SoftPixelsDepthBits(0.25f), ulAlpha >= 128) << ulAlpha;
  }
}

TEST_F(SoftwarePixels, ColourModes) {
  // Texel 0x80FF4020 times the constant 0xFF8080FF or the colour 0xFFFFFFFF.
  const ULONG ulTexel = 0x80FF4020UL;
  swr_ps.ps_txSampler0 = SSwrTexels{&ulTexel, 1, 1};
  swr_ps.ps_colConstant = 0xFF8080FFUL;
  const FLOAT afWhite[4] = {1, 1, 1, 1};
  memcpy(swr_ps.ps_aafSets[2], afWhite, sizeof(afWhite));
  struct SCase {
    INDEX iMode;
    COLOR colExpected;
  } acase[] = {
    {SWR_MODE_CONSTANT, 0xFF8080FFUL},
    {SWR_MODE_COLOR, 0xFFFFFFFFUL},
    {SWR_MODE_TEX, colMultiply(0x80FF4020UL, 0xFF8080FFUL)},
    {SWR_MODE_TEX_COLOR, 0x80FF4020UL},
  };
  for (const SCase &c : acase) {
    swr_ps.ps_iColorMode = c.iMode;
    sp_ulColor = 0;
    swrShadePixel();
    EXPECT_EQ(sp_ulColor, c.colExpected) << c.iMode;
  }
}

TEST_F(SoftwarePixels, AlphaTestAndBlending) {
  swr_ps.ps_bAlphaTest = TRUE;
  swr_ps.ps_ulAlphaRef = 128;  // reference 0.5: 127.5 rounds up
  for (ULONG ulAlpha : {127u, 128u}) {
    sp_ulColor = 0xFF000000UL;
    swr_ps.ps_colConstant = (ulAlpha << 24) | 0xFFFFFFUL;
    swrShadePixel();
    EXPECT_EQ(sp_ulColor != 0xFF000000UL, ulAlpha == 128) << ulAlpha;
  }
  swr_ps.ps_bAlphaTest = FALSE;
  swr_ps.ps_bBlend = TRUE;
  sp_ulColor = 0xFF000000UL;
  swr_ps.ps_colConstant = 0x80FFFFFFUL;
  swrShadePixel();
  EXPECT_EQ(sp_ulColor, colLerp(0xFF000000UL, 0x80FFFFFFUL, 0x80));
}

TEST(SoftwarePixelHelpers, MatchTheColourFunctions) {
  const COLOR acol[] = {0, 0xFFFFFFFFUL, 0x80808080UL, 0xFF000000UL, 0x12345678UL, 0xFEDCBA98UL, 0x7F00FF01UL};
  for (COLOR a : acol) {
    for (COLOR b : acol) {
      EXPECT_EQ(swrMultiply(a, b), colMultiply(a, b)) << std::hex << a << " " << b;
      for (INDEX f : {0, 1, 127, 128, 200, 255}) {
        EXPECT_EQ(swrLerp(a, b, (ULONG)f), colLerp(a, b, f)) << std::hex << a << " " << b << " " << f;
      }
    }
  }
  // Every pair of channel values, each channel a different pair.
  for (ULONG a = 0; a < 256; a++) {
    for (ULONG b = 0; b < 256; b++) {
      const COLOR colA = a | ((255 - a) << 8) | (b << 16) | (a << 24);
      const COLOR colB = b | (a << 8) | ((255 - b) << 16) | ((a ^ b) << 24);
      ASSERT_EQ(swrMultiply(colA, colB), colMultiply(colA, colB)) << a << " " << b;
      ASSERT_EQ(swrLerp(colA, colB, b), colLerp(colA, colB, (INDEX)b)) << a << " " << b;
    }
  }
  const FLOAT af[4] = {1.0f, 0.5f, 0.0f, 2.0f};
  EXPECT_EQ(swrPackColor(af), 0xFFFF8000UL);
  const FLOAT afOdd[4] = {-1.0f, 0.50196f, NAN, 0.999f};
  EXPECT_EQ(swrPackColor(afOdd), 0xFF008000UL);
}

TEST(SoftwarePixelHelpers, TexelAddressingTakesTheFloorAndRepeats) {
  // Eight texels in a row; u = -0.25 gives x = -2.5: texels 5 and 6 (the
  // floor, -3, repeated), each half.
  ULONG aul[8];
  for (INDEX i = 0; i < 8; i++) aul[i] = 0xFF000000UL | (ULONG)(i * 32);
  const SSwrTexels tx = {aul, 8, 1};
  EXPECT_EQ(swrSampleBilinear(tx, -0.25f, 0.5f), colLerp(aul[5], aul[6], 128));
  // Just below 0: the last texel, weights within range.
  const COLOR col = swrSampleBilinear(tx, -0.0001f, 0.5f);
  EXPECT_EQ(col, colLerp(aul[7], aul[0], 128));
  // Nearest texel: floor, repeated.
  EXPECT_EQ(swrSampleNearest(tx, -0.01f, 0.0f), aul[7]);
  EXPECT_EQ(swrSampleNearest(tx, 0.3f, 7.9f), aul[2]);
  EXPECT_EQ(swrSampleNearest(tx, 1.0f, 0.0f), aul[0]);
}

}  // namespace
