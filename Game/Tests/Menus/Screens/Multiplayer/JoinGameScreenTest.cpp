// The join-game screen over a search platform of the test's own: the query
// from the filters, the rows of the sessions found (counts from other hosts
// in range, filtered by players), the searching and empty messages, Join
// and the player card following the marked row, searching again only when
// the filters changed or on F5, and the join of a row.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Multiplayer/Join/JoinGameScreen.h"
#include "Game/Menus/Screens/Multiplayer/Join/SessionRows.h"
#include "Game/Menus/Screens/JoinListedSession.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Game/Profile/PlayerProfile.h"
#include "Network/Discovery/EnumeratedSession.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/ClientInterface.h"
#include "Network/Tests/Transport/TestSockets.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/LevelList.h"
#include <gtest/gtest.h>
#include <deque>
#include <string>
#include <vector>

namespace {

// Drives the screen step by step: a test opens it, queues sessions on the platform below and calls
// Step, in which the screen takes them and makes its rows. SetUp fixes the filters, loads a level
// list of one level and makes the platform current before any screen exists. The platform notes
// the queries, the stops and the player cards asked for, and the tests compare these with the rows
// and buttons. TearDown closes the screens before it takes the platform and the level list away.
#define JG_LEVEL "Content/BrovikVimo/Levels/00_Sunlands/0_01_Ruvuzivede.wld"

// A search of the test's own: it notes the queries and the stops, hands out
// the sessions the test queues and says complete when told.
class CJgSearchPlatform : public CGameEnvInterface {
public:
  // One entry for each search started, holding its "key=value" pairs in the map's order. The size
  // gives the number of searches, and comparing an entry also checks the order of the keys.
  std::vector<std::vector<std::string>> jsp_aastrQueries;
  // Sessions here belong to the platform until they are taken; those never taken are deleted by a
  // stop or by the destructor.
  std::deque<CEnumeratedSession *> jsp_apesWaiting;
  // Stays set when a search completes and falls only on a stop, so sessions can still be taken
  // after completion.
  BOOL jsp_bSearching = FALSE;
  BOOL jsp_bComplete = FALSE;
  INDEX jsp_ctStops = 0;
  std::string jsp_strCard;
  std::vector<std::string> jsp_astrCardsShown;
  ISocketsAPI *jsp_psa = nullptr;

  // Frees what a test queued but the screen never took.
  ~CJgSearchPlatform() override { DropWaiting(); }
  void DropWaiting(void) {
    for (CEnumeratedSession *pes : jsp_apesWaiting) delete pes;
    jsp_apesWaiting.clear();
  }
  void StartSessionEnumeration(const CStringMap &sm) override {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < sm.Count(); i++) astr.push_back(std::string(sm.GetKey(i)) + "=" + sm.GetValue(i).ConstData());
    jsp_aastrQueries.push_back(astr);
    // A new search clears the completion of the last one but leaves queued sessions alone; it is
    // the stop that drops them.
    jsp_bSearching = TRUE;
    jsp_bComplete = FALSE;
  }
  BOOL IsEnumerating(void) override { return jsp_bSearching; }
  // No search at all counts as finished too, as does a running one that the test has declared
  // complete.
  BOOL IsEnumerationFinished(void) override { return !jsp_bSearching || jsp_bComplete; }
  CEnumeratedSession *TakeEnumeratedSession(void) override {
    // Nothing is handed out while no search runs, even if sessions are waiting. Null means that
    // there is nothing to take at present.
    if (!jsp_bSearching || jsp_apesWaiting.empty()) return nullptr;
    CEnumeratedSession *pes = jsp_apesWaiting.front();
    jsp_apesWaiting.pop_front();
    return pes;
  }
  void StopSessionEnumeration(void) override {
    jsp_bSearching = FALSE;
    jsp_ctStops++;
    // Sessions queued for the stopped search must not turn up in the next one.
    DropWaiting();
  }
  void GetPlatformText(CString &strText, const char *strKey) override {
    // Only the player card has a caption here, and any other key gives an empty text.
    strText = strcmp(strKey, "PlayerCard") == 0 ? jsp_strCard.c_str() : "";
  }
  void ShowPlayerCard(const char *strID) override { jsp_astrCardsShown.emplace_back(strID); }
  // A test that joins a host sets sockets of its own; otherwise the base class supplies them.
  ISocketsAPI *GetSocketsAPI(void) override { return jsp_psa != nullptr ? jsp_psa : CGameEnvInterface::GetSocketsAPI(); }

