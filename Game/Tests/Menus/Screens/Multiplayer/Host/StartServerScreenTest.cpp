// The start-server screen over the level screens' test levels: the player
// count kept to 2..16, the private slots following the box and the count,
// the voting box read from the disabled vote types and written back, the
// level row's choice and name with Select following it, the handlers'
// refusal of widgets of another class, and the screens it opens.
#include "Game/Tests/Menus/Screens/Levels/LevelScreensSupport.h"
#include "Game/Menus/Screens/Multiplayer/Host/StartServerScreen.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Network/Interfaces/ConnectionSettings.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <memory>
#include <string>
#include <vector>

namespace {

// Tests run the screen against process-wide settings, which are the state the screen and the tests
// share. SetUp notes the settings, puts a console interface of its own in place as the main
// console and gives the settings known starting values. A test may change a setting before Open,
// since the screen reads it on being pushed, then works the widgets or calls the handlers and
// compares the same settings. TearDown destroys the screens first, then takes the console away and
// writes the noted values back.
class StartServerScreen : public lst::LevelScreensFixture {
protected:
  INDEX ss_ctMaxWas = 0, ss_ctPrivateWas = 0, ss_bPauseWas = 0;
  CString ss_strVotesWas;
  BOOL ss_bCustomWas = FALSE;
  EGameDifficulty ss_gdWas{};
  EStartGameAs ss_esgaWas{};
  CScriptInterface *ss_psiMainWas = nullptr;
  // Owns the interface that the main console points into during a test. The console keeps a bare
  // pointer, so this must live until another console has been set.
  std::unique_ptr<CTestLuaInterface> ss_ptli;

  void SetUp(void) override {
    LevelScreensFixture::SetUp();
    sltDeclareScriptLua();
    ss_ctMaxWas = gam_ctMaxPlayers;
    ss_ctPrivateWas = gam_ctPrivateSlots;
    ss_bPauseWas = net_bClientsMayPause;
    ss_strVotesWas = prj_strDisabledVoteTypes;
    ss_bCustomWas = gam_bCustomizedDifficulty;
    ss_gdWas = gam_gdDifficulty;
    ss_esgaWas = gam_esgaStartAs;
    // The rows write their variables through the main console.
    ss_psiMainWas = conGetMainConsole();
    ss_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
    conSetMainConsole(ss_ptli->tli_plsi.get());
    // The common start is four players, none of them private, and no vote type disabled, so the
    // private box opens unchecked and the voting box checked unless a test sets something else
    // first.
    gam_ctMaxPlayers = 4;
    gam_ctPrivateSlots = 0;
    prj_strDisabledVoteTypes = "";
    gam_bCustomizedDifficulty = FALSE;
    gam_strLevel = LST_LEVEL_FREE;
  }
  void TearDown(void) override {
    // The screens go before the console does, because their rows write variables through it.
    menCloseAllScreens();
    menDeleteClosedScreens();
    // The earlier console must be back before the reset below, which destroys the interface that
    // the main console still refers to.
    conSetMainConsole(ss_psiMainWas);
    ss_ptli.reset();
    gam_ctMaxPlayers = ss_ctMaxWas;
    gam_ctPrivateSlots = ss_ctPrivateWas;
    net_bClientsMayPause = ss_bPauseWas;
    prj_strDisabledVoteTypes = ss_strVotesWas;
    gam_bCustomizedDifficulty = ss_bCustomWas;
    gam_gdDifficulty = ss_gdWas;
    gam_esgaStartAs = ss_esgaWas;
    LevelScreensFixture::TearDown();
  }
  CMSStartServer *Open(void) { return Push<CMSStartServer>("CMSStartServer"); }
  // The cast gives null for a widget of another class, so a result that is not null proves both
  // the identifier and the class.
  template<class T = CWidget> static T *Find(CMenuScreen *pms, const char *strIdentifier) {
    return dynamic_cast<T *>(CWidget::FindChild(pms->ms_pwidRoot, IDENT(strIdentifier)));
  }
  // Keeps the order of the choices, so comparing the result checks their number and sequence as
  // well as their texts.
  static std::vector<std::string> Choices(const CMultichoiceWidget *pmw) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < pmw->GetChoiceCount(); i++) astr.emplace_back(pmw->GetChoiceText(i).ConstData());
    return astr;
  }
  static BOOL SelectEnabled(const CMSStartServer *pms) {
    // Select is button 3 of the holder. A missing holder or button counts as not enabled.
    const CButtonWidget *pbw = pms->ms_pabhAuxHolder != nullptr ? pms->ms_pabhAuxHolder->GetButton(3) : nullptr;
    return pbw != nullptr && pbw->IsEnabled();
  }
};

