// The texture with stored content: initialization rules, sizes, the pixel
// block, content of the wrong size, the default texture and the registry.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Tests/DeathTestChild.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Platform/PlatformImages.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Exercises a texture that keeps its pixels in memory: how Initialize settles size, format and
// flags, how content and the editable pixel block feed each other, and how damaged sizes are
// refused. A typical test makes a texture with NewTexture, sets it up with Initialize, gives it
// bytes through SetContent or directly through tx_aubContent, and looks at the result through
// LockPixels. The reflected types must be declared before that, since NewTexture allocates through
// mdTypeOf. The registry of live textures belongs to the whole process, so its test compares
// counts with a starting value.
class BaseTexture : public ::testing::Test {
protected:
  // Runs before each test and once more by hand inside the exit test, so all four calls must bear
  // being repeated in one process.
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
  }
  // The returned Ptr holds the texture alive; the registry test relies on the texture going away
  // with its last Ptr.
  static Ptr<CStaticTexture> NewTexture(void) { return new (mdTypeOf<CStaticTexture>()) CStaticTexture; }
};

// Each row gives the requested size, format and flags, then what must come out. 64x48 with mipmaps
// loses TXF_RGBc for TXF_RGB5, while 64x64 keeps its compressed format; a 32x16 cube map grows to
// 32x32.
TEST_F(BaseTexture, InitializeReplacesCompressionThatDoesNotFit) {
  struct { PIX w, h; TexFormat tf; ULONG ulFlags; PIX wOut, hOut; TexFormat tfOut; } atc[] = {
    {2, 8, TXF_RGBcA, TXF_MIPMAPS, 2, 8, TXF_RGBA4},
    {64, 48, TXF_RGBc, TXF_MIPMAPS, 64, 48, TXF_RGB5},
    {64, 64, TXF_RGBAc, TXF_MIPMAPS, 64, 64, TXF_RGBAc},
    {0, 0, TXF_RGBc, 0, 0, 0, TXF_RGBc},
    {48, 16, TXF_RGBA8, TXF_CUBEMAP, 0, 0, TXF_RGBA8},   // a cube map must be a power of two
    {32, 16, TXF_RGBA8, TXF_CUBEMAP, 32, 32, TXF_RGBA8},
  };
  for (const auto &tc : atc) {
    Ptr<CStaticTexture> ptx = NewTexture();
    // A flag left from before must not survive: the flags are compared as a whole below, so
    // TXF_PACKED, TXF_SPLIT and TXF_RELEASE all have to be gone.
    ptx->tx_ulFlags = TXF_PACKED;
    ptx->Initialize(tc.w, tc.h, tc.tf, tc.ulFlags | TXF_SPLIT | TXF_RELEASE | TXF_ATLASINGCHECKED);
    EXPECT_EQ(ptx->tx_pixWidth, tc.wOut) << tc.w << "x" << tc.h;
    EXPECT_EQ(ptx->tx_pixHeight, tc.hOut) << tc.w << "x" << tc.h;
    // A refused size (48x16 as a cube map) ends the row here, as format and flags are not
    // specified for it. The 0x0 row was asked for as such and is checked in full.
    if (tc.wOut == 0 && tc.w != 0) continue;
    EXPECT_EQ(ptx->tx_eFormat, tc.tfOut) << tc.w << "x" << tc.h;
    EXPECT_EQ(ptx->tx_ulFlags, tc.ulFlags | TXF_ATLASINGCHECKED);
    if (tc.ulFlags & TXF_CUBEMAP) { EXPECT_EQ(ptx->tx_eWrapU, GFX_CLAMP); }
  }
}

