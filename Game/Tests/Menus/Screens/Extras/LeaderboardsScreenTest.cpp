// The leaderboards screen: its requests by board and view, the entry rows
// that fill the list as the entries arrive, the messages of an empty view
// and the details of an entry; on a platform of the test's own and on the
// store environment over the process's store service.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Extras/LeaderboardsScreen.h"
#include "Game/Menus/Screens/Dialogs/MultichoiceMenu.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/VirtualListWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamLeaderboards.h"
#include "Network/Store/SteamStatsAndAchievements.h"
#include "Network/Tests/Store/StatsTestService.h"
#include "Platform/Store/StoreIDs.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Files/GameData/GameDataStartup.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Closes the screens and lets the platform go before the test's own
// platform does: a closing screen may still ask it.
class CLbsScreensGuard {
public:
  ~CLbsScreensGuard() {
    menCloseAllScreens();
    menDeleteClosedScreens();
    genvSetCurrent(nullptr);
  }
};


#define LBS_STORE_PORT 25894
// The thin space between digit groups.
#define LBS_SP "\xE2\x80\x89"

// A platform whose boards, entries and state the test sets; it notes the
// requests and releases.
class CBoardsPlatform : public CGameEnvInterface {
public:
  struct SRequest {
    std::string r_strBoard;
    BOOL r_bFriends;
    BOOL r_bAround;
  };
  std::vector<std::string> bp_astrNames;
  std::vector<SRequest> bp_arq;
  std::vector<CStringMap> bp_asmRows;
  INDEX bp_iOwn = -1;
  BOOL bp_bBusy = FALSE;
  BOOL bp_bFailed = FALSE;
  INDEX bp_ctCancels = 0;
  std::vector<std::string> bp_astrCards;

  void GetLeaderboardNames(CStaticStackArray<CString> &astr) override {
    astr.Clear();
    for (const std::string &str : bp_astrNames) astr.Push() = str.c_str();
  }
  void LeaderboardRequest(const char *strBoard, BOOL bFriends, BOOL bAround) override {
    bp_arq.push_back({strBoard, bFriends, bAround});
  }
  INDEX LeaderboardGetOwnRow(void) override { return bp_bBusy ? -1 : bp_iOwn; }
  INDEX LeaderboardGetRowCount(void) override { return bp_bBusy ? -1 : (INDEX)bp_asmRows.size(); }
  const CStringMap *LeaderboardGetRow(INDEX i) override {
    return !bp_bBusy && i >= 0 && i < (INDEX)bp_asmRows.size() ? &bp_asmRows[(size_t)i] : nullptr;
  }
  BOOL LeaderboardIsBusy(void) override { return bp_bBusy; }
  BOOL LeaderboardHasFailed(void) override { return bp_bFailed; }
  void LeaderboardCancel(void) override { bp_ctCancels++; }
  void ShowPlayerCard(const char *strID) override { bp_astrCards.emplace_back(strID); }
};

CStringMap LbsEntry(const char *strPlayer, const char *strScore) {
  CStringMap sm;
  sm.SetValue("Rank", "1");
  sm.SetValue("Player", strPlayer);
  sm.SetValue("Score", strScore);
  sm.SetValue("Difficulty", "2");
  sm.SetValue("Scoremultiplier", "1");
  sm.SetValue("PlayerID", CString::PrintF("id of %1", strPlayer));
  return sm;
}

