// Finalizing texture content for a platform: dropped levels, the Xenon gamma
// curve, compression, and what is left of the platform settings.
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Texture/Pixels/TextureBlocks.h"
#include "Engine/Graphics/Texture/Pixels/TexturePixels.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Level i of every chain is one grey: 0x80 + 8 i, so a level keeps its
// identity through a move and tells whether the gamma curve ran.
ULONG FinLevelGrey(INDEX iLevel) {
  // Level 2, for example, gives 0x90 and so 0xFF909090. The sum fits a byte up to level 15 (0xF8);
  // a level 16 would carry into the next channel.
  const ULONG ul = 0x80 + 8 * (ULONG)iLevel;
  return 0xFF000000UL | ul << 16 | ul << 8 | ul;
}

// A texture of 32-bit content, each level filled with its grey.
Ptr<CStaticTexture> FinMakeTexture(PIX pixW, PIX pixH, TexFormat tf, ULONG ulFlags) {
  // The types must be declared before the new below asks for the class's data type. The table test
  // comes here once per case, so the declarations have to bear being repeated.
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Engine");
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->tx_pixWidth = pixW;
  ptx->tx_pixHeight = pixH;
  ptx->tx_eFormat = tf;
  ptx->tx_ulFlags = ulFlags;
  const GfxColorFormat gcf = texContentFormat(tf);
  const INDEX ctFaces = (ulFlags & TXF_CUBEMAP) ? 6 : 1;
  // The buffer has to hold exactly what the loops below write: a whole chain for each face, six
  // for a cube map.
  ptx->tx_aubContent.New((INDEX)texContentSize(gcf, pixW, pixH, ctFaces, 1));
  ULONG *pul = (ULONG *)ptx->tx_aubContent.sa_pItems;
  for (INDEX iFace = 0; iFace < ctFaces; iFace++) {
    for (INDEX iLevel = 0; iLevel < texChainLevels(pixW, pixH); iLevel++) {
      // The level size is in bytes, hence the division by 4. The clamp to 1 serves oblong
      // textures, whose shorter side shifts down to 0 while the longer one still has levels to go.
      const SQUAD sqPixels = texLevelSize(gcf, std::max(pixW >> iLevel, 1), std::max(pixH >> iLevel, 1)) / 4;
      // The pointer runs on across levels and faces, so a face's whole chain lies before the next
      // face begins.
      for (SQUAD i = 0; i < sqPixels; i++) *pul++ = FinLevelGrey(iLevel);
    }
  }
  return ptx;
}

// The first pixel of level 0, decoded when compressed.
ULONG FinFirstPixel(CBaseTexture &tx) {
  const GfxColorFormat gcf = tx.GetContentFormat();
  // Reads the buffer directly, so the content must be neither packed nor empty when this is
  // called.
  if (!texIsCompressed(tx.tx_eFormat)) return *(const ULONG *)tx.tx_aubContent.sa_pItems;
  // The decoder gets the full size of level 0, so the buffer must hold all of it although one
  // pixel is returned.
  std::vector<ULONG> aul((size_t)tx.tx_pixWidth * tx.tx_pixHeight);
  texDecompressDXT(tx.tx_aubContent.sa_pItems, aul.data(), tx.tx_pixWidth, tx.tx_pixHeight, FALSE, gcf);
  return aul[0];
}

// Puts each colour channel through the curve by itself and keeps alpha as it is.
ULONG FinPWL(ULONG ul) {
  return (ul & 0xFF000000UL) | (ULONG)texPWLChannel((UBYTE)(ul >> 16)) << 16 |
         (ULONG)texPWLChannel((UBYTE)(ul >> 8)) << 8 | texPWLChannel((UBYTE)ul);
}

}  // namespace

