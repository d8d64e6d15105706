// An image widget fits its image to its box by the render mode, places it
// by the alignments, fills its background and frames it on request, and
// reports clicks and the OK command as "OnClick".
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Game/Tests/Menus/Widgets/WidgetReflectionSupport.h"
#include <algorithm>

using namespace wds;

namespace {

class ImageWidget : public WidgetDrawingFixture {
protected:
  CWidget *iw_pwidRoot = nullptr;

  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    iw_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
  }
  void TearDown() override {
    delete iw_pwidRoot;
    WidgetDrawingFixture::TearDown();
  }
  CImageMatrix *NewImage(PIX pixWidth, PIX pixHeight) {
    return new (mdTypeOf<CImageMatrix>()) CImageMatrix(NewTexture(pixWidth, pixHeight));
  }
  // An image widget of the box (plain units at scale 1: pixels) showing a
  // new image of the size, in a colour scheme of one colour.
  CImageWidget *NewImageWidget(const Box2f &box, PIX pixWidth, PIX pixHeight, const char *strName = "Ok") {
    CImageWidget *piw = NewWidget<CImageWidget>(iw_pwidRoot, box, strName);
    piw->wid_wcsColorScheme.SetAll(0xFF8040C0UL);
    piw->wid_pimImage = NewImage(pixWidth, pixHeight);
    return piw;
  }
  std::vector<SDrawnQuad> ImageQuads(const CImageWidget *piw) const {
    return QuadsOf(static_cast<const CStaticTexture *>(piw->wid_pimImage->wim_ptexTexture.Get()));
  }
};

TEST_F(ImageWidget, ANewImageWidgetIsNotFocusableAndTakesThePalettesImageColours) {
  Ptr<CMenuPalette> pmpWas = menGetMenuPalette();
  Ptr<CMenuPalette> pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
  pmp->mp_wcsImages.SetAll(0xFF123456UL);
  menSetMenuPalette(pmp.Get());
  CImageWidget *piw = new CImageWidget;
  menSetMenuPalette(pmpWas.Get());
  EXPECT_FALSE(piw->IsFocusable());
  EXPECT_EQ(piw->wid_wcsColorScheme.wcs_colDefaultBase, 0xFF123456UL);
  EXPECT_EQ(piw->wid_iwrmRenderMode, IWRM_FIT_TO_HEIGHT);
  EXPECT_EQ(piw->wid_btBlendType, GFU_BT_TRANSLUCENT);
  EXPECT_EQ(piw->wid_taAlignH, GFU_TEXTALIGN_CENTER);
  EXPECT_EQ(piw->wid_taAlignV, GFU_TEXTALIGN_MIDDLE);
  EXPECT_EQ(piw->wid_colBcg, 0u);
  EXPECT_EQ(piw->wid_colRect, 0u);
  EXPECT_EQ(piw->wid_pimImage.Get(), nullptr);
  EXPECT_EQ(piw->wid_pimHolder.Get(), nullptr);
  delete piw;
}

