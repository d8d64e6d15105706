// The chat box's layout and its recent lines while closed, on a
// controlled clock.
#include "Game/Instance/Chat/ChatBox.h"
#include "Engine/Rendering/Tests/Drawing/DrawingTestDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the chat box in two ways: its layout numbers and recent rows against a clock that moves
// only on request, and its drawn panels as recorded by a test device. Added lines are aged by
// moving the clock, then collected as pairs of text and opacity. The layout settings are globals
// that the box reads and, for the height ratio, also writes, so both fixtures put back the values
// they found.
Time _tmChatNow = {(SQUAD)1000 * TIM_ONESECOND};
Time ChatNow(void) { return _tmChatNow; }

class ChatBox : public ::testing::Test {
protected:
  // These initializers run when the fixture is constructed, before SetUp overwrites the globals,
  // so they hold the values TearDown has to restore.
  INDEX cc_iLastLinesWas = ccn_iLastLines;
  FLOAT cc_fRatioWas = ccn_fHeightRatio;
  FLOAT cc_fLifeWas = ccn_fLineLifeTime;
  FLOAT cc_fFadeWas = ccn_fLineFadeTime;
  Time cc_tmStart = _tmChatNow;
  Ptr<CFont> cc_pfnt;
  CFontInstance cc_fi;
  CChatBox cc_cc;

  void SetUp() override {
    ccn_iLastLines = 5;
    ccn_fHeightRatio = 0.333f;
    ccn_fLineLifeTime = 5.0f;
    ccn_fLineFadeTime = 2.0f;
    // The clock must be in place before a line is added, since a line's age is measured against
    // it.
    timSetRealTimeSource(ChatNow);
    cc_pfnt = new (mdTypeOf<CFont>()) CFont;
    // A cell of 15 pixels gives lines of 16, the unit of the heights and row positions below.
    cc_pfnt->fnt_pixScrCellHeight = 15;
    cc_pfnt->fnt_pixScrCellFixWidth = 8;
    cc_fi.SetFont(cc_pfnt.Get());
    cc_fi.fi_pixFixedWidth = 8;
    cc_cc.Layout(640, 480, &cc_fi);
  }
  void TearDown() override {
    timSetRealTimeSource(nullptr);
    _tmChatNow = cc_tmStart;
    ccn_iLastLines = cc_iLastLinesWas;
    ccn_fHeightRatio = cc_fRatioWas;
    ccn_fLineLifeTime = cc_fLifeWas;
    ccn_fLineFadeTime = cc_fFadeWas;
  }
  // A negative wait turns the clock back. Fractions of a tick are cut off by the cast.
  void Wait(DOUBLE dSeconds) { _tmChatNow += Time{(SQUAD)(dSeconds * TIM_ONESECOND)}; }
  // Collecting is not a plain read: lines past their life leave the recent count here, so a call
  // to Rows can change what later calls return.
  std::vector<std::pair<std::string, UBYTE>> Rows(void) {
    CStaticStackArray<SChatRecentRow> acrr;
    cc_cc.CollectRecentRows(acrr, timGetRealTime());
    std::vector<std::pair<std::string, UBYTE>> a;
    for (INDEX i = 0; i < acrr.Count(); i++) {
      // Rows are placed from the top down starting one line below the edge: with 16 pixel lines
      // the first is at 17 and the second at 33.
      EXPECT_FLOAT_EQ(acrr[i].crr_fY, (FLOAT)((i + 1) * cc_cc.cc_pixLineHeight + 1)) << i;
      a.emplace_back(acrr[i].crr_strText.ConstData(), acrr[i].crr_ubOpacity);
    }
    return a;
  }
};

TEST_F(ChatBox, HeightRatioIsClampedAndWrittenBack) {
  // Ratios are held between 0.1 and 0.9, and the height is cut to whole lines: 480 * 0.1 = 48
  // pixels is 3 lines, 480 * 0.9 = 432 is 27, and 480 * 0.5 = 240 is 15.
  const struct {
    FLOAT fSet, fUsed;
    INDEX ctLines;
  } acs[] = {{0.05f, 0.1f, 3}, {0.95f, 0.9f, 27}, {0.5f, 0.5f, 15}};
  for (const auto &cs : acs) {
    ccn_fHeightRatio = cs.fSet;
    cc_cc.Layout(640, 480, &cc_fi);
    EXPECT_FLOAT_EQ(ccn_fHeightRatio, cs.fUsed) << cs.fSet;
    // Lines of 15 + 1 pixels.
    EXPECT_EQ(cc_cc.cc_pixLineHeight, 16);
    EXPECT_EQ(cc_cc.cc_pixHeight, cs.ctLines * 16) << cs.fSet;
    // One line of the height belongs to the input line, so the history gets the rest.
    EXPECT_EQ(cc_cc.cc_ctHistoryLines, cs.ctLines - 1) << cs.fSet;
    // The lowest history line sits just above the input line. With 3 lines the input line starts
    // at 32 and the lowest history line is at 16 + 1 = 17.
    EXPECT_EQ(cc_cc.cc_pixLowestLineY, (cs.ctLines - 2) * 16 + 1) << cs.fSet;
  }
  EXPECT_EQ(cc_cc.cc_pixWidth, 640);
  EXPECT_EQ(cc_cc.cc_pixCharWidth, 8);
}