  // Takes the public slots as full and free, as a host reports them, so a row's total is their
  // sum: 1 full and 3 free is shown as 1/4. The port tells hosts apart where a test looks at the
  // address.
  void Queue(const char *strServer, ULONG ulFull, ULONG ulFree, ULONG ulPing, UWORD uwPort = 25601) {
    CEnumeratedSession *pes = new CEnumeratedSession;
    pes->es_naAddress = CTestSocketLayer::Address(uwPort);
    pes->es_ulFullPublicSlots = ulFull;
    pes->es_ulFreePublicSlots = ulFree;
    pes->es_ulPing = ulPing;
    pes->es_smProperties.SetValue("Server", strServer);
    // As a host publishes it: the base name of its world file.
    pes->es_smProperties.SetValue("Level", "0_01_Ruvuzivede");
    pes->es_smProperties.SetValue("Difficulty", "Hard");
    pes->es_smProperties.SetValue("Scoremultiplier", "2");
    // Made from the server's name, so the noted card tells which row it was asked for.
    pes->es_smProperties.SetValue("HostID", CString::PrintF("host of %1", strServer));
    jsp_apesWaiting.push_back(pes);
  }
};

// A player signed in as the temporary profile while it lives: a client
// starts only for one.
class CJgSignedIn {
public:
  CPlayerProfile si_pp;
  // Read before the constructor's body replaces the profile, so the destructor can put it back.
  // The current profile points into this object, which must not go away while it is signed in.
  CPlayerProfile *si_pppBefore = prjGetPlayerProfile();
  CJgSignedIn() {
    si_pp.pp_strName = PRJ_TEMPORARY_PROFILE_NAME;
    prjSetPlayerProfile(&si_pp);
  }
  ~CJgSignedIn() { prjSetPlayerProfile(si_pppBefore); }
};

// The only level known to the tests. Its title differs from its file name, so a row that shows the
// title proves that the published base name was looked up in this list.
void JgFillLevels(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &aei) {
  (void)aei;
  SLevelInfo &li = ali.Push();
  li.li_strWorldFileName = JG_LEVEL;
  li.li_strTitle = "Ruvuzivede Rising";
}

class JoinGame : public frt::FrameFixture {
protected:
  CString jg_strLevelWas;
  EGameDifficulty jg_gdWas = GD_NONE;
  INDEX jg_iCustomWas = 2, jg_ctMinWas = 0, jg_ctMaxWas = 16, jg_bPrivateWas = 0, jg_bObserverWas = 0;
  CJgSearchPlatform jg_sp;

