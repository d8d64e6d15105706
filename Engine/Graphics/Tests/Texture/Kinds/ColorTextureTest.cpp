// Colour-corrected textures: the processing of the source's pixels, the
// ranges of the settings, the upload size, and animated sources.

#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Startup/TextureSettings.h"
#include "Engine/Graphics/Texture/Kinds/AnimTexture.h"
#include "Engine/Graphics/Texture/Kinds/ColorTexture.h"
#include "Engine/Graphics/Texture/Pixels/ColorCorrection.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks textures that are made by running another texture's pixels through colour settings.
// Locking the pixels or asking for a device handle makes the result on demand from the source,
// static or animated, and a reported edit discards it. The curve, hue and mip-count functions are
// also called directly with plain numbers. The size limits are globals that uploads both read and
// correct, so the fixture saves them before each test and restores them afterwards.
class ColorTexture : public ::testing::Test {
protected:
  PIX ct_pixMaxSize = 0;
  INDEX ct_iBaseMip = 0;
  PIX ct_pixDeviceMax = 0;
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    ct_pixMaxSize = tex_pixMaxSize;
    ct_iBaseMip = tex_iBaseMip;
    ct_pixDeviceMax = gfx_pixMaxTextureSize;
  }
  void TearDown(void) override {
    // Uploading can write a corrected value back into this setting and into tex_iBaseMip, so both
    // have to be restored for the next test.
    tex_pixMaxSize = ct_pixMaxSize;
    tex_iBaseMip = ct_iBaseMip;
    gfx_pixMaxTextureSize = ct_pixDeviceMax;
  }
};

// Alpha is the top byte, then red, green and blue. The last pixel has no channel at zero or full
// strength except its alpha, so it shows changes that pure colours could hide.
const ULONG _aulColorTestPixels[4] = {0x80FF0000, 0xFF00FF00, 0x400000FF, 0xFF8040C0};

// A 2 x 2 source of the four pixels.
Ptr<CStaticTexture> NewColorTestSource(void) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(2, 2, TXF_RGBA8, TXF_MIPMAPS);
  ptx->SetContent((const UBYTE *)_aulColorTestPixels, FALSE);
  return ptx;
}

Ptr<CColorTexture> NewColorTexture(CTexture *ptxSource) {
  Ptr<CColorTexture> ptx = new (mdTypeOf<CColorTexture>()) CColorTexture;
  // The other settings keep their defaults, which leave the pixels as they are. A test changes
  // just the ones it is about.
  ptx->txc_ptxSrc = ptxSource;
  return ptx;
}

// Level 0 of the processed pixels.
std::vector<ULONG> ProcessedLevel0(CColorTexture &txc) {
  const ULONG *pul = (const ULONG *)txc.LockPixels(TEX_LOCK_READ);
  // An empty result makes a comparison fail cleanly where reading four pixels through null would
  // crash.
  if (pul == nullptr) return {};
  // Four pixels are level 0 of a 2 x 2 source, so this helper fits only sources of at least that
  // size. The copy stays valid when the texture later drops its block.
  return std::vector<ULONG>(pul, pul + 4);
}

TEST_F(ColorTexture, DefaultsCopyTheSourceAndNoSourceGivesNothing) {
  Ptr<CStaticTexture> ptxSource = NewColorTestSource();
  Ptr<CColorTexture> ptx = NewColorTexture(ptxSource.Get());
  EXPECT_EQ(ProcessedLevel0(*ptx), std::vector<ULONG>(_aulColorTestPixels, _aulColorTestPixels + 4));
  EXPECT_EQ(ptx->GetWidth(), 2);
  EXPECT_EQ(ptx->GetFormat(), TXF_RGBA8);
  // The source's pixel block was made for this only and is let go again.
  EXPECT_FALSE(ptxSource->HasPixels());
  Ptr<CColorTexture> ptxEmpty = new (mdTypeOf<CColorTexture>()) CColorTexture;
  EXPECT_EQ(ptxEmpty->LockPixels(TEX_LOCK_READ), nullptr);
  EXPECT_EQ(ptxEmpty->GetWidth(), 0);
  // With no source to ask, the getters fall back to fixed answers: size 0, RGBA4 and clamping.
  EXPECT_EQ(ptxEmpty->GetFormat(), TXF_RGBA4);
  EXPECT_EQ(ptxEmpty->GetWrapU(), GFX_CLAMP);
  EXPECT_EQ(ptxEmpty->GetGfxTexture(), 0);
  INDEX iA = -1, iB = -1;
  EXPECT_EQ(ptxEmpty->GetGfxTextures(iA, iB), 0.0f);
  EXPECT_EQ(iA + iB, 0);
}