TEST_F(ImageWidget, TheModesSizeTheImageAndTheAlignmentsPlaceIt) {
  const ETextAlignHorizontal L = GFU_TEXTALIGN_LEFT, R = GFU_TEXTALIGN_RIGHT, C = GFU_TEXTALIGN_CENTER;
  const ETextAlignVertical T = GFU_TEXTALIGN_TOP, B = GFU_TEXTALIGN_BOTTOM, M = GFU_TEXTALIGN_MIDDLE;
  const struct {
    Vector2l vWidget, vImage;
    ImageWidgetRenderMode iwrm;
    ETextAlignHorizontal tah;
    ETextAlignVertical tav;
    Box2l boxExpected;
  } acases[] = {
    {{100, 100}, {200, 100}, IWRM_FIT_INSIDE, C, M, {0, 25, 100, 75}},
    {{100, 100}, {200, 100}, IWRM_FIT_INSIDE, L, T, {0, 0, 100, 50}},
    {{100, 100}, {200, 100}, IWRM_FIT_INSIDE, R, B, {0, 50, 100, 100}},
    {{100, 100}, {200, 100}, IWRM_FIT_COVER, C, M, {-50, 0, 150, 100}},
    {{100, 100}, {200, 100}, IWRM_FIT_TO_WIDTH, C, M, {0, 25, 100, 75}},
    {{100, 100}, {200, 100}, IWRM_FIT_TO_HEIGHT, L, M, {0, 0, 200, 100}},
    {{100, 100}, {50, 100}, IWRM_FIT_TO_HEIGHT, R, M, {50, 0, 100, 100}},
    {{100, 100}, {50, 100}, IWRM_FIT_TO_HEIGHT, C, M, {25, 0, 75, 100}},
    // 3 x 7 in 10 x 10: the width 30 / 7 is truncated to 4.
    {{10, 10}, {3, 7}, IWRM_FIT_INSIDE, C, M, {3, 0, 7, 10}},
    // Halves truncate toward zero, also when the image is larger: a free
    // width of -21 starts it at -10.
    {{10, 10}, {3, 10}, IWRM_FIT_TO_HEIGHT, C, M, {3, 0, 6, 10}},
    {{10, 10}, {31, 10}, IWRM_FIT_TO_HEIGHT, C, M, {-10, 0, 21, 10}},
    // The whole widget: stretching, repeating and an image without size.
    {{100, 60}, {200, 100}, IWRM_STRETCH, L, T, {0, 0, 100, 60}},
    {{100, 60}, {200, 100}, IWRM_REPEAT, C, M, {0, 0, 100, 60}},
    {{100, 60}, {0, 100}, IWRM_FIT_INSIDE, C, M, {0, 0, 100, 60}},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << c.vImage.x << "x" << c.vImage.y << " mode " << c.iwrm << " align " << c.tah
                                    << "/" << c.tav);
    const Box2l box = CImageWidget::GetImageBox(c.vWidget, c.vImage, c.iwrm, c.tah, c.tav);
    EXPECT_EQ(box, c.boxExpected);
  }
}

TEST_F(ImageWidget, AnImageFittedInsideIsDrawnCentredInItsColour) {
  CImageWidget *piw = NewImageWidget(Box2f(20, 30, 120, 130), 200, 100);
  piw->wid_iwrmRenderMode = IWRM_FIT_INSIDE;
  Draw(iw_pwidRoot);
  const std::vector<SDrawnQuad> adq = ImageQuads(piw);
  ASSERT_EQ(adq.size(), 1u);
  EXPECT_EQ(adq[0].OnCanvas(), Box2f(20, 55, 120, 105));
  EXPECT_EQ(adq[0].dq_col, 0xFF8040C0UL);
  // Stretched, it covers the whole box.
  piw->wid_iwrmRenderMode = IWRM_STRETCH;
  Draw(iw_pwidRoot);
  ASSERT_EQ(ImageQuads(piw).size(), 1u);
  EXPECT_EQ(ImageQuads(piw)[0].OnCanvas(), Box2f(20, 30, 120, 130));
}

TEST_F(ImageWidget, ARepeatedImageTilesOneTexelAPixel) {
  CImageWidget *piw = NewImageWidget(Box2f(0, 0, 100, 60), 40, 20);
  piw->wid_iwrmRenderMode = IWRM_REPEAT;
  Draw(iw_pwidRoot);
  const std::vector<SDrawnQuad> adq = ImageQuads(piw);
  ASSERT_EQ(adq.size(), 1u);
  EXPECT_EQ(adq[0].OnCanvas(), Box2f(0, 0, 100, 60));
  // The far corner's coordinates: 100 / 40 and 60 / 20 texture widths.
  const auto itMax = std::max_element(wdf_qd.qd_avTex.begin(), wdf_qd.qd_avTex.end(),
                                      [](const Vector3f &a, const Vector3f &b) { return a.x + a.y < b.x + b.y; });
  ASSERT_NE(itMax, wdf_qd.qd_avTex.end());
  EXPECT_FLOAT_EQ(itMax->x, 2.5f);
  EXPECT_FLOAT_EQ(itMax->y, 3.0f);
}

TEST_F(ImageWidget, NothingIsDrawnWithoutAnImageOrItsTexture) {
  CImageWidget *piw = NewImageWidget(Box2f(0, 0, 100, 100), 200, 100);
  piw->wid_colBcg = 0xFF00FF00UL;
  piw->wid_pimImage = nullptr;
  Draw(iw_pwidRoot);
  EXPECT_TRUE(wdf_qd.qd_adq.empty());
  // A matrix without a texture draws no image, only what surrounds it.
  piw->wid_pimImage = new (mdTypeOf<CImageMatrix>()) CImageMatrix;
  piw->wid_colBcg = 0;
  Draw(iw_pwidRoot);
  EXPECT_TRUE(wdf_qd.qd_adq.empty());
}