class Leaderboards : public frt::FrameFixture {
protected:
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    genvSetCurrent(nullptr);
    FrameFixture::TearDown();
  }
  static CMSLeaderboards *Open(void) {
    CMSLeaderboards *pms = dynamic_cast<CMSLeaderboards *>(menPushScreen("CMSLeaderboards", nullptr));
    if (pms != nullptr) pms->ms_vClientSize = Vector2l(640, 480);
    return pms;
  }
  // A frame of the screen: its busy step, then its layout (which builds the rows).
  static void Frame(CMSLeaderboards *pms) {
    pms->IsBusy();
    pms->LayoutRoot();
  }
  static BOOL DetailsEnabled(CMSLeaderboards *pms) {
    CButtonWidget *pbw = pms->ms_pabhAuxHolder != nullptr ? pms->ms_pabhAuxHolder->GetButton(3) : nullptr;
    return pbw != nullptr && pbw->IsEnabled();
  }
  // The texts of the cells of the rows built, row by row.
  static std::vector<std::vector<std::string>> Rows(CMSLeaderboards *pms) {
    std::vector<std::vector<std::string>> aastr;
    CVirtualListWidget *pvl = pms->ms_pwidPlayersList;
    for (INDEX i = 0; i < pvl->wid_avliItems.Count(); i++) {
      const CVirtualListItem &vli = pvl->wid_avliItems[i];
      if (vli.vli_bBlank || vli.vli_bDataPending || vli.vli_pwidRow == nullptr) continue;
      std::vector<std::string> astr;
      for (INDEX iChild = 0; iChild < vli.vli_pwidRow->wid_cwidWidgets.Count(); iChild++) {
        if (auto *plw = dynamic_cast<CLabelWidget *>(vli.vli_pwidRow->wid_cwidWidgets[iChild])) {
          astr.emplace_back(plw->wid_mtxtText.GetDisplayText().ConstData());
        }
      }
      aastr.push_back(astr);
    }
    return aastr;
  }
  // The details screen's player-card button (button 3): its command and
  // label in the mouse mode; none when it was not made.
  static std::string CardButton(CMenuScreen *pms) {
    auto *pabh = dynamic_cast<CAuxButtonHolder *>(CWidget::FindChild(pms->ms_pwidRoot, IDENT("AuxButtonHolder")));
    if (pabh == nullptr || pabh->GetButton(3) == nullptr) return "none";
    const CAuxButtonModeData *pabmd = pabh->wid_aabAuxButton[3].FindMode(IDENT(MEN_INPUT_MODE_MOUSE));
    if (pabmd == nullptr) return "no mouse mode";
    return std::to_string((INDEX)pabmd->abmd_mcTrigger) + " " + pabmd->abmd_strLabel.ConstData();
  }
  static std::string Message(CMSLeaderboards *pms) {
    CLabelWidget *plw = pms->ms_plwSearchMessage;
    return plw != nullptr && plw->IsVisible() ? plw->wid_mtxtText.GetDisplayText().ConstData() : "";
  }
  // The details screen's rows as "caption value".
  static std::vector<std::string> DetailRows(CMSLeaderboardPlayerDetails *pmsd) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < pmsd->ms_plwList->wid_cwidWidgets.Count(); i++) {
      auto *plw = dynamic_cast<CLabelWidget *>(pmsd->ms_plwList->wid_cwidWidgets[i]);
      if (plw == nullptr) continue;
      astr.push_back(std::string(plw->GetTitleText().ConstData()) + " " +
                     plw->wid_mtxtText.GetDisplayText().ConstData());
    }
    return astr;
  }
};

