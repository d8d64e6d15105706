// Light-map textures: answers without a page, the page of the current
// world's atlas, writing a light map into its page, and never reading a page
// of a world that is no longer current.

#include "Engine/Graphics/Tests/Texture/TextureTypesTest.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/Atlas/LightmapAtlas.h"
#include "Engine/Graphics/Texture/Kinds/LightmapTexture.h"
#include "Engine/Graphics/Texture/Pixels/PixelRect.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class LightmapTexture : public CTextureTypesTest {
protected:
  std::unique_ptr<CCurrentDevice> lt_pcd;
  INDEX lt_iHalfWhiteBefore = 0;

  void SetUp(void) override {
    CTextureTypesTest::SetUp();
    lt_pcd = std::make_unique<CCurrentDevice>();
    gfx_pixMaxTextureSize = 4096;
    // The half-alpha white texture that graphics start-up makes.
    const ULONG ulHalf = 0x80FFFFFF;
    lt_iHalfWhiteBefore = gfx_aiDefaultTextures[GFX_TEX_HALF_WHITE];
    const INDEX iHalf = (*lt_pcd)->CreateTexture(1, 1, 1, FALSE, GFX_RGBA8);
    (*lt_pcd)->UploadTexture(iHalf, &ulHalf, GFX_RGBA8, 0, 0, 0, 0);
    gfx_aiDefaultTextures[GFX_TEX_HALF_WHITE] = iHalf;
    // The worlds here run no scripts.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  }
  void TearDown(void) override {
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    gfx_aiDefaultTextures[GFX_TEX_HALF_WHITE] = lt_iHalfWhiteBefore;
    lt_pcd.reset();
  }

  static Ptr<CLightmapTexture> NewLightmap(INDEX iPage, PIX pixU, PIX pixV, Vector2l vpixAt) {
    Ptr<CLightmapTexture> ptx = new (mdTypeOf<CLightmapTexture>()) CLightmapTexture;
    ptx->tx_iLightmapAtlasPage = iPage;
    ptx->tx_pixSizeU = pixU;
    ptx->tx_pixSizeV = pixV;
    ptx->tx_vpixOffsetInAtlas = vpixAt;
    ptx->tx_vUVmad = Vector4f(0.25f, 0.5f, 0.125f, 0.5f);
    return ptx;
  }
  // A page of one colour.
  static CStaticTexture *NewPage(PIX pixSize, ULONG ulColor) {
    CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(pixSize, pixSize, TXF_RGBA8, TXF_MIPMAPS | TXF_LIGHTMAP);
    const std::vector<ULONG> aul((size_t)pixSize * pixSize, ulColor);
    ptx->SetContent((const UBYTE *)aul.data(), FALSE);
    return ptx;
  }
  // A current world whose atlas holds the pages.
  static CWorld *NewCurrentWorld(std::initializer_list<CTexture *> aptxPages) {
    CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
    CLightmapAtlas *pla = new (mdTypeOf<CLightmapAtlas>()) CLightmapAtlas;
    pla->la_aptxTextures.New((INDEX)aptxPages.size());
    INDEX i = 0;
    for (CTexture *ptx : aptxPages) pla->la_aptxTextures[i++] = ptx;
    pwo->wo_plaLightmaps = pla;
    wldSetCurrentWorld(pwo, FALSE);
    return pwo;
  }
};

TEST_F(LightmapTexture, WithoutAWorldItIsANeutralLightMap) {
  Ptr<CLightmapTexture> ptx = NewLightmap(0, 16, 8, Vector2l(0, 0));
  EXPECT_EQ(ptx->GetFlags(), (ULONG)TXF_LIGHTMAP);
  EXPECT_EQ(ptx->GetFormat(), TXF_RGBE8);
  EXPECT_EQ(ptx->GetWidth(), 16);
  EXPECT_EQ(ptx->GetHeight(), 8);
  EXPECT_EQ(ptx->GetUVMapping(), Vector4f(0.25f, 0.5f, 0.125f, 0.5f));
  EXPECT_EQ(ptx->LockPixels(TEX_LOCK_READ), nullptr);
  // It binds the 1 x 1 half-alpha white texture.
  const INDEX iBound = ptx->GetGfxTexture();
  EXPECT_EQ(iBound, gfx_aiDefaultTextures[GFX_TEX_HALF_WHITE]);
  PIX w = 0, h = 0;
  gfxGetTextureSize(iBound, w, h);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(gfxGetTextureFormat(iBound), GFX_RGBA8);
  EXPECT_EQ(ptx->GetWrapU(), GFX_CLAMP);
  EXPECT_EQ(ptx->GetWrapV(), GFX_CLAMP);
  EXPECT_TRUE(ptx->HasUVMapping());
  EXPECT_EQ(ptx->GetMemorySize(), 0);
  // Writing without a page does nothing.
  const std::vector<ULONG> aul(16 * 8, 0xFF102030);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
}