TEST_F(ChatBox, ClosedItShowsTheNewestLinesTheNewestLowest) {
  for (INDEX i = 0; i < 8; i++) cc_cc.AddLine(("line " + std::to_string(i)).c_str());
  const auto a = Rows();
  ASSERT_EQ(a.size(), 5u);
  for (size_t i = 0; i < a.size(); i++) {
    EXPECT_EQ(a[i].first, "line " + std::to_string(i + 3));
    EXPECT_EQ(a[i].second, 255);
  }
}

TEST_F(ChatBox, ARecentLineFadesAtTheEndOfItsLifeAndGoes) {
  cc_cc.AddLine("hello");
  // At 4 of 5 seconds, 1 second of the 2 second fade is left: 255 * 0.5 = 127.5, which comes out
  // as 128.
  Wait(4.0);
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, UBYTE>>{{"hello", 128}}));
  // The age is now 5.1 seconds, past the life of 5.
  Wait(1.1);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(cc_cc.cc_ctRecent, 0);
  // Gone for good: the history keeps it, the recent display does not.
  Wait(-5.1);
  // The clock is back at about the time the line was added, so by age alone it would show again.
  // It stays away because the earlier collection already took it out of the recent count.
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(cc_cc.cc_clLines.cl_astrLines.Count(), 1);
}

TEST_F(ChatBox, WithoutAFadeTimeLinesVanishAtOnce) {
  ccn_fLineFadeTime = 0;
  cc_cc.AddLine("hello");
  // Just short of the 5 second life the line is still fully opaque, and 0.2 seconds later it is
  // gone.
  Wait(4.9);
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, UBYTE>>{{"hello", 255}}));
  Wait(0.2);
  EXPECT_TRUE(Rows().empty());
}

TEST_F(ChatBox, ClosingDropsTheTypedTextAndResetClearsEverything) {
  cc_cc.Show();
  cc_cc.AddLine("hi");
  cc_cc.InsertTyped("x", 1);
  // Closed by the player: the log stays.
  cc_cc.Close();
  EXPECT_FALSE(cc_cc.IsOpen());
  EXPECT_STREQ(cc_cc.cc_igcConsole.igc_ilInput.GetString(), "");
  EXPECT_EQ(cc_cc.cc_clLines.cl_astrLines.Count(), 1);
  EXPECT_EQ(cc_cc.cc_ctRecent, 1);
  // A game's stop: nothing stays.
  cc_cc.Show();
  // Scroll and typed text are set first so that Reset has something to clear.
  cc_cc.cc_iScroll = 3;
  cc_cc.InsertTyped("y", 1);
  cc_cc.Reset();
  EXPECT_FALSE(cc_cc.IsOpen());
  EXPECT_EQ(cc_cc.cc_ctRecent, 0);
  EXPECT_EQ(cc_cc.cc_iScroll, 0);
  EXPECT_EQ(cc_cc.cc_igcConsole.igc_ilInput.GetCursor(), 0);
  EXPECT_STREQ(cc_cc.cc_igcConsole.igc_ilInput.GetString(), "");
  EXPECT_EQ(cc_cc.cc_clLines.cl_astrLines.Count(), 0);
  // The time stamps must go together with the lines they belong to.
  EXPECT_EQ(cc_cc.cc_clLines.cl_atmLastLines.Count(), 0);
}

TEST_F(ChatBox, WithoutAFontNoLineFits) {
  // A null font is accepted and gives a box of no height instead of a division by a line height.
  cc_cc.Layout(640, 480, nullptr);
  EXPECT_EQ(cc_cc.cc_pixHeight, 0);
  EXPECT_EQ(cc_cc.cc_ctHistoryLines, 0);
}

}  // namespace