TEST_F(ColorTexture, SettingsOutsideTheirRangesActAsTheNearestInRange) {
  Ptr<CStaticTexture> ptxSource = NewColorTestSource();
  struct SColorCase {
    INDEX iHue;
    FLOAT fSaturation;
    INDEX iLevels;
  };
  // Each pair holds a setting out of range and the one it must act as. The hue goes round a circle
  // of 256 steps, so 300 becomes 300 - 256 = 44, not the end of the range. Saturation stops at 10
  // and levels at 2.
  const std::pair<SColorCase, SColorCase> atc[] = {
    {{300, 1.0f, 256}, {44, 1.0f, 256}},
    {{0, 20.0f, 256}, {0, 10.0f, 256}},
    {{0, 1.0f, 1}, {0, 1.0f, 2}},
  };
  for (const auto &tc : atc) {
    Ptr<CColorTexture> aptx[2] = {NewColorTexture(ptxSource.Get()), NewColorTexture(ptxSource.Get())};
    for (INDEX i = 0; i < 2; i++) {
      const SColorCase &cc = i == 0 ? tc.first : tc.second;
      aptx[i]->txc_iHueShift = cc.iHue;
      aptx[i]->txc_fSaturation = cc.fSaturation;
      aptx[i]->txc_iLevels = cc.iLevels;
    }
    // The fields are plain values, and locking is what brings them into range, so the stored
    // settings are compared only after this.
    const std::vector<ULONG> aulOut = ProcessedLevel0(*aptx[0]);
    EXPECT_EQ(aulOut, ProcessedLevel0(*aptx[1])) << tc.first.iHue << " " << tc.first.fSaturation;
    // Two untouched copies would also be equal, so this proves that the settings really took
    // effect.
    EXPECT_NE(aulOut, std::vector<ULONG>(_aulColorTestPixels, _aulColorTestPixels + 4));
    // The clamped values are stored back.
    EXPECT_EQ(aptx[0]->txc_iHueShift, tc.second.iHue);
    EXPECT_EQ(aptx[0]->txc_fSaturation, tc.second.fSaturation);
    EXPECT_EQ(aptx[0]->txc_iLevels, tc.second.iLevels);
  }
}

TEST_F(ColorTexture, SaturationZeroGivesLumaGreyAndKeepsAlpha) {
  Ptr<CStaticTexture> ptxSource = NewColorTestSource();
  Ptr<CColorTexture> ptx = NewColorTexture(ptxSource.Get());
  ptx->txc_fSaturation = 0.0f;
  const std::vector<ULONG> aul = ProcessedLevel0(*ptx);
  ASSERT_EQ(aul.size(), 4u);
  for (INDEX i = 0; i < 4; i++) {
    const ULONG ulIn = _aulColorTestPixels[i];
    // The weights 55, 182 and 19 add up to 256, so the shift by 8 keeps white at 255. For
    // 0x80FF0000, 55 * 255 = 14025 gives 54, and the pixel becomes 0x80363636.
    const ULONG ulY = (55 * ((ulIn >> 16) & 0xFF) + 182 * ((ulIn >> 8) & 0xFF) + 19 * (ulIn & 0xFF)) >> 8;
    EXPECT_EQ(aul[i], (ulIn & 0xFF000000UL) | (ulY << 16) | (ulY << 8) | ulY) << i;
  }
  // An edit drops what was made; the next use makes it anew.
  ptx->txc_fSaturation = 1.0f;
  // The edit is reported after the field is set, so the pixels made next use the new value.
  ptx->mdPostChange();
  EXPECT_FALSE(ptx->HasPixels());
  EXPECT_EQ(ProcessedLevel0(*ptx)[3], _aulColorTestPixels[3]);
}