TEST_F(StartServerScreen, ThePlayerCountIsKeptToTwoToSixteenShownAndStored) {
  // One case below the range, one far above it, a negative one, both ends and one inside: 1 and -3
  // become 2, 40 becomes 16, and the others stay.
  const struct {
    INDEX ctConfigured, ctShown;
  } aCases[] = {{1, 2}, {40, 16}, {-3, 2}, {2, 2}, {4, 4}, {16, 16}};
  for (const auto &c : aCases) {
    // Set to something else in each round, so that the cooperative type found after Open must come
    // from the screen.
    gam_gtGameType = GT_SINGLEPLAYER;
    gam_ctMaxPlayers = c.ctConfigured;
    CMSStartServer *pms = Open();
    ASSERT_NE(pms, nullptr);
    EXPECT_EQ(gam_gtGameType, GT_COOPERATIVE);
    // The setting itself is brought into range, not just the text in the row.
    EXPECT_EQ(gam_ctMaxPlayers, c.ctShown) << c.ctConfigured;
    CMultichoiceWidget *pmw = Find<CMultichoiceWidget>(pms, "PlayerCount");
    ASSERT_NE(pmw, nullptr);
    EXPECT_EQ(std::string(pmw->GetValueText().ConstData()), std::to_string(c.ctShown)) << c.ctConfigured;
    // The next round needs a newly built screen, as the count is brought into range on opening.
    menCloseAllScreens();
  }
  CMSStartServer *pms = Open();
  ASSERT_NE(pms, nullptr);
  std::vector<std::string> astrCounts;
  // Fifteen choices from 2 to 16, so choice i stands for i + 2 players. The tests that select by
  // index rely on this.
  for (INDEX i = 2; i <= 16; i++) astrCounts.push_back(std::to_string(i));
  EXPECT_EQ(Choices(Find<CMultichoiceWidget>(pms, "PlayerCount")), astrCounts);
  EXPECT_EQ(Choices(Find<CMultichoiceWidget>(pms, "Difficulty")),
            (std::vector<std::string>{"Casual", "Easy", "Normal", "Hard", "Brovik", "Frantic"}));
}

