// The chat box's editing: its keys with and without Ctrl, the typed text,
// the paste and the sending through the local player's brain, which puts
// the line back into the box's log led by the player's name.
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Fuzz/Chat/ChatBoxFuzzing.h"
#include "Game/Instance/ProjectInstance.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class ChatBoxEditing : public GameInfoFixture {
protected:
  // Ctrl as the test holds it, in place of the program's window system
  // while the test runs.
  std::unique_ptr<SChatFuzzWindowSystem> cbe_pcfws;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    cbe_pcfws = std::make_unique<SChatFuzzWindowSystem>();
    ASSERT_NE(prjGetProjectInstance(), nullptr);
    Box().Reset();
    Box().Show();
    // A page of five lines.
    Box().cc_ctHistoryLines = 5;
  }
  void TearDown(void) override {
    Box().Reset();
    Box().cc_ctHistoryLines = 0;
    cbe_pcfws.reset();
    GameInfoFixture::TearDown();
  }
  static CChatBox &Box(void) { return prjGetProjectInstance()->pi_ccChat; }
  static std::string Text(void) { return Box().cc_igcConsole.igc_ilInput.GetString().ConstData(); }
  static INDEX Cursor(void) { return Box().cc_igcConsole.igc_ilInput.GetCursor(); }
  static std::vector<std::string> Log(void) {
    std::vector<std::string> astr;
    const CStaticStackArray<CString> &astrLines = Box().cc_clLines.cl_astrLines;
    for (INDEX i = 0; i < astrLines.Count(); i++) astr.emplace_back(astrLines[i].ConstData());
    return astr;
  }
  // The local player, whose brain the box sends through.
  void NewLocalPlayer(void) { NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0)); }
  // A typed text at the cursor, one key event per character.
  static void Type(const char *strText) {
    for (const char *pch = strText; *pch != 0; pch++) {
      const char achTyped[2] = {*pch, 0};
      Box().OnInput(30, achTyped);
    }
  }
  // The typed text set and the cursor put, as edits left them.
  static void Start(const char *strText, INDEX iCursor) {
    Box().cc_igcConsole.igc_ilInput.SetString(strText);
    Box().cc_igcConsole.igc_ilInput.SetCursor(iCursor);
    Box().cc_bEdited = FALSE;
    Box().cc_strTextCopy = "";
  }
  BOOL Key(ULONG ulKey, BOOL bCtrl = FALSE) {
    cbe_pcfws->cfws_pcfm->cfm_ulModifiers = bCtrl ? GCM_CTRL : 0;
    const BOOL bTaken = Box().OnKey(ulKey);
    cbe_pcfws->cfws_pcfm->cfm_ulModifiers = 0;
    return bTaken;
  }
  static void FillLog(INDEX ctLines) {
    for (INDEX i = 0; i < ctLines; i++) Box().AddLine(("line " + std::to_string(i)).c_str());
  }
};

