// The HUD log drawn: one letter per typing period with the cursor after it,
// the dots of "Analyzing", the fade after the life period and the removal
// of faded lines, and a refresh that renews a line's life.
#include "Game/Tests/Hud/Elements/Texts/TextElementsSupport.h"
#include "Game/Hud/Elements/Texts/HudLogElement.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <cmath>

namespace {

constexpr COLOR HLT_CURSOR = 0xFF00FF00UL;

class HudLogElement : public HudTextElementsFixture {
protected:
  CHudLogElementParams *hlt_phlep = nullptr;
  CHudLogElement *hlt_phle = nullptr;

  void SetUp(void) override {
    HudTextElementsFixture::SetUp();
    hlt_phle = NewElement<CHudLogElement>(hlt_phlep);
    ASSERT_EQ(hlt_phle->GetParams(), hlt_phlep);
    hlt_phlep->he_fiLog = Common().cshep_fiFont;
    hlt_phlep->hep_vPosition = Vector2f(8.0f, 120.0f);
    hlt_phlep->he_colCursor = HLT_CURSOR;
  }
  void AddAt(DOUBLE dSeconds, const char *strLine) {
    At(dSeconds);
    htf_phud->AddLogLine(strLine);
  }
  // One frame of the element at the time.
  void RenderAt(DOUBLE dSeconds) {
    At(dSeconds);
    ForgetDrawn();
    hlt_phle->Step();
    hlt_phle->Render(&htf_phud->hud_vFirstRelElmPos, &htf_phud->hud_fVerticalOffset);
  }
  std::vector<SHudDraw> Cursors(void) const { return DrawsOfColour(HLT_CURSOR); }
  INDEX Lines(void) const { return htf_phud->hud_ahllLogLines.Count(); }
};

}  // namespace

TEST_F(HudLogElement, ALineTypesALetterAPeriodWithTheCursorRightAfterIt) {
  AddAt(100.0, "Door");
  const struct {
    DOUBLE dAge;
    INDEX ctLetters;
  } aCases[] = {{0.05, 0}, {0.15, 1}, {0.25, 2}, {0.35, 3}, {0.45, 4}, {0.65, 4}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "age " << c.dAge);
    RenderAt(100.0 + c.dAge);
    EXPECT_EQ(GlyphCount(), c.ctLetters);
    // The cursor stands one pixel after the letters typed, five wide, on
    // the only line: two line offsets above the position.
    const std::vector<SHudDraw> ahdCursor = Cursors();
    ASSERT_EQ(ahdCursor.size(), 1u);
    const CString strTyped = CString("Door").Left(c.ctLetters);
    const FLOAT fWidth = TextWidth(strTyped.ConstData(), hlt_phlep->he_fiLog);
    EXPECT_FLOAT_EQ(ahdCursor[0].hd_box.x0, 8.0f + fWidth + 1.0f);
    EXPECT_FLOAT_EQ(ahdCursor[0].hd_box.x1, 8.0f + fWidth + 6.0f);
    EXPECT_FLOAT_EQ(ahdCursor[0].hd_box.y0, 80.0f);
    EXPECT_GT(ahdCursor[0].hd_box.y1, 80.0f);
  }
}

TEST_F(HudLogElement, TheNewestLineIsTwoOffsetsUpAndOlderOnesStackAboveItAtTheScale) {
  hud_fCustomScale = 2.0f;
  AddAt(100.0, "One");
  AddAt(100.0, "Two");
  AddAt(100.0, "Three");
  // While all three type, each has its cursor: oldest first, highest up.
  RenderAt(100.05);
  const std::vector<SHudDraw> ahd = Cursors();
  ASSERT_EQ(ahd.size(), 3u);
  // The layout's left third keeps to the left edge at the scale.
  const FLOAT fBaseY = 120.0f * 2.0f;
  for (INDEX i = 0; i < 3; i++) {
    const INDEX k = 3 + 1 - i;
    EXPECT_FLOAT_EQ(ahd[i].hd_box.y0, fBaseY - 20.0f * (FLOAT)k * 2.0f) << i;
  }
}

TEST_F(HudLogElement, TheCursorBlinksOnOffOnOverThreeFlashPeriodsOnceTypedThenStaysOff) {
  AddAt(100.0, "Door");  // typed after 0.4 s
  const struct {
    DOUBLE dSinceTyped;
    BOOL bCursor;
  } aCases[] = {{0.25, TRUE}, {0.75, FALSE}, {1.25, TRUE}, {1.75, FALSE}, {2.25, FALSE}, {4.0, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "since typed " << c.dSinceTyped);
    RenderAt(100.4 + c.dSinceTyped);
    EXPECT_EQ(Cursors().size(), c.bCursor ? 1u : 0u);
    EXPECT_EQ(GlyphCount(), 4);
  }
}

TEST_F(HudLogElement, AnalyzingGainsADotASecondOnceTypedAndKeepsFour) {
  AddAt(100.0, "Analyzing");  // nine letters: typed after 0.9 s
  AddAt(100.0, "analyzing");  // not exactly the word: no dots of its own
  const struct {
    DOUBLE dAge;
    INDEX ctAnalyzing;
  } aCases[] = {{0.55, 5}, {0.95, 9}, {1.85, 9}, {1.95, 10}, {2.95, 11}, {3.95, 12}, {4.95, 13}, {5.95, 13}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "age " << c.dAge);
    RenderAt(100.0 + c.dAge);
    const std::vector<SHudDraw> ahd = GlyphDraws();
    INDEX ctFirst = 0, ctSecond = 0;
    for (const SHudDraw &hd : ahd) (hd.hd_box.y0 < 70.0f ? ctFirst : ctSecond) += hd.hd_ctQuads;
    EXPECT_EQ(ctFirst, c.ctAnalyzing);
    EXPECT_EQ(ctSecond, std::min<INDEX>(c.ctAnalyzing, 9));
  }
}