TEST(TextureFinalize, PlatformsReduceConvertAndCompress) {
  struct SCase {
    const char *strWhat;
    ULONG ulPlatform;
    PIX pixSide;
    ULONG ulFlags;
    CPlatformMip pm;  // applies when its platforms are not 0
    PIX pixExpectedSide;
    TexFormat tfExpected;
    BOOL bPWL;
  };
  // With no platforms set, the loop below adds no entry, so these cases run on the texture's own
  // flags and size alone.
  const CPlatformMip pmNone = {0, 0, FALSE};
  // Rows are meant to be read against each other: at 256 on Xenon a plain colour map stays RGB8
  // and takes the curve, while a normal map is compressed without it. The console entry asks for a
  // skip of 3, yet the PC row stays at 256.
  const SCase acs[] = {
    {"large colour map on Cell", PLA_CELL, 2048, TXF_MIPMAPS, pmNone, 1024, TXF_RGBc, FALSE},
    {"65536 pixels on Xenon", PLA_XENON, 256, TXF_MIPMAPS, pmNone, 256, TXF_RGB8, TRUE},
    {"normal map on Xenon", PLA_XENON, 256, TXF_MIPMAPS | TXF_NORMAP, pmNone, 256, TXF_RGBc, FALSE},
    {"no gamma curve asked", PLA_XENON, 256, TXF_MIPMAPS | TXF_NOPWL, pmNone, 256, TXF_RGB8, FALSE},
    {"constant light map on Cell", PLA_CELL, 512, TXF_MIPMAPS | TXF_CONSTANT | TXF_LIGHTMAP, pmNone, 512, TXF_RGB8, FALSE},
    {"4 x 4 with compression asked", PLA_XENON, 4, TXF_MIPMAPS, {PLA_XENON, 0, TRUE}, 4, TXF_RGB8, TRUE},
    {"PC keeps it", PLA_PC, 256, TXF_MIPMAPS | TXF_NORMAP, pmNone, 256, TXF_RGB8, FALSE},
    {"PC entry compresses", PLA_PC, 256, TXF_MIPMAPS, {PLA_PC, 0, TRUE}, 256, TXF_RGBc, FALSE},
    {"console entry not for PC", PLA_PC, 256, TXF_MIPMAPS, {PLA_XENON | PLA_CELL, 3, TRUE}, 256, TXF_RGB8, FALSE},
    {"entry raises the skip", PLA_PC, 64, TXF_MIPMAPS, {PLA_PC, 2, FALSE}, 16, TXF_RGB8, FALSE},
    {"old Xbox as PC", PLA_XBOX, 64, TXF_MIPMAPS, pmNone, 64, TXF_RGB8, FALSE},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.strWhat);
    Ptr<CStaticTexture> ptx = FinMakeTexture(cs.pixSide, cs.pixSide, TXF_RGB8, cs.ulFlags);
    if (cs.pm.pm_ePlatforms != 0) {
      ptx->tx_apmPlatformMips.New(1);
      ptx->tx_apmPlatformMips[0] = cs.pm;
    }
    ptx->Finalize(cs.ulPlatform, "Test.tex");
    EXPECT_EQ(ptx->tx_pixWidth, cs.pixExpectedSide);
    EXPECT_EQ(ptx->tx_pixHeight, cs.pixExpectedSide);
    EXPECT_EQ(ptx->tx_eFormat, cs.tfExpected);
    // The count must be that of a full chain from the new side down, so dropped levels may leave
    // no bytes behind.
    EXPECT_EQ(ptx->tx_aubContent.Count(), texContentSize(texContentFormat(cs.tfExpected), cs.pixExpectedSide,
                                                         cs.pixExpectedSide, 1, 1));
    // Entries go even when they did not apply, as in the console entry finalized for PC.
    EXPECT_EQ(ptx->tx_apmPlatformMips.Count(), 0);
    EXPECT_NE(ptx->tx_ulFlags & TXF_DONTPACK, 0u);
    // The new level 0 is the old level of the skip, through the curve when
    // it ran; compression keeps the grey within a step of 565 rounding.
    INDEX iSkip = 0;
    while ((cs.pixSide >> iSkip) > cs.pixExpectedSide) iSkip++;
    // From 64 to 16 the skip is 2, so grey 0x90 is expected; from 2048 to 1024 it is 1, so 0x88.
    const ULONG ulExpected = cs.bPWL ? FinPWL(FinLevelGrey(iSkip)) : FinLevelGrey(iSkip);
    const ULONG ulFirst = FinFirstPixel(*ptx);
    // Alpha is left out. Neighbouring levels are 8 apart, more than the tolerance of 6, so
    // uncompressed content from the wrong level fails.
    for (INDEX iShift : {0, 8, 16}) {
      EXPECT_NEAR((INDEX)((ulFirst >> iShift) & 0xFF), (INDEX)((ulExpected >> iShift) & 0xFF), 6) << iShift;
    }
  }
}

TEST(TextureFinalize, EveryFaceOfACubeMapIsReducedAndCompressed) {
  Ptr<CStaticTexture> ptx = FinMakeTexture(512, 512, TXF_RGBA8, TXF_MIPMAPS | TXF_CUBEMAP | TXF_NORMAP);
  ptx->tx_apmPlatformMips.New(1);  // Xenon and Cell from the first mip down
  ptx->Finalize(PLA_CELL, "Cube.tex");
  EXPECT_EQ(ptx->tx_pixWidth, 256);
  EXPECT_EQ(ptx->tx_eFormat, TXF_RGBAc);
  // This has to stop the test on a wrong size, because the read below goes five chains into the
  // buffer.
  ASSERT_EQ(ptx->tx_aubContent.Count(), texContentSize(GFX_RGBAc, 256, 256, 6, 1));
  // The last face's level 0 starts where its chain starts.
  const SQUAD sqChain = texChainSize(GFX_RGBAc, 256, 256);
  std::vector<ULONG> aul(16);
  // Decoding 4 x 4 pixels takes just the first block of the face. Grey 0x88 there shows that this
  // face, too, lost its old level 0.
  texDecompressDXT(ptx->tx_aubContent.sa_pItems + 5 * sqChain, aul.data(), 4, 4, FALSE, GFX_RGBAc);
  EXPECT_NEAR((INDEX)(aul[0] & 0xFF), (INDEX)(FinLevelGrey(1) & 0xFF), 6);
}

