// The upload of textures: quality settings, mip skipping, formats, proxies,
// old normal maps and the residency rule.
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Resources live on the engine heap.
Ptr<CStaticTexture> NewUploadTestTexture(void) {
  // The tests keep this Ptr in a local and work through a plain reference to the object, so the
  // Ptr has to outlive that reference.
  return Ptr<CStaticTexture>(new (mdTypeOf<CStaticTexture>()) CStaticTexture);
}

// Remembers, per upload, the handle, the format passed and the first word.
struct SUploadSeen {
  INDEX us_iTexture;
  GfxColorFormat us_gcf;
  ULONG us_ulFirst;
};

// The override does not call the base, so an upload leaves nothing but a record here. A texture's
// whole level chain arrives in one call, largest uploaded level first, and a proxy adds a call of
// its own; the tests index uwd_aus by that order.
class CUploadWatchingDevice : public CRecordingDevice {
public:
  std::vector<SUploadSeen> uwd_aus;
  void UploadTexture(INDEX iTexture, const void *pv, GfxColorFormat gcf, INDEX, INDEX, INDEX, INDEX) override {
    ULONG ul;
    // Four bytes are read whatever the format, so pv must hold at least that many; one RGBA8 pixel
    // is just enough. For a chain from MakeChainTexture the word tells the level: 0xFF000002 would
    // mean that two levels were skipped.
    memcpy(&ul, pv, 4);
    uwd_aus.push_back({iTexture, gcf, ul});
  }
};

// Quality settings at their defaults for each test, and back afterwards.
class TextureUpload : public ::testing::Test {
protected:
  CGfxDevice *tu_pgdPrevious = nullptr;
  CUploadWatchingDevice tu_dev;
  // Backs tx_pubPixels of the texture made last. MakeChainTexture clears and refills it, so an
  // earlier texture must have gone through Forget by then.
  std::vector<ULONG> tu_aulPixels;