TEST_F(Leaderboards, EachBoardAndViewIsRequestedAndTheEntriesEnableTheDetails) {
  CBoardsPlatform bp;
  bp.bp_astrNames = {"SpAll", "Coop_Nowhere"};
  genvSetCurrent(&bp);
  CLbsScreensGuard sg;
  CMSLeaderboards *pms = Open();
  ASSERT_NE(pms, nullptr);
  ASSERT_EQ(pms->ms_pmwLeaderboard->GetChoiceCount(), 2);
  EXPECT_STREQ(pms->ms_pmwLeaderboard->GetValueText(), "Single Player - Entire Game");
  EXPECT_STREQ(pms->ms_pmwLeaderboard->GetChoiceText(1), "Cooperative - ");
  EXPECT_STREQ(pms->ms_pmwFilter->GetValueText(), "(Friends)");

  // Friends only in the Friends view; around the user in every view but
  // Overall.
  const struct {
    INDEX iBoard, iView;
    const char *strBoard;
    BOOL bFriends, bAround;
  } aCases[] = {
    {0, 0, "SpAll", TRUE, TRUE},
    {0, 1, "SpAll", FALSE, TRUE},
    {0, 2, "SpAll", FALSE, FALSE},
    {1, 2, "Coop_Nowhere", FALSE, FALSE},
    {1, 0, "Coop_Nowhere", TRUE, TRUE},
  };
  ASSERT_EQ(bp.bp_arq.size(), 1u);
  for (size_t i = 0; i < std::size(aCases); i++) {
    const auto &c = aCases[i];
    if (i > 0) {
      if (c.iBoard != pms->ms_pmwLeaderboard->GetCurrentChoice()) pms->ms_pmwLeaderboard->SetSelectedItem(c.iBoard, FALSE);
      if (c.iView != pms->ms_pmwFilter->GetCurrentChoice()) pms->ms_pmwFilter->SetSelectedItem(c.iView, FALSE);
    }
    ASSERT_EQ(bp.bp_arq.size(), i + 1);
    EXPECT_EQ(bp.bp_arq[i].r_strBoard, c.strBoard) << i;
    EXPECT_EQ(bp.bp_arq[i].r_bFriends, c.bFriends) << i;
    EXPECT_EQ(bp.bp_arq[i].r_bAround, c.bAround) << i;
  }

  // Searching, then an empty friends' view says so; Details waits for a row.
  bp.bp_bBusy = TRUE;
  Frame(pms);
  EXPECT_TRUE(pms->ms_pwidProgress->IsVisible());
  EXPECT_EQ(Message(pms), "");
  bp.bp_bBusy = FALSE;
  Frame(pms);
  EXPECT_FALSE(pms->ms_pwidProgress->IsVisible());
  EXPECT_EQ(Message(pms), "No friends have posted to this leaderboard yet!");
  EXPECT_FALSE(DetailsEnabled(pms));
  EXPECT_TRUE(Rows(pms).empty());

  bp.bp_asmRows = {LbsEntry("Brovik", "1234567"), LbsEntry("Jorr", "12")};
  Frame(pms);
  Frame(pms);
  EXPECT_EQ(pms->ms_pwidPlayersList->wid_iVirtualItemCount, 2);
  const std::vector<std::vector<std::string>> aastrWanted = {
    {"1.", "Brovik", "1" LBS_SP "234" LBS_SP "567", "Normal (x1)"}, {"1.", "Jorr", "12", "Normal (x1)"}};
  EXPECT_EQ(Rows(pms), aastrWanted);
  // The empty view's message went with the entries' coming.
  EXPECT_EQ(Message(pms), "");
  EXPECT_TRUE(DetailsEnabled(pms));
  // The first row is selected: OK opens its details.
  EXPECT_EQ(pms->ms_pwidPlayersList->wid_iSelectedVirtualIndex, 0);
  EXPECT_TRUE(pms->DispatchEvent(MC_OK, 0));
  auto *pmsd = dynamic_cast<CMSLeaderboardPlayerDetails *>(menGetActiveScreen());
  ASSERT_NE(pmsd, nullptr);
  EXPECT_EQ(DetailRows(pmsd)[2], "Score: 1" LBS_SP "234" LBS_SP "567");
  // A platform without a player card's text offers none.
  EXPECT_EQ(CardButton(pmsd), "none");
  pmsd->Aux3_OnClick();
  EXPECT_EQ(bp.bp_astrCards, (std::vector<std::string>{"id of Brovik"}));
  pmsd->Close(MC_BACK);

  // The two choices stand side by side, centred in the panel.
  pms->LayoutRoot();
  const Box2l boxBoard = widGetScreenBox(pms->ms_pmwLeaderboard), boxFilter = widGetScreenBox(pms->ms_pmwFilter);
  const Box2l boxPanel = widGetScreenBox(pms->ms_pmwLeaderboard->GetParent());
  EXPECT_LE(std::abs(boxBoard.x1 - boxFilter.x0), 1);
  EXPECT_EQ(boxBoard.y0, boxFilter.y0);
  EXPECT_LE(std::abs((boxBoard.x0 - boxPanel.x0) - (boxPanel.x1 - boxFilter.x1)), 2);
  EXPECT_GT(boxBoard.x1 - boxBoard.x0, boxFilter.x1 - boxFilter.x0);
  // The buttons drop their choice's list down.
  pms->Aux2_OnClick();
  EXPECT_NE(dynamic_cast<CMSMultichoiceMenu *>(menGetActiveScreen()), nullptr);
  menGetActiveScreen()->Close(MC_BACK);
  EXPECT_EQ(menGetActiveScreen(), pms);
  pms->Aux1_OnClick();
  EXPECT_NE(dynamic_cast<CMSMultichoiceMenu *>(menGetActiveScreen()), nullptr);
  menGetActiveScreen()->Close(MC_BACK);

  // Entries past the list's height bring its scroll column: the header's
  // right edge moves in by its width.
  const Box2l boxHeaderWas = widGetScreenBox(pms->ms_pwidListHeader);
  for (INDEX i = 0; i < 60; i++) bp.bp_asmRows.push_back(LbsEntry("Many", "1"));
  Frame(pms);
  Frame(pms);
  const FLOAT fBar = pms->ms_pwidPlayersList->GetScrollColumnWidth();
  ASSERT_GT(fBar, 0.0f);
  EXPECT_NEAR((FLOAT)(boxHeaderWas.x1 - widGetScreenBox(pms->ms_pwidListHeader).x1), fBar, 1.5f);

  // A failed request says so; an entry gone opens no details.
  bp.bp_bFailed = TRUE;
  bp.bp_asmRows.clear();
  pms->RequestLeaderboard();
  Frame(pms);
  EXPECT_EQ(Message(pms), "Unable to retrieve leaderboard!");
  EXPECT_FALSE(DetailsEnabled(pms));
  pms->Aux3_OnClick();
  EXPECT_EQ(menGetActiveScreen(), pms);

  // Closing releases the platform's data.
  EXPECT_EQ(bp.bp_ctCancels, 0);
  pms->Close(MC_BACK);
  menDeleteClosedScreens();
  EXPECT_EQ(bp.bp_ctCancels, 1);
}

