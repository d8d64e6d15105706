// The ink a small texture's upload notes, the frame cells drawing leaves
// out because all their texels are clear, and the parts of a repeated
// texture it draws.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A frame of the side: a rim of ink 3 texels wide round a clear centre.
std::vector<ULONG> InkFramePixels(PIX pixSide) {
  std::vector<ULONG> aul((size_t)(pixSide * pixSide));
  for (PIX y = 0; y < pixSide; y++) {
    for (PIX x = 0; x < pixSide; x++) {
      const PIX pixEdge = std::min({x, y, pixSide - 1 - x, pixSide - 1 - y});
      aul[(size_t)(y * pixSide + x)] = pixEdge < 3 ? 0x80FFFFFFUL : 0x00FFFFFFUL;
    }
  }
  return aul;
}

class TextureInk : public testing::Test {
protected:
  CGfxDevice *ti_pgdBefore = gfx_pGfxDevice;
  PIX ti_pixMaxSizeBefore = gfx_pixMaxTextureSize;
  CRecordingDevice ti_rd;
  GfxTestCanvas ti_pcv;

  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    ti_pcv = gfxTestMakeCurrentWithCanvas(ti_rd, 320, 240);
    // The device takes the textures whole.
    gfx_pixMaxTextureSize = 8192;
  }
  void TearDown(void) override {
    gfxClearDrawPortStack();
    ti_rd.gd_pdpCurrent = nullptr;
    ti_pcv.reset();
    GfxTestForgetTables();
    gfx_pGfxDevice = ti_pgdBefore;
    gfx_pixMaxTextureSize = ti_pixMaxSizeBefore;
  }
  // A texture of the side with the pixels, uploaded to the device.
  static Ptr<CStaticTexture> NewUploaded(PIX pixSide, const std::vector<ULONG> &aul) {
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(pixSide, pixSide, TXF_RGBA8, 0);
    ptx->SetContent((const UBYTE *)aul.data(), FALSE);
    EXPECT_TRUE(ptx->Upload());
    return ptx;
  }
  static Ptr<CStaticTexture> NewUploadedFrame(PIX pixSide) { return NewUploaded(pixSide, InkFramePixels(pixSide)); }
  // The quads the device drew.
  INDEX QuadsDrawn(void) const {
    INDEX ct = 0;
    for (const SRecordedDraw &rd : ti_rd.rd_ardDraws) ct += rd.rd_ctPrimitives;
    return ct;
  }
};

TEST_F(TextureInk, TheUploadNotesWhichTexelsHoldInk) {
  Ptr<CStaticTexture> ptx = NewUploadedFrame(16);
  EXPECT_TRUE(ptx->IsClearIn(Box2l(3, 3, 13, 13)));
  EXPECT_TRUE(ptx->IsClearIn(Box2l(5, 6, 5, 6)));
  // The rim, and boxes that leave the texture.
  EXPECT_FALSE(ptx->IsClearIn(Box2l(2, 3, 13, 13)));
  EXPECT_FALSE(ptx->IsClearIn(Box2l(3, 3, 14, 13)));
  EXPECT_FALSE(ptx->IsClearIn(Box2l(-1, 5, 2, 6)));
  EXPECT_FALSE(ptx->IsClearIn(Box2l(5, 5, 17, 6)));
  // New content is not known until it is uploaded.
  const std::vector<ULONG> aulSolid(256, 0xFFFFFFFFUL);
  ptx->SetContent((const UBYTE *)aulSolid.data(), FALSE);
  EXPECT_FALSE(ptx->IsClearIn(Box2l(3, 3, 13, 13)));
  ASSERT_TRUE(ptx->Upload());
  EXPECT_FALSE(ptx->IsClearIn(Box2l(3, 3, 13, 13)));
  // A picture is too large to be noted.
  EXPECT_FALSE(NewUploadedFrame(128)->IsClearIn(Box2l(10, 10, 20, 20)));
}

