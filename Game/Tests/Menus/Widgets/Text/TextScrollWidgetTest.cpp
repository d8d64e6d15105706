// The text scroll: a text that fits stays, a taller one crawls a line at a
// time after the start wait (eased when asked, whole lines when a step has
// no length), loops after "***" or an empty box height, and counts its
// loops; its font comes back as it was.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Widgets/Text/TextScrollWidget.h"
#include "Game/Menus/Widgets/Text/WidgetFontScope.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace wds;

namespace {

constexpr FLOAT _fLine = 9.5f;
constexpr FLOAT _fText = 5 * _fLine;

// Five lines of 19 letters in a box 200 wide (20 glyphs of 10) and 30 high.
// With the shadow half a pixel up a line is 9.5 high, the text 47.5.
const std::string _strFiveLines = std::string(19, 'A') + " " + std::string(19, 'B') + " " + std::string(19, 'C') +
                                  " " + std::string(19, 'D') + " " + std::string(19, 'E');

class TextScrollWidget : public ClockedWidgetDrawingFixture {
protected:
  // A text scroll 200 x 30 at (100, 100), its text set now.
  CTextScrollWidget *NewScroll(const std::string &strText) {
    CTextScrollWidget *ptsw = NewWidget<CTextScrollWidget>(cdf_pwidRoot, Box2f(100, 100, 300, 130), "Scroll");
    ptsw->SetFontTemplate(IDENT(WDS_FONT));
    ptsw->SetFontSize(10.9f);
    ptsw->SetFontSize(10.0f);
    // White text, told from its black shadow.
    CWidgetColorScheme wcs;
    wcs.SetAll(0xFFFFFFFFUL);
    ptsw->SetColorScheme(wcs);
    ptsw->SetText(strText.c_str());
    return ptsw;
  }
  // The glyphs of the text (not of its shadow) relative to the widget's
  // box, by their pixel corners.
  std::vector<Box2f> TextGlyphs(void) const {
    std::vector<Box2f> abox;
    for (const SDrawnQuad &dq : Glyphs()) {
      if ((dq.dq_col & 0x00FFFFFFUL) == 0) continue;
      const Box2f box = dq.OnCanvas();
      abox.push_back(Box2f(box.x0 + 0.5f - 100.0f, box.y0 + 0.5f - 100.0f, box.x1 - 0.5f - 100.0f, box.y1 - 0.5f - 100.0f));
    }
    return abox;
  }
  // The top of the text drawn at the time.
  FLOAT TopAt(DOUBLE dSeconds) {
    wts::SetSecondsAfter(cdf_tmStart, dSeconds);
    Draw(cdf_pwidRoot);
    const std::vector<Box2f> abox = TextGlyphs();
    return abox.empty() ? std::numeric_limits<FLOAT>::quiet_NaN() : abox[0].y0;
  }
  // The tops of the rows of glyphs drawn, in order, and their glyphs.
  std::vector<FLOAT> RowTops(void) const {
    std::vector<FLOAT> afTops;
    for (const Box2f &box : TextGlyphs()) {
      if (afTops.empty() || afTops.back() != box.y0) afTops.push_back(box.y0);
    }
    return afTops;
  }
  std::vector<size_t> RowCounts(void) const {
    std::vector<size_t> act;
    for (const FLOAT fTop : RowTops()) act.push_back(Row(fTop).size());
    return act;
  }
  // The glyphs drawn with their tops on the row.
  std::vector<Box2f> Row(FLOAT fTop) const {
    std::vector<Box2f> abox;
    for (const Box2f &box : TextGlyphs()) {
      if (std::fabs(box.y0 - fTop) < 0.01f) abox.push_back(box);
    }
    return abox;
  }
};

TEST_F(TextScrollWidget, ATextThatFitsNeverMovesNorCountsLoops) {
  CTextScrollWidget *ptsw = NewScroll("AAA");
  EXPECT_EQ(ptsw->wid_fFontSize, 10);
  for (const DOUBLE dSeconds : {0.0, 3.0, 10.0, 100.0, 1000.0}) {
    SCOPED_TRACE(dSeconds);
    // Centred both ways (the shadow, measured with the text, moves it by
    // a quarter of a pixel).
    EXPECT_NEAR(TopAt(dSeconds), 10.0f, 0.3f);
    EXPECT_NEAR(TextGlyphs()[0].x0, 85.0f, 0.3f);
  }
  EXPECT_EQ(ptsw->wid_ctTextLoops, 0);
  EXPECT_FLOAT_EQ(ptsw->wid_fStartOffset, 0.0f);
  EXPECT_EQ(ptsw->wid_tmScrollingStartTime.value, cdf_tmStart.value + 2 * TIM_ONESECOND);
}

TEST_F(TextScrollWidget, ANewTextWaitsTwoSecondsThenMovesALineEveryTwo) {
  const struct {
    BOOL bSmooth;
    std::vector<std::pair<DOUBLE, DOUBLE>> atop;  // seconds, lines moved
  } acases[] = {
    {FALSE, {{0, 0}, {1, 0}, {2, 0}, {3, 0.5}, {4, 1}, {5, 1.5}, {6, 2}, {8, 3}}},
    // Eased: (3 - 2f) f^2 of the line.
    {TRUE, {{2, 0}, {2.5, 0.15625}, {3, 0.5}, {3.5, 0.84375}, {4, 1}, {4.5, 1.15625}}},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.bSmooth);
    wts::wts_tmNow = cdf_tmStart;
    CTextScrollWidget *ptsw = NewScroll(_strFiveLines);
    ptsw->wid_bSmoothStep = c.bSmooth;
    for (const auto &[dSeconds, dLines] : c.atop) {
      EXPECT_FLOAT_EQ(TopAt(dSeconds), std::floor(-dLines * _fLine)) << dSeconds << " s";
    }
    delete ptsw;
  }
}

