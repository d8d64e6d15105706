// Image matrices: the cut lines of a texture, and the nine cells drawn
// over a rectangle.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Tests/FreshGfxTables.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <array>
#include <limits>
#include <memory>
#include <vector>

namespace {

std::array<SLONG, 10> ImageMatrixLines(const CImageMatrix &im) {
  return {im.wim_slHSize, im.wim_slVSize, im.wim_slHLine1, im.wim_slHLine2, im.wim_slHLine3,
          im.wim_slHLine4, im.wim_slVLine1, im.wim_slVLine2, im.wim_slVLine3, im.wim_slVLine4};
}

TEST(ImageMatrix, TheWholeTextureIsTheCentreCell) {
  thrRegisterMainThread();
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Core");
  mdDeclareModuleBlocks("Engine");
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(64, 32, TXF_RGBA8, 0);
  Ptr<CImageMatrix> pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx.Get());
  EXPECT_EQ(pim->wim_ptexTexture.Get(), ptx.Get());
  const std::array<SLONG, 10> aslExpected = {64, 32, 0, 0, 32, 32, 0, 0, 64, 64};
  EXPECT_EQ(ImageMatrixLines(*pim), aslExpected);
  pim->SetTexture(nullptr);
  EXPECT_EQ(ImageMatrixLines(*pim), (std::array<SLONG, 10>{}));
  EXPECT_EQ(pim->wim_ptexTexture.Get(), nullptr);
  Ptr<CImageMatrix> pimDefault = new (mdTypeOf<CImageMatrix>()) CImageMatrix;
  EXPECT_EQ(ImageMatrixLines(*pimDefault), (std::array<SLONG, 10>{}));
}

}  // namespace

namespace {

// Keeps each quad's corners and texture coordinates, in drawing order,
// however many quads a draw holds.
class CCellRecordingDevice : public CRecordingDevice {
public:
  struct SCell {
    Vector3f c_vMin, c_vMax, c_vTexMin, c_vTexMax;
    COLOR c_col;
  };
  std::vector<SCell> crd_acells;
  std::vector<Vector3f> crd_avPos, crd_avTex;
  INDEX crd_ctDraws = 0;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    const Vector3f *pv3 = (const Vector3f *)pv;
    if (iStream == GFU_SSI_POS) crd_avPos.assign(pv3, pv3 + slSize / (SLONG)sizeof(Vector3f));
    if (iStream == GFU_SSI_TEX) crd_avTex.assign(pv3, pv3 + slSize / (SLONG)sizeof(Vector3f));
    // The colours come last: the quads are complete.
    if (iStream == GFU_SSI_COL) {
      const COLOR *pcol = (const COLOR *)pv;
      for (size_t i = 0; i + 3 < crd_avPos.size() && i + 3 < crd_avTex.size(); i += 4) {
        crd_acells.push_back({crd_avPos[i], crd_avPos[i + 2], crd_avTex[i], crd_avTex[i + 2], pcol[i]});
      }
      crd_ctDraws++;
    }
  }
};

class ImageMatrixRender : public ::testing::Test {
protected:
  CGfxDevice *imr_pgdBefore = gfx_pGfxDevice;
  CCellRecordingDevice imr_crd;
  Ptr<CStaticTexture> imr_ptx;
  Ptr<CImageMatrix> imr_pim;
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    GfxTestForgetTables();
    gfx_pGfxDevice = &imr_crd;
    imr_ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    imr_ptx->Initialize(64, 64, TXF_RGBA8, 0);
    imr_ptx->tx_iGfxTexture = imr_crd.CreateTexture(64, 64, 1, FALSE, GFX_RGBA8);
    // Borders of 8 texels on the left and right, 4 and 12 on the top and
    // bottom.
    imr_pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix(imr_ptx.Get());
    imr_pim->wim_slVLine2 = 8;
    imr_pim->wim_slVLine3 = 56;
    imr_pim->wim_slHLine2 = 4;
    imr_pim->wim_slHLine3 = 52;
  }
  void TearDown(void) override {
    imr_pim = nullptr;
    imr_ptx = nullptr;
    GfxTestForgetTables();
    gfx_pGfxDevice = imr_pgdBefore;
  }
  // The cells' left and right edges, from the left, of the top row.
  std::vector<FLOAT> TopRowEdges(void) const {
    std::vector<FLOAT> af;
    for (const auto &c : imr_crd.crd_acells) {
      if (c.c_vMin.y != imr_crd.crd_acells[0].c_vMin.y) break;
      af.push_back(c.c_vMin.x);
      af.push_back(c.c_vMax.x);
    }
    return af;
  }
};

}  // namespace

