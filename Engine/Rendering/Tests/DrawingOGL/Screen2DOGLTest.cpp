// The 2D screen on the GL device against its reference picture: filled and
// outlined rectangles, stippled lines, textured and turned quads, shadowed
// bold and italic text in the built-in font, a wrapped paragraph aligned in
// a box, a text queue at a fixed time over its background picture, the
// debug-object panel and the frame-rate graph. 256 x 144 in a texture
// canvas; every setting the test changes is put back.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Startup/RenderingStatistics.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Drawing/FrameRateGraph.h"
#include "Engine/Rendering/Passes/DebugObjectPasses.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include <gtest/gtest.h>

namespace {

#define SCREEN2D_WIDTH 256
#define SCREEN2D_HEIGHT 144

Time _tmScreenReal = {0};
Time ScreenRealTime(void) { return _tmScreenReal; }

// An 8 x 8 picture: a diagonal split into warm and cold with a light frame.
Ptr<CStaticTexture> Screen2DPicture(void) {
  std::vector<ULONG> aul(64);
  for (INDEX y = 0; y < 8; y++) {
    for (INDEX x = 0; x < 8; x++) {
      ULONG ul = x > y ? 0xFFE04020UL : 0xFF2060E0UL;
      if (x == 0 || y == 0 || x == 7 || y == 7) ul = 0xFFF0F0F0UL;
      aul[(size_t)(y * 8 + x)] = ul;
    }
  }
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(8, 8, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

class OGLScreen2D : public testing::Test {
protected:
  CGfxDevice *s2d_pgd = nullptr;
  CTextureCanvas *s2d_ptc = nullptr;
  CFontInstance *s2d_pfiOldDefault = nullptr;
  BOOL s2d_bStartedDebugConfig = FALSE;
  INDEX s2d_iOldShowGraph = 0;
  FLOAT s2d_fOldInterval = 0;
  Time s2d_tmOldCurrent = {0};

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    s2d_pgd = gfx_pGfxDevice;
    shaRegisterEngineSources();
    s2d_ptc = s2d_pgd->CreateTextureCanvas(SCREEN2D_WIDTH, SCREEN2D_HEIGHT, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    ASSERT_NE(s2d_ptc, nullptr);
    s2d_pfiOldDefault = gfxGetDefaultFont();
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      s2d_bStartedDebugConfig = TRUE;
    }
    s2d_iOldShowGraph = prf_bShowFPSGraph;
    s2d_fOldInterval = prf_tmRefreshInterval;
    s2d_tmOldCurrent = tim_tmCurrentTime;
  }
  void TearDown() override {
    if (s2d_pgd == nullptr) return;
    timSetRealTimeSource(nullptr);
    timSetCurrentTime(s2d_tmOldCurrent);
    prf_bShowFPSGraph = 0;
    gfuDrawFrameRateGraph(0, 0, 0, 0);
    prf_bShowFPSGraph = s2d_iOldShowGraph;
    prf_tmRefreshInterval = s2d_fOldInterval;
    dbgRemoveAllDebugObjects();
    if (s2d_bStartedDebugConfig) svcStopDebugConfig();
    gfxSetDefaultFont(s2d_pfiOldDefault);
    if (s2d_ptc != nullptr) s2d_pgd->DeleteCanvas(s2d_ptc);
  }

  // Fills the frame-rate graph's samples: frames measured on the main
  // window's canvas, one sample a second.
  void FillGraph(const Box2l &box) {
    prf_bShowFPSGraph = 1;
    prf_tmRefreshInterval = 1.0f;
    _tmScreenReal = Time{1000 * TIM_ONESECOND};
    timSetRealTimeSource(ScreenRealTime);
    CWindowCanvas *pwc = gfx_pwcMainCanvas;
    ASSERT_NE(pwc, nullptr);
    const FLOAT fOldRate = pwc->wc_fFramesPerSecond;
    for (INDEX i = 0; i < 120; i++) {
      pwc->wc_fFramesPerSecond = 45.0f + 35.0f * sinf(i * 0.21f) + (i % 7) * 2.0f;
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, pwc->cv_pdpDrawPort, GFX_DRAW_2D);
      gfuDrawFrameRateGraph(box.x0, box.y0, box.x1, box.y1);
      _tmScreenReal += Time{TIM_ONESECOND};
    }
    pwc->wc_fFramesPerSecond = fOldRate;
    // The screen's frame takes no new sample.
    _tmScreenReal += Time{-TIM_ONESECOND / 2};
  }
};

TEST_F(OGLScreen2D, PictureMatchesTheReference) {
  // The built-in font at 18 pixels a cell (scale 2).
  Ptr<CFont> pfnt = fntCreateBuiltInFont();
  ASSERT_NE(pfnt.Get(), nullptr);
  CFontInstance fi;
  fi.SetFont(pfnt.Get());
  fi.SetSize(FNT_ABSOLUTE, 18.0f);
  gfxSetDefaultFont(&fi);

  const Box2l boxGraph(150, 104, 250, 140);
  FillGraph(boxGraph);
  // The text queue's clock: 1.2 s into a text that appears over 1 s.
  timSetCurrentTime(Time{50 * TIM_ONESECOND});
  Ptr<CTextEffectConfiguration> ptfxc = new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration;
  ptfxc->tfxc_fAppearTime = 1.0f;
  ptfxc->tfxc_fStayTime = 5.0f;
  ptfxc->tfxc_fDisappearTime = 1.0f;
  ptfxc->tfxc_vTextRegion = Vector2f(600, 100);
  ptfxc->tfxc_v2fOrigin = Vector2f(480, 400);
  ptfxc->tfxc_fiFontInstance.SetFont(pfnt.Get());
  ptfxc->tfxc_fiFontInstance.SetSize(FNT_FONT_HEIGHT, 5.0f);
  ptfxc->tfxc_fiFontInstance.fi_colDefault = 0xFFFFE080UL;
  Ptr<CTextFXBcgConfig> ptfxbc = new (mdTypeOf<CTextFXBcgConfig>()) CTextFXBcgConfig;
  Ptr<CStaticTexture> ptxPicture = Screen2DPicture();
  ptfxbc->tfxbc_ptxTexture = ptxPicture.Get();
  ptfxbc->tfxbc_vOffset = Vector2f(160, 150);
  ptfxbc->tfxbc_fStretch = 0.15f;
  ptfxbc->tfxbc_fFadeTime = 0.5f;
  CTextQueue tq;
  tq.SetText(ptfxc.Get(), ptfxbc.Get(), "QUEUE", FALSE);
  timSetCurrentTime(Time{50 * TIM_ONESECOND + TIM_ONESECOND * 6 / 5});

  // Two debug values for the panel.
  dbgGetDebugFloat(CMetaHandle(), IDENT(), "Speed", 2.5f);
  dbgGetDebugFloat(CMetaHandle(), IDENT(), "Health", 100.0f);

  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, s2d_ptc->cv_pdpDrawPort, GFX_DRAW_2D);
    gfxTestBeginOpaqueDrawing(s2d_pgd, 0xFF203040UL);
    // Filled rectangles: one colour, and a colour per corner.
    gfuDrawFilledRectangle(Box2f(4, 4, 28, 22), 0xFFC03030UL);
    gfuDrawSimpleQuad(Box3f(32, 4, 0, 56, 22, 0), 0xFFFF0000UL, 0xFF00FF00UL, 0xFF0000FFUL, 0xFFFFFFFFUL);
    // Outlined, solid and stippled.
    gfxDrawRectangle(Box3f(60.5f, 4.5f, 0, 84.5f, 21.5f, 0), 0xFFFFFF00UL, GFU_STIPPLE_SOLID);
    gfxDrawRectangle(Box3f(88.5f, 4.5f, 0, 112.5f, 21.5f, 0), 0xFF00FFFFUL, 0xF0F0F0F0UL);
    // Stippled lines.
    gfuDrawLine(Vector3f(4, 26.5f, 0), Vector3f(112, 26.5f, 0), 0xFFFFFFFFUL, 0xFF00FF00UL);
    gfuDrawLine(Vector3f(4, 30, 0), Vector3f(112, 40, 0), 0xFFFF80FFUL, 0xCCCCCCCCUL);
    gfxDrawThickLine(Vector3f(118.5f, 8.5f, 0), 0xFF80FF80UL, 5.0f);
    // Textured quads: plain, mirrored and turned, the last one blended.
    gfxDrawTexturedQuad(ptxPicture.Get(), Vector2f(136, 14), 18, 18, 0, 0xFFFFFFFFUL);
    gfxDrawTexturedQuad(ptxPicture.Get(), Vector2f(158, 14), -18, 18, 0, 0xFFFFFFFFUL);
    s2d_pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    gfxDrawTexturedQuad(ptxPicture.Get(), Vector2f(182, 15), 18, 14, 0.6f, 0xC0FFFFFFUL);
    s2d_pgd->SetBlendType(GFU_BT_OPAQUE);