TEST_F(HudLogElement, ALineFadesWithinASecondAfterItsLifeAndIsThenRemovedKeepingTheOthersOrder) {
  AddAt(100.0, "Door");   // typed at 100.4, faded by 106.4
  AddAt(103.0, "Gate");   // typed at 103.4
  AddAt(103.0, "Lever");  // typed at 103.5
  const struct {
    DOUBLE dAt;
    COLOR colAlpha;
  } aFades[] = {{105.4, 0xFF000000UL}, {105.65, 0xBF000000UL}, {105.9, 0x80000000UL}, {106.15, 0x40000000UL}};
  for (const auto &c : aFades) {
    SCOPED_TRACE(testing::Message() << "at " << c.dAt);
    RenderAt(c.dAt);
    const std::vector<SHudDraw> ahd = GlyphDraws();
    ASSERT_EQ(ahd.size(), 3u);
    EXPECT_EQ(ahd[0].hd_col & 0xFF000000UL, c.colAlpha);
    EXPECT_EQ(ahd[1].hd_col & 0xFF000000UL, 0xFF000000UL);
    EXPECT_EQ(Lines(), 3);
  }
  // Below one percent it is not drawn, and goes; the others move down.
  RenderAt(106.4);
  EXPECT_EQ(GlyphDraws().size(), 2u);
  ASSERT_EQ(Lines(), 2);
  EXPECT_STREQ(htf_phud->hud_ahllLogLines[0].hll_strLine.ConstData(), "Gate");
  EXPECT_STREQ(htf_phud->hud_ahllLogLines[1].hll_strLine.ConstData(), "Lever");
  // The next frame stacks the two from the position up.
  RenderAt(106.5);
  const std::vector<SHudDraw> ahd = GlyphDraws();
  ASSERT_EQ(ahd.size(), 2u);
  EXPECT_LT(ahd[0].hd_box.y0, ahd[1].hd_box.y0);
  EXPECT_GT(ahd[1].hd_box.y0, 60.0f);
  // Both gone in one frame, last first.
  RenderAt(110.0);
  EXPECT_EQ(Lines(), 0);
  EXPECT_TRUE(GlyphDraws().empty());
}

TEST_F(HudLogElement, ARefreshedLineStartsItsLifeAgainAndKeepsItsTyping) {
  AddAt(100.0, "Key+1");
  AddAt(100.0, "Other");
  AddAt(104.0, "Key+2");  // refreshes the first line
  ASSERT_EQ(Lines(), 2);
  // Typing still counts from 100: the whole refreshed text shows at once.
  RenderAt(104.05);
  EXPECT_EQ(GlyphCount(), 10);
  // At 106.5 the other line (typed at 100.5) is gone; the refreshed one,
  // typed by its refresh's count at 104.5, lives until 109.5.
  RenderAt(106.5);
  ASSERT_EQ(Lines(), 1);
  EXPECT_STREQ(htf_phud->hud_ahllLogLines[0].hll_strLine.ConstData(), "Key+2");
  RenderAt(109.75);
  const std::vector<SHudDraw> ahd = GlyphDraws();
  ASSERT_EQ(ahd.size(), 1u);
  EXPECT_EQ(ahd[0].hd_col & 0xFF000000UL, 0xBF000000UL);
  RenderAt(110.6);
  EXPECT_EQ(Lines(), 0);
}

TEST_F(HudLogElement, NothingIsDrawnOrRemovedWithoutARecordAFontOrKeyBindings) {
  AddAt(100.0, "Door");
  CFontInstance fiNone;
  const struct {
    const char *strCase;
    BOOL bRecord, bFont, bBindings;
  } aCases[] = {{"no record", FALSE, TRUE, TRUE}, {"no font", TRUE, FALSE, TRUE}, {"no bindings", TRUE, TRUE, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    hlt_phle->he_hhepParams = c.bRecord ? Handle<CHudElementParams>(hlt_phlep) : Handle<CHudElementParams>();
    const CFontInstance fiWas = hlt_phlep->he_fiLog;
    if (!c.bFont) hlt_phlep->he_fiLog = fiNone;
    prjSetPlayerProfile(c.bBindings ? htf_ppp : nullptr);
    RenderAt(200.0);
    EXPECT_TRUE(hdf_hqd.hqd_ahd.empty());
    EXPECT_EQ(Lines(), 1);
    hlt_phlep->he_fiLog = fiWas;
    hlt_phle->he_hhepParams = hlt_phlep;
    prjSetPlayerProfile(htf_ppp);
  }
  // With everything there, the long-faded line goes at once.
  RenderAt(200.0);
  EXPECT_EQ(Lines(), 0);
}

TEST(HudLogElementParams, ANewRecordHasTheDocumentedDefaults) {
  CHudLogElementParams hlep;
  EXPECT_EQ(hlep.he_fLineOffset, 20.0f);
  EXPECT_EQ(hlep.he_fCharacterTypingPeriod, 0.1f);
  EXPECT_EQ(hlep.he_fLineLifePeriod, 5.0f);
  EXPECT_EQ(hlep.he_fCursorFlashPeriod, 0.5f);
  EXPECT_EQ(hlep.he_colCursor, 0xFFFFFFFFUL);
}
