// Flat drawing that shows whole texels on the GL device: read from the top
// level alone, with a frame's clear centre left out and a repeated dot grid
// drawn where its dots reach, it gives the very pixels of the drawing that
// samples mipmapped and draws every texel.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

#define OGL_WHOLE_WIDTH 160
#define OGL_WHOLE_HEIGHT 120

class OGLWholeTexels : public testing::Test {
protected:
  FLOAT owt_fBiasBefore = tex_fLODBias;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
  }
  void TearDown() override { tex_fLODBias = owt_fBiasBefore; }
};

Ptr<CStaticTexture> OGLWholeTexture(const std::vector<ULONG> &aul) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(16, 16, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

TEST_F(OGLWholeTexels, TheTopLevelAloneAndTheClearTexelsLeftOutGiveTheSamePixels) {
  // A frame: a soft coloured rim round a clear centre; a dot in the corner
  // of a clear repeat; a gradient.
  std::vector<ULONG> aulFrame(256), aulDot(256, 0x00FFFFFFUL), aulGradient(256);
  for (INDEX y = 0; y < 16; y++) {
    for (INDEX x = 0; x < 16; x++) {
      const INDEX iEdge = std::min({x, y, 15 - x, 15 - y});
      aulFrame[(size_t)(y * 16 + x)] = iEdge == 0 ? 0xFFE0C040UL : iEdge == 1 ? 0x6040C0E0UL : 0x0040C0E0UL;
      aulGradient[(size_t)(y * 16 + x)] = 0xC0000000UL | (ULONG)(x * 16) << 16 | (ULONG)(y * 16) << 8 | 0x80UL;
    }
  }
  aulDot[0] = 0xFFFFFFFFUL;
  aulDot[1] = 0x80FFFFFFUL;
  Ptr<CStaticTexture> ptxFrame = OGLWholeTexture(aulFrame), ptxDot = OGLWholeTexture(aulDot);
  Ptr<CStaticTexture> ptxGradient = OGLWholeTexture(aulGradient);
  Ptr<CImageMatrix> pimFrame = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptxFrame.Get());
  pimFrame->wim_slVLine2 = pimFrame->wim_slHLine2 = 4;
  pimFrame->wim_slVLine3 = pimFrame->wim_slHLine3 = 12;

  auto Draw = [&](CDrawPort *pdp) {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
    CGfxDevice *pgd = gfx_pGfxDevice;
    gfxTestBeginOpaqueDrawing(pgd, 0xFF203040UL);
    const BOOL bFlatWas = gfxSetFlatSampling(TRUE);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    gfxDrawTexturedQuad(ptxGradient, Vector2f(80, 60), 150, 150, 0.4f, 0xFFFFFFFFUL);
    pgd->SetBlendType(GFU_BT_ADDALPHA);
    gfxDrawRepeatedTexture(ptxDot, Box2f(3, 5, 157, 113), 0xC0FFFFFFUL);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    pimFrame->Render(Box2f(7, 9, 151, 110), 0xFFFFFFFFUL);
    // The dots again with a unit of 3 pixels, where filtering spreads them.
    Matrix44f mProjection;
    mthMakeOrthographicMatrix(mProjection, 0.0f, OGL_WHOLE_WIDTH / 3.0f, 0.0f, OGL_WHOLE_HEIGHT / 3.0f, 0.0f, -1.0f);
    pgd->SetProjection(mProjection);
    pgd->SetBlendType(GFU_BT_ADDALPHA);
    gfxDrawRepeatedTexture(ptxDot, Box2f(1, 2, 51, 38), 0x80FFC0A0UL);
    gfxSetFlatSampling(bFlatWas);
  };
  auto Differences = [](const std::vector<ULONG> &aulA, const std::vector<ULONG> &aulB) {
    INDEX ct = 0;
    for (size_t i = 0; i < aulA.size() && i < aulB.size(); i++) ct += aulA[i] != aulB[i];
    return aulA.size() == aulB.size() && !aulA.empty() ? ct : (INDEX)-1;
  };
  // Mipmapped, every texel drawn: a bias just above 0 keeps the mip
  // filtering, and the ink is not known yet (nothing was uploaded).
  tex_fLODBias = 0.001f;
  const std::vector<ULONG> aulMipmapped = gfxTestDrawAndGrab(OGL_WHOLE_WIDTH, OGL_WHOLE_HEIGHT, Draw);
  // The top level alone (the quads that show texels 1:1 read a trace of the
  // next level under the bias, so the rest is compared plainly bilinear),
  // still with every texel drawn.
  tex_fLODBias = 0.0f;
  ptxFrame->tx_aulInk.clear();
  ptxDot->tx_aulInk.clear();
  const INDEX iFilterWas = gfx_iCurrentTexFilter;
  gfx_iCurrentTexFilter = GFX_BILINEAR_BILINEAR_NONE;
  const std::vector<ULONG> aulEveryTexel = gfxTestDrawAndGrab(OGL_WHOLE_WIDTH, OGL_WHOLE_HEIGHT, Draw);
  // The clear texels left out, as the upload noted them.
  ptxFrame->ReleaseGfxTextures();
  ptxDot->ReleaseGfxTextures();
  ASSERT_TRUE(ptxFrame->Upload() && ptxDot->Upload());
  ASSERT_TRUE(ptxFrame->IsClearIn(Box2l(3, 3, 13, 13)));
  const std::vector<ULONG> aulInkOnly = gfxTestDrawAndGrab(OGL_WHOLE_WIDTH, OGL_WHOLE_HEIGHT, Draw);
  gfx_iCurrentTexFilter = iFilterWas;
  EXPECT_EQ(Differences(aulEveryTexel, aulInkOnly), 0);
  // Where the mipmapped drawing magnified (the turned gradient, the frame's
  // stretched inside) it read the top level only too.
  INDEX ctMagnifiedDifferent = 0;
  for (INDEX y = 20; y < 100; y++) {
    for (INDEX x = 20; x < 140; x++) {
      const size_t i = (size_t)(y * OGL_WHOLE_WIDTH + x);
      // Away from the dots' repeats drawn 1:1, which the bias touched.
      if ((x - 3) % 16 <= 2 || (x - 3) % 16 == 15 || (y - 5) % 16 <= 2 || (y - 5) % 16 == 15) continue;
      ctMagnifiedDifferent += aulMipmapped[i] != aulInkOnly[i];
    }
  }
  EXPECT_EQ(ctMagnifiedDifferent, 0);
}

}  // namespace
