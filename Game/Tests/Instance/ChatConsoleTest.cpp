// The chat console's layout and its recent lines while closed, on a
// controlled clock.
#include "Game/Instance/ChatConsole.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the chat console's layout, the fading of its recent lines and its typed keys, on a clock
// that moves only on request. Lines enter either directly or through Enter, and both ways lead to
// the history and the recent count. Collecting the rows at the current time gives their opacity
// and also retires the expired ones. The settings are shared globals, so the fixture saves them on
// construction and restores them after each test.
Time _tmChatNow = {(SQUAD)1000 * TIM_ONESECOND};
Time ChatNow(void) { return _tmChatNow; }

class ChatConsole : public ::testing::Test {
protected:
  INDEX cc_iLastLinesWas = ccn_iLastLines;
  FLOAT cc_fRatioWas = ccn_fHeightRatio;
  FLOAT cc_fLifeWas = ccn_fLineLifeTime;
  FLOAT cc_fFadeWas = ccn_fLineFadeTime;
  // The clock is a global as well. Keeping its start lets a test move it without shifting the next
  // one.
  Time cc_tmStart = _tmChatNow;
  Ptr<CFont> cc_pfnt;
  CFontInstance cc_fi;
  CChatConsole cc_cc;

  void SetUp() override {
    ccn_iLastLines = 5;
    ccn_fHeightRatio = 0.333f;
    ccn_fLineLifeTime = 5.0f;
    ccn_fLineFadeTime = 2.0f;
    timSetRealTimeSource(ChatNow);
    cc_pfnt = new (mdTypeOf<CFont>()) CFont;
    cc_pfnt->fnt_pixScrCellHeight = 15;
    cc_pfnt->fnt_pixScrCellFixWidth = 8;
    cc_fi.SetFont(cc_pfnt.Get());
    cc_fi.fi_pixFixedWidth = 8;
    // The layout comes last because it depends on the height ratio and the font set above.
    cc_cc.Layout(640, 480, &cc_fi);
  }
  void TearDown() override {
    // Passing null takes the test clock out again, so later tests do not read a frozen time.
    timSetRealTimeSource(nullptr);
    _tmChatNow = cc_tmStart;
    ccn_iLastLines = cc_iLastLinesWas;
    ccn_fHeightRatio = cc_fRatioWas;
    ccn_fLineLifeTime = cc_fLifeWas;
    ccn_fLineFadeTime = cc_fFadeWas;
  }
  void Wait(DOUBLE dSeconds) { _tmChatNow += Time{(SQUAD)(dSeconds * TIM_ONESECOND)}; }
  // Flattens the collected rows to pairs that compare in one step, with each row's height checked
  // on the way.
  std::vector<std::pair<std::string, UBYTE>> Rows(void) {
    CStaticStackArray<SChatRecentRow> acrr;
    cc_cc.CollectRecentRows(acrr, timGetRealTime());
    std::vector<std::pair<std::string, UBYTE>> a;
    for (INDEX i = 0; i < acrr.Count(); i++) {
      // The first row is one line down plus a pixel, 16 + 1 = 17, and each further row is 16
      // lower.
      EXPECT_FLOAT_EQ(acrr[i].crr_fY, (FLOAT)((i + 1) * cc_cc.cc_pixLineHeight + 1)) << i;
      a.emplace_back(acrr[i].crr_strText.ConstData(), acrr[i].crr_ubOpacity);
    }
    return a;
  }
};

TEST_F(ChatConsole, HeightRatioIsClampedAndWrittenBack) {
  const struct {
    FLOAT fSet, fUsed;
    // The expected line counts follow from the clamped ratio: 0.05 is raised to 0.1, and 48 pixels
    // hold 3 lines of 16. The 0.95 is lowered to 0.9, and 432 pixels hold 27.
    INDEX ctLines;
  } acs[] = {{0.05f, 0.1f, 3}, {0.95f, 0.9f, 27}, {0.5f, 0.5f, 15}};
  for (const auto &cs : acs) {
    ccn_fHeightRatio = cs.fSet;
    cc_cc.Layout(640, 480, &cc_fi);
    EXPECT_FLOAT_EQ(ccn_fHeightRatio, cs.fUsed) << cs.fSet;
    // Lines of 15 + 1 pixels.
    EXPECT_EQ(cc_cc.cc_pixLineHeight, 16);
    EXPECT_EQ(cc_cc.cc_pixHeight, cs.ctLines * 16) << cs.fSet;
    // The input line takes one line, so 15 lines leave 14 for the history.
    EXPECT_EQ(cc_cc.cc_ctHistoryLines, cs.ctLines - 1) << cs.fSet;
    EXPECT_EQ(cc_cc.cc_pixLowestLineY, (cs.ctLines - 2) * 16 + 1) << cs.fSet;
  }
  EXPECT_EQ(cc_cc.cc_pixWidth, 640);
  EXPECT_EQ(cc_cc.cc_pixCharWidth, 8);
}

