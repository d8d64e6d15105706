// The cooperative menu: its rows by what the program and the platform have,
// its need of the online platform, and the quick match: the query, the
// popup's shortest stay before "No games found." and the join of the first
// session found at the poll that sees it.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Multiplayer/Cooperative.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Network/Discovery/EnumeratedSession.h"
#include "Network/Interfaces/ClientInterface.h"
#include "Network/Tests/Transport/TestSockets.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A search over sessions the test lays out; it notes the queries and the
// platform calls.
class CCoopSearchEnv : public CTestSocketEnv {
public:
  // One entry per StartSessionEnumeration call, with the filters as key and value pairs in the
  // map's order, so a test can check both how many queries went out and what each one asked.
  std::vector<std::vector<std::pair<std::string, std::string>>> cse_aaQueries;
  // Owned here until TakeEnumeratedSession hands one out; those left over are freed when the
  // search stops.
  std::vector<std::unique_ptr<CEnumeratedSession>> cse_apesFound;
  BOOL cse_bSearching = FALSE;
  // Only a test changes this: neither starting nor stopping a search resets it, so it can be set
  // before the click to have the search finished at its first poll.
  BOOL cse_bComplete = FALSE;
  ULONG cse_ulFlags = 0;
  INDEX cse_ctCommunity = 0;
  explicit CCoopSearchEnv(ISocketsAPI *psa) : CTestSocketEnv(psa) {}
  ULONG GetFlags(void) override { return cse_ulFlags; }
  void StartSessionEnumeration(const CStringMap &smFilters) override {
    std::vector<std::pair<std::string, std::string>> aq;
    for (INDEX i = 0; i < smFilters.Count(); i++) {
      aq.emplace_back(smFilters.GetKey(i).ConstData(), smFilters.GetValue(i).ConstData());
    }
    cse_aaQueries.push_back(aq);
    cse_bSearching = TRUE;
  }
  BOOL IsEnumerating(void) override { return cse_bSearching; }
  BOOL IsEnumerationFinished(void) override { return cse_bComplete; }
  // Hands sessions out in the order they were laid out and gives their ownership to the caller.
  // While no search runs the answer is null, even with sessions waiting.
  CEnumeratedSession *TakeEnumeratedSession(void) override {
    if (!cse_bSearching || cse_apesFound.empty()) return nullptr;
    CEnumeratedSession *pes = cse_apesFound.front().release();
    cse_apesFound.erase(cse_apesFound.begin());
    return pes;
  }
  // Drops the sessions nobody took, so a search started later does not find them. The noted
  // queries and the completion flag stay.
  void StopSessionEnumeration(void) override {
    cse_bSearching = FALSE;
    cse_apesFound.clear();
  }
  void ShowCommunitySessions(void) override { cse_ctCommunity++; }
};

class Cooperative : public frt::FrameFixture {
protected:
  std::unique_ptr<CTestSocketLayer> co_ptsl;
  std::unique_ptr<CCoopSearchEnv> co_pcse;
  CPlayerProfile co_pp;
  CPlayerProfile *co_pppWas = nullptr;
  INDEX co_bPrivateWas = 0, co_bObserverWas = 0;