TEST(TextureFinalize, NonPowerOfTwoSidesAreNotCompressed) {
  // The table compresses a normal map on Xenon at 256 x 256; here the width of 96 prevents it.
  Ptr<CStaticTexture> ptx = FinMakeTexture(96, 64, TXF_RGB8, TXF_MIPMAPS | TXF_NORMAP);
  ptx->Finalize(PLA_XENON, "Odd.tex");
  EXPECT_EQ(ptx->tx_eFormat, TXF_RGB8);
  EXPECT_EQ(ptx->tx_pixWidth, 96);
}

TEST(TextureFinalize, WithoutContentItStaysAsItIs) {
  CLogLines ll(LL_WARNING);
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Engine");
  // Made by hand, since the helper would fill in content.
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->tx_pixWidth = ptx->tx_pixHeight = 64;
  ptx->tx_apmPlatformMips.New(1);
  ptx->Finalize(PLA_CELL, "Empty.tex");
  EXPECT_TRUE(ll.Has("Cannot finalize texture that doesn't have a content (\"Empty.tex\").\n"));
  // The entry survives and the flag below stays unset: the refusal comes before anything is
  // changed.
  EXPECT_EQ(ptx->tx_apmPlatformMips.Count(), 1);
  EXPECT_EQ(ptx->tx_ulFlags & TXF_DONTPACK, 0u);
  // No size or no format: the same.
  Ptr<CStaticTexture> ptxNoSize = FinMakeTexture(16, 16, TXF_RGB8, TXF_MIPMAPS);
  // The content is still there, so it is the zero height alone that brings the second warning.
  ptxNoSize->tx_pixHeight = 0;
  ptxNoSize->Finalize(PLA_CELL, "NoSize.tex");
  EXPECT_EQ(ll.Lines().size(), 2u);
}

TEST(TextureFinalize, EditedPixelsBecomeTheContentFirst) {
  Ptr<CStaticTexture> ptx = FinMakeTexture(16, 16, TXF_RGBA8, TXF_MIPMAPS);
  ULONG *pul = (ULONG *)ptx->LockPixels(TEX_LOCK_READWRITE);
  ASSERT_NE(pul, nullptr);
  const SQUAD sqPixels = texChainPixels(16, 16);
  for (SQUAD i = 0; i < sqPixels; i++) pul[i] = 0xFF102030UL;
  // Without this flag the test would not show that pending edits are taken over. Finalize is
  // called with no unlock in between.
  ASSERT_NE(ptx->tx_ulFlags & TXF_MODIFIED, 0u);
  ptx->Finalize(PLA_PC, "Edited.tex");
  EXPECT_EQ(ptx->tx_ulFlags & TXF_MODIFIED, 0u);
  // The old content was 0xFF808080, so this value can come only from the edit. PC applies no curve
  // here, which allows an exact comparison.
  EXPECT_EQ(*(const ULONG *)ptx->tx_aubContent.sa_pItems, 0xFF102030UL);
}

TEST(TextureFinalize, PackedAndSplitContentIsSavedPlain) {
  Ptr<CStaticTexture> ptx = FinMakeTexture(64, 64, TXF_RGB8, TXF_MIPMAPS);
  ptx->SplitContent(nullptr, ptx->tx_aubContent.Count());
  ptx->PackContent();
  // Makes sure the content really was packed, or the checks below would prove nothing.
  ASSERT_NE(ptx->tx_ulFlags & TXF_PACKED, 0u);
  ptx->Finalize(PLA_CELL, "Packed.tex");
  EXPECT_EQ(ptx->tx_ulFlags & (TXF_PACKED | TXF_SPLIT), 0u);
  EXPECT_NE(ptx->tx_ulFlags & TXF_DONTPACK, 0u);
  ASSERT_EQ(ptx->tx_aubContent.Count(), texContentSize(GFX_RGB8, 64, 64, 1, 1));
  // Alpha is masked off and only the colour compared. A 64 texture on Cell is neither reduced nor
  // compressed here, so grey 0x80 must return exactly.
  EXPECT_EQ(*(const ULONG *)ptx->tx_aubContent.sa_pItems & 0xFFFFFF, FinLevelGrey(0) & 0xFFFFFF);
}