TEST_F(TextScrollWidget, AStepOfNoLengthMovesAWholeLineAtOnce) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    FLOAT fSecondsPerLine;
    FLOAT fScrollWait;
    std::vector<std::pair<DOUBLE, INDEX>> atop;  // seconds, lines moved
  } acases[] = {
    {0.0f, 0.0f, {{1, 0}, {2.5, 1}, {2.6, 2}, {2.7, 3}}},
    {-1.0f, 0.0f, {{2.5, 1}, {2.6, 2}}},
    {fNaN, 0.0f, {{2.5, 1}, {2.6, 2}}},
    // The wait still comes before each step.
    {0.0f, 0.5f, {{2.5, 0}, {2.6, 1}, {2.7, 1}, {3.2, 2}}},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << c.fSecondsPerLine << " " << c.fScrollWait);
    wts::wts_tmNow = cdf_tmStart;
    CTextScrollWidget *ptsw = NewScroll(_strFiveLines);
    ptsw->wid_fSecondsPerLine = c.fSecondsPerLine;
    ptsw->wid_fScrollWaitTime = c.fScrollWait;
    for (const auto &[dSeconds, iLines] : c.atop) {
      EXPECT_FLOAT_EQ(TopAt(dSeconds), std::floor(-iLines * _fLine)) << dSeconds << " s";
    }
    EXPECT_TRUE(std::isfinite(ptsw->wid_fStartOffset));
    delete ptsw;
  }
}

