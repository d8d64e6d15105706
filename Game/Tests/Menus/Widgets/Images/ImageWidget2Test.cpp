// The cross-fading picture: each picture shown fades in at 2.0 a second
// over the ones before it, which go once a newer one is opaque; an entry
// without a texture fades to the background; the fitting modes size the
// picture and the alignments place it.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Tests/Menus/Widgets/WidgetReflectionSupport.h"
#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <string>
#include <vector>

using namespace wds;

namespace {

class ImageWidget2 : public ClockedWidgetDrawingFixture {
protected:
  // A picture widget 200 x 100 at (100, 100), made now.
  CImageWidget2 *NewPicture(void) { return NewWidget<CImageWidget2>(cdf_pwidRoot, Box2f(100, 100, 300, 200), "Picture"); }
  void DrawAt(DOUBLE dSeconds) {
    wts::SetSecondsAfter(cdf_tmStart, dSeconds);
    Draw(cdf_pwidRoot);
  }
  // The opacities of the entries, and which texture each shows (-1: none).
  static std::vector<std::pair<INDEX, FLOAT>> Entries(const CImageWidget2 *piw2) {
    std::vector<std::pair<INDEX, FLOAT>> a;
    for (INDEX i = 0; i < piw2->wid_afiImages.Count(); i++) {
      CTexture *ptx = piw2->wid_afiImages[i].fi_ptxImage.Get();
      a.emplace_back(ptx != nullptr ? (INDEX)ptx->GetGfxTexture() : -1, piw2->wid_afiImages[i].fi_fOpacity);
    }
    return a;
  }
  // The quads drawn without one of the test's textures (the fills), as
  // their colours.
  std::vector<COLOR> Fills(void) const {
    std::vector<COLOR> acol;
    for (const SDrawnQuad &dq : wdf_qd.qd_adq) {
      BOOL bOurs = dq.dq_iTexture == wdf_ptxFont->tx_iGfxTexture;
      for (const Ptr<CStaticTexture> &ptx : wdf_aptx) bOurs |= dq.dq_iTexture == ptx->tx_iGfxTexture;
      if (!bOurs) acol.push_back(dq.dq_col);
    }
    return acol;
  }
};

TEST_F(ImageWidget2, ThreePicturesInQuickSuccessionFadeInOverEachOtherAndTheCoveredOnesGo) {
  CImageWidget2 *piw2 = NewPicture();
  CStaticTexture *aptx[3] = {NewTexture(16, 16), NewTexture(16, 16), NewTexture(16, 16)};
  const INDEX A = aptx[0]->tx_iGfxTexture, B = aptx[1]->tx_iGfxTexture, C = aptx[2]->tx_iGfxTexture;
  using E = std::vector<std::pair<INDEX, FLOAT>>;
  // One picture every tenth of a second, the widget laid out every tenth.
  piw2->PushImage(aptx[0]);
  DrawAt(0.0);
  EXPECT_EQ(Entries(piw2), (E{{A, 0.0f}}));
  DrawAt(0.1);
  piw2->PushImage(aptx[1]);
  DrawAt(0.2);
  piw2->PushImage(aptx[2]);
  const struct {
    DOUBLE dSeconds;
    E aEntries;
  } asteps[] = {
    {0.3, {{A, 0.6f}, {B, 0.4f}, {C, 0.2f}}},
    // A is opaque, but B is not yet: nothing is covered.
    {0.5, {{A, 1.0f}, {B, 0.8f}, {C, 0.6f}}},
    // B opaque covers A.
    {0.6, {{B, 1.0f}, {C, 0.8f}}},
    {0.7, {{C, 1.0f}}},
    {5.0, {{C, 1.0f}}},
  };
  for (const auto &s : asteps) {
    SCOPED_TRACE(s.dSeconds);
    DrawAt(s.dSeconds);
    const E aGot = Entries(piw2);
    ASSERT_EQ(aGot.size(), s.aEntries.size());
    for (size_t i = 0; i < aGot.size(); i++) {
      EXPECT_EQ(aGot[i].first, s.aEntries[i].first) << i;
      EXPECT_NEAR(aGot[i].second, s.aEntries[i].second, 1e-4f) << i;
    }
  }
  // Drawn over the opaque black background in the order shown, each at its
  // opacity in white.
  DrawAt(5.1);
  piw2->PushImage(aptx[0]);
  DrawAt(5.35);
  ASSERT_EQ(Fills(), std::vector<COLOR>{0xFF000000UL});
  ASSERT_EQ(QuadsOf(aptx[2]).size(), 1u);
  ASSERT_EQ(QuadsOf(aptx[0]).size(), 1u);
  EXPECT_EQ(QuadsOf(aptx[2])[0].dq_col, 0xFFFFFFFFUL);
  EXPECT_EQ(QuadsOf(aptx[0])[0].dq_col, 0x80FFFFFFUL);
  EXPECT_TRUE(QuadsOf(aptx[0])[0].dq_bBlend);
  // The same picture again is not shown twice.
  piw2->PushImage(aptx[0]);
  EXPECT_EQ(piw2->wid_afiImages.Count(), 2);
}

TEST_F(ImageWidget2, AnEntryWithoutATextureFadesThePaneToTheBackground) {
  CImageWidget2 *piw2 = NewPicture();
  CStaticTexture *ptx = NewTexture(16, 16);
  piw2->PushImage(ptx);
  DrawAt(1.0);
  piw2->PushImage(nullptr);
  DrawAt(1.25);
  // The picture, then black at half opacity over it.
  EXPECT_EQ(QuadsOf(ptx).size(), 1u);
  EXPECT_EQ(Fills(), (std::vector<COLOR>{0xFF000000UL, 0x80000000UL}));
  // Once the empty entry is whole, the picture under it is no longer drawn,
  // nor the empty entry over the background of its own colour.
  DrawAt(1.5);
  EXPECT_EQ(QuadsOf(ptx).size(), 0u);
  EXPECT_EQ(Fills(), (std::vector<COLOR>{0xFF000000UL}));
  // Another background colour is what it fades to (the opaque entry
  // without a texture under the picture takes it too).
  piw2->wid_colBackground = 0xFF204060UL;
  piw2->PushImage(ptx);
  DrawAt(1.6);
  piw2->PushImage(nullptr);
  DrawAt(1.85);
  EXPECT_EQ(QuadsOf(ptx).size(), 1u);
  EXPECT_EQ(Fills(), (std::vector<COLOR>{0xFF204060UL, 0x80204060UL}));
  // A see-through background under a whole empty entry: the pane starts
  // from the entry's opaque colour.
  piw2->wid_colBackground = 0x00204060UL;
  DrawAt(2.5);
  EXPECT_EQ(QuadsOf(ptx).size(), 0u);
  EXPECT_EQ(Fills(), (std::vector<COLOR>{0xFF204060UL}));
}

TEST_F(ImageWidget2, TheFittingModesSizeThePictureAndTheAlignmentsPlaceIt) {
  const ETextAlignHorizontal L = GFU_TEXTALIGN_LEFT, R = GFU_TEXTALIGN_RIGHT, C = GFU_TEXTALIGN_CENTER;
  const ETextAlignVertical T = GFU_TEXTALIGN_TOP, B = GFU_TEXTALIGN_BOTTOM, M = GFU_TEXTALIGN_MIDDLE;
  // The box is 200 x 100; the picture 100 x 100.
  const struct {
    ImageWidgetRenderMode iwrm;
    ETextAlignHorizontal tah;
    ETextAlignVertical tav;
    BOOL bDrawn;
    Box2f boxExpected;
  } acases[] = {
    {IWRM_FIT_COVER, C, M, TRUE, {0, -50, 200, 150}},
    {IWRM_FIT_COVER, L, T, TRUE, {0, 0, 200, 200}},
    {IWRM_FIT_INSIDE, C, M, TRUE, {50, 0, 150, 100}},
    {IWRM_FIT_INSIDE, R, B, TRUE, {100, 0, 200, 100}},
    {IWRM_FIT_INSIDE, L, T, TRUE, {0, 0, 100, 100}},
    {IWRM_FIT_TO_WIDTH, C, B, TRUE, {0, -100, 200, 100}},
    {IWRM_FIT_TO_HEIGHT, R, M, TRUE, {100, 0, 200, 100}},
    {IWRM_STRETCH, C, M, FALSE, {}},
    {IWRM_REPEAT, C, M, FALSE, {}},
  };
  CImageWidget2 *piw2 = NewPicture();
  CStaticTexture *ptx = NewTexture(100, 100);
  piw2->PushImage(ptx);
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << c.iwrm << " " << c.tah << " " << c.tav);
    piw2->wid_iwrmRenderMode = c.iwrm;
    piw2->SetAlignment(c.tah, c.tav);
    DrawAt(1.0);
    const std::vector<SDrawnQuad> adq = QuadsOf(ptx);
    ASSERT_EQ(adq.size(), c.bDrawn ? 1u : 0u);
    if (!c.bDrawn) continue;
    const Box2f box = adq[0].OnCanvas();
    EXPECT_FLOAT_EQ(box.x0 - 100, c.boxExpected.x0);
    EXPECT_FLOAT_EQ(box.y0 - 100, c.boxExpected.y0);
    EXPECT_FLOAT_EQ(box.x1 - 100, c.boxExpected.x1);
    EXPECT_FLOAT_EQ(box.y1 - 100, c.boxExpected.y1);
    // The whole texture once.
    EXPECT_FLOAT_EQ(adq[0].dq_vTex0.x, 0.0f);
    EXPECT_FLOAT_EQ(adq[0].dq_vTex0.y, 0.0f);
  }
}

