// The console history's search: the order of conHistoryFind in both
// directions with and without wrap, the restart rule of the search, browsing
// from the input line, and the input line's drawing.

#include "Console/ConsoleHistory.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <gtest/gtest.h>

namespace {

CStaticStackArray<CString> ChtEntries(std::initializer_list<const char *> astr) {
  CStaticStackArray<CString> a;
  for (const char *str : astr) a.Push() = str;
  return a;
}

TEST(ConsoleHistory, FindFollowsItsOrderAndNeverAnswersItsOwnPosition) {
  // Indices:                        0        1       2        3        4
  const CStaticStackArray<CString> a = ChtEntries({"say a", "quit", "SAY b", "map x", "say c"});
  struct SCase {
    const char *strPrefix;
    INDEX k;
    BOOL bBackwards;
    BOOL bWrap;
    INDEX iExpected;
  } acases[] = {
    {"say", -1, TRUE, FALSE, 4},  // from no position: the newest first
    {"say", -1, FALSE, FALSE, 0}, // and forwards the oldest
    {"say", 4, TRUE, FALSE, 2},   // letter case ignored
    {"say", 2, TRUE, FALSE, 0},
    {"say", 0, TRUE, FALSE, -1},
    {"say", 0, TRUE, TRUE, 4},    // wrapped to the newest
    {"say", 2, FALSE, FALSE, 4},
    {"say", 4, FALSE, FALSE, -1},
    {"say", 4, FALSE, TRUE, 0},   // wrapped to the oldest
    {"quit", 1, TRUE, TRUE, -1},  // the only match is k itself
    {"quit", 1, FALSE, TRUE, -1},
    {"", 3, TRUE, FALSE, 2},      // an empty prefix matches everything
    {"", 3, FALSE, FALSE, 4},
    {"map", -1, TRUE, TRUE, 3},
    {"nothing", -1, TRUE, TRUE, -1},
  };
  for (const SCase &c : acases) {
    EXPECT_EQ(conHistoryFind(a, c.strPrefix, c.k, c.bBackwards, c.bWrap), c.iExpected)
      << c.strPrefix << " from " << c.k << (c.bBackwards ? " back" : " forth") << (c.bWrap ? " wrap" : "");
  }
  EXPECT_EQ(conHistoryFind(CStaticStackArray<CString>(), "", -1, TRUE, TRUE), -1);
}

TEST(ConsoleHistory, BrowsingWalksThePrefixAndTypingRestartsTheSearch) {
  CConsoleHistory ch;
  for (const char *str : {"say a", "quit", "say b"}) ch.AddEntry(str);
  CConsoleInputLine il;
  il.il_pchHistory = &ch;
  il.SetText("sa");
  conInputLineBrowseHistory(il, +1);
  EXPECT_STREQ(conInputLineGetText(il), "say b");
  // The shown entry does not restart the search: the prefix stays "sa".
  conInputLineBrowseHistory(il, +1);
  EXPECT_STREQ(conInputLineGetText(il), "say a");
  conInputLineBrowseHistory(il, -1);
  EXPECT_STREQ(conInputLineGetText(il), "say b");
  // Typing restarts it with the new text.
  il.SetText("q");
  conInputLineBrowseHistory(il, +1);
  EXPECT_STREQ(conInputLineGetText(il), "quit");
  EXPECT_EQ(il.il_iCursor, 4);
  // No match leaves the line as it is.
  il.SetText("zz");
  conInputLineBrowseHistory(il, +1);
  EXPECT_STREQ(conInputLineGetText(il), "zz");
  // A held history does not restart on changes.
  ch.ch_bRestart = FALSE;
  ch.ch_ctHold = 1;
  ch.AddEntry("new");
  il.SetCursor(1);
  EXPECT_FALSE(ch.ch_bRestart);
  ch.ch_ctHold = 0;
}

TEST(ConsoleHistory, ALineWithoutHistoryReportsOnceAndStaysAsItIs) {
  CConsoleInputLine il;
  il.SetText("abc");
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  conInputLineBrowseHistory(il, +1);
  conInputLineBrowseHistory(il, -1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_STREQ(conInputLineGetText(il), "abc");
}

TEST(ConsoleHistory, TheInputLineAndCursorAreDrawnAsText) {
  CFontInstance fi;  // the default font while it lives
  CFontInstance *pfiBefore = gfxGetDefaultFont();
  gfxSetDefaultFont(&fi);
  CInGameConsole igc;
  igc.igc_fHeight = 200.0f;
  igc.igc_ilInput.SetText("help");
  const INDEX ctBefore = gfxGetTextDrawCount();
  conDrawInputLine(igc);
  conDrawInputCursor(igc);
  EXPECT_EQ(gfxGetTextDrawCount(), ctBefore + 3);  // prompt, text, cursor
  gfxSetDefaultFont(pfiBefore);
}

}  // namespace