  void SetUp(void) override {
    FrameFixture::SetUp();
    // The profile's variables of the input are among those a game's start
    // hands to the profile.
    mdDeclareModuleBlocks("Input");
    cvarTakeDefaultCopies();
    co_ptsl = std::make_unique<CTestSocketLayer>();
    // Built over the socket layer, so the layer is made first here and freed last in TearDown.
    co_pcse = std::make_unique<CCoopSearchEnv>(co_ptsl.get());
    genvSetCurrent(co_pcse.get());
    co_pppWas = prjGetPlayerProfile();
    prjSetPlayerProfile(&co_pp);
    co_bPrivateWas = prj_bJoinAsPrivate;
    co_bObserverWas = prj_bJoinAsObserver;
  }
  // The screens close and the game stops while the search environment and the test's profile are
  // still in place. The current environment is cleared before its object is freed, so the global
  // never points at a dead one.
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    if_ppi->StopGame();
    genvSetCurrent(nullptr);
    co_pcse.reset();
    co_ptsl.reset();
    prjSetPlayerProfile(co_pppWas);
    prj_bJoinAsPrivate = co_bPrivateWas;
    prj_bJoinAsObserver = co_bObserverWas;
    FrameFixture::TearDown();
  }
  // Lays the root out by hand at 640 by 480, since no frame has run yet. Null if the pushed screen
  // is not a cooperative menu, which the callers assert on.
  static CMSCooperative *OpenCooperative(void) {
    auto *pms = dynamic_cast<CMSCooperative *>(menPushScreen("CMSCooperative", nullptr));
    if (pms != nullptr) {
      pms->ms_vClientSize = Vector2l(640, 480);
      pms->LayoutRoot();
    }
    return pms;
  }
  // The rows: what each opens (grayed ones marked), or its identifier.
  static std::vector<std::string> Rows(CMenuScreen *pms) {
    std::vector<std::string> astr;
    // A missing panel or list gives an empty result, so the comparison in the test fails instead
    // of the helper crashing.
    CWidget *pwidPanel = CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel"));
    CListWidget *plw = nullptr;
    for (INDEX i = 0; pwidPanel != nullptr && i < pwidPanel->wid_cwidWidgets.Count(); i++) {
      // The null check keeps the first list found; later lists in the panel are passed over.
      if (plw == nullptr) plw = dynamic_cast<CListWidget *>(pwidPanel->wid_cwidWidgets[i]);
    }
    if (plw == nullptr) return astr;
    for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
      CWidget *pwid = plw->wid_cwidWidgets[i];
      auto *plkw = dynamic_cast<CLinkWidget *>(pwid);
      std::string str = plkw != nullptr ? plkw->wid_idScreenMenu.GetName() : pwid->wid_idIdentifier.GetName();
      if (!pwid->IsEnabled()) str += " (grayed)";
      astr.push_back(str);
    }
    return astr;
  }
  // A frame of the popup as the menu step gives it.
  static void Frame(void) { menStepScreens(); }
  // Also null when no screen is open or another kind is on top, so it doubles as the test for the
  // popup being gone.
  static CPopupMenuPleaseWait2 *Popup(void) { return dynamic_cast<CPopupMenuPleaseWait2 *>(menGetActiveScreen()); }
  // The popup as if it had been shown for the seconds.
  static void Age(CPopupMenuPleaseWait2 *ppmpw, FLOAT fSeconds) {
    // The creation stamp moves back instead of the clock moving on: for 1.9 the popup seems to
    // have been created 1.9 seconds ago.
    ppmpw->ms_tmCreationTimestamp = timGetRealTime() - timFromSeconds(fSeconds);
  }
};

TEST_F(Cooperative, ListsItsRowsAndRequiresTheOnlinePlatform) {
  for (const ULONG ulFlags : {(ULONG)0, (ULONG)GEF_COMMUNITY_SESSIONS}) {
    SCOPED_TRACE(ulFlags);
    // Set before the screen opens, so that the rows are built under these flags.
    co_pcse->cse_ulFlags = ulFlags;
    CMSCooperative *pms = OpenCooperative();
    ASSERT_NE(pms, nullptr);
    EXPECT_TRUE(pms->ms_bRequiresOnline);
    EXPECT_STREQ(pms->ms_strMenuName, "RORUMenu.Cooperative=Cooperative");
    // The join and server screens open once the program has them.
    std::vector<std::string> astrRows = {
      std::string(MEN_JOIN_GAME_CLASS) + (menFindScreenClass(MEN_JOIN_GAME_CLASS) ? "" : " (grayed)"),
      std::string(MEN_START_SERVER_CLASS) + (menFindScreenClass(MEN_START_SERVER_CLASS) ? "" : " (grayed)"),
      "QuickMatch"};
    // Index 2 is the place after the join and server rows, which gives join, server,
    // CommunitySessions, QuickMatch.
    if (ulFlags != 0) astrRows.insert(astrRows.begin() + 2, "CommunitySessions");
    EXPECT_EQ(Rows(pms), astrRows);
    if (ulFlags != 0) {
      CWidget::FireEvent(CWidget::FindChild(pms->ms_pwidRoot, IDENT("CommunitySessions")), "OnClick");
      // Only the round with the flag clicks the row, so one call is the total over both rounds.
      EXPECT_EQ(co_pcse->cse_ctCommunity, 1);
    }
    menCloseAllScreens();
    menDeleteClosedScreens();
  }
}