    // Shadowed bold and italic text in the built-in font.
    s2d_pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    fi.SetShadowDirection(45.0f);
    fi.SetShadowDistance(0.1f);
    fi.fi_ulFlags = FNT_BOLD;
    gfxDrawText3D("Bold 42", Vector3f(4, 44, 0), 0xFFFFFFFFUL);
    fi.fi_ulFlags = FNT_ITALIC;
    gfxDrawText3D("Italic?", Vector3f(4, 64, 0), 0xFF80FFFFUL);
    fi.fi_ulFlags = 0;
    fi.SetShadowDistance(0.0f);

    // A paragraph wrapped to 96 pixels, centred in its box.
    CFontInstance fiSmall = fi;
    fiSmall.SetSize(FNT_ABSOLUTE, 9.0f);
    gfxSetDefaultFont(&fiSmall);
    CString strWrapped;
    txtWrapText(strWrapped, "A paragraph of words wrapped to fit the box.", &fiSmall, 96.0f);
    gfuDrawFilledRectangle(Box2f(150, 44, 250, 96), 0x60000000UL);
    txtPrintTextInBox(Vector2f(150, 44), Vector2f(100, 52), GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE,
                      0xFFC0FFC0UL, strWrapped.ConstData());

    // The text queue over its picture, then the panel and the graph.
    tq.RenderTexts2D(FALSE);
    renDrawDebugObjectPanel();
    gfuDrawFrameRateGraph(boxGraph.x0, boxGraph.y0, boxGraph.x1, boxGraph.y1);
    gfxSetDefaultFont(&fi);
  }
  s2d_pgd->Finish(FALSE);
  PIX pixW = 0, pixH = 0;
  UBYTE *pub = s2d_pgd->GrabDrawPort(s2d_ptc->cv_pdpDrawPort, pixW, pixH, TRUE);
  ASSERT_NE(pub, nullptr);
  const std::vector<ULONG> aul((const ULONG *)pub, (const ULONG *)pub + (size_t)pixW * pixH);
  memFree(pub);
  tq.DeleteAll();
  ASSERT_EQ(aul.size(), (size_t)SCREEN2D_WIDTH * SCREEN2D_HEIGHT);
  SCENE_PICTURE_EXPECT_MATCH("Screen2D.tga.gz", SCREEN2D_WIDTH, SCREEN2D_HEIGHT, aul);
}

}  // namespace