  void SetUp(void) override {
    FrameFixture::SetUp();
    jg_strLevelWas = men_strServerFilterLevel;
    jg_gdWas = men_gdServerFilterDifficulty;
    jg_iCustomWas = men_iServerFilterCustomDifficulty;
    jg_ctMinWas = men_ctServerFilterPlayersMin;
    jg_ctMaxWas = men_ctServerFilterPlayersMax;
    jg_bPrivateWas = prj_bJoinAsPrivate;
    jg_bObserverWas = prj_bJoinAsObserver;
    // The starting filters give every test the same first query; tests that need others change
    // them later.
    men_strServerFilterLevel = JG_LEVEL;
    men_gdServerFilterDifficulty = GD_HARD;
    men_iServerFilterCustomDifficulty = 2;
    // Below the least count the screen accepts, so that raising it to 1 on opening can be seen.
    men_ctServerFilterPlayersMin = 0;
    men_ctServerFilterPlayersMax = 16;
    svcStartGameDataJobs();
    svcStartResourceLoader();
    // The filler must be set before loading starts, as the loading gets its levels from it. The
    // wait below then makes sure the list is complete before a screen looks up a title.
    gdmSetLevelListFiller(JgFillLevels);
    StartLevelListLoading();
    gdmWaitForJobs();
    genvSetCurrent(&jg_sp);
  }
  void TearDown(void) override {
    // The screens go while the platform they stop their search on lives.
    menCloseAllScreens();
    menDeleteClosedScreens();
    // A joined game is stopped while the platform it was started on is still current.
    if_ppi->StopGame();
    genvSetCurrent(nullptr);
    // The list is stopped and the jobs waited for before the services go, and the filler is
    // removed last, when no job can still call it.
    StopLevelListLoading();
    gdmWaitForJobs();
    svcStopResourceLoader();
    svcStopGameDataJobs();
    gdmSetLevelListFiller(nullptr);
    men_strServerFilterLevel = jg_strLevelWas;
    men_gdServerFilterDifficulty = jg_gdWas;
    men_iServerFilterCustomDifficulty = jg_iCustomWas;
    men_ctServerFilterPlayersMin = jg_ctMinWas;
    men_ctServerFilterPlayersMax = jg_ctMaxWas;
    prj_bJoinAsPrivate = jg_bPrivateWas;
    prj_bJoinAsObserver = jg_bObserverWas;
    FrameFixture::TearDown();
  }
  static CMSJoinGame *Open(void) {
    auto *pms = dynamic_cast<CMSJoinGame *>(menPushScreen(MEN_JOIN_GAME_CLASS, nullptr));
    // A fixed size gives the layout known numbers: the centre of 640 is 320.
    if (pms != nullptr) pms->ms_vClientSize = Vector2l(640, 480);
    return pms;
  }
  // Gives the displayed texts of each row from left to right. Cells that are not labels are
  // skipped, so the columns count labels only.
  static std::vector<std::vector<std::string>> Rows(const CMSJoinGame *pms) {
    std::vector<std::vector<std::string>> aastr;
    const CListWidget *plw = pms->ms_pwidServerList;
    for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
      std::vector<std::string> astr;
      const CWidget *pwidRow = plw->wid_cwidWidgets[i];
      for (INDEX iCell = 0; iCell < pwidRow->wid_cwidWidgets.Count(); iCell++) {
        if (auto *plwCell = dynamic_cast<const CLabelWidget *>(pwidRow->wid_cwidWidgets[iCell])) {
          astr.emplace_back(plwCell->wid_mtxtText.GetDisplayText().ConstData());
        }
      }
      aastr.push_back(astr);
    }
    return aastr;
  }
  // Of the holder's buttons, 0 is Back, 2 the player card and 3 Join. Shown and enabled are asked
  // separately, since the card can be visible while it cannot be used.
  static BOOL ButtonShown(const CMSJoinGame *pms, INDEX iButton) {
    const CButtonWidget *pbw = pms->ms_pabhAuxButtonHolder->GetButton(iButton);
    return pbw != nullptr && pbw->IsVisible();
  }
  static BOOL ButtonEnabled(const CMSJoinGame *pms, INDEX iButton) {
    const CButtonWidget *pbw = pms->ms_pabhAuxButtonHolder->GetButton(iButton);
    return pbw != nullptr && pbw->IsEnabled();
  }
  static BOOL Visible(const CWidget *pwid) { return pwid != nullptr && pwid->IsVisible(); }
  // The head that every query shares, followed by the pairs that depend on the filters, in the
  // order the screen adds them. The player limits are never among them, as the screen applies
  // those itself.
  static std::vector<std::string> Query(std::vector<std::string> astrExtra) {
    std::vector<std::string> astr = {"QueryName=Coop", "GameType=Standard", "GameMode=Cooperative"};
    astr.insert(astr.end(), astrExtra.begin(), astrExtra.end());
    return astr;
  }
};