TEST_F(Cooperative, AnEmptySearchStillShowsThePopupForTwoSecondsThenNoGamesFound) {
  CMSCooperative *pms = OpenCooperative();
  ASSERT_NE(pms, nullptr);
  // Complete and empty at the first poll.
  co_pcse->cse_bComplete = TRUE;
  CWidget::FireEvent(CWidget::FindChild(pms->ms_pwidRoot, IDENT("QuickMatch")), "OnClick");
  const std::vector<std::pair<std::string, std::string>> aQuery = {
    {"QueryName", "Coop"}, {"GameType", "Standard"}, {"GameMode", "Cooperative"}};
  // Asserted, not just expected, because the next line reads the first query.
  ASSERT_EQ(co_pcse->cse_aaQueries.size(), 1u);
  EXPECT_EQ(co_pcse->cse_aaQueries[0], aQuery);
  CPopupMenuPleaseWait2 *ppmpw = Popup();
  ASSERT_NE(ppmpw, nullptr);
  EXPECT_STREQ(ppmpw->ms_strMenuName, MEN_QUICK_MATCH_EVENT);
  EXPECT_STREQ(ppmpw->ms_strMessage, "Searching for a game\n...please wait...");
  EXPECT_FLOAT_EQ(ppmpw->ms_fMinDuration, 2.0f);
  EXPECT_FLOAT_EQ(ppmpw->ms_fMaxDuration, 15.0f);
  EXPECT_EQ(ppmpw->ms_pfProgress, &menPollQuickMatch);
  // Before two seconds the popup stays, whatever the search says.
  for (const FLOAT fAge : {0.0f, 1.0f, 1.9f}) {
    Age(ppmpw, fAge);
    Frame();
    ASSERT_EQ(Popup(), ppmpw) << fAge;
  }
  // Just past the two seconds: the next poll's failure may now end the popup.
  Age(ppmpw, 2.05f);
  Frame();
  auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  // Rules out that the box found above is the wait popup itself.
  EXPECT_EQ(dynamic_cast<CPopupMenuPleaseWait2 *>(pmb), nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName, "NoGamesFound");
  ASSERT_NE(pmb->GetMessageLabel(), nullptr);
  EXPECT_STREQ(pmb->GetMessageLabel()->wid_mtxtText.GetDisplayText(), "No games found.");
  // The box lies directly on the cooperative menu, so the popup is gone from between them.
  EXPECT_EQ(pmb->ms_pmsBelow, pms);
}

// Hears every result a closing screen tells.
class CCoopHeardResults : public CBaseMenuEventCallback {
public:
  std::vector<std::string> chr_astrHeard;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnMenuEvent(const char *strMenuName, const char *strEvent) override {
    // Menu name and event are joined by an underscore, so a result told by the popup would begin
    // with MEN_QUICK_MATCH_EVENT, the prefix the join test looks for.
    chr_astrHeard.push_back(std::string(strMenuName) + "_" + strEvent);
  }
};