TEST_F(ImageMatrixRender, NineCellsTopRowFirstTheBordersAtTexelSize) {
  imr_pim->Render(Box2f(10.0f, 20.0f, 110.0f, 70.0f), 0x80FF0000UL);
  ASSERT_EQ(imr_crd.crd_acells.size(), 9u);
  // One texture: the cells go to the device in one draw.
  EXPECT_EQ(imr_crd.crd_ctDraws, 1);
  const FLOAT afX[4] = {10, 18, 102, 110}, afY[4] = {20, 24, 58, 70};
  const FLOAT afU[4] = {0, 8 / 64.0f, 56 / 64.0f, 1}, afV[4] = {0, 4 / 64.0f, 52 / 64.0f, 1};
  for (INDEX iRow = 0; iRow < 3; iRow++) {
    for (INDEX iColumn = 0; iColumn < 3; iColumn++) {
      SCOPED_TRACE(testing::Message() << "row " << iRow << " column " << iColumn);
      const auto &c = imr_crd.crd_acells[(size_t)(iRow * 3 + iColumn)];
      EXPECT_FLOAT_EQ(c.c_vMin.x, afX[iColumn]);
      EXPECT_FLOAT_EQ(c.c_vMax.x, afX[iColumn + 1]);
      EXPECT_FLOAT_EQ(c.c_vMin.y, afY[iRow]);
      EXPECT_FLOAT_EQ(c.c_vMax.y, afY[iRow + 1]);
      EXPECT_FLOAT_EQ(c.c_vTexMin.x, afU[iColumn]);
      EXPECT_FLOAT_EQ(c.c_vTexMax.x, afU[iColumn + 1]);
      EXPECT_FLOAT_EQ(c.c_vTexMin.y, afV[iRow]);
      EXPECT_FLOAT_EQ(c.c_vTexMax.y, afV[iRow + 1]);
      EXPECT_EQ(c.c_col, 0x80FF0000UL);
    }
  }
}

TEST_F(ImageMatrixRender, ANarrowRectanglePushesTheRightBorderOutward) {
  // Exactly both borders wide: no middle column.
  imr_pim->Render(Box2f(0.0f, 0.0f, 16.0f, 40.0f), 0xFFFFFFFFUL);
  EXPECT_EQ(TopRowEdges(), (std::vector<FLOAT>{0, 8, 8, 16}));
  EXPECT_EQ(imr_crd.crd_acells.size(), 6u);
  // Narrower: the left border keeps its width; the right one starts at its
  // end and takes what is left.
  imr_crd.crd_acells.clear();
  imr_pim->Render(Box2f(0.0f, 0.0f, 10.0f, 40.0f), 0xFFFFFFFFUL);
  EXPECT_EQ(TopRowEdges(), (std::vector<FLOAT>{0, 8, 8, 10}));
  // Lower than the top and bottom borders: the bottom one starts below the top.
  imr_crd.crd_acells.clear();
  imr_pim->Render(Box2f(0.0f, 0.0f, 100.0f, 6.0f), 0xFFFFFFFFUL);
  ASSERT_FALSE(imr_crd.crd_acells.empty());
  EXPECT_FLOAT_EQ(imr_crd.crd_acells.back().c_vMin.y, 4.0f);
  EXPECT_FLOAT_EQ(imr_crd.crd_acells.back().c_vMax.y, 6.0f);
}

