// The scrolling text: its start and stop, the lines moving from below the
// screen to above it over the duration, a duration of 0 or below that
// never shows; and the saving notice, which only a direct call draws.
#include "Game/Tests/Hud/Elements/Texts/TextElementsSupport.h"
#include "Game/Hud/Elements/Texts/SavingHudElement.h"
#include "Game/Hud/Elements/Texts/TextScrollHudElement.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/Resources/Resource.h"
#include <cmath>
#include <limits>

namespace {

// Drives a single scrolling text by a clock the test sets. The tests read the element's own fields
// for its state and the recorded glyph quads for what reached the screen.
class TextScroll : public HudTextElementsFixture {
protected:
  CTextScrollHudElementParams *ts_ptshep = nullptr;
  CTextScrollHudElement *ts_ptshe = nullptr;

  void SetUp(void) override {
    HudTextElementsFixture::SetUp();
    ts_ptshe = NewElement<CTextScrollHudElement>(ts_ptshep);
    ts_ptshep->hep_fiFont = Common().cshep_fiFont;
  }
  static Ptr<CTextResource> NewText(const char *strText) {
    Ptr<CTextResource> ptr = new (mdTypeOf<CTextResource>()) CTextResource;
    ptr->tr_str = strText;
    return ptr;
  }
  // Render is called whatever Step left in he_bIsVisible, so an expectation of no draws holds for
  // Render itself and not just for a skipped call.
  void FrameAt(DOUBLE dSeconds) {
    At(dSeconds);
    ForgetDrawn();
    ts_ptshe->Step();
    ts_ptshe->Render(&htf_phud->hud_vFirstRelElmPos, &htf_phud->hud_fVerticalOffset);
  }
  FLOAT LineHeight(void) const {
    CFontInstance fi = ts_ptshep->hep_fiFont;
    Vector2f vSize(0, 0);
    return txtMeasureText(vSize, "0", &fi).y;
  }
  // All three fields have to be back at rest: no text held, a start time of 0 and a duration of
  // -1. A scroll that merely draws nothing does not pass.
  BOOL IsStopped(void) const {
    return ts_ptshe->he_ptrText.Get() == nullptr && ts_ptshe->he_tmStart.value == 0 && ts_ptshe->he_fValue == -1.0f;
  }
};

}  // namespace

TEST_F(TextScroll, StartKeepsTheTextFromNowAndStopLetsItGo) {
  Ptr<CTextResource> ptrFirst = NewText("First");
  Ptr<CTextResource> ptrSecond = NewText("Second");
  // The count already includes the test's own pointer, so the checks compare against it: one more
  // while the element holds the text, the same again once it lets go.
  const SLONG ctRefs = ptrFirst->so_ctReferences;
  At(100.0);
  ts_ptshe->Start(ptrFirst, 123.0f);
  EXPECT_EQ(ts_ptshe->he_tmStart.value, 100 * TIM_ONESECOND);
  EXPECT_EQ(ts_ptshe->he_fValue, 123.0f);
  EXPECT_EQ(ptrFirst->so_ctReferences, ctRefs + 1);
  // Another start takes the new text and lets the old one go.
  At(101.0);
  ts_ptshe->Start(ptrSecond, 10.0f);
  EXPECT_EQ(ptrFirst->so_ctReferences, ctRefs);
  EXPECT_EQ(ts_ptshe->he_ptrText.Get(), ptrSecond.Get());
  ts_ptshe->Stop();
  EXPECT_TRUE(IsStopped());
  EXPECT_EQ(ptrSecond->so_ctReferences, ctRefs);
}

