// DXT block decoding: palettes, alpha, levels below a block, refusals.

#include "Engine/Graphics/Texture/Pixels/TextureBlocks.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A DXT1 colour block with the given end points and one index per pixel.
std::vector<UBYTE> BlocksColourBlock(UWORD uw0, UWORD uw1, const INDEX aiIndex[16]) {
  std::vector<UBYTE> aub = {(UBYTE)uw0, (UBYTE)(uw0 >> 8), (UBYTE)uw1, (UBYTE)(uw1 >> 8), 0, 0, 0, 0};
  for (INDEX i = 0; i < 16; i++) aub[4 + i / 4] |= (UBYTE)(aiIndex[i] << (i % 4 * 2));
  return aub;
}

const INDEX aiBlocksRamp[16] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};

TEST(TextureBlocks, ColourPaletteRoundsLikeTheFormat) {
  ULONG aul[16];
  // Four colours: the thirds are (2a + b) * 85 >> 8, not exact thirds.
  std::vector<UBYTE> aub = BlocksColourBlock(0xFFFF, 0x0000, aiBlocksRamp);
  ASSERT_TRUE(texDecompressDXT(aub.data(), aul, 4, 4, FALSE, GFX_RGBc));
  EXPECT_EQ(aul[0], 0xFFFFFFFFu);
  EXPECT_EQ(aul[1], 0xFF000000u);
  EXPECT_EQ(aul[2], 0xFFA9A9A9u);  // 169
  EXPECT_EQ(aul[3], 0xFF545454u);  // 84
  // Three colours: the half, and a yellow entry with alpha 0.
  aub = BlocksColourBlock(0xFFFF, 0xFFFF, aiBlocksRamp);
  ASSERT_TRUE(texDecompressDXT(aub.data(), aul, 4, 4, FALSE, GFX_RGBc));
  EXPECT_EQ(aul[2], 0xFFFFFFFFu);
  EXPECT_EQ(aul[3], 0x00FFFF00u);
  // 5:6:5 channels widen by repeating their top bits.
  aub = BlocksColourBlock(0x8410, 0x0000, aiBlocksRamp);
  ASSERT_TRUE(texDecompressDXT(aub.data(), aul, 4, 4, FALSE, GFX_RGBc));
  EXPECT_EQ(aul[0], 0xFF848284u);
}

TEST(TextureBlocks, AlphaOfDXT3AndDXT5) {
  ULONG aul[16];
  // DXT5 with a0 255 and a1 0: indices 0..7 on the first row pair.
  std::vector<UBYTE> aub = {255, 0};
  UQUAD uqIndices = 0;
  for (INDEX i = 0; i < 16; i++) uqIndices |= (UQUAD)(i % 8) << (i * 3);
  for (INDEX i = 0; i < 6; i++) aub.push_back((UBYTE)(uqIndices >> (i * 8)));
  const std::vector<UBYTE> aubColour = BlocksColourBlock(0xFFFF, 0x0000, aiBlocksRamp);
  aub.insert(aub.end(), aubColour.begin(), aubColour.end());
  ASSERT_TRUE(texDecompressDXT(aub.data(), aul, 4, 4, FALSE, GFX_RGBAc));
  const ULONG aulExpected[8] = {255, 0, 219, 182, 146, 109, 73, 36};
  for (INDEX i = 0; i < 16; i++) EXPECT_EQ(aul[i] >> 24, aulExpected[i % 8]) << i;
  EXPECT_EQ(aul[2] & 0xFFFFFF, 0xA9A9A9u);
  // a0 <= a1: four steps, then 0 and 255.
  aub[0] = 10;
  aub[1] = 200;
  ASSERT_TRUE(texDecompressDXT(aub.data(), aul, 4, 4, FALSE, GFX_RGBAc));
  const ULONG aulSixths[8] = {10, 200, 48, 86, 124, 162, 0, 255};
  for (INDEX i = 0; i < 8; i++) EXPECT_EQ(aul[i] >> 24, aulSixths[i]) << i;
  // DXT3: four explicit bits a pixel, times 17.
  std::vector<UBYTE> aub3 = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
  aub3.insert(aub3.end(), aubColour.begin(), aubColour.end());
  ASSERT_TRUE(texDecompressDXT(aub3.data(), aul, 4, 4, FALSE, GFX_RGBcA));
  for (INDEX i = 0; i < 16; i++) EXPECT_EQ(aul[i] >> 24, (ULONG)i * 17) << i;
  // The colour is the colour block's.
  EXPECT_EQ(aul[0] & 0xFFFFFF, 0xFFFFFFu);
}