TEST_F(JoinGame, TheFiltersQueryAndTheFoundSessionsBecomeRowsInRange) {
  jg_sp.jsp_strCard = "";
  CMSJoinGame *pms = Open();
  ASSERT_NE(pms, nullptr);
  // The first activation searches with the filters, the minimum raised to 1.
  EXPECT_EQ(men_ctServerFilterPlayersMin, 1);
  ASSERT_EQ(jg_sp.jsp_aastrQueries.size(), 1u);
  // The filter holds the whole path of the world file, while the query carries its base name, the
  // form in which hosts publish it.
  EXPECT_EQ(jg_sp.jsp_aastrQueries[0], Query({"Level=0_01_Ruvuzivede", "Difficulty=Hard"}));
  EXPECT_TRUE(Visible(pms->ms_pwidProgress));
  EXPECT_FALSE(Visible(pms->ms_plwSearchMessage));
  // There is no row yet, so there is nothing to join.
  EXPECT_FALSE(ButtonEnabled(pms, 3));
  // Without the platform's caption the player card never shows.
  EXPECT_FALSE(ButtonShown(pms, 2));

  // Three sessions for three limits. 20 full slots are shown as 16/16, 0 players are under the
  // minimum of 1 and give no row, and 1 full with 3 free makes 1/4, its ping of 12000 cut to 9999.
  jg_sp.Queue("Crowded", 20, 0, 45);
  jg_sp.Queue("Empty", 0, 4, 30);
  jg_sp.Queue("Far", 1, 3, 12000);
  pms->Step();
  const std::vector<std::vector<std::string>> aastrRows = {
    {"Crowded", "Ruvuzivede Rising", "Hard (x2)", "No", "16/16", "45"},
    {"Far", "Ruvuzivede Rising", "Hard (x2)", "No", "1/4", "9999"},
  };
  EXPECT_EQ(Rows(pms), aastrRows);
  // One step takes everything that waits, including the session that was filtered out.
  EXPECT_TRUE(jg_sp.jsp_apesWaiting.empty());
  // Still searching; the first row is marked and can be joined.
  EXPECT_TRUE(Visible(pms->ms_pwidProgress));
  EXPECT_EQ(pms->GetMarkedRow(), pms->ms_pwidServerList->wid_cwidWidgets[0]);
  EXPECT_TRUE(ButtonEnabled(pms, 3));
  // Even a marked row with a host does not bring the card out while it has no caption.
  EXPECT_FALSE(ButtonShown(pms, 2));
  jg_sp.jsp_bComplete = TRUE;
  pms->Step();
  EXPECT_FALSE(Visible(pms->ms_pwidProgress));
  // With rows in the list, completion hides the progress and brings no message.
  EXPECT_FALSE(Visible(pms->ms_plwSearchMessage));

  // Join follows the mark: something else marked (with the focus there)
  // disables it.
  CButtonWidget *pbwBack = pms->ms_pabhAuxButtonHolder->GetButton(0);
  pms->SetFocusedWidget(pbwBack, FALSE);
  pms->MarkWidget(pbwBack);
  pms->Step();
  EXPECT_EQ(pms->GetMarkedRow(), nullptr);
  EXPECT_FALSE(ButtonEnabled(pms, 3));
  // The second row, "Far", is marked directly; the next step enables Join again although the focus
  // was left on Back.
  pms->MarkWidget(pms->ms_pwidServerList->wid_cwidWidgets[1]);
  pms->Step();
  EXPECT_TRUE(ButtonEnabled(pms, 3));
}

TEST_F(JoinGame, TheRefreshCaptionStartsAtTheScreensCentreWithItsKeyLeftOfIt) {
  CMSJoinGame *pms = Open();
  ASSERT_NE(pms, nullptr);
  // The boxes below are read from the layout, so it must have run first.
  pms->LayoutRoot();
  const Box2l boxCaption = widGetScreenBox(pms->ms_pbwRefreshText);
  const Box2l boxKey = widGetScreenBox(pms->ms_pbwRefreshShortcut);
  // Half of the 640 set in Open, with one pixel allowed for rounding.
  EXPECT_NEAR(boxCaption.x0, 320, 1);
  EXPECT_GT(boxCaption.x1, boxCaption.x0);
  // The key must end before the caption begins, without overlapping it.
  EXPECT_LT(boxKey.x1, boxCaption.x0);
  // The key cap is 4:3.
  EXPECT_NEAR((FLOAT)(boxKey.x1 - boxKey.x0), (FLOAT)(boxKey.y1 - boxKey.y0) * 4.0f / 3.0f, 1.5f);
  // The list lies under its header.
  EXPECT_NEAR(widGetScreenBox(pms->ms_pwidListHeader).y1, widGetScreenBox(pms->ms_pwidServerList).y0, 1);
  EXPECT_GT(widGetScreenBox(pms->ms_pwidListHeader).y1, widGetScreenBox(pms->ms_pwidListHeader).y0);
}

TEST_F(JoinGame, AnEmptyCompleteSearchSaysNoGamesFound) {
  CMSJoinGame *pms = Open();
  ASSERT_NE(pms, nullptr);
  // Both conditions are needed for the message: a finished search and no row. Until then the
  // progress is shown instead.
  jg_sp.jsp_bComplete = TRUE;
  pms->Step();
  EXPECT_TRUE(Rows(pms).empty());
  EXPECT_FALSE(Visible(pms->ms_pwidProgress));
  ASSERT_TRUE(Visible(pms->ms_plwSearchMessage));
  EXPECT_STREQ(pms->ms_plwSearchMessage->wid_mtxtText.GetDisplayText(), "No games found.");
  EXPECT_FALSE(ButtonEnabled(pms, 3));
}