TEST_F(StartServerScreen, APrivateSessionMakesEverySlotPrivateAndUncheckedNone) {
  // Checked quietly from the slots as configured: they stay as they were.
  gam_ctPrivateSlots = 3;
  CMSStartServer *pms = Open();
  ASSERT_NE(pms, nullptr);
  // The screen's own pointer must be the widget in its tree, because the rest of the test works
  // through that pointer.
  ASSERT_EQ(pms->ms_pcwPrivateSession, Find<CCheckboxWidget>(pms, "PrivateSession"));
  EXPECT_TRUE(pms->ms_pcwPrivateSession->wid_bChecked);
  // With 3 of 4 slots configured, a change handler run on opening would have made this 4.
  EXPECT_EQ(gam_ctPrivateSlots, 3);
  // A new count while checked: every slot of it.
  CMultichoiceWidget *pmw = Find<CMultichoiceWidget>(pms, "PlayerCount");
  ASSERT_NE(pmw, nullptr);
  // Choice 6 is 6 + 2 = 8 players, and with the box checked the private slots go from 3 to 8 along
  // with it.
  pmw->SelectChoice(6);
  EXPECT_EQ(gam_ctMaxPlayers, 8);
  EXPECT_EQ(gam_ctPrivateSlots, 8);
  // Unchecking gives 0; the 3 slots configured at the start are not brought back.
  pms->ms_pcwPrivateSession->Toggle();
  EXPECT_EQ(gam_ctPrivateSlots, 0);
  // Unchecked, a new count leaves none private; checked again, all are.
  pmw->SelectChoice(0);
  EXPECT_EQ(gam_ctPrivateSlots, 0);
  pms->ms_pcwPrivateSession->Toggle();
  // Choice 0 above set 2 players, so checking the box now makes 2 slots private.
  EXPECT_EQ(gam_ctPrivateSlots, 2);
  menCloseAllScreens();
  gam_ctPrivateSlots = 0;
  pms = Open();
  ASSERT_NE(pms, nullptr);
  EXPECT_FALSE(pms->ms_pcwPrivateSession->wid_bChecked);
}

// The box knows two states, so a partial list does not survive a toggle. "kick" opens unchecked,
// the first toggle checks the box and writes an empty list, and the second writes "all", not
// "kick".
TEST_F(StartServerScreen, AllowVotingIsCheckedOnlyWithNothingDisabledAndWritesNothingOrAll) {
  const struct {
    const char *strDisabled;
    BOOL bChecked;
  } aCases[] = {{"", TRUE}, {"all", FALSE}, {"kick", FALSE}, {"kick;restart", FALSE}};
  for (const auto &c : aCases) {
    prj_strDisabledVoteTypes = c.strDisabled;
    CMSStartServer *pms = Open();
    ASSERT_NE(pms, nullptr);
    CCheckboxWidget *pcw = Find<CCheckboxWidget>(pms, "AllowVoting");
    ASSERT_NE(pcw, nullptr);
    EXPECT_EQ(pcw->wid_bChecked, c.bChecked) << c.strDisabled;
    // Shown quietly: the setting is left as it was.
    EXPECT_STREQ(prj_strDisabledVoteTypes, c.strDisabled);
    pcw->Toggle();
    // A box that started checked is unchecked by this toggle and disables everything; one that
    // started unchecked is now checked and clears the list.
    EXPECT_STREQ(prj_strDisabledVoteTypes, c.bChecked ? "all" : "") << c.strDisabled;
    pcw->Toggle();
    EXPECT_STREQ(prj_strDisabledVoteTypes, c.bChecked ? "" : "all") << c.strDisabled;
    menCloseAllScreens();
  }
}

