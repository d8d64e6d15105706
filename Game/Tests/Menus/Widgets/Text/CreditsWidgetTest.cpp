// The credits roll at one speed from below the box to above it over the
// duration, centred, by the menus' real-time clock, then stay done; with
// nothing to roll they are done at once.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Tests/Menus/Widgets/WidgetReflectionSupport.h"
#include "Game/Menus/Widgets/Text/CreditsWidget.h"
#include "Engine/Files/Resources/Resource.h"
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace wds;

namespace {

constexpr FLOAT _fBoxW = 200.0f, _fBoxH = 100.0f;

// One row of glyphs drawn: its top and how many glyphs it has, relative to
// the widget's box.
struct SRow {
  FLOAT r_fTop = 0;
  FLOAT r_fLeft = 0;
  INDEX r_ctGlyphs = 0;
};

class CreditsWidget : public ClockedWidgetDrawingFixture {
protected:
  // Credits of the text in a box 200 x 100 at (100, 100), started now.
  CCreditsWidget *NewCredits(const std::string &strText, FLOAT fDuration) {
    CCreditsWidget *pcw = NewWidget<CCreditsWidget>(cdf_pwidRoot, Box2f(100, 100, 300, 200), "Credits");
    pcw->wid_ptrScrollText = new (mdTypeOf<CTextResource>()) CTextResource;
    pcw->wid_ptrScrollText->tr_str = strText.c_str();
    pcw->wid_idFontTemplate = IDENT(WDS_FONT);
    pcw->wid_fFontSize = 10;
    pcw->wid_fDuration = fDuration;
    pcw->wid_tmStarted = cdf_tmStart;
    return pcw;
  }
  // The rows drawn at the time, top first (the shadow's glyphs left out:
  // they are drawn before the text's, in black).
  std::vector<SRow> RowsAt(DOUBLE dSeconds) {
    wts::SetSecondsAfter(cdf_tmStart, dSeconds);
    Draw(cdf_pwidRoot);
    std::map<FLOAT, SRow> mapRows;
    for (const SDrawnQuad &dq : Glyphs()) {
      if ((dq.dq_col & 0x00FFFFFFUL) == 0) continue;
      const Box2f box = dq.OnCanvas();
      SRow &r = mapRows[box.y0 - 100.0f];
      if (r.r_ctGlyphs == 0 || box.x0 - 100.0f < r.r_fLeft) r.r_fLeft = box.x0 - 100.0f;
      r.r_fTop = box.y0 - 100.0f;
      r.r_ctGlyphs++;
    }
    std::vector<SRow> ar;
    for (const auto &[fTop, r] : mapRows) ar.push_back(r);
    return ar;
  }
};

// Line i holds 1 + i % 10 letters, so a row tells which lines it can be.
std::string NumberedLines(INDEX ctLines) {
  std::string str;
  for (INDEX i = 0; i < ctLines; i++) {
    if (i > 0) str += "\n";
    str += std::string((size_t)(1 + i % 10), 'A');
  }
  return str;
}

TEST_F(CreditsWidget, SixHundredLinesOverAMinuteRollAtTheirHeightsAndTheBoxsOverSixtySeconds) {
  CCreditsWidget *pcw = NewCredits(NumberedLines(600), 60.0f);
  const std::vector<SRow> ar1 = RowsAt(20.0);
  ASSERT_GE(ar1.size(), 5u);
  const FLOAT fLine = ar1[1].r_fTop - ar1[0].r_fTop;
  ASSERT_GT(fLine, 5.0f);
  // Every row a line's height under the one above, centred (the shadow
  // and the pixel centres move it by less than a pixel).
  for (size_t i = 0; i + 1 < ar1.size(); i++) {
    EXPECT_NEAR(ar1[i + 1].r_fTop - ar1[i].r_fTop, fLine, 0.01f) << i;
    EXPECT_NEAR(ar1[i].r_fLeft, _fBoxW / 2 - 5.0f * ar1[i].r_ctGlyphs, 1.0f) << i;
  }
  // A quarter of a second later every line stands higher by a quarter of
  // the speed; lines of the same length are ten rows apart.
  const DOUBLE dSpeed = (600.0 * fLine + _fBoxH) / 60.0;
  const std::vector<SRow> ar2 = RowsAt(20.25);
  ASSERT_GE(ar2.size(), 5u);
  INDEX ctMatched = 0;
  for (const SRow &r1 : ar1) {
    for (const SRow &r2 : ar2) {
      if (r2.r_ctGlyphs != r1.r_ctGlyphs || std::fabs(r1.r_fTop - r2.r_fTop - 0.25 * dSpeed) > 3 * fLine) continue;
      EXPECT_NEAR(r1.r_fTop - r2.r_fTop, 0.25 * dSpeed, 0.01) << r1.r_ctGlyphs;
      ctMatched++;
    }
  }
  EXPECT_GE(ctMatched, 3);
  // Only what is at least partly inside the box is drawn.
  for (const SRow &r : ar2) {
    EXPECT_LT(r.r_fTop, _fBoxH);
    EXPECT_GT(r.r_fTop + fLine, 0.0f);
  }
  EXPECT_FALSE(pcw->wid_bDone);
  // The roll ends once the minute has passed, not before.
  EXPECT_FALSE(RowsAt(59.9).empty());
  EXPECT_FALSE(pcw->wid_bDone);
  RowsAt(60.001);
  EXPECT_TRUE(pcw->wid_bDone);
}

TEST_F(CreditsWidget, TheFirstLineEntersAtTheBottomAndTheLastLeavesAtTheTop) {
  CCreditsWidget *pcw = NewCredits(NumberedLines(3), 10.0f);
  struct {
    DOUBLE dSeconds;
    BOOL bDrawn;
  } acases[] = {{-5.0, FALSE}, {0.0, FALSE}, {0.1, TRUE}, {5.0, TRUE}, {9.9, TRUE}, {10.0, FALSE}};
  for (const auto &c : acases) {
    SCOPED_TRACE(c.dSeconds);
    const std::vector<SRow> ar = RowsAt(c.dSeconds);
    EXPECT_EQ(!ar.empty(), c.bDrawn);
    EXPECT_FALSE(pcw->wid_bDone);
  }
  // Just in, the first line (one letter) under the others.
  const std::vector<SRow> arIn = RowsAt(0.1);
  ASSERT_EQ(arIn.size(), 1u);
  EXPECT_EQ(arIn[0].r_ctGlyphs, 1);
  // Just before the end only the last (three letters) is left, above the
  // box's top edge but for its bottom.
  const std::vector<SRow> arOut = RowsAt(9.9);
  ASSERT_EQ(arOut.size(), 1u);
  EXPECT_EQ(arOut[0].r_ctGlyphs, 3);
  EXPECT_LT(arOut[0].r_fTop, 0.0f);
}

TEST_F(CreditsWidget, NothingToRollIsDoneAtOnceAndDoneStaysDone) {
  const struct {
    const char *strCase;
    BOOL bText, bStarted;
    const char *strText;
    FLOAT fDuration;
  } acases[] = {
    {"no text", FALSE, TRUE, "", 60.0f},
    {"empty text", TRUE, TRUE, "", 60.0f},
    {"never started", TRUE, FALSE, "AAA", 60.0f},
    {"no duration", TRUE, TRUE, "AAA", 0.0f},
    {"unset duration", TRUE, TRUE, "AAA", -1.0f},
    {"duration no number", TRUE, TRUE, "AAA", std::numeric_limits<FLOAT>::quiet_NaN()},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.strCase);
    CCreditsWidget *pcw = NewCredits(c.strText, c.fDuration);
    if (!c.bText) pcw->wid_ptrScrollText = nullptr;
    if (!c.bStarted) pcw->wid_tmStarted = TIME_NEVER;
    EXPECT_TRUE(RowsAt(1.0).empty());
    EXPECT_TRUE(pcw->wid_bDone);
    delete pcw;
  }
  // Done after its roll, a widget given a longer one draws nothing more.
  CCreditsWidget *pcw = NewCredits(NumberedLines(20), 2.0f);
  EXPECT_FALSE(RowsAt(1.0).empty());
  RowsAt(2.5);
  ASSERT_TRUE(pcw->wid_bDone);
  pcw->wid_fDuration = 100.0f;
  EXPECT_TRUE(RowsAt(3.0).empty());
  EXPECT_TRUE(pcw->wid_bDone);
}

TEST_F(CreditsWidget, ItIsReflectedWithItsMembersInOrder) {
  const std::vector<std::string> astrExpected = {
    "wid_ptrScrollText Ptr<CTextResource>", "wid_tmStarted Time",         "wid_fDuration FLOAT",
    "wid_bDone BOOL",                       "wid_idFontTemplate IDENT", "wid_fFontSize INDEX"};
  EXPECT_EQ(wrs::ReflectedMembers(mdTypeOf<CCreditsWidget>()), astrExpected);
  CCreditsWidget cw;
  EXPECT_EQ(cw.wid_tmStarted, TIME_NEVER);
  EXPECT_FLOAT_EQ(cw.wid_fDuration, -1.0f);
  EXPECT_FALSE(cw.wid_bDone);
  EXPECT_EQ(cw.wid_fFontSize, 1);
  EXPECT_EQ(cw.wid_ptrScrollText.Get(), nullptr);
}

}  // namespace
