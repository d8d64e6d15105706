// The in-game console's lines: it connects to the in-process server at
// construction, keeps a record of every log line (those logged before it
// with a time that never makes them recent), shows the newest lines for a
// while when closed, fading at the end, each with its kind's tag in its
// kind's colour, and the open console's lines from the scroll position up.
#include "Console/Tests/InGame/GameConsoleFixture.h"
#include "Console/Clients/RConClientProtocol.h"
#include "Console/InGame/ConsoleLineKinds.h"
#include "Console/InGame/ConsoleLineReaders.h"
#include "Engine/Base/Log/Log.h"
#include <climits>
#include <thread>
#include <cmath>

namespace {

using GameConsole = GameConsoleFixture;

std::vector<std::string> Texts(const CStaticStackArray<SConsoleTextRow> &actr) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < actr.Count(); i++) astr.push_back(actr[i].ctr_strText.ConstData());
  return astr;
}

TEST_F(GameConsole, ItConnectsInProcessAndLinesBeforeItNeverShowAmongTheRecentOnes) {
  conInfo("igct: a line before the console\n");
  CGameConsole gc(nullptr, "local", IDENT("GameConsole"));
  EXPECT_STREQ(gc.gc_strConnect, "local");
  EXPECT_EQ(gc.gc_idClient, IDENT("GameConsole"));
  ASSERT_NE(gc.gc_rccClient.GetProtocol(), nullptr);
  EXPECT_TRUE(gc.gc_rccClient.GetProtocol()->IsLocal());
  ASSERT_NE(rconGetLocalServerProtocol(), nullptr);
  EXPECT_EQ(rconGetLocalServerProtocol()->GetSessionCount(), 1);

  // One record for each line held, one second before time 0.
  const INDEX ctHeld = conGetConsoleLineCount();
  ASSERT_EQ((INDEX)gc.gc_acliLines.size(), ctHeld);
  for (INDEX i = 0; i < ctHeld; i++) {
    EXPECT_EQ(gc.gc_acliLines[(size_t)i].cli_iLine, conGetOldestConsoleLine() + i);
    EXPECT_EQ(gc.gc_acliLines[(size_t)i].cli_tmWritten.value, -TIM_ONESECOND);
  }
  con_iLastLines = 3;
  gc.Layout(640, 480, &gcf_fi);
  // Not even on a clock that stands just after 0.
  for (const Time tm : {Time{TIM_ONESECOND / 2}, gcf_tmNow}) {
    CStaticStackArray<SConsoleTextRow> actr;
    gc.CollectRecentRows(actr, tm);
    EXPECT_EQ(actr.Count(), 0);
  }
  // A line logged now is recorded with its time and kind.
  conWarning("igct: a line after\n");
  ASSERT_EQ((INDEX)gc.gc_acliLines.size(), conGetConsoleLineCount());
  EXPECT_EQ(gc.gc_acliLines.back().cli_tmWritten, gcf_tmNow);
  EXPECT_EQ(gc.gc_acliLines.back().cli_iKind, (INDEX)LL_WARNING);
}

TEST_F(GameConsole, RecentLinesStayFiveSecondsAndFadeDuringTheLastTwo) {
  CGameConsole gc(nullptr, "local", IDENT("GameConsole"));
  gc.Layout(640, 480, &gcf_fi);
  const FLOAT fLine = gc.gc_fLineHeight;
  ASSERT_GT(fLine, 1.0f);
  for (const char *str : {"igct one", "igct two", "igct three", "igct four"}) conInfo("%1\n", str);
  con_iLastLines = 3;
  const struct {
    FLOAT fSeconds;
    INDEX ctShown;
    ULONG ulAlpha;
  } acases[] = {
    {0.0f, 3, 255}, {2.9f, 3, 255}, {3.5f, 3, 191}, {4.0f, 3, 127}, {4.9f, 3, 12}, {5.0f, 0, 0}, {60.0f, 0, 0},
  };
  for (const auto &c : acases) {
    CStaticStackArray<SConsoleTextRow> actr;
    SetSeconds(c.fSeconds);
    gc.CollectRecentRows(actr, gcf_tmNow);
    ASSERT_EQ(actr.Count(), c.ctShown) << c.fSeconds;
    if (c.ctShown == 0) continue;
    // The newest three, the oldest at the top, a line apart from y 1.
    EXPECT_EQ(Texts(actr), (std::vector<std::string>{"INF: igct two", "INF: igct three", "INF: igct four"}));
    for (INDEX i = 0; i < actr.Count(); i++) {
      EXPECT_EQ(actr[i].ctr_fX, 10.0f);
      EXPECT_EQ(actr[i].ctr_fY, 1.0f + fLine * (FLOAT)i);
      EXPECT_EQ(actr[i].ctr_col, (c.ulAlpha << 24) | 0x00E000UL) << c.fSeconds;
    }
  }
  // None at all while none are asked for; nor once they were expired.
  SetSeconds(1.0f);
  con_iLastLines = 0;
  CStaticStackArray<SConsoleTextRow> actr;
  gc.CollectRecentRows(actr, gcf_tmNow);
  EXPECT_EQ(actr.Count(), 0);
  con_iLastLines = 3;
  gc.ExpireRecent();
  gc.CollectRecentRows(actr, gcf_tmNow);
  EXPECT_EQ(actr.Count(), 0);
}