TEST_F(ImageMatrixRender, NothingWithoutATextureOrWithABrokenRectangle) {
  imr_pim->Render(Box2f(0.0f, 0.0f, std::numeric_limits<FLOAT>::infinity(), 10.0f), 0xFFFFFFFFUL);
  imr_pim->Render(Box2f(0.0f, 0.0f, std::numeric_limits<FLOAT>::quiet_NaN(), 10.0f), 0xFFFFFFFFUL);
  EXPECT_TRUE(imr_crd.crd_acells.empty());
  imr_pim->SetTexture(nullptr);
  imr_pim->Render(Box2f(0.0f, 0.0f, 50.0f, 50.0f), 0xFFFFFFFFUL);
  EXPECT_TRUE(imr_crd.crd_acells.empty());
}

TEST_F(ImageMatrixRender, TheSideBordersKeepTheirTexelWidthAtEveryWidth) {
  for (const FLOAT fWidth : {17.0f, 40.5f, 64.0f, 333.0f, 1000.0f}) {
    SCOPED_TRACE(fWidth);
    imr_crd.crd_acells.clear();
    imr_pim->Render(Box2f(5.0f, 0.0f, 5.0f + fWidth, 40.0f), 0xFFFFFFFFUL);
    const std::vector<FLOAT> af = TopRowEdges();
    ASSERT_EQ(af.size(), 6u);
    EXPECT_FLOAT_EQ(af[1] - af[0], 8.0f);
    EXPECT_FLOAT_EQ(af[5] - af[4], 8.0f);
    EXPECT_FLOAT_EQ(af[5], 5.0f + std::trunc(fWidth));
  }
}

TEST_F(ImageMatrixRender, SizesAndLinesFromContentThatMakeNoCellsDrawNothingAndNeverOverflow) {
  // Texel sizes of 0 or below: the coordinates would divide by them.
  for (const SLONG sl : {0, -64}) {
    imr_pim->wim_slHSize = sl;
    imr_pim->Render(Box2f(0.0f, 0.0f, 100.0f, 100.0f), 0xFFFFFFFFUL);
    imr_pim->wim_slHSize = 64;
    imr_pim->wim_slVSize = sl;
    imr_pim->Render(Box2f(0.0f, 0.0f, 100.0f, 100.0f), 0xFFFFFFFFUL);
    imr_pim->wim_slVSize = 64;
  }
  EXPECT_TRUE(imr_crd.crd_acells.empty());
  // Lines as far apart as the integers go: the border widths are taken wide
  // (no overflow), the cells that come out empty are skipped, and whatever
  // is drawn is finite.
  imr_pim->wim_slVLine1 = std::numeric_limits<SLONG>::min();
  imr_pim->wim_slVLine2 = std::numeric_limits<SLONG>::max();
  imr_pim->wim_slHLine3 = std::numeric_limits<SLONG>::max();
  imr_pim->wim_slHLine4 = std::numeric_limits<SLONG>::min();
  imr_pim->Render(Box2f(0.0f, 0.0f, 100.0f, 100.0f), 0xFFFFFFFFUL);
  EXPECT_LE(imr_crd.crd_acells.size(), 9u);
  for (const auto &c : imr_crd.crd_acells) {
    EXPECT_GT(c.c_vMax.x, c.c_vMin.x);
    EXPECT_GT(c.c_vMax.y, c.c_vMin.y);
    EXPECT_TRUE(std::isfinite(c.c_vMin.x) && std::isfinite(c.c_vMax.x) && std::isfinite(c.c_vTexMin.x) &&
                std::isfinite(c.c_vTexMax.y));
  }
}