TEST(TextureBlocks, ChainLevelsBelowABlockAreCut) {
  // An 8 x 2 chain: 8 x 2 (two blocks), 4 x 1 (one), 2 x 1 (one), 1 x 1 (one).
  const SQUAD ctBytes = texDXTSourceSize(GFX_RGBc, 8, 2, TRUE);
  ASSERT_EQ(ctBytes, 16 + 8 + 8 + 8);
  std::vector<UBYTE> aub;
  const UWORD auwColours[5] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0x07FF};
  const INDEX aiZero[16] = {};
  for (UWORD uw : auwColours) {
    const std::vector<UBYTE> aubBlock = BlocksColourBlock(uw, 0, aiZero);
    aub.insert(aub.end(), aubBlock.begin(), aubBlock.end());
  }
  std::vector<ULONG> aul(16 + 4 + 2 + 1 + 1, 0x12345678);
  ASSERT_TRUE(texDecompressDXT(aub.data(), aul.data(), 8, 2, TRUE, GFX_RGBc));
  for (INDEX i = 0; i < 16; i++) EXPECT_EQ(aul[i], (i % 8) < 4 ? 0xFFFF0000u : 0xFF00FF00u) << i;
  for (INDEX i = 16; i < 20; i++) EXPECT_EQ(aul[i], 0xFF0000FFu) << i;
  EXPECT_EQ(aul[20], 0xFFFFFF00u);
  EXPECT_EQ(aul[21], 0xFFFFFF00u);
  EXPECT_EQ(aul[22], 0xFF00FFFFu);
  EXPECT_EQ(aul[23], 0x12345678u);  // nothing past the chain
}

TEST(TextureBlocks, PartialBlocksAndRefusals) {
  // 6 x 6 decodes its one whole block and leaves the rest.
  const INDEX aiZero[16] = {};
  std::vector<UBYTE> aub = BlocksColourBlock(0xFFFF, 0, aiZero);
  aub.resize((size_t)texDXTSourceSize(GFX_RGBc, 6, 6, FALSE));
  std::vector<ULONG> aul(36, 7);
  ASSERT_TRUE(texDecompressDXT(aub.data(), aul.data(), 6, 6, FALSE, GFX_RGBc));
  for (INDEX i = 0; i < 36; i++) EXPECT_EQ(aul[i], (i % 6 < 4 && i / 6 < 4) ? 0xFFFFFFFFu : 7u) << i;
  // A wide level below a block: its tile is sized from it, not from a limit.
  const PIX pixWide = 8192;
  std::vector<UBYTE> aubWide((size_t)texDXTSourceSize(GFX_RGBAc, pixWide, 2, FALSE), 0);
  std::vector<ULONG> aulWide((size_t)pixWide * 2);
  EXPECT_TRUE(texDecompressDXT(aubWide.data(), aulWide.data(), pixWide, 2, FALSE, GFX_RGBAc));
  // Other formats and sizes outside the limits write nothing.
  EXPECT_FALSE(texDecompressDXT(aub.data(), aul.data(), 4, 4, FALSE, GFX_RGBA8));
  EXPECT_FALSE(texDecompressDXT(aub.data(), aul.data(), 0, 4, FALSE, GFX_RGBc));
  EXPECT_FALSE(texDecompressDXT(aub.data(), aul.data(), 4, TEX_DXT_MAX_SIDE + 1, FALSE, GFX_RGBc));
  EXPECT_EQ(aul[35], 7u);
}

}  // namespace