TEST_F(ImageWidget, TheBackgroundAndTheFrameShowOnlyWithAlphaAndTheBlendingIsPutBack) {
  CImageWidget *piw = NewImageWidget(Box2f(10, 10, 110, 60), 200, 100);
  piw->wid_btBlendType = GFU_BT_ADD;
  piw->wid_colBcg = 0x00FFFFFFUL;
  Draw(iw_pwidRoot);
  // Without alpha no fill: the image alone.
  ASSERT_EQ(wdf_qd.qd_adq.size(), 1u);
  wdf_qd.SetBlendType(GFU_BT_ADD);
  const GfxBlend gbSrcAdd = wdf_qd.gd_gbBlendSrc, gbDstAdd = wdf_qd.gd_gbBlendDst;
  wdf_qd.SetBlendType(GFU_BT_TRANSLUCENT);
  const GfxBlend gbSrcTranslucent = wdf_qd.gd_gbBlendSrc, gbDstTranslucent = wdf_qd.gd_gbBlendDst;
  EXPECT_EQ(wdf_qd.qd_adq[0].dq_gbSrc, gbSrcAdd);
  EXPECT_EQ(wdf_qd.qd_adq[0].dq_gbDst, gbDstAdd);

  piw->wid_colBcg = 0x80102030UL;
  piw->wid_colRect = 0xFF0000FFUL;
  wdf_qd.rd_ardDraws.clear();
  Draw(iw_pwidRoot);
  ASSERT_EQ(wdf_qd.qd_adq.size(), 2u);
  // The fill first, over the whole box, in its own colour.
  EXPECT_EQ(wdf_qd.qd_adq[0].OnCanvas(), Box2f(10, 10, 110, 60));
  EXPECT_EQ(wdf_qd.qd_adq[0].dq_col, 0x80102030UL);
  EXPECT_NE(wdf_qd.qd_adq[0].dq_iTexture, ImageQuads(piw)[0].dq_iTexture);
  // The frame last: a strip through the edge pixels' centres.
  ASSERT_FALSE(wdf_qd.rd_ardDraws.empty());
  EXPECT_EQ(wdf_qd.rd_ardDraws.back().rd_gp, GFX_LINESTRIP);
  ASSERT_GE(wdf_qd.qd_avPos.size(), 4u);
  Box2f boxFrame = Box2f::Empty();
  for (const Vector3f &v : wdf_qd.qd_avPos) boxFrame.Include(Vector2f(v.x, v.y));
  EXPECT_EQ(boxFrame, Box2f(0.5f, 0.5f, 99.5f, 49.5f));
  // Lines take the simple shader's colour.
  EXPECT_EQ(gfu_colCurrent, 0xFF0000FFUL);
  EXPECT_EQ(wdf_qd.gd_gbBlendSrc, gbSrcTranslucent);
  EXPECT_EQ(wdf_qd.gd_gbBlendDst, gbDstTranslucent);
}

TEST_F(ImageWidget, APressAndTheOkCommandFireOnClick) {
  CImageWidget *piw = NewImageWidget(Box2f(0, 0, 100, 100), 20, 20);
  piw->OnMouseEvent(WME_LMOUSE_DOWN, Vector2f(5, 5));
  EXPECT_EQ(Screen().whs_astrCalls, std::vector<std::string>{"Ok_OnClick"});
  for (INDEX iEvent : {WME_LMOUSE_UP, WME_RMOUSE_DOWN, WME_LMOUSE_DOWN2X, WME_MOUSE_MOVE}) piw->OnMouseEvent(iEvent, Vector2f(5, 5));
  EXPECT_EQ(Screen().whs_astrCalls.size(), 1u);
  EXPECT_TRUE(piw->OnCommandPressed(MC_OK, 0));
  EXPECT_FALSE(piw->OnCommandPressed(MC_BACK, 0));
  EXPECT_FALSE(piw->OnCommandPressed(MC_RIGHT, 0));
  EXPECT_EQ(Screen().whs_astrCalls, (std::vector<std::string>{"Ok_OnClick", "Ok_OnClick"}));
  // Through the screen's mouse walk only once it is focusable.
  LayOut(iw_pwidRoot);
  CWidget::DeliverMouseEvent(iw_pwidRoot, WME_LMOUSE_DOWN, Vector2f(50, 50));
  EXPECT_EQ(Screen().whs_astrCalls.size(), 2u);
  piw->SetFocusable(TRUE);
  CWidget::DeliverMouseEvent(iw_pwidRoot, WME_LMOUSE_DOWN, Vector2f(50, 50));
  EXPECT_EQ(Screen().whs_astrCalls.size(), 3u);
}