namespace {

// A texture that a reload replaced: it answers its successor.
class CReloadedTexture : public CStaticTexture {
public:
  Ptr<CTexture> rt_ptexSuccessor;
  CSmartObject *Resolve(void) override { return rt_ptexSuccessor.Get(); }
};

// Drawing into a part of a 200 x 100 canvas that is current on the device.
class ImageMatrixDrawPort : public ImageMatrixRender {
protected:
  std::unique_ptr<CRenderCanvas> imd_pcv;
  CDrawPort imd_dpPart;
  void SetUp(void) override {
    ImageMatrixRender::SetUp();
    gfxClearDrawPortStack();
    imd_pcv.reset(imr_crd.CreateRenderCanvas(200, 100, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
    imr_crd.SetDrawPort(imd_pcv->cv_pdpDrawPort, 0);
    imd_pcv->cv_pdpDrawPort->GetSubDrawPort(imd_dpPart, Box2l(30, 10, 130, 60));
  }
  void TearDown(void) override {
    gfxClearDrawPortStack();
    imr_crd.gd_pdpCurrent = nullptr;
    imd_pcv.reset();
    ImageMatrixRender::TearDown();
  }
};

}  // namespace

TEST_F(ImageMatrixDrawPort, TheMatrixFillsTheWholePortWhichIsCurrentOnlyMeanwhile) {
  const INDEX ctDepth = gfxGetDrawPortStackDepth();
  imr_pim->RenderToDrawPort(&imd_dpPart, 0x80FF0000UL);
  ASSERT_EQ(imr_crd.crd_acells.size(), 9u);
  // In the port's own pixels: from its corner to its size, borders at
  // texel size.
  EXPECT_EQ(imr_crd.crd_acells.front().c_vMin, Vector3f(0, 0, 0));
  EXPECT_EQ(imr_crd.crd_acells.front().c_vMax, Vector3f(8, 4, 0));
  EXPECT_EQ(imr_crd.crd_acells.back().c_vMin, Vector3f(92, 38, 0));
  EXPECT_EQ(imr_crd.crd_acells.back().c_vMax, Vector3f(100, 50, 0));
  for (const auto &c : imr_crd.crd_acells) EXPECT_EQ(c.c_col, 0x80FF0000UL);
  EXPECT_EQ(imr_crd.gd_pdpCurrent, imd_pcv->cv_pdpDrawPort);
  EXPECT_EQ(gfxGetDrawPortStackDepth(), ctDepth);
}

TEST_F(ImageMatrixDrawPort, WithoutATextureNothingIsDrawnNorMadeCurrent) {
  const INDEX ctViewports = imr_crd.rd_ctViewports;
  imr_pim->SetTexture(nullptr);
  imr_pim->RenderToDrawPort(&imd_dpPart, 0xFFFFFFFFUL);
  imr_pim->RenderToDrawPort(nullptr, 0xFFFFFFFFUL);
  EXPECT_TRUE(imr_crd.crd_acells.empty());
  EXPECT_EQ(imr_crd.rd_ctViewports, ctViewports);
  EXPECT_EQ(imr_crd.gd_pdpCurrent, imd_pcv->cv_pdpDrawPort);
}

TEST_F(ImageMatrixDrawPort, AReloadedTextureIsFollowedAndKeptAndAVanishedOneDrawsNothing) {
  CReloadedTexture *prtOld = new (mdTypeOf<CStaticTexture>()) CReloadedTexture;
  prtOld->Initialize(64, 64, TXF_RGBA8, 0);
  imr_pim->wim_ptexTexture = prtOld;
  prtOld->rt_ptexSuccessor = imr_ptx.Get();
  prtOld->so_ulFlags |= SOF_REPLACED;
  imr_pim->RenderToDrawPort(&imd_dpPart, 0xFFFFFFFFUL);
  // The old texture lost its last holder to the successor.
  EXPECT_EQ(imr_pim->wim_ptexTexture.ptr_pso, imr_ptx.Get());
  EXPECT_EQ(imr_crd.crd_acells.size(), 9u);
  EXPECT_EQ(imr_crd.rd_arsSamplers[0].rs_iTexture, imr_ptx->tx_iGfxTexture);
  // Replaced by nothing: as without a texture.
  imr_crd.crd_acells.clear();
  CReloadedTexture *prtGone = new (mdTypeOf<CStaticTexture>()) CReloadedTexture;
  prtGone->Initialize(64, 64, TXF_RGBA8, 0);
  imr_pim->wim_ptexTexture = prtGone;
  prtGone->so_ulFlags |= SOF_REPLACED;
  imr_pim->RenderToDrawPort(&imd_dpPart, 0xFFFFFFFFUL);
  EXPECT_TRUE(imr_crd.crd_acells.empty());
}