TEST_F(TextureInk, AFrameLeavesOutItsClearCentreOnlyWhereThatChangesNoPixel) {
  Ptr<CStaticTexture> ptx = NewUploadedFrame(16);
  Ptr<CImageMatrix> pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx.Get());
  pim->wim_slVLine2 = pim->wim_slHLine2 = 4;
  pim->wim_slVLine3 = pim->wim_slHLine3 = 12;
  const struct {
    const char *strCase;
    BOOL bFlat;
    INDEX iBlendType;
    BOOL bDepthWrite;
    FLOAT fSide;
    INDEX ctQuads;
  } aCases[] = {
    {"translucent", TRUE, GFU_BT_TRANSLUCENT, FALSE, 100, 8},
    {"added", TRUE, GFU_BT_ADDALPHA, FALSE, 100, 8},
    {"opaque", TRUE, GFU_BT_OPAQUE, FALSE, 100, 9},
    {"multiplied", TRUE, GFU_BT_MULTIPLY, FALSE, 100, 9},
    {"writing depth", TRUE, GFU_BT_TRANSLUCENT, TRUE, 100, 9},
    {"not flat", FALSE, GFU_BT_TRANSLUCENT, FALSE, 100, 9},
    // The centre cell shrunk below its texels reads lower levels, where
    // the rim reaches in.
    {"centre minified", TRUE, GFU_BT_TRANSLUCENT, FALSE, 12, 9},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    ti_rd.rd_ardDraws.clear();
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, ti_pcv->cv_pdpDrawPort, GFX_DRAW_2D);
    ti_rd.SetBlendType(c.iBlendType);
    if (c.bDepthWrite) ti_rd.EnableDepthWrite(); else ti_rd.DisableDepthWrite();
    const BOOL bFlatWas = gfxSetFlatSampling(c.bFlat);
    pim->Render(Box2f(10, 10, 10 + c.fSide, 10 + c.fSide), 0xFFFFFFFFUL);
    gfxSetFlatSampling(bFlatWas);
    ti_rd.DisableDepthWrite();
    EXPECT_EQ(QuadsDrawn(), c.ctQuads);
  }
  // A matrix all clear still draws a cell: its texture is bound as ever for
  // what follows. (Its cells keep off the texture's edges, where filtering
  // would read the other side.)
  Ptr<CImageMatrix> pimClear =
    new (mdTypeOf<CImageMatrix>()) CImageMatrix(NewUploaded(16, std::vector<ULONG>(256, 0x00FFFFFFUL)).Get());
  pimClear->wim_slVLine1 = pimClear->wim_slHLine1 = 2;
  pimClear->wim_slVLine2 = pimClear->wim_slHLine2 = 5;
  pimClear->wim_slVLine3 = pimClear->wim_slHLine3 = 11;
  pimClear->wim_slVLine4 = pimClear->wim_slHLine4 = 14;
  ti_rd.rd_ardDraws.clear();
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, ti_pcv->cv_pdpDrawPort, GFX_DRAW_2D);
  ti_rd.SetBlendType(GFU_BT_TRANSLUCENT);
  const BOOL bFlatWas = gfxSetFlatSampling(TRUE);
  pimClear->Render(Box2f(10, 10, 110, 110), 0xFFFFFFFFUL);
  gfxSetFlatSampling(bFlatWas);
  EXPECT_EQ(QuadsDrawn(), 1);
}

TEST_F(TextureInk, ARepeatedTextureDrawsOnlyWhereItsInkReaches) {
  // Over 64 x 32 texels a repeat of 16 starts at 0, 16, 32 and 48; ink at
  // texel t shows from t - 1 to t + 2.
  std::vector<ULONG> aulDot(256, 0x00FFFFFFUL), aulLine(256, 0x00FFFFFFUL);
  aulDot[0] = 0xFFFFFFFFUL;
  for (INDEX x = 0; x < 16; x++) aulLine[(size_t)(5 * 16 + x)] = 0xFFFFFFFFUL;
  Ptr<CStaticTexture> ptxDot = NewUploaded(16, aulDot), ptxLine = NewUploaded(16, aulLine);
  Ptr<CStaticTexture> ptxClear = NewUploaded(16, std::vector<ULONG>(256, 0x00FFFFFFUL));
  const struct {
    const char *strCase;
    CStaticTexture *ptx;
    BOOL bFlat;
    INDEX iBlendType;
    GfxTexWrap gtw;
    INDEX ctQuads;
  } aCases[] = {
    // Five stretches across (the last cut at 64), three down.
    {"dots", ptxDot.Get(), TRUE, GFU_BT_ADDALPHA, GFX_REPEAT, 15},
    // The line's ink reaches across the whole repeat: one stretch across.
    {"lines", ptxLine.Get(), TRUE, GFU_BT_TRANSLUCENT, GFX_REPEAT, 2},
    // Nothing to show: drawn whole as ever, which leaves the sampler as it was.
    {"clear", ptxClear.Get(), TRUE, GFU_BT_TRANSLUCENT, GFX_REPEAT, 1},
    {"not flat", ptxDot.Get(), FALSE, GFU_BT_ADDALPHA, GFX_REPEAT, 1},
    {"opaque", ptxDot.Get(), TRUE, GFU_BT_OPAQUE, GFX_REPEAT, 1},
    {"clamped", ptxDot.Get(), TRUE, GFU_BT_ADDALPHA, GFX_CLAMP, 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    ti_rd.rd_ardDraws.clear();
    c.ptx->SetWrapping(c.gtw, c.gtw);
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, ti_pcv->cv_pdpDrawPort, GFX_DRAW_2D);
    ti_rd.SetBlendType(c.iBlendType);
    const BOOL bFlatWas = gfxSetFlatSampling(c.bFlat);
    gfxDrawRepeatedTexture(c.ptx, Box2f(10, 20, 74, 52), 0x80FFFFFFUL);
    gfxSetFlatSampling(bFlatWas);
    c.ptx->SetWrapping(GFX_REPEAT, GFX_REPEAT);
    EXPECT_EQ(QuadsDrawn(), c.ctQuads);
  }
}

}  // namespace