TEST_F(ChatConsole, ClosedItShowsTheNewestLinesTheNewestLowest) {
  for (INDEX i = 0; i < 8; i++) cc_cc.AddLine(("line " + std::to_string(i)).c_str());
  const auto a = Rows();
  ASSERT_EQ(a.size(), 5u);
  for (size_t i = 0; i < a.size(); i++) {
    EXPECT_EQ(a[i].first, "line " + std::to_string(i + 3));
    EXPECT_EQ(a[i].second, 255);
  }
}

TEST_F(ChatConsole, ARecentLineFadesAtTheEndOfItsLifeAndGoes) {
  cc_cc.AddLine("hello");
  // One second before the end of life, half of the 2 second fade is left, so the opacity is half
  // of 255, rounded up to 128.
  Wait(4.0);
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, UBYTE>>{{"hello", 128}}));
  Wait(1.1);
  EXPECT_TRUE(Rows().empty());
  // The count has dropped because Rows retired the line, not because time passed.
  EXPECT_EQ(cc_cc.cc_ctRecent, 0);
  // Gone for good: the history keeps it, the recent display does not.
  Wait(-5.1);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(cc_cc.cc_igcConsole.igc_clLines.cl_astrLines.Count(), 1);
}

TEST_F(ChatConsole, WithoutAFadeTimeLinesVanishAtOnce) {
  // With no fade the opacity must not be worked out as a share of the fade time, which would
  // divide by zero. The line stays at 255 until its 5 seconds are over.
  ccn_fLineFadeTime = 0;
  cc_cc.AddLine("hello");
  Wait(4.9);
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, UBYTE>>{{"hello", 255}}));
  Wait(0.2);
  EXPECT_TRUE(Rows().empty());
}

TEST_F(ChatConsole, EnterSendsTheTypedLineAndResetClearsEverything) {
  cc_cc.Show();
  for (char ch : std::string("hi")) cc_cc.OnKey((ULONG)ch);
  // Enter, as character code 13, both sends the line and closes the console.
  cc_cc.OnKey(13);
  EXPECT_FALSE(cc_cc.IsOpen());
  EXPECT_EQ(cc_cc.cc_ctRecent, 1);
  EXPECT_STREQ(cc_cc.cc_igcConsole.igc_clLines.cl_astrLines[0], "hi");
  // Escape closes without sending and keeps the history.
  cc_cc.Show();
  cc_cc.OnKey('x');
  // Escape, code 27, drops the typed x, so the history count below is still the one line sent
  // before.
  cc_cc.OnKey(27);
  EXPECT_STREQ(cc_cc.cc_igcConsole.igc_ilInput.il_strText, "");
  EXPECT_EQ(cc_cc.cc_igcConsole.igc_clLines.cl_astrLines.Count(), 1);
  // Set by hand, since a history of one line could not be scrolled this far.
  cc_cc.cc_iScroll = 3;
  cc_cc.OnKey('y');
  cc_cc.Reset();
  EXPECT_EQ(cc_cc.cc_ctRecent, 0);
  EXPECT_EQ(cc_cc.cc_iScroll, 0);
  EXPECT_EQ(cc_cc.cc_igcConsole.igc_ilInput.il_iCursor, 0);
  EXPECT_EQ(cc_cc.cc_igcConsole.igc_clLines.cl_astrLines.Count(), 0);
  EXPECT_EQ(cc_cc.cc_igcConsole.igc_clLines.cl_atmLastLines.Count(), 0);
}

TEST_F(ChatConsole, WithoutAFontNoLineFits) {
  // Without a font there is no line height to divide by, and the layout falls back to zero lines.
  cc_cc.Layout(640, 480, nullptr);
  EXPECT_EQ(cc_cc.cc_pixHeight, 0);
  EXPECT_EQ(cc_cc.cc_ctHistoryLines, 0);
}

}  // namespace