TEST_F(ColorTexture, CurvesAndHueShift) {
  SColorCurves cc;
  // Neutral settings keep every value; two levels split at the middle.
  texBuildColorCurves(1.0f, 0.0f, 1.0f, 1, 1, 1, 0, 0, 0, FALSE, 256, cc);
  EXPECT_EQ(cc.cc_auwRed[0], 0);
  EXPECT_EQ(cc.cc_auwGreen[255], 65535);
  UBYTE aubTable[768];
  texColorCurvesTable(cc, aubTable);
  // The table is three blocks of 256 bytes, and this reads the third. Going from 16 bits to 8 may
  // round, hence the tolerance of 1.
  for (INDEX i = 0; i < 256; i++) EXPECT_NEAR(aubTable[512 + i], i, 1) << i;
  texBuildColorCurves(1.0f, 0.0f, 1.0f, 1, 1, 1, 0, 0, 0, FALSE, 2, cc);
  EXPECT_EQ(cc.cc_auwRed[10], 0);
  EXPECT_EQ(cc.cc_auwRed[250], 65535);
  // Full balance pushes mid grey to white; luma kept, it stays grey.
  texBuildColorCurves(1.0f, 0.0f, 1.0f, 1, 1, 1, 1, 1, 1, FALSE, 256, cc);
  // Curve entries run to 65535, and the shift brings them to the 0 to 255 scale.
  EXPECT_EQ(cc.cc_auwBlue[128] >> 8, 255);
  texBuildColorCurves(1.0f, 0.0f, 1.0f, 1, 1, 1, 1, 1, 1, TRUE, 256, cc);
  EXPECT_NEAR(cc.cc_auwBlue[128] >> 8, 128, 1);
  // A third of the circle turns red into green; alpha stays.
  const COLOR colShifted = texAdjustHueSaturation(0x80FF0000, 85, 256);
  EXPECT_EQ(colShifted >> 24, 0x80u);
  EXPECT_LT((colShifted >> 16) & 0xFF, 8u);
  EXPECT_GT((colShifted >> 8) & 0xFF, 240u);
  EXPECT_EQ(texAdjustHueSaturation(0x80FF0000, 0, 256), 0x80FF0000u);
}

TEST_F(ColorTexture, UploadsReducedByTheLargestSizeRoundedDown) {
  CCurrentDevice cd;
  // 8192 is above every size used here, so the device limit plays no part and only the two
  // settings reduce the upload.
  gfx_pixMaxTextureSize = 8192;
  Ptr<CStaticTexture> ptxSource = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptxSource->Initialize(4096, 4096, TXF_RGBA8, TXF_MIPMAPS);
  // The largest size is rounded down to a power of two, then the base mip halves it: 1900 is
  // stored as 1024, and base mip 1 uploads 512. In the last row the settings are stored as 4096
  // and 5, and 4096 >> 5 is 128.
  struct {
    PIX pixMax;
    INDEX iBaseMip;
    PIX pixStored, pixUploaded;
    INDEX iBaseStored;
  } const atc[] = {{1024, 0, 1024, 1024, 0}, {1900, 1, 1024, 512, 1}, {100000, 9, 4096, 128, 5}};
  for (const auto &tc : atc) {
    tex_pixMaxSize = tc.pixMax;
    tex_iBaseMip = tc.iBaseMip;
    // A new texture for each case makes the upload happen under that case's settings.
    Ptr<CColorTexture> ptx = NewColorTexture(ptxSource.Get());
    const INDEX iTexture = ptx->GetGfxTexture();
    ASSERT_NE(iTexture, 0) << tc.pixMax;
    PIX w = 0, h = 0;
    gfxGetTextureSize(iTexture, w, h);
    EXPECT_EQ(w, tc.pixUploaded) << tc.pixMax;
    EXPECT_EQ(h, tc.pixUploaded) << tc.pixMax;
    EXPECT_EQ(gfxGetTextureFormat(iTexture), GFX_RGBA8);
    EXPECT_EQ(tex_pixMaxSize, tc.pixStored);
    EXPECT_EQ(tex_iBaseMip, tc.iBaseStored);
    EXPECT_TRUE(ptx->HasAllGfxTextures());
    // Released device textures come back at the next use.
    ptx->ReleaseGfxTextures();
    EXPECT_NE(ptx->GetGfxTexture(), 0);
  }
}