TEST_F(ChatBoxEditing, EditingKeysFollowTheirTable) {
  const struct {
    const char *strCase;
    const char *strText;
    INDEX iCursor;
    ULONG ulKey;
    BOOL bCtrl;
    const char *strAfter;
    INDEX iCursorAfter;
    BOOL bEdited;  // and the text copy refreshed
  } acs[] = {
    {"backspace at 0", "abc", 0, GCK_BACKSPACE, FALSE, "abc", 0, FALSE},
    {"backspace", "abc", 2, GCK_BACKSPACE, FALSE, "ac", 1, TRUE},
    {"ctrl+backspace in the middle", "abcdef", 3, GCK_BACKSPACE, TRUE, "def", 0, TRUE},
    {"ctrl+backspace at 0", "abc", 0, GCK_BACKSPACE, TRUE, "abc", 0, TRUE},
    {"ctrl+backspace on nothing", "", 0, GCK_BACKSPACE, TRUE, "", 0, FALSE},
    {"delete at the end", "abc", 3, GCK_DELETE, FALSE, "abc", 3, FALSE},
    {"ctrl+delete at the end", "abc", 3, GCK_DELETE, TRUE, "abc", 3, FALSE},
    {"delete", "abc", 1, GCK_DELETE, FALSE, "ac", 1, TRUE},
    {"ctrl+delete", "abcdef", 2, GCK_DELETE, TRUE, "ab", 2, TRUE},
    {"left", "abc", 2, GCK_LEFT, FALSE, "abc", 1, FALSE},
    {"left at 0", "abc", 0, GCK_LEFT, TRUE, "abc", 0, FALSE},
    {"right", "abc", 2, GCK_RIGHT, TRUE, "abc", 3, FALSE},
    {"right at the end", "abc", 3, GCK_RIGHT, FALSE, "abc", 3, FALSE},
    {"home", "abc", 2, GCK_HOME, FALSE, "abc", 0, FALSE},
    {"end", "abc", 1, GCK_END, FALSE, "abc", 3, FALSE},
    {"ctrl+end keeps the cursor", "abc", 1, GCK_END, TRUE, "abc", 1, FALSE},
    // A character of several bytes goes whole.
    {"backspace over é", "a\xC3\xA9", 3, GCK_BACKSPACE, FALSE, "a", 1, TRUE},
    {"delete of €", "\xE2\x82\xAC!", 0, GCK_DELETE, FALSE, "!", 0, TRUE},
    {"left over €", "a\xE2\x82\xAC", 4, GCK_LEFT, FALSE, "a\xE2\x82\xAC", 1, FALSE},
    {"right over é", "\xC3\xA9", 0, GCK_RIGHT, FALSE, "\xC3\xA9", 2, FALSE},
  };
  for (const auto &cs : acs) {
    Start(cs.strText, cs.iCursor);
    EXPECT_TRUE(Key(cs.ulKey, cs.bCtrl)) << cs.strCase;
    EXPECT_EQ(Text(), cs.strAfter) << cs.strCase;
    EXPECT_EQ(Cursor(), cs.iCursorAfter) << cs.strCase;
    EXPECT_EQ(Box().cc_bEdited, cs.bEdited) << cs.strCase;
    EXPECT_EQ(std::string(Box().cc_strTextCopy.ConstData()), cs.bEdited ? cs.strAfter : "") << cs.strCase;
    EXPECT_TRUE(Box().IsOpen()) << cs.strCase;
  }
}

TEST_F(ChatBoxEditing, KeysWithoutAnEditAreTakenOthersTypeTheirText) {
  // No history, no completion, no closing: taken, and nothing happens.
  for (const ULONG ulKey : {GCK_UP, GCK_DOWN, GCK_ESCAPE, GCK_TAB}) {
    Start("abc", 1);
    Box().OnInput(ulKey, "x");
    EXPECT_EQ(Text(), "abc") << ulKey;
    EXPECT_EQ(Cursor(), 1) << ulKey;
    EXPECT_TRUE(Box().IsOpen()) << ulKey;
  }
  // V without Ctrl is a letter; any other key types what it typed, at the
  // cursor, up to four bytes and whatever they are.
  Start("ac", 1);
  EXPECT_FALSE(Key(GCK_V));
  Box().OnInput(GCK_V, "b");
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(Cursor(), 2);
  EXPECT_TRUE(Box().cc_bEdited);
  Box().OnInput(30, "\xF0\x9F\x98\x80" "tail");
  Box().OnInput(81, "");
  Box().OnInput(82, nullptr);
  EXPECT_EQ(Text(), "ab\xF0\x9F\x98\x80" "c");
  EXPECT_EQ(Cursor(), 6);
}

TEST_F(ChatBoxEditing, EnterSendsThroughTheLocalPlayerAndAnEmptyEnterCloses) {
  NewLocalPlayer();
  Type("hello");
  Box().cc_iScroll = 2;
  EXPECT_TRUE(Key(GCK_ENTER));
  EXPECT_EQ(Log(), std::vector<std::string>{"Ann: hello"});
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(Cursor(), 0);
  EXPECT_EQ(Box().cc_iScroll, 0);
  EXPECT_TRUE(Box().cc_bEdited);
  EXPECT_TRUE(Box().IsOpen());
  // Num Enter sends too.
  Type("again");
  EXPECT_TRUE(Key(GCK_NUMENTER));
  EXPECT_EQ(Log(), (std::vector<std::string>{"Ann: hello", "Ann: again"}));
  // On the empty line Enter closes the box and sends nothing; on a closed
  // box it opens it at the newest line.
  EXPECT_TRUE(Key(GCK_ENTER));
  EXPECT_FALSE(Box().IsOpen());
  EXPECT_EQ(Log().size(), 2u);
  Box().cc_iScroll = 1;
  Box().Send();
  EXPECT_TRUE(Box().IsOpen());
  EXPECT_EQ(Box().cc_iScroll, 0);
}