TEST_F(BaseTexture, SizeRulesAndNames) {
  // The longer side decides: 4x1, 2x1, 1x1 make three levels.
  EXPECT_EQ(texChainLevels(4, 1), 3);
  EXPECT_EQ(texChainLevels(1, 1), 1);
  // Compressed formats are stored in blocks of 4x4 texels, so even a single texel costs a whole
  // block.
  EXPECT_EQ(texLevelSize(GFX_RGBc, 1, 1), 8);
  EXPECT_EQ(texLevelSize(GFX_RGBAc, 1, 1), 16);
  // A side that has reached 1 stays at 1 while the other is halved: 4, 2 and 1 texels of 4 bytes
  // make 28.
  EXPECT_EQ(texChainSize(GFX_RGBA8, 4, 1), (4 + 2 + 1) * 4);
  // Sizes stay exact past 32 bits.
  EXPECT_EQ(texChainSize(GFX_RGBA8, 32768, 32768, 1), (SQUAD)32768 * 32768 * 4);
  EXPECT_EQ(texPlatformSetName(0), "<unknown_platform>");
  EXPECT_EQ(texPlatformSetName(PLA_PC | PLA_CELL), "PC,Cell");
  EXPECT_EQ(texFormatFromGfx(GFX_L16), TXF_L8);
  EXPECT_EQ(texFormatFromGfx(GFX_RGBE16), TXF_RGBE8);
  EXPECT_EQ(texFormatFromGfx(GFX_RGBA16F), TXF_NONE);
  Ptr<CStaticTexture> ptx = NewTexture();
  // With 0 given for V, V must end up with the mode given for U.
  ptx->SetWrapping(GFX_CLAMP, (GfxTexWrap)0);
  EXPECT_EQ(ptx->tx_eWrapV, GFX_CLAMP);
  ptx->tx_eFormat = TXF_NONE;
  EXPECT_EQ(ptx->GetMemorySize(), 0);
}

TEST_F(BaseTexture, PixelBlockKeepsEditsUntilTheyAreContent) {
  Ptr<CStaticTexture> ptx = NewTexture();
  ptx->Initialize(4, 4, TXF_RGBA8, TXF_MIPMAPS);
  // Holds level 0 alone, 16 texels; the remaining 5 of the chain have to be generated by
  // SetContent.
  std::vector<ULONG> aul(16, 0xFF102030);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  ASSERT_EQ(ptx->tx_aubContent.Count(), (4 * 4 + 2 * 2 + 1) * 4);
  // Lower levels are made from level 0.
  EXPECT_EQ(((const ULONG *)ptx->tx_aubContent.sa_pItems)[20], 0xFF102030);
  UBYTE *pub = ptx->LockPixels(TEX_LOCK_READWRITE);
  ASSERT_NE(pub, nullptr);
  EXPECT_EQ(((const ULONG *)pub)[0], 0xFF102030);
  // After a read-write lock the block may hold edits that the content lacks, so freeing is refused
  // until SetContent has taken them over.
  EXPECT_FALSE(ptx->FreePixels());
  EXPECT_TRUE(ptx->HasPixels());
  ((ULONG *)pub)[0] = 0xFFFFFFFF;
  ptx->SetContent(pub, TRUE);
  // From here on pub must not be used; the edit is looked up in the content instead.
  EXPECT_TRUE(ptx->FreePixels());
  EXPECT_EQ(((const ULONG *)ptx->tx_aubContent.sa_pItems)[0], 0xFFFFFFFFu);
  // Write access to a texture without content gives zeros and loads nothing.
  Ptr<CStaticTexture> ptxEmpty = NewTexture();
  ptxEmpty->Initialize(2, 2, TXF_RGB8, 0);
  pub = ptxEmpty->LockPixels(TEX_LOCK_WRITE);
  ASSERT_NE(pub, nullptr);
  EXPECT_EQ(((const ULONG *)pub)[3], 0u);
  EXPECT_EQ(ptxEmpty->tx_aubContent.Count(), 0);
}