TEST_F(TextScrollWidget, TheRepeatedTextFollowsAStarLineOrAnEmptyBoxHeight) {
  CTextScrollWidget *ptsw = NewScroll(_strFiveLines);
  // Three lines up, the next step not begun: the text ends inside the box.
  ptsw->wid_fStartOffset = -3 * _fLine;
  ptsw->wid_tmScrollingStartTime = timAddTime(cdf_tmStart, 100.0f);
  const FLOAT fTop = std::floor(-3 * _fLine);
  EXPECT_FLOAT_EQ(TopAt(0), fTop);
  // The five lines, "***" centred on the line below them, the text again
  // after it.
  EXPECT_EQ(RowCounts(), (std::vector<size_t>{19, 19, 19, 19, 19, 3, 19, 19, 19, 19, 19}));
  const std::vector<Box2f> aboxStars = Row(RowTops()[5]);
  ASSERT_EQ(aboxStars.size(), 3u);
  EXPECT_NEAR(aboxStars[0].x0, 85.0f, 0.3f);
  EXPECT_FLOAT_EQ(RowTops()[6], fTop + _fText + _fLine);
  // With the page separator the text starts a box height lower and the
  // copy follows a line and a box height further, without stars.
  ptsw->wid_bPageSeparator = TRUE;
  EXPECT_FLOAT_EQ(TopAt(0), std::floor(-3 * _fLine + 30.0f));
  EXPECT_EQ(RowCounts(), (std::vector<size_t>(10, 19)));
  EXPECT_FLOAT_EQ(RowTops()[5], std::floor(-3 * _fLine + 30.0f) + _fText + _fLine + 30.0f);
  // Without repeating there is no copy.
  ptsw->wid_bPageSeparator = FALSE;
  ptsw->wid_bRepeatText = FALSE;
  TopAt(0);
  EXPECT_EQ(RowCounts(), (std::vector<size_t>(5, 19)));
}

TEST_F(TextScrollWidget, ARepeatedTextStartsOverOnceOutAndAnotherStaysOutCountingEveryFrame) {
  for (const BOOL bRepeat : {TRUE, FALSE}) {
    SCOPED_TRACE(bRepeat);
    CTextScrollWidget *ptsw = NewScroll(_strFiveLines);
    ptsw->wid_bRepeatText = bRepeat;
    // Out by a whole line: -60 + 50 = -10.
    ptsw->wid_fStartOffset = -60.0f;
    ptsw->wid_tmScrollingStartTime = timAddTime(cdf_tmStart, 100.0f);
    TopAt(1);
    EXPECT_EQ(ptsw->wid_ctTextLoops, 1);
    if (bRepeat) {
      // The copy stood where the text began: now the text itself is there.
      EXPECT_FLOAT_EQ(ptsw->wid_fStartOffset, 0.0f);
      EXPECT_EQ(ptsw->wid_tmScrollingStartTime.value, wts::wts_tmNow.value);
      EXPECT_FLOAT_EQ(TopAt(1), 0.0f);
      EXPECT_EQ(ptsw->wid_ctTextLoops, 1);
    } else {
      TopAt(1);
      TopAt(1);
      EXPECT_EQ(ptsw->wid_ctTextLoops, 3);
      EXPECT_FLOAT_EQ(ptsw->wid_fStartOffset, -60.0f);
    }
    // A new text starts over; the same one goes on.
    ptsw->SetText(_strFiveLines.c_str());
    EXPECT_GT(ptsw->wid_ctTextLoops, 0);
    ptsw->SetText("Another");
    EXPECT_EQ(ptsw->wid_ctTextLoops, 0);
    EXPECT_FLOAT_EQ(ptsw->wid_fStartOffset, 0.0f);
    EXPECT_EQ(ptsw->wid_tmScrollingStartTime.value, wts::wts_tmNow.value + 2 * TIM_ONESECOND);
    delete ptsw;
  }
}

TEST_F(TextScrollWidget, TheTextIsWrappedAgainOnlyWhenItsTextSizeOrWidthChange) {
  CTextScrollWidget *ptsw = NewScroll("AAAA AAAA");
  CFontInstance *pfi = &wdf_fi;
  EXPECT_STREQ(ptsw->GetWrappedText(pfi, 200), "AAAA AAAA");
  const char *pchWrapped = ptsw->GetWrappedText(pfi, 200).ConstData();
  EXPECT_EQ(ptsw->GetWrappedText(pfi, 200).ConstData(), pchWrapped);
  EXPECT_STREQ(ptsw->GetWrappedText(pfi, 50), "AAAA\nAAAA");
  pfi->SetSize(FNT_ABSOLUTE, 5.0f);
  EXPECT_STREQ(ptsw->GetWrappedText(pfi, 50), "AAAA AAAA");
  pfi->SetSize(FNT_ABSOLUTE, 10.0f);
  ptsw->SetText("BBBBBBBBBBBB");
  EXPECT_STREQ(ptsw->GetWrappedText(pfi, 50), "BBBBB\nBBBBB\nBB");
}