TEST_F(JoinGame, ReturningWithChangedFiltersSearchesAgainAndWithoutKeepsTheRows) {
  CMSJoinGame *pms = Open();
  ASSERT_NE(pms, nullptr);
  jg_sp.Queue("One", 1, 1, 10);
  pms->Step();
  ASSERT_EQ(Rows(pms).size(), 1u);

  // Covered (the search stops) and uncovered without a change.
  menPushScreen("CFrameTestScreen", nullptr);
  // Covering the screen stops the search, whether or not it was complete.
  EXPECT_EQ(jg_sp.jsp_ctStops, 1);
  menGetActiveScreen()->Close();
  EXPECT_EQ(menGetActiveScreen(), pms);
  EXPECT_EQ(Rows(pms).size(), 1u);
  // Still the first query alone: the stopped search is not taken up again while the filters are
  // the same and there is a row to keep.
  EXPECT_EQ(jg_sp.jsp_aastrQueries.size(), 1u);

  // Each filter changed while covered clears the rows and searches anew.
  const struct {
    const char *strWhat;
    // The filters are globals, so a lambda without captures is enough to change one.
    void (*pfChange)(void);
    // The changes add up, as no round puts a filter back. The level stays empty once cleared, and
    // without a difficulty as well the query is the bare head. The custom filter adds its pair at
    // 0, but not at its starting value of 2.
    std::vector<std::string> astrQuery;
  } aChanges[] = {
    {"level", [] { men_strServerFilterLevel = ""; }, Query({"Difficulty=Hard"})},
    {"difficulty", [] { men_gdServerFilterDifficulty = GD_NONE; }, Query({})},
    {"customised", [] { men_iServerFilterCustomDifficulty = 0; }, Query({"DifficultyCustomized=0"})},
    {"minimum", [] { men_ctServerFilterPlayersMin = 3; }, Query({"DifficultyCustomized=0"})},
    {"maximum", [] { men_ctServerFilterPlayersMax = 8; }, Query({"DifficultyCustomized=0"})},
  };
  for (const auto &c : aChanges) {
    // Four players keep this session within the limits in every round, even the last, where the
    // minimum has been raised to 3. In the first round no search is running and it is not taken;
    // the row "One" is what fills the list then.
    jg_sp.Queue("Again", 4, 1, 10);
    pms->Step();
    ASSERT_FALSE(Rows(pms).empty()) << c.strWhat;
    const size_t ctQueries = jg_sp.jsp_aastrQueries.size();
    menPushScreen("CFrameTestScreen", nullptr);
    c.pfChange();
    menGetActiveScreen()->Close();
    // The rows go on return, before any step could bring new ones.
    EXPECT_TRUE(Rows(pms).empty()) << c.strWhat;
    // Holds for the player limits too. They leave the query as it was, but the rows were filtered
    // by the old ones, so the sessions must be fetched again.
    ASSERT_EQ(jg_sp.jsp_aastrQueries.size(), ctQueries + 1) << c.strWhat;
    EXPECT_EQ(jg_sp.jsp_aastrQueries.back(), c.astrQuery) << c.strWhat;
  }
  // An empty list searches again even without a change.
  menPushScreen("CFrameTestScreen", nullptr);
  menGetActiveScreen()->Close();
  // The first search, one for each of the five changes and this last one make 5 + 2 = 7.
  EXPECT_EQ(jg_sp.jsp_aastrQueries.size(), std::size(aChanges) + 2);
}

TEST_F(JoinGame, F5AndRefreshClearTheRowsAndSearchAnew) {
  CMSJoinGame *pms = Open();
  ASSERT_NE(pms, nullptr);
  jg_sp.Queue("One", 1, 1, 10);
  pms->Step();
  ASSERT_EQ(Rows(pms).size(), 1u);
  // With a modifier the key is not the refresh.
  pms->OnKeyDown(MEN_KEY_REFRESH, 1);
  // The row is still there, so the key press was ignored.
  EXPECT_EQ(Rows(pms).size(), 1u);
  // The true result says that the screen has used the key.
  EXPECT_TRUE(pms->OnKeyDown(MEN_KEY_REFRESH, 0));
  EXPECT_TRUE(Rows(pms).empty());
  // The old search is stopped once before the new one starts, which leaves one stop against two
  // queries.
  EXPECT_EQ(jg_sp.jsp_ctStops, 1);
  EXPECT_EQ(jg_sp.jsp_aastrQueries.size(), 2u);
  jg_sp.Queue("Two", 1, 1, 10);
  pms->Step();
  ASSERT_EQ(Rows(pms).size(), 1u);
  // The Refresh button's click by name.
  CWidget::FireEvent(pms->ms_pbwRefresh, "OnClick");
  EXPECT_TRUE(Rows(pms).empty());
  // Opening, F5 and the button have each started one search.
  EXPECT_EQ(jg_sp.jsp_aastrQueries.size(), 3u);
}

