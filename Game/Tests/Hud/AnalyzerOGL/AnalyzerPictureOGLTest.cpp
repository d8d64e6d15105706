// The object analyser's 2D pass on the GL device against its reference
// pictures: an object's outline in the middle of a 320 x 240 view, the
// default record with a noise texture of the test's own, at 0.3 s (the
// frame closing in), 1.2 s (scanning) and 2.5 s (pulsing) into the
// analysis. The noise's offsets come from the engine's generator, seeded
// for the test and put back afterwards.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Game/Hud/Elements/Analyzer/AnalyzeObject.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

#define ANALYZER_PICTURE_WIDTH 320
#define ANALYZER_PICTURE_HEIGHT 240
constexpr COLOR ANALYZER_VIEW_COLOR = 0xFF506070UL;
constexpr COLOR ANALYZER_OBJECT_COLOR = 0xFFB08040UL;
// Where the object lies on the screen.
const Box2f anp_boxObject(120.0f, 80.0f, 200.0f, 170.0f);

class OGLAnalyzerPicture : public testing::Test {
protected:
  CGfxDevice *oap_pgd = nullptr;
  CTextureCanvas *oap_ptc = nullptr;
  SRandomState oap_rsWas = mth_rsRandom;
  CAnalyzeObjectParams *oap_paop = nullptr;  // the test's
  CAnalyzeObject *oap_pao = nullptr;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    oap_pgd = gfx_pGfxDevice;
    shaRegisterEngineSources();
    mdDeclareModuleBlocks("ProcRender");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    oap_ptc = oap_pgd->CreateTextureCanvas(ANALYZER_PICTURE_WIDTH, ANALYZER_PICTURE_HEIGHT, FALSE, GFX_RGBA8,
                                           GFX_DMAIN, 0);
    ASSERT_NE(oap_ptc, nullptr);
    oap_paop = memNewTypedObject<CAnalyzeObjectParams>(mdTypeOf<CAnalyzeObjectParams>());
    // Specks on every fourth texel of a 16 x 16 noise.
    std::vector<ULONG> aul(16 * 16);
    for (INDEX i = 0; i < 256; i++) aul[(size_t)i] = (i % 4 == 0) ? 0xFFFFFFFFUL : 0x00FFFFFFUL;
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(16, 16, TXF_RGBA8, 0);
    ptx->SetContent((const UBYTE *)aul.data(), FALSE);
    oap_paop->aop_ptxNoise = ptx.Get();
    oap_pao = memNewTypedObject<CAnalyzeObject>(mdTypeOf<CAnalyzeObject>());
    oap_pao->he_hhepParams = Handle<CHudElementParams>(oap_paop);
    oap_pao->ao_fTargetLeft = anp_boxObject.x0;
    oap_pao->ao_fTargetTop = anp_boxObject.y0;
    oap_pao->ao_fTargetRight = anp_boxObject.x1;
    oap_pao->ao_fTargetBottom = anp_boxObject.y1;
    oap_pao->ao_bOnScreen = TRUE;
  }
  void TearDown() override {
    mth_rsRandom = oap_rsWas;
    if (oap_pao != nullptr) obDeleteObject(oap_pao);
    if (oap_paop != nullptr) obDeleteObject(oap_paop);
    if (oap_pgd != nullptr && oap_ptc != nullptr) oap_pgd->DeleteCanvas(oap_ptc);
  }
  // The view with the object, and the analyser over it at t seconds.
  std::vector<ULONG> PictureAt(FLOAT t) {
    mthSetRandomSeed(0x12345678UL, 0x9ABCDEF1UL);
    oap_pao->SetFractions(SAnalyzeTimeline::FromParams(*oap_paop), t);
    {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, oap_ptc->cv_pdpDrawPort, GFX_DRAW_2D);
      gfxTestBeginOpaqueDrawing(oap_pgd, ANALYZER_VIEW_COLOR);
      gfuDrawFilledRectangle(anp_boxObject, ANALYZER_OBJECT_COLOR);
      oap_pgd->SetBlendType(GFU_BT_TRANSLUCENT);
      oap_pao->Render(nullptr, nullptr);
    }
    oap_pgd->Finish(FALSE);
    PIX pixW = 0, pixH = 0;
    UBYTE *pub = oap_pgd->GrabDrawPort(oap_ptc->cv_pdpDrawPort, pixW, pixH, TRUE);
    if (pub == nullptr) return {};
    std::vector<ULONG> aul((const ULONG *)pub, (const ULONG *)pub + (size_t)pixW * pixH);
    memFree(pub);
    return aul;
  }
};

// The share of pixels that are near black.
FLOAT DarkShare(const std::vector<ULONG> &aul) {
  size_t ct = 0;
  for (ULONG ul : aul) {
    if (((ul >> 16) & 0xFF) < 16 && ((ul >> 8) & 0xFF) < 16 && (ul & 0xFF) < 16) ct++;
  }
  return aul.empty() ? 1.0f : (FLOAT)ct / (FLOAT)aul.size();
}

}  // namespace

TEST_F(OGLAnalyzerPicture, TheFrameClosesInScansAndPulsesAsTheReferencesShow) {
  const struct {
    FLOAT t;
    const char *strReference;
  } _aCases[] = {
    {0.3f, "ogl_analyzer_closing.tga.gz"},
    {1.2f, "ogl_analyzer_scanning.tga.gz"},
    {2.5f, "ogl_analyzer_pulsing.tga.gz"},
  };
  for (const auto &c : _aCases) {
    SCOPED_TRACE(c.t);
    const std::vector<ULONG> aul = PictureAt(c.t);
    ASSERT_EQ(aul.size(), (size_t)ANALYZER_PICTURE_WIDTH * ANALYZER_PICTURE_HEIGHT);
    EXPECT_LT(DarkShare(aul), 0.1f);
    const auto Pixel = [&](INDEX x, INDEX y) { return aul[(size_t)(y * ANALYZER_PICTURE_WIDTH + x)] & 0xFFFFFFUL; };
    // Far outside the frame the view shows as it is.
    if (c.t > 1.0f) {
      EXPECT_EQ(Pixel(20, 20), ANALYZER_VIEW_COLOR & 0xFFFFFFUL);
      EXPECT_EQ(Pixel(300, 220), ANALYZER_VIEW_COLOR & 0xFFFFFFUL);
      // Inside the frame the overlay tints the object.
      EXPECT_NE(Pixel(160, 125), ANALYZER_OBJECT_COLOR & 0xFFFFFFUL);
    } else {
      // Still closing in: the frame's left edge runs at a third of the way
      // from the screen's edge (0.3 of the 1 s of focusing).
      const INDEX iLeft = (INDEX)std::floor(0.3f * anp_boxObject.x0);
      EXPECT_NE(Pixel(iLeft, 5), ANALYZER_VIEW_COLOR & 0xFFFFFFUL);
      EXPECT_EQ(Pixel(iLeft - 4, 5), ANALYZER_VIEW_COLOR & 0xFFFFFFUL);
    }
    SCENE_PICTURE_EXPECT_MATCH_IN("Game/Tests/Data/", c.strReference, ANALYZER_PICTURE_WIDTH,
                                  ANALYZER_PICTURE_HEIGHT, aul);
  }
}