TEST_F(Leaderboards, WithoutBoardsNothingIsRequestedAndTheListStaysEmpty) {
  CBoardsPlatform bp;
  bp.bp_asmRows = {LbsEntry("Brovik", "1")};
  genvSetCurrent(&bp);
  CLbsScreensGuard sg;
  CMSLeaderboards *pms = Open();
  ASSERT_NE(pms, nullptr);
  for (INDEX iView = 0; iView < 3; iView++) {
    pms->ms_pmwFilter->SetSelectedItem(iView, FALSE);
    Frame(pms);
    Frame(pms);
  }
  EXPECT_TRUE(bp.bp_arq.empty());
  EXPECT_EQ(pms->ms_pwidPlayersList->wid_iVirtualItemCount, 0);
  EXPECT_TRUE(Rows(pms).empty());
  EXPECT_STREQ(pms->ms_pmwLeaderboard->GetValueText(), "Unknown");
}

// A level list of one level while it lives, loaded by the game-data jobs.
void LbsFillLevels(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &aei) {
  (void)aei;
  SLevelInfo &li = ali.Push();
  li.li_strWorldFileName = "Content/BrovikVimo/Levels/00_Sunlands/0_01_Ruvuzivede.wld";
  li.li_strTitle = "Ruvuzivede Rising";
}
class CLbsLevelList {
public:
  CLbsLevelList() {
    svcStartGameDataJobs();
    svcStartResourceLoader();
    gdmSetLevelListFiller(LbsFillLevels);
    StartLevelListLoading();
    // The list's loading jobs end first.
    gdmWaitForJobs();
  }
  ~CLbsLevelList() {
    StopLevelListLoading();
    gdmWaitForJobs();
    svcStopResourceLoader();
    svcStopGameDataJobs();
    gdmSetLevelListFiller(nullptr);
  }
};