TEST_F(TextScroll, TheLinesRiseFromBelowTheScreenToAboveItOverTheDurationCentred) {
  // The pointer made here dies with the statement, so the element's own reference keeps the text
  // alive for the frames below.
  ts_ptshe->Start(NewText("Alpha\nBeta\n\nGamma"), 10.0f);  // from 100 s
  const FLOAT fLine = LineHeight();
  ASSERT_GT(fLine, 0.0f);
  // The empty third line takes up its height too, so the block is four lines high although three
  // of them draw.
  const FLOAT fTotal = 4.0f * fLine;
  const struct {
    DOUBLE dElapsed;
    INDEX ctLines;
  } aCases[] = {{0.0, 0}, {0.01, 1}, {5.0, 3}, {9.99, 1}, {10.0, 0}};
  // At 0 s the block's top is at 480, just off the screen. After 0.01 s it has risen a thousandth
  // of its way and only the first line shows; at 5 s all three do; at 9.99 s only the last is
  // left.
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "elapsed " << c.dElapsed);
    FrameAt(100.0 + c.dElapsed);
    EXPECT_TRUE(ts_ptshe->he_bIsVisible);
    const std::vector<SHudDraw> ahd = GlyphDraws();
    EXPECT_EQ((INDEX)ahd.size(), c.ctLines);
    const FLOAT fTop = 480.0f + (-fTotal - 480.0f) * (FLOAT)(c.dElapsed / 10.0);
    for (const SHudDraw &hd : ahd) {
      // Each line centred on the draw port, its top on its band.
      EXPECT_NEAR((hd.hd_box.x0 + hd.hd_box.x1) / 2.0f, 320.0f, 1.0f);
      // Rounding gives the line's number from 0 to 3 even when the glyphs start a little off the
      // top of their line.
      const FLOAT fBand = std::round((hd.hd_box.y0 - fTop) / fLine);
      EXPECT_GE(fBand, 0.0f);
      EXPECT_LT(fBand, 4.0f);
      EXPECT_NE(fBand, 2.0f);  // the empty line draws nothing
    }
  }
  // At exactly 10 s the last line has just left the screen, but the scroll still holds its text;
  // it ends only past the duration.
  EXPECT_FALSE(IsStopped());
  // Past the duration it stops and draws nothing.
  FrameAt(110.01);
  EXPECT_TRUE(GlyphDraws().empty());
  EXPECT_TRUE(IsStopped());
  // The flag is checked after one more Step, because the frame that ends the scroll is not
  // required to have cleared it.
  ts_ptshe->Step();
  EXPECT_FALSE(ts_ptshe->he_bIsVisible);
}

TEST_F(TextScroll, AScrollOfNoDurationOrOfNoTextNeverShows) {
  // Every ordered comparison with NaN is false, so a plain test for "0 or below" would let this
  // duration through.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    const char *strText;
    FLOAT fDuration;
  } aCases[] = {{"Line", 0.0f}, {"Line", -1.0f}, {"Line", -50.0f}, {"Line", fNaN}, {"", 10.0f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << '"' << c.strText << "\" " << c.fDuration);
    At(100.0);
    ts_ptshe->Start(NewText(c.strText), c.fDuration);
    // The first frame falls on the start itself, where a duration of 0 would give 0 / 0. At the
    // later ones the empty text is still within its 10 seconds, so its lack of lines must hide it.
    for (DOUBLE dAt : {100.0, 100.05, 101.0}) {
      FrameAt(dAt);
      EXPECT_FALSE(ts_ptshe->he_bIsVisible);
      EXPECT_TRUE(hdf_hqd.hqd_ahd.empty());
    }
    ts_ptshe->Stop();
  }
  // Nor does a text that was never given.
  FrameAt(102.0);
  EXPECT_FALSE(ts_ptshe->he_bIsVisible);
}