namespace {

// The open box's panels as the device receives them.
class ChatBoxDrawing : public DrawingTest {
protected:
  // Owned by the fixture and deleted in TearDown.
  CWindowCanvas *ccd_pwc = nullptr;
  CDrawPort ccd_dp;
  Ptr<CFont> ccd_pfnt;
  CFontInstance ccd_fi;
  FLOAT ccd_fRatioWas = ccn_fHeightRatio;
  void SetUp() override {
    DrawingTest::SetUp();
    ccd_pwc = new CWindowCanvas(&dt_dev, new SCanvasSurface, 640, 480);
    ccd_dp.InitForCanvas(ccd_pwc);
    dt_dev.gd_pcvCurrent = ccd_pwc;
    dt_dev.gd_pdpCurrent = &ccd_dp;
    ccd_pfnt = new (mdTypeOf<CFont>()) CFont;
    // Only the cell height is set. That is enough for the layout, while the texts add no draws.
    ccd_pfnt->fnt_pixScrCellHeight = 15;
    ccd_fi.SetFont(ccd_pfnt.Get());
    ccn_fHeightRatio = 0.5f;
  }
  void TearDown() override {
    ccn_fHeightRatio = ccd_fRatioWas;
    // The device must let go of the canvas and draw port before the canvas is deleted.
    dt_dev.gd_pcvCurrent = nullptr;
    dt_dev.gd_pdpCurrent = nullptr;
    delete ccd_pwc;
    DrawingTest::TearDown();
  }
  // Compares two opposite corners and the colors down the left edge, which is enough to tell a
  // vertical gradient from a flat panel. A failed ASSERT leaves only this helper, and the calling
  // test goes on.
  void ExpectQuad(size_t i, const Box2f &box, COLOR colTop, COLOR colBottom) {
    ASSERT_LT(i, dt_dev.dtd_adDraws.size());
    const SDrawingTestDraw &d = dt_dev.dtd_adDraws[i];
    EXPECT_EQ(d.dtd_gp, GFX_QUADS) << i;
    ASSERT_EQ(d.dtd_avPositions.size(), 4u);
    EXPECT_EQ(d.dtd_avPositions[0], Vector3f(box.x0, box.y0, 0)) << i;
    EXPECT_EQ(d.dtd_avPositions[2], Vector3f(box.x1, box.y1, 0)) << i;
    ASSERT_EQ(d.dtd_acolColors.size(), 4u);
    EXPECT_EQ(d.dtd_acolColors[0], colTop) << i;     // (x0, y0)
    EXPECT_EQ(d.dtd_acolColors[1], colBottom) << i;  // (x0, y1)
  }
};

TEST_F(ChatBoxDrawing, OpenItDrawsHistoryInputLineAndStripUnscrolledAndScrolled) {
  CChatBox cc;
  cc.Show();
  cc.Render(&ccd_dp, &ccd_fi);
  // 15 lines of 16 pixels in half of 480.
  ExpectQuad(0, Box2f(0, 0, 640, 240), 0xA0000050UL, 0xA0000020UL);
  // The input line is the last of the 15 lines, 240 - 16 = 224.
  ExpectQuad(1, Box2f(0, 224, 640, 240), 0xD0000070UL, 0xD0000070UL);
  // The strip hangs 10 pixels below the box and fades out to a fully transparent color.
  ExpectQuad(2, Box2f(0, 240, 640, 250), 0xA0000050UL, 0);
  EXPECT_EQ(dt_dev.dtd_adDraws.size(), 3u);  // the texts need a font texture
  dt_dev.dtd_adDraws.clear();
  // Scrolled back (a log of more than a page: 14 lines a page).
  for (INDEX i = 0; i < 20; i++) cc.AddLine("line");
  // The furthest scroll for 20 lines at 14 a page is 6, so 2 is kept by Render.
  cc.cc_iScroll = 2;
  cc.Render(&ccd_dp, &ccd_fi);
  EXPECT_EQ(cc.cc_iScroll, 2);
  // While scrolled back the history panel has one flat color instead of the gradient, and the
  // input line changes its color too.
  ExpectQuad(0, Box2f(0, 0, 640, 240), 0xA0000050UL, 0xA0000050UL);
  ExpectQuad(1, Box2f(0, 224, 640, 240), 0xD0000080UL, 0xD0000080UL);
  // A page taller than the log's scroll allows leaves the view at its
  // oldest page: 20 lines, 26 a page.
  ccn_fHeightRatio = 0.9f;
  // Render takes up the new ratio by itself: 432 pixels make 27 lines, 26 of them history, so 20
  // lines leave nothing to scroll and the 2 falls to 0.
  cc.Render(&ccd_dp, &ccd_fi);
  EXPECT_EQ(cc.cc_iScroll, 0);
  // Closed with nothing recent: nothing drawn.
  cc.Reset();
  dt_dev.dtd_adDraws.clear();
  cc.Render(&ccd_dp, &ccd_fi);
  EXPECT_TRUE(dt_dev.dtd_adDraws.empty());
}

}  // namespace