TEST_F(Leaderboards, ALevelsBoardShowsTheLevelsDisplayNameFoundByItsFilesBaseName) {
  CLbsLevelList lll;
  CBoardsPlatform bp;
  bp.bp_astrNames = {"Sp_0_01_Ruvuzivede", "Coop _0_01_RUVUZIVEDE", "Sp_0_02_Drygorge", "0_01_Ruvuzivede"};
  genvSetCurrent(&bp);
  CLbsScreensGuard sg;
  CMSLeaderboards *pms = Open();
  ASSERT_NE(pms, nullptr);
  std::vector<std::string> astrShown;
  for (INDEX i = 0; i < pms->ms_pmwLeaderboard->GetChoiceCount(); i++) {
    astrShown.emplace_back(pms->ms_pmwLeaderboard->GetChoiceText(i).ConstData());
  }
  EXPECT_EQ(astrShown, (std::vector<std::string>{"Single Player - Ruvuzivede Rising", "Cooperative - Ruvuzivede Rising",
                                                 "Single Player - ", " - Ruvuzivede Rising"}));
  // The choices stand for the platform's names.
  EXPECT_STREQ(pms->ms_pmwLeaderboard->GetItemValue(1), "Coop _0_01_RUVUZIVEDE");
  EXPECT_STREQ(pms->ms_astrLeaderboardNames[1], "Coop _0_01_RUVUZIVEDE");
}

// The store environment with its two statistics objects over the process's
// store service, configured from the embedded file.
class CLbsStore {
public:
  CStatsTestService ls_sts{LBS_STORE_PORT};
  CSteamGameEnvInterface ls_sgei;
  std::unique_ptr<CSteamStatsAndAchievements> ls_pssa = std::make_unique<CSteamStatsAndAchievements>();
  std::unique_ptr<CSteamLeaderboards> ls_psl = std::make_unique<CSteamLeaderboards>();

  CLbsStore() {
    ls_sgei.sgei_pssaStats = ls_pssa.get();
    ls_sgei.sgei_pslLeaderboards = ls_psl.get();
    ls_sgei.LoadConfiguration(GD_GAME_ENV_CONFIG_FOLDER);
  }
  ~CLbsStore() {
    ls_sgei.sgei_pssaStats = nullptr;
    ls_sgei.sgei_pslLeaderboards = nullptr;
  }
  // A score written and answered, with the program's tamper mark as given.
  bool Write(const char *strBoard, const char *strScore, const char *strDifficulty, BOOL bTampered) {
    const ULONG ulTamperedWas = syn_ulTampered.exchange(bTampered ? 1 : 0);
    CStringMap sm;
    sm.SetValue("Score", strScore);
    sm.SetValue("Difficulty", strDifficulty);
    sm.SetValue("Scoremultiplier", "3");
    sm.SetValue("Kills", "7");
    sm.SetValue("Killsmax", "9");
    // The mark goes with the upload, which waits for the board's find.
    const INDEX iWrite = ls_sgei.LeaderboardWrite(0, strBoard, sm, 100);
    const bool bAnswered = CStatsTestService::PumpUntil([&]() {
      for (const SSteamLeaderboardWrite &wr : ls_psl->sl_awrWrites) {
        if (wr.slw_iID == iWrite) return wr.slw_iStatus != SLW_IN_PROGRESS;
      }
      return true;
    });
    syn_ulTampered.store(ulTamperedWas);
    return bAnswered;
  }
  // Frames of the screen with the store's answers until its page is in.
  static bool Settle(CMSLeaderboards *pms) {
    return CStatsTestService::PumpUntil([pms]() {
      pms->IsBusy();
      pms->LayoutRoot();
      return !genvGetCurrent()->LeaderboardIsBusy() && pms->ms_pwidProgress != nullptr &&
             !pms->ms_pwidProgress->IsVisible();
    });
  }
};