TEST_F(BaseTexture, ContentOfTheWrongSizeEmptiesTheTexture) {
  // Must exist before the first lock, whose error message is searched for further down.
  CLogLines ll(LL_ERROR | LL_WARNING);
  Ptr<CStaticTexture> ptx = NewTexture();
  ptx->Initialize(4, 4, TXF_RGBA8, TXF_MIPMAPS);
  // Puts 10 bytes where 4x4 with mipmaps needs (16 + 4 + 1) * 4 = 84, without going through
  // SetContent.
  ptx->tx_aubContent.New(10);
  UBYTE *pub = ptx->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pub, nullptr);
  // The lock still hands out a block, beginning with 128, although the texture itself has been
  // emptied.
  EXPECT_EQ(pub[0], 128);
  EXPECT_EQ(ptx->tx_pixWidth, 0);
  EXPECT_EQ(ptx->tx_eFormat, TXF_NONE);
  EXPECT_EQ(ptx->tx_aubContent.Count(), 0);
  EXPECT_TRUE(ll.HasSubstring("has content of wrong size (4x4, F:3, 10 instead of 84 bytes)!"));
  // Sizes and formats out of range are refused the same way, before
  // anything is allocated.
  for (PIX pix : {-1, 32769, 65535}) {
    // Each refusal empties the texture, so every round has to set it up again.
    ptx->Initialize(4, 4, TXF_RGBA8, 0);
    // Written straight into the field to get past Initialize. 32769 is one more than the side of
    // 32768 that the size test measures.
    ptx->tx_pixWidth = pix;
    ptx->tx_aubContent.New(64);
    EXPECT_FALSE(ptx->ValidateContentSize(64, FALSE, FALSE));
    ptx->AllocateContent();
    EXPECT_EQ(ptx->tx_aubContent.Count(), 0) << pix;
    EXPECT_EQ(ptx->tx_pixWidth, 0) << pix;
  }
  // An unknown format yields no block at all, unlike the wrong content size above.
  ptx->Initialize(4, 4, (TexFormat)13, 0);
  EXPECT_FALSE(ptx->ValidateContentSize(0, FALSE, FALSE));
  EXPECT_EQ(ptx->LockPixels(TEX_LOCK_READ), nullptr);
  // A texture without a size has no pixel block.
  ptx->Initialize(0, 0, TXF_RGBA8, 0);
  EXPECT_EQ(ptx->LockPixels(TEX_LOCK_READ), nullptr);
  EXPECT_TRUE(ll.HasSubstring("has invalid size; please recreate!"));
}

// Black lines along row 0, row 16 and column 16 are sampled at three points, and one texel is
// taken from the inside of each coloured square. Texel (17, 15) is found at 15 * 32 + 17 = 497.
TEST_F(BaseTexture, DefaultTextureIsFourSquares) {
  Ptr<CStaticTexture> ptx = texCreateDefaultTexture();
  ASSERT_EQ(ptx->tx_pixWidth, 32);
  ASSERT_EQ(ptx->tx_eFormat, TXF_RGBA8);
  const ULONG *pul = (const ULONG *)ptx->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pul, nullptr);
  struct { INDEX x, y; ULONG ul; } atc[] = {
    {0, 0, 0xFF000000}, {5, 16, 0xFF000000}, {16, 5, 0xFF000000}, {1, 1, 0xFF00FF00},
    {17, 15, 0xFF00FFFF}, {15, 17, 0xFFFF00FF}, {31, 31, 0xFFFFFF00},
  };
  for (const auto &tc : atc) EXPECT_EQ(pul[tc.y * 32 + tc.x], tc.ul) << tc.x << "," << tc.y;
  CString str;
  ptx->GetDescription(str);
  EXPECT_TRUE(strncmp(str, "32x32 (", 7) == 0) << str.ConstData();
  EXPECT_TRUE(strstr(str, ", A;") != nullptr) << str.ConstData();
  CString astrRow[3];
  ptx->GetStatistics(astrRow);
  EXPECT_EQ(astrRow[2], "TextureRelated.csv");
  EXPECT_TRUE(strstr(astrRow[0], "    32,     32,   Alpha, NoCompr,    Mips, Non-Cube,") != nullptr)
    << astrRow[0].ConstData();
}

