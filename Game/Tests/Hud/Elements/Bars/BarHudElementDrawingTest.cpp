// The bar element on the screen: the whole centred on its position with and
// without an icon, the fill by the fraction (clamped, nothing for 0 or no
// number), what is left out without the bar's image matrices, the HUD's
// scale and a record that is missing or holds no numbers.
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Hud/Elements/Bars/BarHudElements.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// A bar that shows what the test says.
class CTestBarHudElement : public CBarHudElement {
public:
  FLOAT tb_fFraction = 0.5f;
  CTexture *tb_ptxIcon = nullptr;
  FLOAT GetFraction(void) override { return tb_fFraction; }
  CTexture *GetIcon(void) override { return tb_ptxIcon; }
};

struct SBox {
  FLOAT x0, y0, x1, y1;
};

class BarHudElementDrawing : public HudDrawingFixture {
protected:
  CBossBarHudElementParams *bd_pbhep = nullptr;
  CTestBarHudElement bd_tbhe;
  CStaticTexture *bd_ptxIcon = nullptr, *bd_ptxFilter = nullptr, *bd_ptxFill = nullptr, *bd_ptxBorder = nullptr;

  void SetUp(void) override {
    HudDrawingFixture::SetUp();
    bd_pbhep = memNewTypedObject<CBossBarHudElementParams>(mdTypeOf<CBossBarHudElementParams>());
    bd_pbhep->hep_vPosition = Vector2f(320.0f, 240.0f);
    hdf_phed->hed_chepHudElementsParams.Add(bd_pbhep);
    bd_tbhe.he_hhepParams = Handle<CHudElementParams>(bd_pbhep);
    bd_ptxIcon = NewTexture(32, 32);
    bd_ptxFilter = NewTexture(8, 8);
    bd_ptxFill = NewTexture(16, 16);
    bd_ptxBorder = NewTexture(16, 16);
    // Each matrix the whole texture as its centre: one quad over its box.
    Common().cshep_pimFilter = new (mdTypeOf<CImageMatrix>()) CImageMatrix(bd_ptxFilter);
    Common().cshep_pimBarFill = new (mdTypeOf<CImageMatrix>()) CImageMatrix(bd_ptxFill);
    Common().cshep_pimBarBorder = new (mdTypeOf<CImageMatrix>()) CImageMatrix(bd_ptxBorder);
  }
  INDEX Render(void) {
    ForgetDrawn();
    Vector2f vRel(7, 7);
    FLOAT fOffset = 3.0f;
    const INDEX iDrawn = bd_tbhe.Render(&vRel, &fOffset);
    // The bar has its own place: the running layout state stays.
    EXPECT_EQ(vRel, Vector2f(7, 7));
    EXPECT_EQ(fOffset, 3.0f);
    return iDrawn;
  }
  // The boxes of the texture's quads.
  std::vector<Box2f> Boxes(const CStaticTexture *ptx) const {
    std::vector<Box2f> abox;
    for (const SHudQuad &hq : QuadsOf(ptx)) abox.push_back(hq.hq_box);
    return abox;
  }
  static Box2f B(const SBox &b) { return Box2f(b.x0, b.y0, b.x1, b.y1); }
};

}  // namespace

TEST_F(BarHudElementDrawing, TheWholeIsCentredOnItsPositionAndAnIconWidensIt) {
  const struct {
    const char *strCase;
    BOOL bIcon;
    SBox boxFilter, boxIcon, boxBorder, boxFill;
  } acs[] = {
    // 180 x 30 around (320, 240); the filter 10 and 5 farther out; the
    // fill 2 pixels in and half as long.
    {"no icon", FALSE, {220, 220, 420, 260}, {0, 0, 0, 0}, {230, 225, 410, 255}, {232, 227, 320, 253}},
    // The icon (30) and the spacing (5) widen the whole to 215, still
    // centred: it starts at 212.5.
    {"icon", TRUE, {202.5f, 220, 437.5f, 260}, {212.5f, 225, 242.5f, 255}, {247.5f, 225, 427.5f, 255},
     {249.5f, 227, 337.5f, 253}},
  };
  for (const auto &c : acs) {
    SCOPED_TRACE(c.strCase);
    bd_tbhe.tb_ptxIcon = c.bIcon ? bd_ptxIcon : nullptr;
    EXPECT_EQ(Render(), 1);
    EXPECT_EQ(Boxes(bd_ptxFilter), std::vector<Box2f>{B(c.boxFilter)});
    EXPECT_EQ(Boxes(bd_ptxIcon), c.bIcon ? std::vector<Box2f>{B(c.boxIcon)} : std::vector<Box2f>{});
    EXPECT_EQ(Boxes(bd_ptxBorder), std::vector<Box2f>{B(c.boxBorder)});
    EXPECT_EQ(Boxes(bd_ptxFill), std::vector<Box2f>{B(c.boxFill)});
    for (const SHudQuad &hq : hdf_hqd.hqd_ahq) {
      const COLOR colWanted = hq.hq_iTexture == bd_ptxFilter->tx_iGfxTexture ? Common().cshep_colFilter
                                                                               : Common().cshep_colActive;
      EXPECT_EQ(hq.hq_col, colWanted);
    }
  }
  // A taller icon sets the height; the bar stays centred in it.
  bd_tbhe.tb_ptxIcon = bd_ptxIcon;
  bd_pbhep->hep_vIconSize = Vector2f(30, 50);
  Render();
  EXPECT_EQ(Boxes(bd_ptxIcon), std::vector<Box2f>{Box2f(212.5f, 215, 242.5f, 265)});
  EXPECT_EQ(Boxes(bd_ptxBorder), std::vector<Box2f>{Box2f(247.5f, 225, 427.5f, 255)});
  EXPECT_EQ(Boxes(bd_ptxFilter), std::vector<Box2f>{Box2f(202.5f, 210, 437.5f, 270)});
}