TEST_F(ImageWidget2, ANewPictureWidgetIsBlackCoverCentredAndNotData) {
  CImageWidget2 *piw2 = NewPicture();
  EXPECT_FALSE(piw2->IsFocusable());
  EXPECT_EQ(piw2->wid_afiImages.Count(), 0);
  EXPECT_EQ(piw2->wid_afiImages.sa_ctAllocationStep, 16);
  EXPECT_EQ(piw2->wid_colBackground, 0xFF000000UL);
  EXPECT_FLOAT_EQ(piw2->wid_fFadeSpeed, 2.0f);
  EXPECT_EQ(piw2->wid_tmLastFadeUpdate, cdf_tmStart);
  EXPECT_EQ(piw2->wid_iwrmRenderMode, IWRM_FIT_COVER);
  EXPECT_EQ(piw2->wid_taAlignH, GFU_TEXTALIGN_CENTER);
  EXPECT_EQ(piw2->wid_taAlignV, GFU_TEXTALIGN_MIDDLE);
  EXPECT_TRUE(wrs::ReflectedMembers(mdTypeOf<CImageWidget2>()).empty());
  EXPECT_TRUE(mdIsDerivedFrom(mdTypeOf<CImageWidget2>(), mdTypeOf<CWidget>()));
  // A clock that went back fades nothing.
  piw2->PushImage(NewTexture(4, 4));
  DrawAt(-1.0);
  EXPECT_FLOAT_EQ(piw2->wid_afiImages[0].fi_fOpacity, 0.0f);
}

}  // namespace
