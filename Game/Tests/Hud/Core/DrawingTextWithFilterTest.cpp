// A HUD text centred on a layout point with the common filter behind it:
// the filter's faded colour, its margins from the record and the scale.
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Hud/Core/DrawingTextWithFilter.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <cmath>
#include <limits>

// Checks the colour arithmetic alone first, then whole draws through an element built by hand. The
// fixture gives that element a record with margins and the common settings a filter image on a
// texture of its own. Each draw is recorded as quads, and picking them by that texture separates
// the filter's box and colour from the glyphs. Expected boxes come from measuring the same text
// with the font at the scale the draw should use.
TEST(HudFilterColor, TheAlphaByteTakesTheFactorTheColourStays) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    COLOR colFilter;
    FLOAT fFactor;
    // 0x80 is 128, so a factor of 0.5 gives 64, or 0x40; 0xFF gives 127.5, cut to 0x7F. Factors
    // above 1 count as 1, and negative ones and NaN as 0.
    COLOR colExpected;
  } aCases[] = {
    {0x801F1F1FUL, 0.5f, 0x401F1F1FUL}, {0x801F1F1FUL, 1.0f, 0x801F1F1FUL}, {0x801F1F1FUL, 0.0f, 0x001F1F1FUL},
    {0xFF123456UL, 0.5f, 0x7F123456UL},  // truncated
    {0x801F1F1FUL, 2.0f, 0x801F1F1FUL}, {0x801F1F1FUL, -1.0f, 0x001F1F1FUL}, {0x801F1F1FUL, fNaN, 0x001F1F1FUL},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.colFilter << " " << c.fFactor);
    EXPECT_EQ(hudFilterColor(c.colFilter, c.fFactor), c.colExpected);
  }
}

namespace {

class HudTextWithFilter : public HudDrawingFixture {
protected:
  CVQ1MessagesHudElementParams *twf_phep = nullptr;
  CVQ1MessagesHudElement *twf_phe = nullptr;
  CStaticTexture *twf_ptxFilter = nullptr;

  void SetUp(void) override {
    HudDrawingFixture::SetUp();
    twf_phep = memNewTypedObject<CVQ1MessagesHudElementParams>(mdTypeOf<CVQ1MessagesHudElementParams>());
    twf_phep->hep_vFilterMargins = Vector2f(6, 4);
    hdf_phed->hed_chepHudElementsParams.Add(twf_phep);
    twf_phe = memNewTypedObject<CVQ1MessagesHudElement>(mdTypeOf<CVQ1MessagesHudElement>());
    // Set directly, since no HUD creates this element and looks its record up.
    twf_phe->he_hhepParams = twf_phep;
    twf_ptxFilter = NewTexture(16, 16);
    Common().cshep_pimFilter = new (mdTypeOf<CImageMatrix>()) CImageMatrix(twf_ptxFilter);
  }
  void TearDown(void) override {
    // The element goes before the base fixture takes down what it was set up with.
    obDeleteObject(twf_phe);
    HudDrawingFixture::TearDown();
  }
};

}  // namespace

TEST_F(HudTextWithFilter, TheTextIsCentredOnThePointTheFilterGrownByTheScaledMargins) {
  hud_fCustomScale = 2.0f;
  CFontInstance fi = Common().cshep_fiFont;
  CFontInstance fiScaled = fi;
  // The scale goes into a copy, so the measured size already includes it and only the margins
  // still need doubling below.
  fiScaled.fi_fScale *= 2.0f;
  Vector2f vSize(0, 0);
  txtMeasureText(vSize, "Analyzing", &fiScaled);
  ASSERT_GT(vSize.x, 0.0f);
  // The centre third: (320, 240) is the screen's centre.
  twf_phe->DrawTextWithFilter("Analyzing", Vector2f(320, 240), fi, 0.5f);
  const std::vector<SHudQuad> ahq = QuadsOf(twf_ptxFilter);
  ASSERT_EQ(ahq.size(), 1u);
  EXPECT_EQ(ahq[0].hq_col, 0x401F1F1FUL);
  // Margins of 6 and 4 at scale 2 add 12 pixels on each side and 8 above and below.
  EXPECT_FLOAT_EQ(ahq[0].hq_box.x0, 320 - vSize.x / 2 - 12);
  EXPECT_FLOAT_EQ(ahq[0].hq_box.y0, 240 - vSize.y / 2 - 8);
  EXPECT_NEAR(ahq[0].hq_box.x1, 320 + vSize.x / 2 + 12, 1.0f);
  EXPECT_NEAR(ahq[0].hq_box.y1, 240 + vSize.y / 2 + 8, 1.0f);
  EXPECT_GE(hdf_hqd.hqd_ctTextDraws, 1);
  // The font given is the caller's: not scaled, and not left as the default.
  EXPECT_EQ(fi.fi_fScale, Common().cshep_fiFont.fi_fScale);
  EXPECT_EQ(gfxGetDefaultFont(), hdf_pfiWas);
}

TEST_F(HudTextWithFilter, ARecordWithoutMarginsHugsTheTextAndNoFilterDrawsNone) {
  // A record class without margins of its own.
  CHudElementParams *phepPlain = memNewTypedObject<CHudElementParams>(mdTypeOf<CHudElementParams>());
  hdf_phed->hed_chepHudElementsParams.Add(phepPlain);
  EXPECT_EQ(hudGetFilterMargins(phepPlain), Vector2f(0, 0));
  EXPECT_EQ(hudGetFilterMargins(twf_phep), Vector2f(6, 4));
  // A missing record counts as zero margins, like a record class that has none.
  EXPECT_EQ(hudGetFilterMargins(nullptr), Vector2f(0, 0));
  twf_phe->he_hhepParams = phepPlain;
  CFontInstance fi = Common().cshep_fiFont;
  Vector2f vSize(0, 0);
  txtMeasureText(vSize, "Use", &fi);
  twf_phe->DrawTextWithFilter("Use", Vector2f(100, 100), fi, 1.0f);
  ASSERT_EQ(QuadsOf(twf_ptxFilter).size(), 1u);
  EXPECT_FLOAT_EQ(QuadsOf(twf_ptxFilter)[0].hq_box.x0, 100 - vSize.x / 2);
  EXPECT_EQ(QuadsOf(twf_ptxFilter)[0].hq_col, 0x801F1F1FUL);

  // Without this the quad from the first draw would still be found and the check for none would
  // fail.
  ForgetDrawn();
  Common().cshep_pimFilter = nullptr;
  twf_phe->DrawTextWithFilter("Use", Vector2f(100, 100), fi, 1.0f);
  EXPECT_TRUE(QuadsOf(twf_ptxFilter).empty());
  // The missing image drops only the filter; the text is still drawn.
  EXPECT_GE(hdf_hqd.hqd_ctTextDraws, 1);
}
