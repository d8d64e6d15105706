// Mip generation in linear light, rows and columns, RGBE8, and the
// piece-wise linear curve on pixels and DXT blocks.

#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Texture/Pixels/TextureBlocks.h"
#include "Engine/Graphics/Texture/Pixels/TexturePixels.h"
#include "Engine/Graphics/Texture/Pixels/TextureRGBE.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The mean of four channel values straight through pow.
UBYTE PixelsLinearReference(UBYTE a, UBYTE b, UBYTE c, UBYTE d) {
  const DOUBLE dMean = (std::pow(a / 255.0, 2.2) + std::pow(b / 255.0, 2.2) + std::pow(c / 255.0, 2.2) +
                        std::pow(d / 255.0, 2.2)) / 4.0;
  return (UBYTE)(std::pow(dMean, 1.0 / 2.2) * 255.0 + 0.5);
}

TEST(TexturePixels, LinearLightTablesMatchPow) {
  for (INDEX i = 0; i < 256; i++) {
    ASSERT_EQ(texAverageLinearLight((UBYTE)i, (UBYTE)i, (UBYTE)i, (UBYTE)i), PixelsLinearReference(i, i, i, i)) << i;
  }
  std::mt19937 rng(37);
  for (INDEX i = 0; i < 2000000; i++) {
    const ULONG ul = rng();
    const UBYTE a = (UBYTE)ul, b = (UBYTE)(ul >> 8), c = (UBYTE)(ul >> 16), d = (UBYTE)(ul >> 24);
    ASSERT_EQ(texAverageLinearLight(a, b, c, d), PixelsLinearReference(a, b, c, d)) << (int)a << " " << (int)b
                                                                                   << " " << (int)c << " " << (int)d;
  }
}

TEST(TexturePixels, MipsAverageInLinearLightAndRowsByHalvedBytes) {
  // 2 x 2 of black and white: the linear mean, not 0x7F.
  std::vector<ULONG> aul = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0};
  texGenerateMips(aul.data(), 2, 2, FALSE, GFX_RGBA8);
  EXPECT_EQ(aul[4], 0xFFBABABAu);
  // Alpha is a plain mean.
  std::vector<ULONG> aulAlpha = {0x00000000, 0xFF000000, 0xFF000000, 0xFF000000, 0};
  texGenerateMips(aulAlpha.data(), 2, 2, FALSE, GFX_RGBA8);
  EXPECT_EQ(aulAlpha[4] >> 24, 191u);
  // A 4 x 1 row: halved bytes, 2 x 1 then 1 x 1.
  std::vector<ULONG> aulRow = {0xFF000000, 0xFFFFFFFF, 0x02040608, 0x0A0C0E10, 0, 0, 0};
  texGenerateMips(aulRow.data(), 4, 1, FALSE, GFX_RGBA8);
  EXPECT_EQ(aulRow[4], 0xFE7F7F7Fu);
  EXPECT_EQ(aulRow[5], 0x06080A0Cu);
  EXPECT_EQ(aulRow[6], 0x82434445u);
  // Odd sides drop their last column and row; cube faces follow a chain apart.
  ULONG *pulChain = texBuildMipChain(std::vector<ULONG>(3 * 3, 0xFF808080).data(), 3, 3, GFX_RGBA8);
  EXPECT_EQ(pulChain[9], 0xFF808080u);
  memFree(pulChain);
  const SQUAD ctChain = texChainPixels(2, 1);
  ASSERT_EQ(ctChain, 3);
  std::vector<ULONG> aulCube(6 * ctChain, 0);
  for (INDEX iFace = 0; iFace < 6; iFace++) {
    aulCube[iFace * ctChain] = 0x02020202UL * (iFace + 1);
    aulCube[iFace * ctChain + 1] = 0x02020202UL * (iFace + 1);
  }
  texGenerateMips(aulCube.data(), 2, 1, TRUE, GFX_RGBA8);
  for (INDEX iFace = 0; iFace < 6; iFace++) EXPECT_EQ(aulCube[iFace * ctChain + 2], 0x02020202UL * (iFace + 1));
}