TEST_F(Cooperative, AFoundSessionIsJoinedAtTheFirstPollThatSeesItAndThePopupGoesWithTheMenus) {
  CCoopHeardResults chr;
  if_ppi->pi_apmecMenuCallbacks.Push() = &chr;
  // Before the popup's shortest stay, and after it.
  for (const FLOAT fAge : {0.5f, 2.5f}) {
    SCOPED_TRACE(fAge);
    // The round before left a client started; it has to go for the check below that no network
    // interface exists while the search is still running.
    menCloseAllScreens();
    menDeleteClosedScreens();
    if_ppi->StopGame();
    // Emptied after the closing above, so results told by that cleanup do not count against this
    // round.
    chr.chr_astrHeard.clear();
    CMSCooperative *pms = OpenCooperative();
    ASSERT_NE(pms, nullptr);
    // Both are set so that the zeros checked after the join prove that joining cleared them.
    prj_bJoinAsPrivate = TRUE;
    prj_bJoinAsObserver = TRUE;
    CWidget::FireEvent(CWidget::FindChild(pms->ms_pwidRoot, IDENT("QuickMatch")), "OnClick");
    CPopupMenuPleaseWait2 *ppmpw = Popup();
    ASSERT_NE(ppmpw, nullptr);
    // Still searching: the popup waits.
    Frame();
    ASSERT_EQ(Popup(), ppmpw);
    EXPECT_EQ(if_ppi->pi_pniNetwork, nullptr);
    // Two hosts answer; the first one taken is joined.
    for (const UWORD uwPort : {25601, 25602}) {
      auto pes = std::make_unique<CEnumeratedSession>();
      pes->es_naAddress = CTestSocketLayer::Address(uwPort);
      co_pcse->cse_apesFound.push_back(std::move(pes));
    }
    // At 0.5 the popup is still inside its shortest stay of two seconds, at 2.5 past it. The join
    // happens in both, since the poll itself joins and does not wait for the popup to end.
    Age(ppmpw, fAge);
    Frame();
    CClientInterface *pci = dynamic_cast<CClientInterface *>(if_ppi->pi_pniNetwork);
    ASSERT_NE(pci, nullptr);
    EXPECT_EQ(pci->ni_iState, NIS_CONNECTING);
    EXPECT_EQ(pci->ci_ciComm.ci_apsSlots[0].ps_naAddress.na_uwPort, 25601);
    EXPECT_EQ(prj_bJoinAsPrivate, 0);
    EXPECT_EQ(prj_bJoinAsObserver, 0);
    // Stopping the search also frees the second host's session, which was never taken.
    EXPECT_FALSE(co_pcse->cse_bSearching);
    // Starting the client closed the menus, the popup with them: it tells
    // nothing, now or later.
    EXPECT_FALSE(menGetScreenStack().Contains(ppmpw));
    // Up to three more frames give a late result the chance to show itself; the loop ends early
    // once no screen is open.
    for (INDEX iFrame = 0; iFrame < 3 && menIsAnyScreenOpen(); iFrame++) Frame();
    for (CMenuScreen *pmsOpen = menGetActiveScreen(); pmsOpen != nullptr; pmsOpen = pmsOpen->ms_pmsBelow) {
      EXPECT_STRNE(pmsOpen->ms_strMenuName, "NoGamesFound");
    }
    // With a start position of 0, rfind can match only at the beginning of the string, so npos
    // means that the result does not start with the popup's name.
    for (const std::string &str : chr.chr_astrHeard) EXPECT_EQ(str.rfind(MEN_QUICK_MATCH_EVENT, 0), std::string::npos) << str;
  }
  for (INDEX i = 0; i < if_ppi->pi_apmecMenuCallbacks.Count(); i++) {
    // chr was pushed once, so the entry that slides into the freed place needs no second look.
    if (if_ppi->pi_apmecMenuCallbacks[i] == &chr) if_ppi->pi_apmecMenuCallbacks.RemoveAtKeepOrder(i);
  }
}

TEST_F(Cooperative, WithoutASearchThePollFails) {
  EXPECT_EQ(menPollQuickMatch(), PFR_FAILED);
  // The search is switched on by hand, without a query: nothing found and not finished counts as
  // running, and the same with the completion flag set counts as failed.
  co_pcse->cse_bSearching = TRUE;
  EXPECT_EQ(menPollQuickMatch(), PFR_RUNNING);
  co_pcse->cse_bComplete = TRUE;
  EXPECT_EQ(menPollQuickMatch(), PFR_FAILED);
}

}  // namespace
