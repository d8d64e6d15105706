// The sniper rifle's scope on the GL device against its reference picture:
// an idle rifle at zoom ratio 0 over a plain view, 800 x 600 in a texture
// canvas, with textures of the test's own making in place of the content's:
// a mask quarter open in a quarter circle, a ring for the wheel, two marker
// squares and a round lamp, in the built-in font.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Game/Weapons/Kinds/Shooters/SniperWeapon.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

namespace {

#define SCOPE_PICTURE_WIDTH 800
#define SCOPE_PICTURE_HEIGHT 600
constexpr COLOR SCOPE_VIEW_COLOR = 0xFF406080UL;

// A square texture whose texel at (x, y) (row 0 on top) the function gives.
Ptr<CStaticTexture> ScopeTexture(INDEX ctSide, const std::function<ULONG(FLOAT, FLOAT)> &fTexel) {
  std::vector<ULONG> aul((size_t)(ctSide * ctSide));
  for (INDEX y = 0; y < ctSide; y++) {
    for (INDEX x = 0; x < ctSide; x++) aul[(size_t)(y * ctSide + x)] = fTexel(x + 0.5f, y + 0.5f);
  }
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(ctSide, ctSide, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

class OGLSniperScope : public testing::Test {
protected:
  CGfxDevice *oss_pgd = nullptr;
  CTextureCanvas *oss_ptc = nullptr;
  CFontInstance *oss_pfiOldDefault = nullptr;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    oss_pgd = gfx_pGfxDevice;
    shaRegisterEngineSources();
    oss_ptc = oss_pgd->CreateTextureCanvas(SCOPE_PICTURE_WIDTH, SCOPE_PICTURE_HEIGHT, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    ASSERT_NE(oss_ptc, nullptr);
    oss_pfiOldDefault = gfxGetDefaultFont();
  }
  void TearDown() override {
    if (oss_pgd == nullptr) return;
    gfxSetDefaultFont(oss_pfiOldDefault);
    if (oss_ptc != nullptr) oss_pgd->DeleteCanvas(oss_ptc);
  }
};

TEST_F(OGLSniperScope, AnIdleScopeAtRatio0MatchesTheReference) {
  Ptr<CFont> pfnt = fntCreateBuiltInFont();
  ASSERT_NE(pfnt.Get(), nullptr);
  CFontInstance fi;
  fi.SetFont(pfnt.Get());
  fi.SetSize(FNT_ABSOLUTE, 18.0f);
  gfxSetDefaultFont(&fi);

  // The quarter's open corner (bottom left) lies at the scope's centre.
  Ptr<CStaticTexture> ptxMask = ScopeTexture(64, [](FLOAT x, FLOAT y) {
    return std::hypot(x, 64.0f - y) < 58.0f ? 0x00000000UL : 0xFF101010UL;
  });
  Ptr<CStaticTexture> ptxWheel = ScopeTexture(32, [](FLOAT x, FLOAT y) {
    const FLOAT r = std::hypot(x - 16.0f, y - 16.0f);
    return (r > 11.0f && r < 15.0f) || std::fabs(x - 16.0f) < 1.0f ? 0xFFFFFFFFUL : 0x00FFFFFFUL;
  });
  Ptr<CStaticTexture> ptxMarker = ScopeTexture(16, [](FLOAT x, FLOAT y) {
    return x > 3.0f && x < 13.0f && y > 3.0f && y < 13.0f ? 0xFFFFFFFFUL : 0x00FFFFFFUL;
  });
  Ptr<CStaticTexture> ptxLed = ScopeTexture(16, [](FLOAT x, FLOAT y) {
    return std::hypot(x - 8.0f, y - 8.0f) < 7.0f ? 0xFFFFFFFFUL : 0x00FFFFFFUL;
  });
  SSniperScope ss;
  ss.ss_ptxMask = ptxMask.Get();
  ss.ss_ptxWheel = ptxWheel.Get();
  ss.ss_ptxEye = ptxMarker.Get();
  ss.ss_ptxArrow = ptxMarker.Get();
  ss.ss_ptxLed = ptxLed.Get();
  // A default rifle: zoom 2 to 4, idle, aimed at nothing.
  ss.ss_fMaxFOVMultiplier = 0.5f;
  ss.ss_fMinFOVMultiplier = 0.25f;
  EXPECT_EQ(wpnSniperZoomText(ss), "2.00x");

  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, oss_ptc->cv_pdpDrawPort, GFX_DRAW_2D);
    gfxTestBeginOpaqueDrawing(oss_pgd, SCOPE_VIEW_COLOR);
    wpnDrawSniperScope(ss);
  }
  oss_pgd->Finish(FALSE);
  PIX pixW = 0, pixH = 0;
  UBYTE *pub = oss_pgd->GrabDrawPort(oss_ptc->cv_pdpDrawPort, pixW, pixH, TRUE);
  ASSERT_NE(pub, nullptr);
  const std::vector<ULONG> aul((const ULONG *)pub, (const ULONG *)pub + (size_t)pixW * pixH);
  memFree(pub);
  ASSERT_EQ(aul.size(), (size_t)SCOPE_PICTURE_WIDTH * SCOPE_PICTURE_HEIGHT);

  // The virtual screen is 640 x 480 here: 1.25 pixels a unit.
  const auto Pixel = [&](FLOAT x, FLOAT y) {
    return aul[(size_t)((INDEX)(y * 1.25f) * SCOPE_PICTURE_WIDTH + (INDEX)(x * 1.25f))] & 0xFFFFFFUL;
  };
  for (const FLOAT y : {5.0f, 240.0f, 475.0f}) {
    SCOPED_TRACE(y);
    // Black bars from 0 to 80 and from 560 to 640.
    EXPECT_EQ(Pixel(2.0f, y), 0u);
    EXPECT_EQ(Pixel(78.0f, y), 0u);
    EXPECT_EQ(Pixel(562.0f, y), 0u);
    EXPECT_EQ(Pixel(638.0f, y), 0u);
  }
  // The view shows through the mask's opening and not outside it.
  EXPECT_EQ(Pixel(250.0f, 150.0f), SCOPE_VIEW_COLOR & 0xFFFFFFUL);
  EXPECT_EQ(Pixel(390.0f, 330.0f), SCOPE_VIEW_COLOR & 0xFFFFFFUL);
  EXPECT_EQ(Pixel(90.0f, 10.0f), 0x101010UL);
  EXPECT_EQ(Pixel(550.0f, 470.0f), 0x101010UL);
  // The lamp is green while the rifle is idle.
  EXPECT_EQ(Pixel(285.0f, 275.0f), 0x00FF00UL);
  SCENE_PICTURE_EXPECT_MATCH_IN("Game/Tests/Data/", "ogl_sniper_scope.tga.gz", SCOPE_PICTURE_WIDTH,
                                SCOPE_PICTURE_HEIGHT, aul);
}

}  // namespace