TEST_F(StartServerScreen, TheLevelRowNamesTheLevelAndSelectFollowsWhetherItExists) {
  // No level yet: the first of the sorted list (by world file, byte for
  // byte: the custom levels' folder comes first).
  CStaticStackArray<SLevelInfo> ali;
  GetSortedLevelList(ali);
  ASSERT_GT(ali.Count(), 0);
  const std::string strFirst = ali[0].li_strWorldFileName.ConstData();
  EXPECT_EQ(strFirst, lst::CustomLevel(0));
  // With no level named, the screen must choose one itself on opening.
  gam_strLevel = "";
  CMSStartServer *pms = Open();
  ASSERT_NE(pms, nullptr);
  ASSERT_EQ(pms->ms_plwEpisodeLevel, Find<CLabelWidget>(pms, "EpisodeLevel"));
  // The choice is written to the setting as well as shown, so the server would start with the
  // level that the row names.
  EXPECT_EQ(std::string(gam_strLevel.ConstData()), strFirst);
  EXPECT_STREQ(pms->ms_plwEpisodeLevel->wid_mtxtText.GetDisplayText(), "Custom 0");
  EXPECT_TRUE(SelectEnabled(pms));
  // The level screens chose another; uncovered, the row shows it.
  CMenuScreen *pmsAbove = menPushScreen("CMSChooseEpisode", nullptr);
  ASSERT_NE(pmsAbove, nullptr);
  gam_strLevel = LST_LEVEL_SEALED;
  pmsAbove->Close(0);
  EXPECT_STREQ(pms->ms_plwEpisodeLevel->wid_mtxtText.GetDisplayText(), "Sealed Level");
  EXPECT_TRUE(SelectEnabled(pms));
  // A file that names no level: "None", and Select cannot be used.
  pmsAbove = menPushScreen("CMSChooseEpisode", nullptr);
  ASSERT_NE(pmsAbove, nullptr);
  gam_strLevel = "Content/BrovikVimo/Levels/Gone.wld";
  pmsAbove->Close(0);
  EXPECT_STREQ(pms->ms_plwEpisodeLevel->wid_mtxtText.GetDisplayText(), "None");
  EXPECT_FALSE(SelectEnabled(pms));
  // Just an empty name is replaced by the first level. A name that matches no level stays in the
  // setting, while the row and the button show that it cannot be used.
  EXPECT_STREQ(gam_strLevel, "Content/BrovikVimo/Levels/Gone.wld");
  // The Start row has the focus.
  EXPECT_EQ(pms->GetFocusedWidget(), Find(pms, "StartServer"));
}

TEST_F(StartServerScreen, TheRowsOpenTheEpisodeChoiceAndTheCustomDifficulty) {
  CMSStartServer *pms = Open();
  ASSERT_NE(pms, nullptr);
  pms->EpisodeLevel_OnClick();
  EXPECT_EQ(menGetScreenClassName(menGetActiveScreen()), "CMSChooseEpisode");
  menGetActiveScreen()->Close(0);
  // Closing the episode choice must uncover the same screen object, not a new one.
  ASSERT_EQ(menGetActiveScreen(), pms);
  // Unchecking opens nothing; checking opens the custom difficulty.
  CCheckboxWidget *pcw = Find<CCheckboxWidget>(pms, "CustomizeDifficulty");
  ASSERT_NE(pcw, nullptr);
  pcw->SetChecked(TRUE, FALSE, MC_OK);
  EXPECT_TRUE(gam_bCustomizedDifficulty);
  EXPECT_EQ(menGetScreenClassName(menGetActiveScreen()), "CMSCustomDifficulty");
  menGetActiveScreen()->Close(0);
  pcw->SetChecked(FALSE, FALSE, MC_OK);
  EXPECT_FALSE(gam_bCustomizedDifficulty);
  EXPECT_EQ(menGetActiveScreen(), pms);
}

TEST_F(StartServerScreen, TheBoxHandlersTripTheCodeGuardOnAnotherWidgetAndChangeNothing) {
  CMSStartServer *pms = Open();
  ASSERT_NE(pms, nullptr);
  // Set after opening, to values the handlers would not write themselves: the private box gives 0
  // or all 4 slots, and the voting box an empty list or "all". Any write would therefore show.
  gam_ctPrivateSlots = 3;
  prj_strDisabledVoteTypes = "kick";
  // The start row is a label, so it serves as a valid widget of the wrong class for both handlers.
  CLabelWidget *plw = Find<CLabelWidget>(pms, "StartServer");
  ASSERT_NE(plw, nullptr);
  // A guard site that has tripped stays quiet until rearmed, so the count starts from fresh sites.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pms->PrivateSession_OnChange(plw);
  pms->AllowVoting_OnChange(plw);
  pms->AllowVoting_OnChange(nullptr);
  // Three refused calls give two reports, because the two calls of the voting handler trip the
  // same site.
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 2);
  EXPECT_EQ(gam_ctPrivateSlots, 3);
  EXPECT_STREQ(prj_strDisabledVoteTypes, "kick");
  // Rearmed again so that a later test can still get reports from these sites.
  dbgRearmCodeGuardSites();
}

}  // namespace