TEST_F(GameConsole, EachRecentLineCarriesItsKindsTagInItsKindsColour) {
  CGameConsole gc(nullptr, "local", IDENT("GameConsole"));
  gc.Layout(640, 480, &gcf_fi);
  con_strLastLinesFilter = "*";
  conUpdateFilters();
  const struct {
    ULONG ulLevel;
    const char *strTag;
    COLOR col;
  } acases[] = {
    {LL_LOG, "LOG: ", 0x00E0E0UL},     {LL_TRACE, "TRC: ", 0xA0A0A0UL}, {LL_INFO, "INF: ", 0x00E000UL},
    {LL_DEBUG, "DBG: ", 0xE000E0UL},   {LL_WARNING, "WRN: ", 0xE0E000UL}, {LL_ERROR, "ERR: ", 0xE00000UL},
    {LL_FATAL, "FTL: ", 0xFF0000UL},   {0x80, "!!! ERROR !!!", 0xFFFFFFUL},
  };
  con_iLastLines = (INDEX)std::size(acases);
  for (const auto &c : acases) conWriteLogF(c.ulLevel, "igct kind %1\n", (INDEX)c.ulLevel);
  CStaticStackArray<SConsoleTextRow> actr;
  gc.CollectRecentRows(actr, gcf_tmNow);
  ASSERT_EQ(actr.Count(), (INDEX)std::size(acases));
  for (INDEX i = 0; i < actr.Count(); i++) {
    const auto &c = acases[i];
    EXPECT_EQ(std::string(actr[i].ctr_strText), std::string(c.strTag) + "igct kind " + std::to_string(c.ulLevel));
    EXPECT_EQ(actr[i].ctr_col, 0xFF000000UL | c.col) << c.strTag;
  }
  // The default filter keeps the log, trace and debug lines back.
  con_strLastLinesFilter = gcf_strLastLinesFilter;
  conUpdateFilters();
  actr.PopAll();
  gc.CollectRecentRows(actr, gcf_tmNow);
  EXPECT_EQ(Texts(actr), (std::vector<std::string>{"INF: igct kind 4", "WRN: igct kind 16", "ERR: igct kind 32",
                                                   "FTL: igct kind 64"}));
}

TEST_F(GameConsole, AHeightRatioOfTwoIsDrawnAndStoredAsNinePTenths) {
  CGameConsole gc(nullptr, "local", IDENT("GameConsole"));
  const struct {
    FLOAT fRatio;
    FLOAT fDrawn;
  } acases[] = {{2.0f, 0.9f}, {0.333f, 0.333f}, {0.0f, 0.1f}, {-5.0f, 0.1f}};
  for (const auto &c : acases) {
    con_fHeightRatio = c.fRatio;
    gc.Layout(640, 480, &gcf_fi);
    EXPECT_FLOAT_EQ(con_fHeightRatio, c.fDrawn) << c.fRatio;
    const FLOAT fLine = gc.gc_fLineHeight;
    const FLOAT fLines = std::floor(480.0f * c.fDrawn / fLine);
    EXPECT_EQ(gc.gc_fConsoleHeight, fLine * fLines) << c.fRatio;
    EXPECT_EQ(gc.gc_ctPageLines, (INDEX)fLines - 1) << c.fRatio;
    EXPECT_EQ(gc.gc_igcConsole.igc_fHeight, gc.gc_fConsoleHeight);
  }
  // The input text starts after the prompt's cells, also with a
  // proportional instance (no fixed width of its own).
  for (const PIX pixFixed : {(PIX)0, (PIX)-1}) {
    gcf_fi.fi_pixFixedWidth = pixFixed;
    gc.Layout(640, 480, &gcf_fi);
    EXPECT_EQ(gc.gc_fCharWidth, (FLOAT)gcf_fi.GetFont()->fnt_pixScrCellFixWidth * gcf_fi.fi_fScale *
                                    (gcf_fi.fi_fCharFixSpacing + 1.0f) * gcf_fi.fi_fAspect)
        << pixFixed;
    EXPECT_GT(gc.gc_igcConsole.igc_fCharWidth, 0.0f) << pixFixed;
  }
  gcf_fi.fi_pixFixedWidth = 0;
  // Without a font no line fits.
  gc.Layout(640, 480, nullptr);
  EXPECT_EQ(gc.gc_fConsoleHeight, 0.0f);
  EXPECT_EQ(gc.gc_ctPageLines, 0);
}