TEST_F(BaseTexture, RegistryHoldsEveryLiveTexture) {
  // Other textures may be alive already, so the test works with differences from this count.
  const INDEX ct = texGetLiveTextureCount();
  CTexture *ptxSeen = nullptr;
  {
    Ptr<CStaticTexture> ptx = NewTexture();
    EXPECT_EQ(texGetLiveTextureCount(), ct + 1);
    for (INDEX i = 0; i < texGetLiveTextureCount(); i++) {
      if (texGetLiveTexture(i) == ptx.Get()) ptxSeen = ptx.Get();
    }
    EXPECT_NE(ptxSeen, nullptr);
  }
  EXPECT_EQ(texGetLiveTextureCount(), ct);
}

// Textures and buffers held by statics made before the registries' first
// use leave the registries while the statics are torn down at exit. The
// child is a fresh process, so no earlier test has touched the registries.
TEST_F(BaseTexture, StaticsHoldingTexturesAndBuffersEndCleanlyAtExit) {
  const std::string strStyle = GTEST_FLAG_GET(death_test_style);
  // The threadsafe style starts the test program anew for the child, which gives it untouched
  // registries.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Statics are destroyed in the reverse order of their construction, so held, built before its
  // texture and buffer are made, is torn down after any static first built by those calls.
  // std::exit runs these destructors; a crash in them would spoil the expected exit code 0.
  EXPECT_EXIT(
    {
      struct SHeld {
        Ptr<CStaticTexture> ptx;
        Ptr<CVertexBuffer> pvb;
      };
      static SHeld held;
      PrepareDeathTestChild();
      SetUp();
      held.ptx = NewTexture();
      held.pvb = vbNewVertexBuffer();
      std::exit(0);
    },
    ::testing::ExitedWithCode(0), "");
  // The flag holds for the whole process, so later death tests need the old value back.
  GTEST_FLAG_SET(death_test_style, strStyle);
}

TEST_F(BaseTexture, PlatformPictureBecomesAConstantTexture) {
  EXPECT_EQ(texCreateTextureFromPlatformImage(0), nullptr);
  const UBYTE aubRGBA[8] = {255, 0, 0, 255, 0, 0, 255, 128};
  const INDEX iImage = pltAddImage(2, 1, aubRGBA);
  ASSERT_NE(iImage, 0);
  Ptr<CStaticTexture> ptx = texCreateTextureFromPlatformImage(iImage);
  // Removed before the lock, so the pixels read below cannot depend on the platform still having
  // the image.
  pltRemoveImage(iImage);
  ASSERT_NE(ptx.Get(), nullptr);
  EXPECT_EQ(ptx->tx_eFormat, TXF_RGB5);
  EXPECT_TRUE(ptx->tx_ulFlags & TXF_CONSTANT);
  const ULONG *pul = (const ULONG *)ptx->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pul, nullptr);
  // Bytes given as R, G, B, A come back as 0xAARRGGBB, and the alpha of 128 (0x80) of the second
  // pixel survives in the block although the format is TXF_RGB5.
  EXPECT_EQ(pul[0], 0xFFFF0000u);
  EXPECT_EQ(pul[1], 0x800000FFu);
}

TEST_F(BaseTexture, VerifyWarnsAboutPlatformsGivenTwice) {
  CLogLines ll(LL_WARNING);
  Ptr<CStaticTexture> ptx = NewTexture();
  ptx->tx_apmPlatformMips.New(2);
  ptx->tx_apmPlatformMips[0].pm_ePlatforms = PLA_PC | PLA_CELL;
  // Entry 1 keeps the platforms it was created with; the warning names just the one it shares with
  // entry 0. The mip of 12 is brought down to 8 by the same mdVerify.
  ptx->tx_apmPlatformMips[1].pm_i1stMip = 12;
  ptx->mdVerify();
  EXPECT_TRUE(ll.HasPrefix("Settings for platform(s) 'Cell' have been specified more than once in texture "));
  EXPECT_EQ(ptx->tx_apmPlatformMips[1].pm_i1stMip, 8);
}

}  // namespace
