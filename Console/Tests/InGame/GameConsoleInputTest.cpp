// The in-game console's input line mirrors the server's: every key's edit
// goes to the server as a request and comes back as the same line; Tab and
// the arrows ask for the completion and history lists, which complete at
// once or open the popup; a paste runs several lines or types one; Enter
// runs the line and empties it on both ends.
#include "Console/Tests/InGame/GameConsoleFixture.h"
#include "Console/Completion/RConInputChoices.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowlessImp.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"

namespace {

INDEX igct_iOnlyCandidateOfItsKind = 0;
constexpr SDeclRecord _adrGameConsoleInputTest[] = {
  mdGlobal("igct_iOnlyCandidateOfItsKind", &igct_iOnlyCandidateOfItsKind, "INDEX")
    .Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("GameConsoleInputTest", "GameConsoleInputTest", _adrGameConsoleInputTest);

// A window system whose modifier keys the test holds.
class CGcitModifiers : public CWinSysImp_NULL {
public:
  ULONG gm_ulModifiers = 0;
  ULONG GetModifierState(void) override { return gm_ulModifiers; }
};

class GameConsoleInput : public GameConsoleFixture {
protected:
  CStdWndSystem gci_sws;
  CGcitModifiers *gci_pwsi = nullptr;
  IWindowSystem *gci_pwsBefore = nullptr;
  void SetUp(void) override {
    GameConsoleFixture::SetUp();
    rttDeclareCore("GameConsoleInputTest");
    gci_pwsi = new CGcitModifiers;
    gci_sws.sws_pwsi = gci_pwsi;
    gci_pwsBefore = wnd_pWindowSystem;
    wnd_pWindowSystem = &gci_sws;
  }
  void TearDown(void) override {
    wnd_pWindowSystem = gci_pwsBefore;
    GameConsoleFixture::TearDown();
  }
  void Type(CGameConsole &gc, const char *strText) {
    for (const char *pch = strText; *pch != 0; pch++) {
      const char achKey[2] = {*pch, 0};
      EXPECT_TRUE(gc.OnKey(30, achKey));
    }
  }
  void Key(CGameConsole &gc, ULONG ulKey, ULONG ulModifiers = 0) {
    gci_pwsi->gm_ulModifiers = ulModifiers;
    EXPECT_TRUE(gc.OnKey(ulKey, nullptr)) << ulKey;
    gci_pwsi->gm_ulModifiers = 0;
  }
};

TEST_F(GameConsoleInput, EveryEditReachesTheServersLineAndComesBackTheSame) {
  CGameConsole gc(nullptr, "local", IDENT("GameConsole"));
  Type(gc, "abcdef");
  Exchange(gc);
  EXPECT_EQ(ServerLine(), "abcdef");
  const struct {
    ULONG ulKey;
    ULONG ulModifiers;
    const char *strLine;
    INDEX iCursor;
  } acases[] = {
    {GCK_LEFT, 0, "abcdef", 5},       {GCK_BACKSPACE, 0, "abcdf", 4}, {GCK_HOME, 0, "abcdf", 0},
    {GCK_DELETE, 0, "bcdf", 0},       {GCK_RIGHT, 0, "bcdf", 1},      {GCK_RIGHT, 0, "bcdf", 2},
    {GCK_BACKSPACE, GCM_CTRL, "df", 0}, {GCK_END, 0, "df", 2},        {GCK_LEFT, 0, "df", 1},
    {GCK_DELETE, GCM_CTRL, "d", 1},   {GCK_BACKSPACE, 0, "", 0},      {GCK_BACKSPACE, 0, "", 0},
  };
  for (const auto &c : acases) {
    Key(gc, c.ulKey, c.ulModifiers);
    EXPECT_EQ(MirrorLine(gc), c.strLine) << c.ulKey;
    EXPECT_EQ(gc.gc_igcConsole.igc_ilInput.GetCursor(), c.iCursor) << c.ulKey;
    Exchange(gc);
    EXPECT_EQ(ServerLine(), c.strLine) << c.ulKey;
    EXPECT_EQ(ServerSession()->rcs_rciwInput.GetCursor(), c.iCursor) << c.ulKey;
    EXPECT_EQ(MirrorLine(gc), c.strLine) << c.ulKey;
  }
  // Keys of no use to the console and texts of no printable character are
  // not taken; a plain space and "v" are typed.
  EXPECT_FALSE(gc.OnKey(30, nullptr));
  EXPECT_FALSE(gc.OnKey(30, "\t"));
  EXPECT_TRUE(gc.OnKey(GCK_SPACE, " "));
  EXPECT_TRUE(gc.OnKey(GCK_V, "v"));
  EXPECT_EQ(MirrorLine(gc), " v");
}

TEST_F(GameConsoleInput, TabOnAWordWithOneCandidateCompletesItWithoutLeavingAPopup) {
  CGameConsole gc(nullptr, "local", IDENT("GameConsole"));
  Type(gc, "igct_iOnlyCand");
  Key(gc, GCK_TAB);
  Exchange(gc);
  EXPECT_EQ(MirrorLine(gc), "igct_iOnlyCandidateOfItsKind");
  EXPECT_EQ(gc.gc_igcConsole.igc_ilInput.GetCursor(), 28);
  EXPECT_FALSE(gc.gc_ccpPopup.IsOpen());
  Exchange(gc);
  EXPECT_EQ(ServerLine(), "igct_iOnlyCandidateOfItsKind");
  EXPECT_EQ(ServerSession()->rcs_rciwInput.GetCursor(), 28);
}

TEST_F(GameConsoleInput, ArrowUpWithoutAPopupAsksForTheHistoryAndSelectsTheNewest) {
  CGameConsole gc(nullptr, "local", IDENT("GameConsole"));
  for (const char *str : {"igct first", "igct second", "igct third"}) {
    Type(gc, str);
    Key(gc, GCK_ENTER);
    Exchange(gc);
  }
  ASSERT_EQ(gcf_astrRun, (std::vector<std::string>{"igct first", "igct second", "igct third"}));
  Key(gc, GCK_UP);
  // The request: the history list, tagged -1.
  CRConMessage rcm;
  ASSERT_TRUE(ServerSession()->FetchForServer(rcm));
  EXPECT_EQ(rcm.ReadIndex(), (INDEX)RMT_HISTORYLIST);
  EXPECT_EQ(rcm.ReadIndex(), -1);
  rcm.Rewind();
  ServerSession()->QueueForServer(rcm);
  Exchange(gc);
  ASSERT_TRUE(gc.gc_ccpPopup.IsOpen());
  EXPECT_EQ(gc.gc_ccpPopup.ccp_idKind, IDENT(CCP_KIND_HISTORY));
  EXPECT_EQ(gc.gc_ccpPopup.ccp_rcicChoices.Count(), 3);
  EXPECT_EQ(MirrorLine(gc), "igct third");
  // In the popup the arrows walk the list and apply the entry.
  Key(gc, GCK_UP);
  EXPECT_EQ(MirrorLine(gc), "igct second");
  Key(gc, GCK_DOWN);
  EXPECT_EQ(MirrorLine(gc), "igct third");
  Exchange(gc);
  EXPECT_EQ(ServerLine(), "igct third");
  // Escape closes it; the line stays.
  Key(gc, GCK_ESCAPE);
  EXPECT_FALSE(gc.gc_ccpPopup.IsOpen());
  EXPECT_EQ(MirrorLine(gc), "igct third");
}

TEST_F(GameConsoleInput, PastingSeveralLinesRunsEachAndPastingOneTypesIt) {
  CGameConsole gc(nullptr, "local", IDENT("GameConsole"));
  gc.Paste("igct one\r\nigct two\nigct three\n");
  Exchange(gc);
  EXPECT_EQ(gcf_astrRun, (std::vector<std::string>{"igct one", "igct two", "igct three"}));
  EXPECT_EQ(MirrorLine(gc), "");
  Type(gc, "ab");
  Key(gc, GCK_LEFT);
  gc.Paste("X\tY\n");
  EXPECT_EQ(MirrorLine(gc), "aX Yb");
  EXPECT_EQ(gc.gc_igcConsole.igc_ilInput.GetCursor(), 4);
  Exchange(gc);
  EXPECT_EQ(ServerLine(), "aX Yb");
  EXPECT_EQ(ServerSession()->rcs_rciwInput.GetCursor(), 4);
  EXPECT_EQ(gcf_astrRun.size(), 3u);
  // An empty clipboard does nothing.
  gc.Paste("");
  EXPECT_EQ(MirrorLine(gc), "aX Yb");
}

TEST_F(GameConsoleInput, EnterRunsTheLineAndEmptiesTheMirrorAndTheServersLine) {
  CGameConsole gc(nullptr, "local", IDENT("GameConsole"));
  Type(gc, "igct enter");
  Exchange(gc);
  EXPECT_EQ(ServerLine(), "igct enter");
  Key(gc, GCK_NUMENTER);
  EXPECT_EQ(MirrorLine(gc), "");
  Exchange(gc);
  EXPECT_EQ(gcf_astrRun, (std::vector<std::string>{"igct enter"}));
  EXPECT_EQ(ServerLine(), "");
  EXPECT_EQ(MirrorLine(gc), "");
}

TEST_F(GameConsoleInput, TheServersInputChangedUpdatesTheMirrorAndSendsNothingBack) {
  CGameConsole gc(nullptr, "local", IDENT("GameConsole"));
  Exchange(gc);
  CRConMessage rcmDrop;
  while (ServerSession()->FetchForServer(rcmDrop)) rcmDrop.Reset();
  const struct {
    INDEX iTextChanged;
    const char *strText;
    INDEX iCursorChanged;
    INDEX iCursor;
    const char *strMirror;
    INDEX iMirrorCursor;
  } acases[] = {
    {1, "from the server", 2, 4, "from the server", 4},
    {0, "ignored", 2, 6, "from the server", 6},
    {1, "short", 0, 99, "short", 5},
    {0, "", 0, 0, "short", 5},
  };
  for (const auto &c : acases) {
    CRConMessage rcm;
    rcm.WriteIndex(RMT_INPUTCHANGED);
    rcm.WriteIndex(c.iTextChanged);
    rcm.WriteString(c.strText);
    rcm.WriteIndex(c.iCursorChanged);
    rcm.WriteIndex(c.iCursor);
    rcm.WriteIndex(-1);
    rcm.Rewind();
    const INDEX iType = rcm.ReadIndex();
    gc.OnMessage(iType, rcm);
    EXPECT_EQ(MirrorLine(gc), c.strMirror) << c.strText;
    EXPECT_EQ(gc.gc_igcConsole.igc_ilInput.GetCursor(), c.iMirrorCursor) << c.strText;
  }
  CRConMessage rcm;
  EXPECT_FALSE(ServerSession()->FetchForServer(rcm));
  // The same through the server: its line changed on its own reaches the
  // mirror, and the console answers nothing.
  ServerSession()->rcs_rciwInput.SetString("set by the server");
  gc.gc_rccClient.Update();
  EXPECT_EQ(MirrorLine(gc), "set by the server");
  EXPECT_FALSE(ServerSession()->FetchForServer(rcm));
}

}  // namespace