TEST(TexturePixels, RGBE8EncodesAndAverages) {
  EXPECT_EQ(gfxEncodeRGBE8(1, 1, 1), 129u << 24 | 224u << 16 | 224u << 8 | 224u);
  EXPECT_EQ(gfxEncodeRGBE8(32767, 0, 0), 248u << 24 | 234u << 16);
  EXPECT_EQ(gfxEncodeRGBE8(0, 0, 0), 0u);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  EXPECT_EQ(gfxEncodeRGBE8(fNaN, -1, 0), 0u);
  EXPECT_EQ(gfxEncodeRGBE8(fInf, 0, 0), gfxEncodeRGBE8(32767, 0, 0));
  // The mean of 2 and 0 (twice each) is 1 in every channel.
  const ULONG ulTwo = gfxEncodeRGBE8(2, 2, 2), ulZero = gfxEncodeRGBE8(0, 0, 0);
  std::vector<ULONG> aul = {ulTwo, ulZero, ulZero, ulTwo, 0};
  texGenerateMips(aul.data(), 2, 2, FALSE, GFX_RGBE8);
  FLOAT afMean[3];
  gfxDecodeRGBE8(aul[4], afMean[0], afMean[1], afMean[2]);
  for (FLOAT f : afMean) EXPECT_NEAR(f, 1.0f, 0.01f);
}

TEST(TexturePixels, PWLCurve) {
  EXPECT_EQ(texPWLChannel(0), 0);
  EXPECT_EQ(texPWLChannel(255), 255);
  EXPECT_EQ(texPWLChannel(128), 120);
  // Pixels: colour converted, alpha kept; other formats untouched.
  ULONG aul[2] = {0x40FF8000, 0x12808080};
  texConvertToPWL(GFX_RGBA8, aul, sizeof(aul));
  EXPECT_EQ(aul[0], 0x40FF7800u);
  EXPECT_EQ(aul[1], 0x12787878u);
  texConvertToPWL(GFX_RGBA16, aul, sizeof(aul));
  EXPECT_EQ(aul[1], 0x12787878u);
}

// Decodes one DXT1 block to its 16 pixels.
std::vector<ULONG> PixelsDecodeBlock(const UBYTE *pub) {
  std::vector<ULONG> aul(16);
  texDecompressDXT(pub, aul.data(), 4, 4, FALSE, GFX_RGBc);
  return aul;
}

TEST(TexturePixels, PWLBlocksKeepTheirModeAndPixels) {
  const struct {
    UWORD uw0, uw1;
  } acase[] = {
    {0x0002, 0x0001},  // four colours that meet: one colour, blue not full
    {0x209F, 0x205F},  // the same with blue full
    {0x0820, 0x001F},  // four colours whose order turns around
    {0x001F, 0x0820},  // three colours whose order turns around
    {0xF800, 0x0000},  // unchanged order
  };
  for (const auto &c : acase) {
    UBYTE aub[8] = {(UBYTE)c.uw0, (UBYTE)(c.uw0 >> 8), (UBYTE)c.uw1, (UBYTE)(c.uw1 >> 8), 0xE4, 0x1B, 0x4E, 0xB1};
    const std::vector<ULONG> aulBefore = PixelsDecodeBlock(aub);
    texConvertToPWL(GFX_RGBc, aub, sizeof(aub));
    const UWORD uw0 = (UWORD)(aub[0] | aub[1] << 8), uw1 = (UWORD)(aub[2] | aub[3] << 8);
    EXPECT_EQ(uw0 > uw1, c.uw0 > c.uw1) << c.uw0;
    const std::vector<ULONG> aulAfter = PixelsDecodeBlock(aub);
    // Each pixel keeps its end point: pixels alike before stay alike after,
    // and the transparent entry stays where it was.
    for (INDEX i = 0; i < 16; i++) {
      EXPECT_EQ(aulAfter[i] >> 24, aulBefore[i] >> 24) << c.uw0 << " " << i;
      for (INDEX j = 0; j < 16; j++) {
        if (aulBefore[i] == aulBefore[j]) {
          EXPECT_EQ(aulAfter[i], aulAfter[j]) << c.uw0 << " " << i << " " << j;
        }
      }
    }
  }
  // The colour block of a 16-byte block is its second half.
  UBYTE aub16[16] = {1, 2, 3, 4, 5, 6, 7, 8, 0x20, 0x08, 0x1F, 0x00, 0, 0, 0, 0};
  texConvertToPWL(GFX_RGBAc, aub16, sizeof(aub16));
  EXPECT_EQ(aub16[0], 1);
  EXPECT_GT(aub16[8] | aub16[9] << 8, aub16[10] | aub16[11] << 8);
}

}  // namespace