TEST_F(LightmapTexture, ThePageIndexMustNameAPage) {
  Ptr<CStaticTexture> ptxPage = NewPage(16, 0xFF000000);
  NewCurrentWorld({ptxPage.Get()});
  for (INDEX iPage : {-1, 1}) {
    Ptr<CLightmapTexture> ptx = NewLightmap(iPage, 4, 4, Vector2l(0, 0));
    EXPECT_EQ(ptx->FindPage(), nullptr) << iPage;
    EXPECT_EQ(ptx->GetFormat(), TXF_RGBE8) << iPage;
  }
  Ptr<CLightmapTexture> ptx = NewLightmap(0, 4, 4, Vector2l(0, 0));
  EXPECT_EQ(ptx->FindPage(), ptxPage.Get());
  EXPECT_EQ(ptx->GetFormat(), TXF_RGBA8);
  EXPECT_EQ(ptx->GetFlags(), ptxPage->GetFlags());
  // Its mapping composed with the page's.
  ptxPage->tx_vUVmad = Vector4f(0.5f, 0.5f, 0.5f, 0.25f);
  EXPECT_EQ(ptx->GetUVMapping(), Vector4f(0.125f, 0.25f, 0.5f * 0.125f + 0.5f, 0.5f * 0.5f + 0.25f));
}

TEST_F(LightmapTexture, WritingCopiesIntoThePageAndUploadsIt) {
  Ptr<CStaticTexture> ptxPage = NewPage(16, 0xFF000000);
  NewCurrentWorld({ptxPage.Get()});
  // The rectangle touches the right and bottom edges.
  Ptr<CLightmapTexture> ptx = NewLightmap(0, 4, 2, Vector2l(12, 14));
  const std::vector<ULONG> aul(4 * 2, 0xFFA0B0C0);
  const UQUAD uqChanges = ptxPage->rs_uqChangeCounter;
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  EXPECT_EQ(ptxPage->rs_uqChangeCounter, uqChanges + 1);
  EXPECT_NE(ptxPage->tx_iGfxTexture, 0);
  const ULONG *pul = (const ULONG *)ptxPage->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pul, nullptr);
  EXPECT_EQ(pul[14 * 16 + 12], 0xFFA0B0C0u);
  EXPECT_EQ(pul[15 * 16 + 15], 0xFFA0B0C0u);
  EXPECT_EQ(pul[14 * 16 + 11], 0xFF000000u);
  EXPECT_EQ(pul[13 * 16 + 12], 0xFF000000u);
  // The page's mips are made again from it: the 8 x 8 level's last pixel
  // averages a quarter of the light map.
  EXPECT_NE(pul[16 * 16 + 7 * 8 + 7], 0xFF000000u);
  EXPECT_EQ(ptx->GetGfxTexture(), ptxPage->tx_iGfxTexture);

  // Partly outside the page (and past the 32-bit range): nothing copied,
  // the page still remade, counted and uploaded.
  for (const Vector2l &vpixAt : {Vector2l(14, 0), Vector2l(0x7FFFFFFE, 0), Vector2l(-1, 3)}) {
    ptxPage->ReleaseGfxTextures();
    Ptr<CLightmapTexture> ptxOut = NewLightmap(0, 4, 2, vpixAt);
    const std::vector<ULONG> aulOut(4 * 2, 0xFFFFFFFF);
    const UQUAD uqBefore = ptxPage->rs_uqChangeCounter;
    ptxOut->SetContent((const UBYTE *)aulOut.data(), FALSE);
    EXPECT_EQ(ptxPage->rs_uqChangeCounter, uqBefore + 1);
    EXPECT_NE(ptxPage->tx_iGfxTexture, 0);
    pul = (const ULONG *)ptxPage->LockPixels(TEX_LOCK_READ);
    for (INDEX i = 0; i < 16 * 16; i++) ASSERT_NE(pul[i], 0xFFFFFFFFu) << i;
  }
}

