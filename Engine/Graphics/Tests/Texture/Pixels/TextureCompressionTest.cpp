// DXT compression through libsquish: levels below a block, and blocks that
// decode (ours and libsquish's decoder) to the source.

#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Texture/Pixels/TextureBlocks.h"
#include "Engine/Graphics/Texture/Pixels/TextureCompression.h"
#include "Engine/Graphics/Texture/Pixels/TexturePixels.h"
#include <gtest/gtest.h>
#include <squish.h>
#include <cstdlib>
#include <vector>

namespace {

// The largest channel difference of two pixels (alpha too when asked).
INDEX CompressionDifference(ULONG ulA, ULONG ulB, BOOL bAlpha) {
  INDEX iMax = 0;
  for (INDEX iShift = 0; iShift < (bAlpha ? 32 : 24); iShift += 8) {
    iMax = std::max(iMax, std::abs((INDEX)(ulA >> iShift & 255) - (INDEX)(ulB >> iShift & 255)));
  }
  return iMax;
}

TEST(TextureCompression, ALevelBelowABlockRepeatsItsPixels) {
  const ULONG aul[4] = {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF};
  std::vector<UBYTE> aub(16, 0xCD);
  texCompressChain(aul, aub.data(), 2, 2, FALSE, GFX_RGBc);
  // One 8-byte block, nothing past it.
  EXPECT_EQ(aub[8], 0xCD);
  ULONG aulBlock[16];
  texDecodeDXT1Blocks(aub.data(), aulBlock, 4, 4);
  for (INDEX i = 0; i < 16; i++) EXPECT_EQ(aulBlock[i], aul[(i / 4 % 2) * 2 + i % 2]) << i;
  // Formats that are not DXT write nothing.
  texCompressChain(aul, aub.data() + 8, 2, 2, FALSE, GFX_RGBA8);
  EXPECT_EQ(aub[8], 0xCD);
}

TEST(TextureCompression, ChainsDecodeToTheSource) {
  // A smooth picture with an alpha ramp: range fit stays close on it.
  const PIX pixW = 64, pixH = 32;
  std::vector<ULONG> aulPicture((size_t)pixW * pixH);
  for (PIX y = 0; y < pixH; y++) {
    for (PIX x = 0; x < pixW; x++) {
      aulPicture[(size_t)y * pixW + x] = (ULONG)(x * 4) << 24 | (ULONG)(x * 2) << 16 | (ULONG)(y * 4) << 8 | 0x40;
    }
  }
  const struct {
    GfxColorFormat gcf;
    INDEX iSquishFlags;
    BOOL bAlpha;
  } acase[] = {
    {GFX_RGBc, squish::kDxt1, FALSE},
    {GFX_RGBcA, squish::kDxt3, TRUE},
    {GFX_RGBAc, squish::kDxt5, TRUE},
  };
  for (const auto &c : acase) {
    std::vector<UBYTE> aubBlocks((size_t)gfxTextureSize(c.gcf, pixW, pixH, 1, TRUE, FALSE));
    texCompressDXT(aulPicture.data(), aubBlocks.data(), pixW, pixH, FALSE, c.gcf);
    std::vector<ULONG> aulOurs((size_t)texChainPixels(pixW, pixH));
    ASSERT_TRUE(texDecompressDXT(aubBlocks.data(), aulOurs.data(), pixW, pixH, TRUE, c.gcf));
    // Level 0 is near the source.
    INDEX iWorstSource = 0;
    for (size_t i = 0; i < aulPicture.size(); i++) {
      const ULONG ulSource = c.bAlpha ? aulPicture[i] : aulPicture[i] | 0xFF000000UL;
      iWorstSource = std::max(iWorstSource, CompressionDifference(aulOurs[i], ulSource, TRUE));
    }
    EXPECT_LE(iWorstSource, 8) << c.gcf;
    // libsquish's decoder reads every level alike (red, green, blue, alpha
    // bytes), but for the rounding of the thirds.
    const UBYTE *pubBlocks = aubBlocks.data();
    size_t iPixel = 0;
    INDEX iWorstSquish = 0;
    for (PIX w = pixW, h = pixH;; w = std::max(w / 2, 1), h = std::max(h / 2, 1)) {
      std::vector<UBYTE> aubRGBA((size_t)w * h * 4);
      squish::DecompressImage(aubRGBA.data(), w, h, pubBlocks, c.iSquishFlags);
      for (size_t i = 0; i < (size_t)w * h; i++, iPixel++) {
        const UBYTE *pub = &aubRGBA[i * 4];
        const ULONG ulSquish = (ULONG)pub[3] << 24 | (ULONG)pub[0] << 16 | (ULONG)pub[1] << 8 | pub[2];
        iWorstSquish = std::max(iWorstSquish, CompressionDifference(aulOurs[iPixel], ulSquish, TRUE));
      }
      pubBlocks += gfxTextureSize(c.gcf, w, h, 1, FALSE, FALSE);
      if (w == 1 && h == 1) break;
    }
    EXPECT_EQ(iPixel, aulOurs.size());
    EXPECT_LE(iWorstSquish, 2) << c.gcf;
  }
}

}  // namespace