TEST_F(TextScrollWidget, TheFontScopeGivesTheFontBackAsItWas) {
  CTextScrollWidget *ptsw = NewScroll(_strFiveLines);
  wdf_fi.fi_fShadowDistance = 0.25f;
  wdf_fi.fi_aShadowDirection = 720.0f;
  wdf_fi.fi_fShadowFactorX = 0.5f;
  men_fScaleOverride = 2.0f;
  {
    CWidgetFontScope wfs;
    wfs.Open(ptsw, IDENT(WDS_FONT), 10.0f, TRUE);
    EXPECT_EQ(wfs.GetFontInstance(), &wdf_fi);
    EXPECT_EQ(gfxGetDefaultFont(), &wdf_fi);
    EXPECT_FLOAT_EQ(wdf_fi.GetSize(FNT_ABSOLUTE), 20.0f);
    EXPECT_FLOAT_EQ(wdf_fi.fi_fShadowDistance, 0.1f);
    EXPECT_FLOAT_EQ(wdf_fi.fi_aShadowDirection, 315.0f);
  }
  EXPECT_FLOAT_EQ(wdf_fi.GetSize(FNT_ABSOLUTE), 10.0f);
  EXPECT_EQ(wdf_fi.fi_fShadowDistance, 0.25f);
  EXPECT_EQ(wdf_fi.fi_aShadowDirection, 720.0f);
  EXPECT_EQ(wdf_fi.fi_fShadowFactorX, 0.5f);
  EXPECT_NE(gfxGetDefaultFont(), &wdf_fi);
  // Drawn, the shadow was on and is gone again.
  Draw(cdf_pwidRoot);
  EXPECT_GT(Glyphs().size(), TextGlyphs().size());
  EXPECT_EQ(wdf_fi.fi_fShadowDistance, 0.25f);
  // Closing what saved nothing, or opening for no widget, changes nothing
  // and is reported once.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CWidgetFontScope wfs;
  wfs.Close();
  wfs.Close();
  wfs.Open(nullptr, IDENT(WDS_FONT), 10.0f, TRUE);
  EXPECT_EQ(wfs.GetFontInstance(), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 2);
  EXPECT_EQ(wdf_fi.fi_fShadowDistance, 0.25f);
}

TEST_F(TextScrollWidget, AlignmentAndSizeSettersKeepToTheirTypes) {
  CTextScrollWidget *ptsw = NewScroll("A");
  EXPECT_EQ(ptsw->SetAlignment(GFU_TEXTALIGN_RIGHT), GFU_TEXTALIGN_RIGHT);
  EXPECT_EQ(ptsw->wid_tahHorizontal, GFU_TEXTALIGN_RIGHT);
  const struct {
    FLOAT fSize;
    INDEX iSize;
  } acases[] = {{12.7f, 12}, {-3.5f, -3}, {std::numeric_limits<FLOAT>::quiet_NaN(), 0}, {1e20f, 0x7FFFFFFF}};
  for (const auto &c : acases) {
    ptsw->SetFontSize(c.fSize);
    EXPECT_EQ(ptsw->wid_fFontSize, c.iSize) << c.fSize;
  }
  // Right-aligned, the text ends at the box's right edge.
  ptsw->SetFontSize(10.0f);
  Draw(cdf_pwidRoot);
  ASSERT_EQ(TextGlyphs().size(), 1u);
  EXPECT_NEAR(TextGlyphs()[0].x1, 200.0f, 0.5f);
  EXPECT_FALSE(ptsw->IsFocusable());
}

}  // namespace