  void SetUp() override {
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    tu_pgdPrevious = gfx_pGfxDevice;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    // Added before Initialize, so that the device comes up with DXT support and the tests of
    // compression can take it away again.
    tu_dev.rd_ulCapabilities |= GFXF_S3TC;
    tu_dev.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &tu_dev;
    // Well above the 2048 of the quality settings, so in these tests the settings decide the
    // uploaded size and not the device.
    gfx_pixMaxTextureSize = 8192;
    DefaultSettings();
  }
  // The textures are locals of the test body and are gone by now, while tu_dev is a member and
  // still exists. The global pointer has to be put back here, because it would dangle once the
  // fixture is destroyed.
  void TearDown() override {
    DefaultSettings();
    GfxTestForgetTables();
    gfx_pGfxDevice = tu_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
  // Runs on both sides of a test because these are globals which uploads themselves write to when
  // clamping. The sizes are already powers of two, so an upload leaves them as they are.
  static void DefaultSettings(void) {
    tex_pixMaxSize = cmp_pixMaxSize = nmp_pixMaxSize = lmp_pixMaxSize = 2048;
    tex_iBaseMip = cmp_iBaseMip = nmp_iBaseMip = lmp_iBaseMip = 0;
    tex_bLowQuality = cmp_bLowQuality = nmp_bLowQuality = lmp_bLowQuality = FALSE;
    tex_bHighQualityRGBE = FALSE;
    tex_pixProxySize = 16;
    tex_fAllowedUploadBurstMB = 1.0f;
    tex_fProbingDecayTime = 30.0f;
    tex_fUploadBudgetMB = 1.0f;
    renViewContinuity = FALSE;
  }

  // A texture whose edited pixel block is the source: an RGBA8 chain whose
  // level i holds the pixel value 0xFF000000 + i, so offsets show.
  void MakeChainTexture(CStaticTexture &tx, PIX pixW, PIX pixH, TexFormat tf, ULONG ulFlags) {
    tx.tx_pixWidth = pixW;
    tx.tx_pixHeight = pixH;
    tx.tx_eFormat = tf;
    tx.tx_ulFlags = ulFlags | TXF_MODIFIED;
    tu_aulPixels.clear();
    for (INDEX i = 0; i < texChainLevels(pixW, pixH); i++) {
      // The max keeps the short side at 1 once it has run out, as in 4096 x 1, whose level 4 is
      // 256 x 1. The cast comes before the product, so the pixel count is formed in the wide type.
      const SQUAD sq = (SQUAD)std::max<PIX>(pixW >> i, 1) * std::max<PIX>(pixH >> i, 1);
      tu_aulPixels.insert(tu_aulPixels.end(), (size_t)sq, 0xFF000000UL + (ULONG)i);
    }
    // Taken only after the last insert, since a growing vector moves its storage. The texture
    // merely borrows the block until Forget.
    tx.tx_pubPixels = (UBYTE *)tu_aulPixels.data();
  }
  // The block belongs to the test, not to the texture.
  static void Forget(CStaticTexture &tx) { tx.tx_pubPixels = nullptr; }

  // An unknown handle gives a blank record instead of a null pointer, so a failed upload shows up
  // as a wrong width or format in the expectation and does not crash the test.
  static const SGfxTexture &Device(INDEX iTexture) {
    static const SGfxTexture txNone;
    const SGfxTexture *ptx = gfxGetTexture(iTexture);
    return ptx != nullptr ? *ptx : txNone;
  }
};

TEST_F(TextureUpload, LargestSizesAreStoredBackAsPowersOfTwo) {
  // 1844 and 1843 pin the turning point between two powers: it lies at about nine tenths of the
  // upper one, as 0.9 x 2048 is 1843.2. So 1000 goes up to 1024 but 700 goes down to 512. 10 and
  // -5 show the lower bound of 16.
  const struct { PIX pixSet, pixStored; } acases[] = {
    {1000, 1024}, {700, 512}, {5000, 4096}, {10, 16}, {2048, 2048}, {1844, 2048}, {1843, 1024}, {-5, 16},
  };
  for (const auto &c : acases) EXPECT_EQ(texClampUploadMaxSize(c.pixSet), c.pixStored) << c.pixSet;
  // The upload writes the clamped values back.
  tex_pixMaxSize = 1000;
  lmp_pixMaxSize = 5000;
  // Base mips are held to 0..8: 12 comes back as 8 and the -3 below as 0.
  cmp_iBaseMip = 12;
  nmp_iBaseMip = -3;
  Ptr<CStaticTexture> p_tx = NewUploadTestTexture();
  CStaticTexture &tx = *p_tx;
  // This texture has neither the light map nor the normal map flag, yet the settings of those
  // classes are expected to be clamped too: one upload tidies the settings of all classes.
  MakeChainTexture(tx, 8, 8, TXF_RGBA8, TXF_MIPMAPS);
  EXPECT_TRUE(tx.Upload());
  Forget(tx);
  EXPECT_EQ(tex_pixMaxSize, 1024);
  EXPECT_EQ(lmp_pixMaxSize, 4096);
  EXPECT_EQ(cmp_iBaseMip, 8);
  EXPECT_EQ(nmp_iBaseMip, 0);
}

TEST_F(TextureUpload, MipSkipCountsBaseMipsThenSizeThenDeviceLimit) {
  // Base mips are skipped only while the level has more than 4096 pixels: 128 x 128 drops once to
  // 64 x 64 and stops, though five were asked for. The size limit compares areas, so 4096 x 1
  // against 16 halves four times to reach 256 pixels. Constant and atlas textures pass over both
  // steps and obey the device limit alone, 2048 to 1024 being one skip. With no usable limit the
  // longer side sets the count: 256 x 64 takes 8.
  const struct { PIX pixW, pixH; ULONG ulFlags; INDEX iBase; PIX pixLargest, pixLimit; INDEX iSkip; } acases[] = {
    {2048, 2048, 0, 1, 2048, 8192, 1},
    {64, 64, 0, 5, 2048, 8192, 0},   // 4096 pixels is not above 4096
    {128, 128, 0, 5, 2048, 8192, 1},
    {2048, 2048, 0, 0, 512, 8192, 2},
    {4096, 1, 0, 0, 16, 8192, 4},    // 256 x 1 is 16 squared
    {2048, 2048, TXF_CONSTANT, 3, 16, 1024, 1},
    {2048, 2048, TXF_ATLAS, 3, 16, 8192, 0},
    {256, 256, 0, 0, 2048, 0, 8},    // no device: down to 1 x 1, never past it
    {1, 1, 0, 0, 2048, 0, 0},
    {256, 64, 0, 0, 2048, -1, 8},
  };
  for (const auto &c : acases) {
    Ptr<CStaticTexture> p_tx = NewUploadTestTexture();
  CStaticTexture &tx = *p_tx;
    // The skip is worked out from size and flags alone, so no pixels are needed and nothing is
    // uploaded.
    tx.tx_pixWidth = c.pixW;
    tx.tx_pixHeight = c.pixH;
    tx.tx_ulFlags = c.ulFlags;
    EXPECT_EQ(tx.GetMipSkip(c.iBase, c.pixLargest, c.pixLimit), c.iSkip) << c.pixW << "x" << c.pixH;
  }
}

TEST_F(TextureUpload, BaseMipsOfTheColourClassHalveTheUpload) {
  // The largest size stays at 2048, which would let this texture through whole, so the halving can
  // only come from the base mip.
  cmp_iBaseMip = 1;
  Ptr<CStaticTexture> p_tx = NewUploadTestTexture();
  CStaticTexture &tx = *p_tx;
  MakeChainTexture(tx, 2048, 2048, TXF_RGBA8, TXF_MIPMAPS);
  ASSERT_TRUE(tx.Upload());
  Forget(tx);
  EXPECT_EQ(Device(tx.tx_iGfxTexture).tx_uwWidth, 1024);
  EXPECT_EQ(Device(tx.tx_iGfxTexture).tx_uwHeight, 1024);
  EXPECT_EQ(Device(tx.tx_iGfxTexture).tx_ubFormat, GFX_RGBA8);
  ASSERT_FALSE(tu_dev.uwd_aus.empty());
  EXPECT_EQ(tu_dev.uwd_aus[0].us_ulFirst, 0xFF000001UL);  // level 1 comes first
  // A constant texture ignores the quality settings.
  Ptr<CStaticTexture> p_txConstant = NewUploadTestTexture();
  CStaticTexture &txConstant = *p_txConstant;
  // cmp_iBaseMip is still 1 here, so the full 2048 below shows that the flag overrides it.
  MakeChainTexture(txConstant, 2048, 2048, TXF_RGBA8, TXF_MIPMAPS | TXF_CONSTANT);
  ASSERT_TRUE(txConstant.Upload());
  Forget(txConstant);
  EXPECT_EQ(Device(txConstant.tx_iGfxTexture).tx_uwWidth, 2048);
  // A platform entry for the PC raises the base mips.
  Ptr<CStaticTexture> p_txPlatform = NewUploadTestTexture();
  CStaticTexture &txPlatform = *p_txPlatform;
  MakeChainTexture(txPlatform, 256, 256, TXF_RGBA8, TXF_MIPMAPS);
  txPlatform.tx_apmPlatformMips.New(1);
  txPlatform.tx_apmPlatformMips[0].pm_ePlatforms = PLA_PC;
  // The class setting of 1 alone would give 128. With 2 the width goes 256, 128, 64, and 64 x 64
  // is also the 4096 pixels at which base mips stop counting.
  txPlatform.tx_apmPlatformMips[0].pm_i1stMip = 2;
  ASSERT_TRUE(txPlatform.Upload());
  Forget(txPlatform);
  EXPECT_EQ(Device(txPlatform.tx_iGfxTexture).tx_uwWidth, 64);
}

TEST_F(TextureUpload, LowQualityCompressesPowersOfTwoInTheLayer) {
  tex_bLowQuality = TRUE;
  Ptr<CStaticTexture> p_tx = NewUploadTestTexture();
  CStaticTexture &tx = *p_tx;
  MakeChainTexture(tx, 256, 128, TXF_RGBA8, TXF_MIPMAPS);
  ASSERT_TRUE(tx.Upload());
  Forget(tx);
  EXPECT_EQ(Device(tx.tx_iGfxTexture).tx_ubFormat, GFX_RGBAc);
  // The device is handed blocks, never pixels to compress.
  ASSERT_FALSE(tu_dev.uwd_aus.empty());
  // This is the format of the data handed over, not the one asked of the device. RGBA8 here would
  // leave the compressing to the driver.
  EXPECT_EQ(tu_dev.uwd_aus[0].us_gcf, GFX_RGBAc);
  Ptr<CStaticTexture> p_txOdd = NewUploadTestTexture();
  CStaticTexture &txOdd = *p_txOdd;
  // 100 is a multiple of 4, so whole blocks would fit; it stays uncompressed because it is not a
  // power of two.
  MakeChainTexture(txOdd, 100, 100, TXF_RGBA8, TXF_MIPMAPS);
  ASSERT_TRUE(txOdd.Upload());
  Forget(txOdd);
  EXPECT_EQ(Device(txOdd.tx_iGfxTexture).tx_ubFormat, GFX_RGBA8);
  // A device without DXT support is given pixels.
  gfx_ulCapabilities &= ~GFXF_S3TC;
  Ptr<CStaticTexture> p_txPlain = NewUploadTestTexture();
  CStaticTexture &txPlain = *p_txPlain;
  MakeChainTexture(txPlain, 256, 128, TXF_RGBA8, TXF_MIPMAPS);
  ASSERT_TRUE(txPlain.Upload());
  Forget(txPlain);
  EXPECT_EQ(Device(txPlain.tx_iGfxTexture).tx_ubFormat, GFX_RGBA8);
  EXPECT_EQ(tu_dev.uwd_aus.back().us_gcf, GFX_RGBA8);
  // Put back before the next case, so that the small size is the only reason left for not
  // compressing.
  gfx_ulCapabilities |= GFXF_S3TC;
  // Below 4 x 4 nothing is compressed either.
  Ptr<CStaticTexture> p_txTiny = NewUploadTestTexture();
  CStaticTexture &txTiny = *p_txTiny;
  MakeChainTexture(txTiny, 2, 2, TXF_RGBA8, TXF_MIPMAPS);
  ASSERT_TRUE(txTiny.Upload());
  Forget(txTiny);
  EXPECT_EQ(Device(txTiny.tx_iGfxTexture).tx_ubFormat, GFX_RGBA8);
}

// ChooseGfxFormat needs just the source format, the flags, the settings and the capabilities, so
// one texture without pixels is changed from case to case.
TEST_F(TextureUpload, FormatsFollowTheClassAndTheRGBESettings) {
  Ptr<CStaticTexture> p_tx = NewUploadTestTexture();
  CStaticTexture &tx = *p_tx;
  tx.tx_eFormat = TXF_RGBE8;
  tx.tx_ulFlags = TXF_LIGHTMAP;
  // Compression wins over the RGBE settings; those matter only when FALSE is passed.
  EXPECT_EQ(tx.ChooseGfxFormat(TRUE), GFX_RGBAc);
  EXPECT_EQ(tx.ChooseGfxFormat(FALSE), GFX_RGBE8);
  tex_bHighQualityRGBE = TRUE;
  EXPECT_EQ(tx.ChooseGfxFormat(FALSE), GFX_RGBE16);
  {
    CLogLines ll;
    // Choosing a format has a side effect here: on a device with this capability the high quality
    // setting is logged and switched off, so later textures find it FALSE. The log collector has
    // to exist before the call to catch the line.
    gfx_ulCapabilities |= GFXF_RGBE8ENOUGH;
    EXPECT_EQ(tx.ChooseGfxFormat(FALSE), GFX_RGBE8);
    EXPECT_FALSE(tex_bHighQualityRGBE);
    EXPECT_TRUE(ll.Has("HDR textures in 64-bit RGBE format are required but not actually needed on this 3D "
                       "hardware, so cvar 'tex_bHighQualityRGBE' has been forced to 0.\n"));
  }
  // Asking for compression is only a request. A8 stays A8 and YV12 becomes YUV even with TRUE,
  // while a normal map that is already RGBAc turns into RGBc with TRUE and keeps its format with
  // FALSE.
  const struct { TexFormat tf; ULONG ulFlags; BOOL bCompress; GfxColorFormat gcf; } acases[] = {
    {TXF_RGB8, 0, FALSE, GFX_RGB8},       {TXF_RGB8, 0, TRUE, GFX_RGBc},   {TXF_RGBA4, 0, TRUE, GFX_RGBcA},
    {TXF_LA8, 0, TRUE, GFX_RGBAc},        {TXF_A8, 0, TRUE, GFX_A8},       {TXF_L8, 0, FALSE, GFX_L8},
    {TXF_RGBAc, TXF_NORMAP, TRUE, GFX_RGBc}, {TXF_RGBAc, TXF_NORMAP, FALSE, GFX_RGBAc},
    {TXF_YV12, 0, TRUE, GFX_YUV},         {TXF_NONE, 0, FALSE, GFX_FORMAT_NONE},
  };
  for (const auto &c : acases) {
    tx.tx_eFormat = c.tf;
    tx.tx_ulFlags = c.ulFlags;
    EXPECT_EQ(tx.ChooseGfxFormat(c.bCompress), c.gcf) << c.tf;
  }
  // Each class asks by its own switch; the global one asks for all.
  tx.tx_ulFlags = TXF_NORMAP;
  nmp_bLowQuality = TRUE;
  EXPECT_TRUE(tx.GetDefaultCompression());
  // With both flags set the light map switch is the one asked. It is off, so the answer is FALSE
  // although nmp_bLowQuality is still on.
  tx.tx_ulFlags = TXF_LIGHTMAP | TXF_NORMAP;
  EXPECT_FALSE(tx.GetDefaultCompression());
  tex_bLowQuality = TRUE;
  EXPECT_TRUE(tx.GetDefaultCompression());
}

TEST_F(TextureUpload, ProxiesAreSmallLevelsOfTheUploadedChain) {
  Ptr<CStaticTexture> p_tx = NewUploadTestTexture();
  CStaticTexture &tx = *p_tx;
  MakeChainTexture(tx, 512, 256, TXF_RGBA8, TXF_MIPMAPS);
  ASSERT_TRUE(tx.Upload());
  Forget(tx);
  // Handle 0 means no device texture.
  ASSERT_NE(tx.tx_iGfxProxy, 0);
  EXPECT_EQ(Device(tx.tx_iGfxProxy).tx_uwWidth, 32);
  EXPECT_EQ(Device(tx.tx_iGfxProxy).tx_uwHeight, 16);
  ASSERT_EQ(tu_dev.uwd_aus.size(), 2u);
  EXPECT_EQ(tu_dev.uwd_aus[1].us_iTexture, tx.tx_iGfxProxy);
  // 512 x 256 at level 4 is 32 x 16, and level 4 of the chain holds 0xFF000004. The proxy is
  // therefore cut from the same source block and not scaled anew.
  EXPECT_EQ(tu_dev.uwd_aus[1].us_ulFirst, 0xFF000004UL);
  // Uploading again replaces the proxy rather than adding one.
  const INDEX iMain = tx.tx_iGfxTexture;
  MakeChainTexture(tx, 512, 256, TXF_RGBA8, TXF_MIPMAPS);
  ASSERT_TRUE(tx.Upload());
  Forget(tx);
  EXPECT_EQ(tx.tx_iGfxTexture, iMain);
  EXPECT_EQ(Device(tx.tx_iGfxProxy).tx_uwWidth, 32);
  // The table holds the main texture and its proxy. An entry at handle 3 would mean that the
  // second upload had left an extra one behind.
  EXPECT_EQ(gfxGetTexture(3), nullptr);
  // Too small, resident or without a burst limit: no proxy.
  const struct { PIX pix; ULONG ulFlags; FLOAT fBurst; } acases[] = {
    {16, 0, 1.0f}, {256, TXF_RESIDENT, 1.0f}, {256, TXF_CONSTANT, 1.0f}, {256, 0, 0.0f},
  };
  // The last three rows use a size that would get a proxy, so the flag or the missing burst limit
  // is what prevents it. The main texture must still arrive in every row.
  for (const auto &c : acases) {
    tex_fAllowedUploadBurstMB = c.fBurst;
    Ptr<CStaticTexture> p_txNone = NewUploadTestTexture();
  CStaticTexture &txNone = *p_txNone;
    MakeChainTexture(txNone, c.pix, c.pix, TXF_RGBA8, TXF_MIPMAPS | c.ulFlags);
    ASSERT_TRUE(txNone.Upload());
    Forget(txNone);
    EXPECT_NE(txNone.tx_iGfxTexture, 0);
    EXPECT_EQ(txNone.tx_iGfxProxy, 0) << c.pix;
  }
  // The proxy size setting is kept within 1..64.
  tex_fAllowedUploadBurstMB = 1.0f;
  tex_pixProxySize = 1000;
  Ptr<CStaticTexture> p_txBig = NewUploadTestTexture();
  CStaticTexture &txBig = *p_txBig;
  MakeChainTexture(txBig, 1024, 1024, TXF_RGBA8, TXF_MIPMAPS);
  ASSERT_TRUE(txBig.Upload());
  Forget(txBig);
  // The upload writes the clamped size back like the other settings. 1024 reaches 64 after four
  // halvings.
  EXPECT_EQ(tex_pixProxySize, 64);
  EXPECT_EQ(Device(txBig.tx_iGfxProxy).tx_uwWidth, 64);
}

TEST_F(TextureUpload, IdleTexturesShowTheirProxyOnlyWhileTheBudgetIsSpent) {
  Ptr<CStaticTexture> p_tx = NewUploadTestTexture();
  CStaticTexture &tx = *p_tx;
  MakeChainTexture(tx, 512, 512, TXF_RGBA8, TXF_MIPMAPS);
  ASSERT_TRUE(tx.Upload());
  Forget(tx);
  ASSERT_NE(tx.tx_iGfxProxy, 0);
  // One second beyond the 30 of tex_fProbingDecayTime, so the texture counts as idle.
  const Time tmIdle = timGetRealTime() - Time{31 * TIM_ONESECOND};
  tx.tx_tmLastUsage = tmIdle;
  // A budget below zero means that it is spent. The proxy shows only if the texture is idle, the
  // budget is spent and renViewContinuity is set; the steps below change these one at a time.
  tex_fUploadBudgetMB = -0.5f;
  renViewContinuity = TRUE;
  EXPECT_EQ(tx.UseGfxTexture(), tx.tx_iGfxProxy);
  // Showing the proxy does not count as use. If the time moved, the next call would take the
  // texture for a recently used one and show it in full without paying.
  EXPECT_EQ(tx.tx_tmLastUsage, tmIdle);
  EXPECT_EQ(tex_fUploadBudgetMB, -0.5f);
  // A view that may not show proxies draws the full texture, free of charge.
  renViewContinuity = FALSE;
  EXPECT_EQ(tx.UseGfxTexture(), tx.tx_iGfxTexture);
  EXPECT_EQ(tex_fUploadBudgetMB, -0.5f);
  // With budget left the full texture shows and pays its size.
  tx.tx_tmLastUsage = tmIdle;
  renViewContinuity = TRUE;
  tex_fUploadBudgetMB = 1.0f;
  EXPECT_EQ(tx.UseGfxTexture(), tx.tx_iGfxTexture);
  EXPECT_GT(tx.tx_tmLastUsage, tmIdle);
  // The charge is the size in the device table, in units of 2^20 bytes, so the expected value is
  // read from there rather than worked out from the width.
  const FLOAT fMB = (FLOAT)Device(tx.tx_iGfxTexture).tx_ulSize / (1 << 20);
  EXPECT_FLOAT_EQ(tex_fUploadBudgetMB, 1.0f - fMB);
  // In use recently: nothing is charged.
  tex_fUploadBudgetMB = -1.0f;
  // The call before has just renewed tx_tmLastUsage, so the texture is no longer idle and the
  // spent budget does not matter.
  EXPECT_EQ(tx.UseGfxTexture(), tx.tx_iGfxTexture);
  EXPECT_EQ(tex_fUploadBudgetMB, -1.0f);
}

TEST_F(TextureUpload, OldNormalMapsAreRepairedWithAWarning) {
  CLogLines ll(LL_WARNING);
  // Plain pixels: green to alpha, red (at least 8) to the colour.
  ULONG aul[2] = {0x11223344UL, 0x55033344UL};
  // Both formats are passed by reference and rewritten: the source becomes RGBA8 since alpha is
  // now in use, the device format RGBAc.
  GfxColorFormat gcfSource = GFX_RGB8, gcfDevice = GFX_RGB8;
  EXPECT_TRUE(ConvertOldNormalMap((UBYTE *)aul, "A_NM.tex", gcfSource, gcfDevice, sizeof(aul)));
  EXPECT_EQ(aul[0], 0x33222222UL);
  // In 0x55033344 bits 16 to 23 hold 0x03, which is raised to 0x08 and copied to all three colour
  // bytes; the 0x33 of bits 8 to 15 becomes alpha. The old alpha, 0x55, is gone.
  EXPECT_EQ(aul[1], 0x33080808UL);
  EXPECT_EQ(gcfSource, GFX_RGBA8);
  EXPECT_EQ(gcfDevice, GFX_RGBAc);
  EXPECT_TRUE(ll.Has("Texture \"A_NM.tex\" is an auto-converted compressed normal-map from old format; Please "
                     "recreate ASAP in order to avoid possible rendering issues!\n"));
  // A source with alpha loses that channel to the green values, which is why it gets a different
  // warning from RGB8.
  gcfSource = GFX_RGBA8;
  EXPECT_TRUE(ConvertOldNormalMap((UBYTE *)aul, "B_NM.tex", gcfSource, gcfDevice, sizeof(aul)));
  EXPECT_TRUE(ll.Has("Texture \"B_NM.tex\" has just lost its ambient occlusion channel, so please recreate while "
                     "moving that alpha channel to height map texture!\n"));
  // Blocks: the blue bits of both end points go, in DXT5 after the alpha.
  UBYTE aubDXT1[8] = {0xFF, 0xFF, 0x1F, 0x00, 1, 2, 3, 4};
  gcfSource = GFX_RGBc;
  EXPECT_TRUE(ConvertOldNormalMap(aubDXT1, "C_NM.tex", gcfSource, gcfDevice, 8));
  // End points are little-endian 5:6:5 words with blue in the low five bits: 0xFFFF becomes 0xFFE0
  // and 0x001F becomes 0. The four index bytes after them stay.
  EXPECT_EQ(aubDXT1[0], 0xE0);
  EXPECT_EQ(aubDXT1[1], 0xFF);
  EXPECT_EQ(aubDXT1[2], 0x00);
  EXPECT_EQ(aubDXT1[4], 1);
  UBYTE aubDXT5[16] = {9, 9, 9, 9, 9, 9, 9, 9, 0x1F, 0x80, 0x3F, 0x01, 0, 0, 0, 0};
  gcfSource = GFX_RGBAc;
  EXPECT_TRUE(ConvertOldNormalMap(aubDXT5, "D_NM.tex", gcfSource, gcfDevice, 16));
  EXPECT_EQ(aubDXT5[0], 9);
  // The first 8 bytes of a DXT5 block are alpha, so the end points start at byte 8: 0x801F becomes
  // 0x8000 and 0x013F becomes 0x0120.
  EXPECT_EQ(aubDXT5[8], 0x00);
  EXPECT_EQ(aubDXT5[10], 0x20);
  EXPECT_TRUE(ll.Has("Texture \"D_NM.tex\" is a compressed normal-map in old format which leads to severe quality "
                     "issues and possible loss of ambient occlusion channel, so please recreate!\n"));
  // A format the conversion cannot handle returns FALSE but still logs.
  gcfSource = GFX_L8;
  EXPECT_FALSE(ConvertOldNormalMap(aubDXT5, "E_NM.tex", gcfSource, gcfDevice, 16));
  EXPECT_TRUE(ll.Has("Texture \"E_NM.tex\" is a compressed normal-map in old format which cannot be auto-converted "
                     "to new one, so please recreate!\n"));
}

TEST_F(TextureUpload, TexturesOfNormalMapFilesAreConvertedAndFlagged) {
  CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  // The file name marks a normal map, and the mixed case here shows that the ending is matched
  // without regard to case.
  prf->SetName("Content/Walls/Brick_nm.TEX");
  Ptr<CStaticTexture> p_tx = NewUploadTestTexture();
  CStaticTexture &tx = *p_tx;
  tx.rs_prf = prf;
  MakeChainTexture(tx, 64, 64, TXF_RGBA8, TXF_MIPMAPS);
  CLogLines ll(LL_WARNING);
  ASSERT_TRUE(tx.Upload());
  Forget(tx);
  // Cut the link before the file object is deleted, or the texture would hold a pointer to freed
  // memory when it goes itself.
  tx.rs_prf = nullptr;
  obDeleteObject(prf);
  EXPECT_TRUE(tx.tx_ulFlags & TXF_NORMAP);
  // No low quality setting is on, so the compressed format comes from the conversion.
  EXPECT_EQ(Device(tx.tx_iGfxTexture).tx_ubFormat, GFX_RGBAc);
  EXPECT_EQ(ll.Lines().size(), 1u);
  // Green went to alpha before the blocks were made.
  EXPECT_EQ(tu_aulPixels[0], 0x00080808UL);
}

TEST_F(TextureUpload, NothingWithoutADeviceAndTheTaskUploads) {
  Ptr<CStaticTexture> p_tx = NewUploadTestTexture();
  CStaticTexture &tx = *p_tx;
  MakeChainTexture(tx, 32, 32, TXF_RGBA8, TXF_MIPMAPS);
  // The device pointer stays set; the current API alone makes the upload refuse. The pixels are
  // kept, so the task below can upload the same block.
  gfx_gaCurrentAPI = GFX_API_NULL;
  EXPECT_FALSE(tx.Upload());
  EXPECT_EQ(tx.tx_iGfxTexture, 0);
  gfx_gaCurrentAPI = GFX_API_OGL;
  CTextureUploadTask task;
  task.Execute(&tx);
  // A null object must be accepted and do nothing.
  task.Execute(nullptr);
  Forget(tx);
  EXPECT_NE(tx.tx_iGfxTexture, 0);
  // A second upload of the same size and format keeps the device texture.
  const INDEX iFirst = tx.tx_iGfxTexture;
  MakeChainTexture(tx, 32, 32, TXF_RGBA8, TXF_MIPMAPS);
  ASSERT_TRUE(tx.Upload());
  Forget(tx);
  EXPECT_EQ(tx.tx_iGfxTexture, iFirst);
}

}  // namespace