TEST_F(ChatBoxEditing, WithoutALocalPlayerTheLineIsDropped) {
  Type("nobody hears");
  EXPECT_TRUE(Key(GCK_ENTER));
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(Box().IsOpen());
}

TEST_F(ChatBoxEditing, APasteSendsEveryLineFollowedByABreakAndKeepsTheLast) {
  NewLocalPlayer();
  const struct {
    const char *strCase;
    const char *strTyped;
    INDEX iCursor;
    const char *strPasted;
    std::vector<std::string> astrSent;
    const char *strLeft;
    INDEX iCursorAfter;
  } acs[] = {
    {"three lines", "", 0, "a\nb\nc", {"Ann: a", "Ann: b"}, "c", 1},
    {"into typed text", "[]", 1, "in\nnext", {"Ann: [in]"}, "next", 4},
    {"one line", "ab", 1, "xy", {}, "axyb", 3},
    {"a closing break", "", 0, "last\n", {}, "last", 4},
    {"a blank line between", "", 0, "a\n\nb", {"Ann: a"}, "b", 1},
    {"nothing", "ab", 2, "", {}, "ab", 2},
  };
  for (const auto &cs : acs) {
    Box().Reset();
    Box().Show();
    Start(cs.strTyped, cs.iCursor);
    Box().cc_bEdited = TRUE;
    Box().Paste(cs.strPasted);
    EXPECT_EQ(Log(), cs.astrSent) << cs.strCase;
    EXPECT_EQ(Text(), cs.strLeft) << cs.strCase;
    EXPECT_EQ(Cursor(), cs.iCursorAfter) << cs.strCase;
    EXPECT_TRUE(Box().IsOpen()) << cs.strCase;
  }
  // Ctrl+V pastes the clipboard's copy (empty without a window system's
  // clipboard): taken.
  Start("ab", 1);
  EXPECT_TRUE(Key(GCK_V, TRUE));
  if (wndGetClipboard().ec_strText.IsEmpty()) {
    EXPECT_EQ(Text(), "ab");
  }
}

TEST_F(ChatBoxEditing, ScrollingStaysBetweenTheNewestAndTheOldestPage) {
  struct SStep {
    ULONG ulKey;
    BOOL bCtrl;
    INDEX iScroll;
  };
  const struct {
    const char *strCase;
    INDEX ctLines;
    std::vector<SStep> asteps;
  } acs[] = {
    // Five lines fit the page of five: nothing scrolls back.
    {"a log of one page", 5,
     {{GCK_PAGEUP, FALSE, 0}, {GCK_PAGEUP, TRUE, 0}, {GCK_HOME, TRUE, 0}, {GCK_PAGEDOWN, TRUE, 0}}},
    // The oldest page at 12 - 5 = 7 lines back; a page step lands on it.
    {"pages of twelve lines", 12,
     {{GCK_PAGEUP, FALSE, 1}, {GCK_PAGEUP, TRUE, 6}, {GCK_PAGEUP, TRUE, 7}, {GCK_PAGEUP, FALSE, 7},
      {GCK_PAGEDOWN, FALSE, 6}, {GCK_PAGEDOWN, TRUE, 1}, {GCK_PAGEDOWN, TRUE, 0}, {GCK_PAGEDOWN, FALSE, 0},
      {GCK_HOME, TRUE, 7}, {GCK_END, TRUE, 0}}},
    // 15 - 5 = 10, a multiple of the page: the second page step lands on
    // the oldest page too.
    {"pages of fifteen lines", 15, {{GCK_PAGEUP, TRUE, 5}, {GCK_PAGEUP, TRUE, 10}, {GCK_PAGEUP, TRUE, 10}}},
  };
  for (const auto &cs : acs) {
    Box().Reset();
    Box().Show();
    FillLog(cs.ctLines);
    for (size_t i = 0; i < cs.asteps.size(); i++) {
      const SStep &st = cs.asteps[i];
      EXPECT_TRUE(Key(st.ulKey, st.bCtrl));
      EXPECT_EQ(Box().cc_iScroll, st.iScroll) << cs.strCase << ", step " << i;
    }
  }
  // Home and End without Ctrl move the cursor and leave the scroll.
  Start("abc", 1);
  Box().cc_iScroll = 4;
  Key(GCK_HOME);
  Key(GCK_END);
  EXPECT_EQ(Box().cc_iScroll, 4);
  EXPECT_EQ(Cursor(), 3);
}

}  // namespace