TEST_F(LightmapTexture, AReplacedWorldsPageIsNeverRead) {
  Ptr<CStaticTexture> ptxOld = NewPage(16, 0xFF111111);
  Ptr<CStaticTexture> ptxNew = NewPage(32, 0xFF222222);
  NewCurrentWorld({ptxOld.Get()});
  Ptr<CLightmapTexture> ptx = NewLightmap(0, 4, 4, Vector2l(0, 0));
  ASSERT_EQ(ptx->FindPage(), ptxOld.Get());
  EXPECT_EQ(((const ULONG *)ptx->LockPixels(TEX_LOCK_READ))[0], 0xFF111111u);
  // The old world goes (its atlas and the page's last reference with it).
  CTexture *ptxOldPage = ptxOld.Get();
  ptxOld = nullptr;
  NewCurrentWorld({ptxNew.Get()});
  EXPECT_NE(ptx->FindPage(), ptxOldPage);
  EXPECT_EQ(ptx->FindPage(), ptxNew.Get());
  EXPECT_EQ(((const ULONG *)ptx->LockPixels(TEX_LOCK_READ))[0], 0xFF222222u);
  // A world without an atlas, then none at all: no page.
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwo, FALSE);
  EXPECT_EQ(ptx->GetFormat(), TXF_RGBE8);
  EXPECT_EQ(ptx->tx_ptxLightmapAtlasPage, nullptr);
  wldSetCurrentWorld(nullptr, FALSE);
  EXPECT_EQ(ptx->GetGfxTexture(), gfx_aiDefaultTextures[GFX_TEX_HALF_WHITE]);
}

TEST(PixelRect, CopiesOnlyMatchingRectanglesInsideBothImages) {
  const std::vector<ULONG> aulSource = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // 3 x 3
  struct { Box2l boxFrom, boxTo; BOOL bCopied; } atc[] = {
    {Box2l(1, 1, 3, 3), Box2l(2, 2, 4, 4), TRUE},    // touches the target's edges
    {Box2l(0, 0, 2, 1), Box2l(0, 0, 3, 1), FALSE},   // different widths
    {Box2l(0, 0, 2, 2), Box2l(3, 3, 5, 5), FALSE},   // past the target
    {Box2l(2, 2, 4, 4), Box2l(0, 0, 2, 2), FALSE},   // past the source
    {Box2l(-1, 0, 1, 1), Box2l(0, 0, 2, 1), FALSE},  // before the source
    {Box2l(1, 1, 1, 1), Box2l(0, 0, 0, 0), FALSE},   // empty
  };
  for (const auto &tc : atc) {
    std::vector<ULONG> aulTarget(16, 0);  // 4 x 4
    EXPECT_EQ(texCopyPixelRect(aulSource.data(), 3, 3, aulTarget.data(), 4, 4, tc.boxFrom, tc.boxTo), tc.bCopied);
    if (!tc.bCopied) {
      EXPECT_EQ(aulTarget, std::vector<ULONG>(16, 0));
    }
  }
  std::vector<ULONG> aulTarget(16, 0);
  texCopyPixelRect(aulSource.data(), 3, 3, aulTarget.data(), 4, 4, Box2l(1, 1, 3, 3), Box2l(2, 2, 4, 4));
  EXPECT_EQ(aulTarget, std::vector<ULONG>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 0, 0, 8, 9}));
  EXPECT_FALSE(texCopyPixelRect(nullptr, 3, 3, aulTarget.data(), 4, 4, Box2l(0, 0, 1, 1), Box2l(0, 0, 1, 1)));
}

}  // namespace