// An image matrix reloaded into a successor.
class CReloadedImageMatrix : public CImageMatrix {
public:
  Ptr<CImageMatrix> rim_pimSuccessor;
  CSmartObject *Resolve(void) override { return rim_pimSuccessor.ptr_pso; }
};

// The setters: the mode and both alignments; a texture goes into the
// widget's own matrix (made once, a reloaded one followed), which the
// widget then shows whole.
TEST_F(ImageWidget, TheSettersSetTheModeTheAlignmentsAndATextureInTheWidgetsOwnMatrix) {
  CImageWidget *piw = NewWidget<CImageWidget>(iw_pwidRoot, Box2f(0, 0, 100, 100), "Ok");
  piw->SetRenderMode(IWRM_FIT_COVER);
  piw->SetAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_BOTTOM);
  EXPECT_EQ(piw->wid_iwrmRenderMode, IWRM_FIT_COVER);
  EXPECT_EQ(piw->wid_taAlignH, GFU_TEXTALIGN_RIGHT);
  EXPECT_EQ(piw->wid_taAlignV, GFU_TEXTALIGN_BOTTOM);

  Ptr<CImageMatrix> pimOther = NewImage(4, 4);
  piw->wid_pimImage = pimOther;
  Ptr<CTexture> ptxA = NewTexture(32, 16), ptxB = NewTexture(8, 64);
  piw->SetTexture(ptxA.Get());
  CImageMatrix *pimOwn = piw->wid_pimHolder.Get();
  ASSERT_NE(pimOwn, nullptr);
  EXPECT_NE(pimOwn, pimOther.Get());
  EXPECT_EQ(piw->wid_pimImage.Get(), pimOwn);
  EXPECT_EQ(pimOwn->wim_ptexTexture.Get(), ptxA.Get());
  EXPECT_EQ(pimOwn->wim_slHSize, 32);
  EXPECT_EQ(pimOwn->wim_slVLine4, 32);
  // Again: the same matrix, the new texture.
  piw->SetTexture(ptxB.Get());
  EXPECT_EQ(piw->wid_pimHolder.Get(), pimOwn);
  EXPECT_EQ(pimOwn->wim_ptexTexture.Get(), ptxB.Get());
  EXPECT_EQ(pimOwn->wim_slVSize, 64);

  // A reloaded matrix: its successor takes the texture.
  CReloadedImageMatrix *prim = new (mdTypeOf<CImageMatrix>()) CReloadedImageMatrix;
  Ptr<CImageMatrix> pimReloaded = prim;
  Ptr<CImageMatrix> pimSuccessor = new (mdTypeOf<CImageMatrix>()) CImageMatrix;
  prim->rim_pimSuccessor = pimSuccessor;
  piw->wid_pimHolder = prim;
  prim->so_ulFlags |= SOF_REPLACED;
  piw->SetTexture(ptxA.Get());
  EXPECT_EQ(piw->wid_pimHolder.ptr_pso, pimSuccessor.Get());
  EXPECT_EQ(piw->wid_pimImage.Get(), pimSuccessor.Get());
  EXPECT_EQ(pimSuccessor->wim_ptexTexture.Get(), ptxA.Get());
  EXPECT_EQ(prim->wim_ptexTexture.Get(), nullptr);
  prim->so_ulFlags &= ~SOF_REPLACED;
}

TEST_F(ImageWidget, TheImageWidgetIsReflectedInOrder) {
  const std::vector<std::string> astrExpected = {
    "wid_pimImage Ptr<CImageMatrix>",   "wid_pimHolder Ptr<CImageMatrix>",
    "wid_btBlendType GfuBlendType",     "wid_iwrmRenderMode ImageWidgetRenderMode",
    "wid_taAlignH ETextAlignHorizontal", "wid_taAlignV ETextAlignVertical",
    "wid_colBcg COLOR",                 "wid_colRect COLOR"};
  EXPECT_EQ(wrs::ReflectedMembers(mdTypeOf<CImageWidget>()), astrExpected);
  CImageWidget *piw = new CImageWidget;
  EXPECT_EQ(piw->mdGetDataType(), mdTypeOf<CImageWidget>());
  delete piw;
}

}  // namespace