TEST_F(JoinGame, ThePlayerCardShowsTheMarkedRowsHost) {
  // Given before the screen opens, as the button is shown only when there is a caption.
  jg_sp.jsp_strCard = "Gamer Card";
  CMSJoinGame *pms = Open();
  ASSERT_NE(pms, nullptr);
  pms->Step();
  ASSERT_TRUE(ButtonShown(pms, 2));
  // Visible but of no use yet, because no row is marked.
  EXPECT_FALSE(ButtonEnabled(pms, 2));
  const CAuxButtonModeData *pabmd = pms->ms_pabhAuxButtonHolder->wid_aabAuxButton[2].FindMode(IDENT(MEN_INPUT_MODE_MOUSE));
  ASSERT_NE(pabmd, nullptr);
  EXPECT_STREQ(pabmd->abmd_strLabel, "Gamer Card");
  EXPECT_EQ(pabmd->abmd_mcTrigger, MC_F3);
  jg_sp.Queue("One", 1, 1, 10);
  pms->Step();
  // The new row was marked by itself in the step, which gives the card a host to show.
  EXPECT_TRUE(ButtonEnabled(pms, 2));
  pms->Aux2_OnClick();
  EXPECT_EQ(jg_sp.jsp_astrCardsShown, (std::vector<std::string>{"host of One"}));
  // A row without join data trips the code guard and shows nothing.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Replaces the row's join data with custom data of another class, so the handlers find something
  // that is not null and still cannot use it.
  pms->ms_pwidServerList->wid_cwidWidgets[0]->SetCustomData(new CWidgetTextCustomData);
  pms->Aux2_OnClick();
  pms->JoinServer_OnClick(pms->ms_pwidServerList->wid_cwidWidgets[0]);
  // Two calls were refused, yet only one report is added, so the count does not stand for the
  // number of refusals.
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  EXPECT_EQ(jg_sp.jsp_astrCardsShown.size(), 1u);
  // No network interface was made, so the refused click started no join.
  EXPECT_EQ(if_ppi->pi_pniNetwork, nullptr);
  dbgRearmCodeGuardSites();
}

TEST_F(JoinGame, JoiningARowConnectsToItsHostAsAPlainPlayer) {
  CJgSignedIn si;
  CTestSocketLayer tsl;
  // The platform is made current after the socket layer is built, so the screen searches here,
  // while the client reaches the test's sockets through the pointer set below.
  genvSetCurrent(&jg_sp);
  jg_sp.jsp_psa = &tsl;
  // Both are set so that their clearing by the join can be seen.
  prj_bJoinAsPrivate = TRUE;
  prj_bJoinAsObserver = TRUE;
  CMSJoinGame *pms = Open();
  ASSERT_NE(pms, nullptr);
  // A port other than the default one, so the address checked below must be this session's.
  jg_sp.Queue("One", 1, 1, 10, 25602);
  pms->Step();
  ASSERT_EQ(Rows(pms).size(), 1u);
  // The row's own click, as Join's select or the OK key gives it.
  CWidget::FireEvent(pms->ms_pwidServerList->wid_cwidWidgets[0], "OnClick");
  EXPECT_FALSE(prj_bJoinAsPrivate);
  EXPECT_FALSE(prj_bJoinAsObserver);
  auto *pci = dynamic_cast<CClientInterface *>(if_ppi->pi_pniNetwork);
  ASSERT_NE(pci, nullptr);
  // Nothing answers on the test's sockets in this test, so the client is expected to be still
  // connecting.
  EXPECT_EQ(pci->ni_iState, NIS_CONNECTING);
  // The client keeps the server's address in slot 0.
  const SNetworkAddress &naServer = pci->ci_ciComm.ci_apsSlots[0].ps_naAddress;
  EXPECT_EQ(naServer.na_ulIP, TSL_IP);
  EXPECT_EQ(naServer.na_uwPort, 25602);
  // The client start closed the menus, and with them the search.
  EXPECT_FALSE(jg_sp.jsp_bSearching);
  // Stopped here and not left to TearDown, because the socket layer and the profile are locals of
  // the test and are gone by then.
  if_ppi->StopGame();
  genvSetCurrent(&jg_sp);
}

}  // namespace