TEST_F(BarHudElementDrawing, TheFillFollowsTheFractionClampedToTheBar) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  const struct {
    FLOAT fFraction;
    FLOAT fFillRight;  // 0: no fill
  } acs[] = {{1.3f, 408}, {1.0f, 408}, {0.25f, 276}, {0.0f, 0}, {-0.5f, 0}, {fNaN, 0}, {fInf, 0}, {-fInf, 0}};
  for (const auto &c : acs) {
    SCOPED_TRACE(c.fFraction);
    bd_tbhe.tb_fFraction = c.fFraction;
    Render();
    // The border is there whatever the fraction.
    EXPECT_EQ(Boxes(bd_ptxBorder), std::vector<Box2f>{Box2f(230, 225, 410, 255)});
    EXPECT_EQ(Boxes(bd_ptxFill),
              c.fFillRight > 0 ? std::vector<Box2f>{Box2f(232, 227, c.fFillRight, 253)} : std::vector<Box2f>{});
  }
}

TEST_F(BarHudElementDrawing, WithoutEitherBarMatrixOnlyTheIconAndTheFilterAreDrawn) {
  bd_tbhe.tb_ptxIcon = bd_ptxIcon;
  Ptr<CImageMatrix> pimFill = Common().cshep_pimBarFill, pimBorder = Common().cshep_pimBarBorder;
  const struct {
    BOOL bFill, bBorder;
  } acs[] = {{FALSE, TRUE}, {TRUE, FALSE}, {FALSE, FALSE}};
  for (const auto &c : acs) {
    SCOPED_TRACE(testing::Message() << c.bFill << c.bBorder);
    Common().cshep_pimBarFill = c.bFill ? pimFill.Get() : nullptr;
    Common().cshep_pimBarBorder = c.bBorder ? pimBorder.Get() : nullptr;
    EXPECT_EQ(Render(), 1);
    EXPECT_EQ(Boxes(bd_ptxIcon).size(), 1u);
    EXPECT_EQ(Boxes(bd_ptxFilter).size(), 1u);
    EXPECT_TRUE(Boxes(bd_ptxFill).empty());
    EXPECT_TRUE(Boxes(bd_ptxBorder).empty());
  }
  // Without a filter either, the icon alone.
  Common().cshep_pimFilter = nullptr;
  Render();
  EXPECT_EQ(hdf_hqd.hqd_ahq.size(), 1u);
  EXPECT_EQ(Boxes(bd_ptxIcon).size(), 1u);
}

TEST_F(BarHudElementDrawing, TheHudsScaleGrowsEverythingButTheInnerSpacing) {
  hud_fCustomScale = 2.0f;
  bd_tbhe.tb_fFraction = 1.0f;
  Render();
  // Twice 180 x 30, centred where the layout's centre maps.
  ASSERT_EQ(Boxes(bd_ptxBorder).size(), 1u);
  const Box2f boxBorder = Boxes(bd_ptxBorder)[0];
  EXPECT_FLOAT_EQ(boxBorder.x1 - boxBorder.x0, 360.0f);
  EXPECT_FLOAT_EQ(boxBorder.y1 - boxBorder.y0, 60.0f);
  const Box2f boxFill = Boxes(bd_ptxFill)[0];
  EXPECT_FLOAT_EQ(boxFill.x0 - boxBorder.x0, 2.0f);
  EXPECT_FLOAT_EQ(boxBorder.y1 - boxFill.y1, 2.0f);
  const Box2f boxFilter = Boxes(bd_ptxFilter)[0];
  EXPECT_FLOAT_EQ(boxBorder.x0 - boxFilter.x0, 20.0f);
  EXPECT_FLOAT_EQ(boxBorder.y0 - boxFilter.y0, 10.0f);
}

TEST_F(BarHudElementDrawing, ARecordOfNoNumbersDrawsNothingOfItAndNoRecordTripsTheGuardOnce) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  bd_pbhep->hep_vBarSize = Vector2f(fNaN, 30);
  bd_pbhep->hep_vFilterMargins = Vector2f(fNaN, fNaN);
  bd_pbhep->hep_fBarInnerSpacing = fNaN;
  bd_tbhe.tb_fFraction = 1.0f;
  EXPECT_EQ(Render(), 1);
  for (const SHudQuad &hq : hdf_hqd.hqd_ahq) {
    EXPECT_TRUE(std::isfinite(hq.hq_box.x0) && std::isfinite(hq.hq_box.x1)) << hq.hq_iTexture;
    EXPECT_TRUE(std::isfinite(hq.hq_box.y0) && std::isfinite(hq.hq_box.y1)) << hq.hq_iTexture;
  }

  CTestBarHudElement tbheBare;
  dbgRearmCodeGuardSites();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  ForgetDrawn();
  EXPECT_EQ(tbheBare.Render(nullptr, nullptr), 0);
  EXPECT_EQ(tbheBare.Render(nullptr, nullptr), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_TRUE(hdf_hqd.hqd_ahq.empty());
  dbgRearmCodeGuardSites();
}