TEST_F(TextScroll, WithoutARecordTheGuardTripsOnceAndNothingIsDrawn) {
  At(100.0);
  ts_ptshe->Start(NewText("Line"), 10.0f);
  // The record goes after Start, so the frames find a scroll that is running and lacks only its
  // record.
  ts_ptshe->he_hhepParams = nullptr;
  // Rearming lets the guard report here even if the same place tripped earlier in the run. Two
  // frames must then add one report, not two.
  dbgRearmCodeGuardSites();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  FrameAt(105.0);
  FrameAt(105.1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_TRUE(hdf_hqd.hqd_ahd.empty());
}

namespace {

class SavingNotice : public HudTextElementsFixture {
protected:
  CSavingHudElementParams *sn_psep = nullptr;
  CSavingHudElement *sn_pshe = nullptr;
  // Set only if SetUp made the default font instance, so that TearDown does not delete one that
  // was there before.
  BOOL sn_bMadeDefault = FALSE;
  CFontInstance *sn_pfiDefault = nullptr;  // the default font before a render

  void SetUp(void) override {
    HudTextElementsFixture::SetUp();
    // The program's default font instance, as start-up makes it.
    if (fntGetDefaultFontInstance() == nullptr) {
      fntCreateDefaultFontInstance();
      sn_bMadeDefault = TRUE;
    }
    // Read once the default instance exists and before anything renders; the tests compare with it
    // to see that Render put the default font back.
    sn_pfiDefault = gfxGetDefaultFont();
    sn_pshe = NewElement<CSavingHudElement>(sn_psep);
    sn_psep->shep_fiMessage = Common().cshep_fiFont;
    sn_psep->hep_vPosition = Vector2f(100.0f, 200.0f);
  }
  void TearDown(void) override {
    if (sn_bMadeDefault) fntDeleteDefaultFontInstance();
    gfxSetDefaultFont(hdf_pfiWas);
    HudTextElementsFixture::TearDown();
  }
  INDEX Render(void) { return sn_pshe->Render(&htf_phud->hud_vFirstRelElmPos, &htf_phud->hud_fVerticalOffset); }
  // The quads of every draw, and the top-left of them all.
  INDEX QuadCount(Vector2f &vTopLeft) const {
    INDEX ct = 0;
    // Starts beyond any screen position, so the first box replaces it. With no draws the corner
    // stays there and the position checks fail.
    vTopLeft = Vector2f(1e9f, 1e9f);
    for (const SHudDraw &hd : hdf_hqd.hqd_ahd) {
      ct += hd.hd_ctQuads;
      vTopLeft.x = std::min(vTopLeft.x, hd.hd_box.x0);
      vTopLeft.y = std::min(vTopLeft.y, hd.hd_box.y0);
    }
    return ct;
  }
};

}  // namespace

TEST_F(SavingNotice, TheHudsPassNeverDrawsItAndADirectRenderDrawsTheNoticeAtTheRecordsPlace) {
  // Set to TRUE first, so that the FALSE after Step is shown to be Step's doing.
  sn_pshe->he_bIsVisible = TRUE;
  sn_pshe->Step();
  EXPECT_FALSE(sn_pshe->he_bIsVisible);
  EXPECT_EQ(Render(), 1);
  Vector2f vTopLeft;
  const INDEX ctGlyphs = QuadCount(vTopLeft);
  // "Saving..." letter by letter, in draw-port pixels from the position.
  EXPECT_EQ(ctGlyphs, (INDEX)strlen(strTranslate("RORUSavingHudElement.Saving=Saving...")));
  EXPECT_NEAR(vTopLeft.x, 100.0f, 2.0f);
  EXPECT_NEAR(vTopLeft.y, 200.0f, 2.0f);
  EXPECT_EQ(gfxGetDefaultFont(), sn_pfiDefault);
}

TEST_F(SavingNotice, TheFontsShadowIsDerivedAgainFromItsOwnDirectionAndDistance) {
  Render();
  Vector2f vTopLeft;
  const INDEX ctLetters = QuadCount(vTopLeft);
  ASSERT_EQ(hdf_hqd.hqd_ahd.size(), 1u);
  // The plain notice's bottom edge, against which the shadow's reach is measured below.
  const FLOAT fBottomPlain = hdf_hqd.hqd_ahd[0].hd_box.y1;
  // As a record read from a file holds it: direction and distance, the
  // factors not derived.
  sn_psep->shep_fiMessage.fi_aShadowDirection = 90.0f;
  sn_psep->shep_fiMessage.fi_fShadowDistance = 0.2f;
  // Used as they stand, factors of 0 would put the shadow right behind the letters and leave the
  // bottom edge where it was.
  sn_psep->shep_fiMessage.fi_fShadowFactorX = 0.0f;
  sn_psep->shep_fiMessage.fi_fShadowFactorY = 0.0f;
  ForgetDrawn();
  Render();
  // Every letter with its shadow, which lies below it.
  EXPECT_EQ(QuadCount(vTopLeft), 2 * ctLetters);
  ASSERT_EQ(hdf_hqd.hqd_ahd.size(), 1u);
  EXPECT_GT(hdf_hqd.hqd_ahd[0].hd_box.y1, fBottomPlain + 0.5f);
  EXPECT_NEAR(vTopLeft.y, 200.0f, 2.0f);
}

TEST_F(SavingNotice, WithoutARecordOrWithoutItsFontTheProgramsDefaultFontDrawsIt) {
  // Without a record the element falls back to a place of its own, (50, 130). With a record that
  // lacks only the font, the record's position still counts.
  const struct {
    const char *strCase;
    BOOL bRecord;
    Vector2f vExpected;
  } aCases[] = {{"no record", FALSE, Vector2f(50.0f, 130.0f)}, {"record without font", TRUE, Vector2f(100.0f, 200.0f)}};
  sn_psep->shep_fiMessage = CFontInstance();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    sn_pshe->he_hhepParams = c.bRecord ? Handle<CHudElementParams>(sn_psep) : Handle<CHudElementParams>();
    ForgetDrawn();
    EXPECT_EQ(Render(), 1);
    Vector2f vTopLeft;
    EXPECT_GT(QuadCount(vTopLeft), 0);
    EXPECT_NEAR(vTopLeft.x, c.vExpected.x, 2.0f);
    EXPECT_NEAR(vTopLeft.y, c.vExpected.y, 2.0f);
  }
  EXPECT_EQ(gfxGetDefaultFont(), sn_pfiDefault);
}