TEST_F(ColorTexture, MipsToSkipEndAtOnePixel) {
  // Two halvings bring 4096 x 4096 to 1024 x 1024, which just meets the pixel limit. The next call
  // has pixels to spare, but its largest dimension of 1024 also takes two.
  EXPECT_EQ(texCountMipsToSkip(1024 * 1024, 8192, 4096, 4096, 1), 2);
  EXPECT_EQ(texCountMipsToSkip(1 << 30, 1024, 4096, 64, 1), 2);
  // Without a device the largest dimension is 0: the halving still ends.
  EXPECT_EQ(texCountMipsToSkip(1 << 30, 0, 64, 16, 1), 6);
  // At 1 x 1 there is nothing left to halve, even though limits of 0 and -1 can never be met.
  EXPECT_EQ(texCountMipsToSkip(0, -1, 1, 1, 1), 0);
}

TEST_F(ColorTexture, AnimatedSourceGivesItsFramesAndBlend) {
  CCurrentDevice cd;
  gfx_pixMaxTextureSize = 8192;
  const Time tmBefore = tim_tmCurrentTime;
  Ptr<CAnimTexture> ptxSource = new (mdTypeOf<CAnimTexture>()) CAnimTexture;
  ptxSource->Initialize(4, 4, TXF_RGBA8, 0, 4);
  ptxSource->SetAnimLength(2.0f);
  // All four frames hold the same colour, so they are told apart by their handles alone.
  std::vector<ULONG> aul(4 * 16, 0xFF102030);
  ptxSource->SetContent((const UBYTE *)aul.data(), FALSE);
  Ptr<CColorTexture> ptx = NewColorTexture(ptxSource.Get());
  timSetCurrentTime(Time{(SQUAD)1 << 32 | (SQUAD)1 << 30});  // 1.25 s
  INDEX iA = 0, iB = 0;
  // Frames last 0.5 s, so 1.25 s is position 2.5: frames 2 and 3 with an even blend, taken from
  // the colour texture's own handles.
  EXPECT_FLOAT_EQ(ptx->GetGfxTextures(iA, iB), 0.5f);
  ASSERT_EQ(ptx->txc_ahFrameTextures.size(), 4u);
  EXPECT_EQ(iA, ptx->txc_ahFrameTextures[2]);
  EXPECT_EQ(iB, ptx->txc_ahFrameTextures[3]);
  EXPECT_EQ(ptx->GetGfxTexture(), iA);
  EXPECT_NE(iA, iB);
  timSetCurrentTime(tmBefore);
}

TEST_F(ColorTexture, SourcesThatLeadBackGiveNothing) {
  CCurrentDevice cd;
  Ptr<CColorTexture> ptxA = new (mdTypeOf<CColorTexture>()) CColorTexture;
  Ptr<CColorTexture> ptxB = NewColorTexture(ptxA.Get());
  // This closes the loop A to B to A. Each query has to stop and answer as if there were no
  // source, where simply following the links would never end.
  ptxA->txc_ptxSrc = ptxB.Get();
  EXPECT_EQ(ptxA->GetWidth(), 0);
  EXPECT_EQ(ptxA->GetFormat(), TXF_RGBA4);
  EXPECT_EQ(ptxA->GetGfxTexture(), 0);
  EXPECT_EQ(ptxB->LockPixels(TEX_LOCK_READ), nullptr);
  // Let go of the loop so both are freed.
  ptxA->txc_ptxSrc = nullptr;
}

TEST_F(ColorTexture, LoadingOneNotMarkedAsEditingDataWarns) {
  Ptr<CColorTexture> ptx = new (mdTypeOf<CColorTexture>()) CColorTexture;
  CLogLines ll;
  ptx->mdVerify();
  EXPECT_TRUE(ll.HasSubstring("is using color-texture to modify \"?\"; this is not allowed!"));
  ptx->txc_bEditData = TRUE;
  // A second collector keeps the warning already caught by the first out of this check.
  CLogLines llMarked;
  ptx->mdVerify();
  EXPECT_FALSE(llMarked.HasSubstring("is using color-texture"));
}

}  // namespace