TEST_F(Leaderboards, OnTheStoreAScoreShowsGroupedItsDetailsAndTamperMarkAndMyScoreWithoutOneSaysSo) {
  CLbsStore ls;
  genvSetCurrent(&ls.ls_sgei);
  CLbsScreensGuard sg;
  ASSERT_TRUE(ls.Write("SpAll", "1234567", "Hard", FALSE));
  ASSERT_TRUE(ls.Write("SpZoziruDemo", "55", "Casual", TRUE));
  CMSLeaderboards *pms = Open();
  ASSERT_NE(pms, nullptr);
  ASSERT_EQ(pms->ms_astrLeaderboardNames.Count(), 34);
  EXPECT_STREQ(pms->ms_pmwLeaderboard->GetValueText(), "Single Player - Entire Game");
  ASSERT_TRUE(CLbsStore::Settle(pms));
  pms->LayoutRoot();
  const std::vector<std::vector<std::string>> aastrOwn = {
    {"1.", "Stats Tester", "1" LBS_SP "234" LBS_SP "567", "Hard (x3)"}};
  EXPECT_EQ(Rows(pms), aastrOwn);
  ASSERT_TRUE(DetailsEnabled(pms));
  pms->Aux3_OnClick();
  auto *pmsd = dynamic_cast<CMSLeaderboardPlayerDetails *>(menGetActiveScreen());
  ASSERT_NE(pmsd, nullptr);
  const std::vector<std::string> astrDetails = {"Rank: 1", "Player: Stats Tester",
                                                "Score: 1" LBS_SP "234" LBS_SP "567", "DIFFICULTY: Hard",
                                                "Kills: 7 / 9", "Secrets: -1 / -1", "Playtime: 00:00:00 / 00:00:00"};
  EXPECT_EQ(DetailRows(pmsd), astrDetails);
  EXPECT_STREQ(pmsd->ms_strPlayerID, stoIDToText(stoGetService()->GetUserID()).c_str());
  // The store's player card.
  EXPECT_EQ(CardButton(pmsd), std::to_string((INDEX)MC_F2) + " RORUPlayerList.SteamID=SteamID");
  ASSERT_NE(pmsd->ms_pwidRoot, nullptr);
  pmsd->Close(MC_BACK);

  // A score written by a tampered program carries the mark.
  pms->ms_pmwFilter->SetSelectedItem(MEN_LEADERBOARD_VIEW_OVERALL, FALSE);
  pms->ms_pmwLeaderboard->SetSelectedItem(16, FALSE);
  EXPECT_STREQ(pms->ms_pmwLeaderboard->GetValueText(), "Single Player - ");
  ASSERT_TRUE(CLbsStore::Settle(pms));
  pms->LayoutRoot();
  const std::vector<std::vector<std::string>> aastrTampered = {{"1.", "Stats Tester", "55", "Tampered: Casual (x3)"}};
  EXPECT_EQ(Rows(pms), aastrTampered);

  // My Score on a board without the user's score.
  pms->ms_pmwFilter->SetSelectedItem(MEN_LEADERBOARD_VIEW_MY_SCORE, FALSE);
  pms->ms_pmwLeaderboard->SetSelectedItem(17, FALSE);
  EXPECT_STREQ(pms->ms_pmwLeaderboard->GetValueText(), "Cooperative - Entire Game");
  ASSERT_TRUE(CLbsStore::Settle(pms));
  EXPECT_EQ(Message(pms), "You haven't posted to this leaderboard yet!");
  EXPECT_EQ(pms->ms_pwidPlayersList->wid_iVirtualItemCount, 0);
  EXPECT_TRUE(Rows(pms).empty());
  EXPECT_FALSE(DetailsEnabled(pms));

  pms->Close(MC_BACK);
  menDeleteClosedScreens();
  // The page went with the screen.
  EXPECT_TRUE(ls.ls_psl->sl_arwRows.empty());
}

}  // namespace