TEST_F(GameConsole, TheOpenConsoleShowsTheLinesOfTheMainFilterFromTheScrollPositionUp) {
  CGameConsole gc(nullptr, "local", IDENT("GameConsole"));
  gc.SetOpen(TRUE);
  con_fHeightRatio = 0.9f;
  gc.Layout(640, 480, &gcf_fi);
  conInfo("igct open a\n");
  conDebug("igct open hidden\n");
  conWarning("igct open b\n");
  conError("igct open c\n");
  CStaticStackArray<SConsoleTextRow> actr;
  gc.CollectOpenRows(actr);
  ASSERT_GE(actr.Count(), 3);
  EXPECT_LE(actr.Count(), gc.gc_ctPageLines);
  const FLOAT fLine = gc.gc_fLineHeight, fBottom = gc.gc_fConsoleHeight - 2.0f * fLine + 1.0f;
  const std::vector<std::string> astrNewest = {"igct open c", "igct open b", "igct open a"};
  const COLOR acol[] = {0xFFE00000UL, 0xFFE0E000UL, 0xFF00E000UL};
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_EQ(std::string(actr[i].ctr_strText), astrNewest[(size_t)i]);
    EXPECT_EQ(actr[i].ctr_fY, fBottom - fLine * (FLOAT)i);
    EXPECT_EQ(actr[i].ctr_col, acol[i]);
  }
  // One line back skips the filtered one; forward again follows.
  gc.Scroll(-1);
  EXPECT_EQ(gc.gc_iScroll, gc.gc_acliLines[gc.gc_acliLines.size() - 2].cli_iLine);
  actr.PopAll();
  gc.CollectOpenRows(actr);
  EXPECT_EQ(std::string(actr[0].ctr_strText), "igct open b");
  gc.Scroll(-1);
  actr.PopAll();
  gc.CollectOpenRows(actr);
  EXPECT_EQ(std::string(actr[0].ctr_strText), "igct open a");
  gc.Scroll(+2);
  EXPECT_EQ(gc.gc_iScroll, -1);
  // The ends: the oldest line held, and following again.
  gc.Scroll(INT_MIN);
  EXPECT_GE(gc.gc_iScroll, 0);
  EXPECT_LE(gc.gc_iScroll, gc.gc_acliLines.front().cli_iLine + 1);
  gc.Scroll(-1000);
  EXPECT_GE(gc.gc_iScroll, 0);
  gc.Scroll(INT_MAX);
  EXPECT_EQ(gc.gc_iScroll, -1);
  // Opening again follows the newest line.
  gc.Scroll(-1);
  gc.SetOpen(FALSE);
  gc.SetOpen(TRUE);
  EXPECT_EQ(gc.gc_iScroll, -1);
}

TEST_F(GameConsole, LinesLoggedOnAnotherThreadGetTheirRecordsThere) {
  CGameConsole gc(nullptr, "local", IDENT("GameConsole"));
  gc.Layout(640, 480, &gcf_fi);
  con_iLastLines = 5;
  const INDEX ctBefore = (INDEX)gc.gc_acliLines.size();
  std::thread th([] {
    for (INDEX i = 0; i < 200; i++) conWarning("igct from a thread %1\n", i);
  });
  // The main thread reads the records meanwhile, as its frames do.
  for (INDEX i = 0; i < 50; i++) {
    CStaticStackArray<SConsoleTextRow> actr;
    gc.CollectRecentRows(actr, gcf_tmNow);
    EXPECT_LE(actr.Count(), 5);
  }
  th.join();
  CStaticStackArray<SConsoleTextRow> actr;
  gc.CollectRecentRows(actr, gcf_tmNow);
  ASSERT_EQ(actr.Count(), 5);
  EXPECT_EQ(std::string(actr[4].ctr_strText), "WRN: igct from a thread 199");
  // Every line still held has its record, in order; those the ring dropped went.
  const INDEX ctHeld = conGetConsoleLineCount();
  ASSERT_EQ((INDEX)gc.gc_acliLines.size(), ctHeld);
  EXPECT_LE(ctHeld, ctBefore + 200);
  for (INDEX i = 0; i < ctHeld; i++) EXPECT_EQ(gc.gc_acliLines[(size_t)i].cli_iLine, conGetOldestConsoleLine() + i);
}

}  // namespace
