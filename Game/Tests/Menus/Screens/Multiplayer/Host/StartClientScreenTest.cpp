// The connecting screen over a client interface of the test's own, on a
// clock of the test's own: the popup's progress by connection state, no
// popup for a connection already made, the popup's success, a time-out
// that disconnects and tells the player, whose OK leads to the main menu,
// and the holds balanced on every way out.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Multiplayer/Host/StartClientScreen.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/States/MenuState.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/Project/Running/ProjectInstance.h"
#include <gtest/gtest.h>
#include <string>

using namespace frt;

namespace {

Time _tmConnectingNow = Time{(SQUAD)7000 * TIM_ONESECOND};
Time ConnectingNow(void) { return _tmConnectingNow; }

// A client that is as far in its handshake as the test says.
class CHandshakeClient : public CNetworkInterface {
public:
  INDEX hc_ctDisconnects = 0;
  BOOL IsClient(void) const override { return TRUE; }
  BOOL IsConnected(void) const override { return ni_iState >= NIS_CONNECTING && ni_iState <= NIS_RUNNING; }
  void Disconnect(void) override {
    hc_ctDisconnects++;
    ni_iState = NIS_INACTIVE;
  }
};

// A local game: no client at all.
class CLocalGameInterface : public CNetworkInterface {
public:
  BOOL IsLocal(void) const override { return TRUE; }
};

class StartClientScreen : public FrameFixture {
protected:
  CHandshakeClient sc_hc;
  Time sc_tmStart;

  void SetUp(void) override {
    FrameFixture::SetUp();
    timSetRealTimeSource(ConnectingNow);
    sc_tmStart = _tmConnectingNow;
    sc_hc.ni_iState = NIS_CONNECTING;
    netSetNetworkInterface(&sc_hc);
  }
  void TearDown(void) override {
    netSetNetworkInterface(nullptr);
    timSetRealTimeSource(nullptr);
    FrameFixture::TearDown();
  }
  // The screen over the fixture's, as the client's start opens it.
  CMSStartClient *Open(void) { return dynamic_cast<CMSStartClient *>(menPushScreen(MEN_START_CLIENT_CLASS, nullptr)); }
  // One menu frame at the seconds after the start: every screen's step,
  // then the top one's busy step.
  void FrameAt(DOUBLE dSeconds) {
    _tmConnectingNow = Time{sc_tmStart.value + (SQUAD)(dSeconds * (DOUBLE)TIM_ONESECOND)};
    CMenuScreen *pms = menGetActiveScreen();
    if (pms == nullptr) return;
    menStepScreensBelow(pms);
    pms->Step();
    pms->IsBusy();
  }
  static BOOL IsStacked(const CMenuScreen *pms) { return menGetScreenStack().Contains(pms); }
  // The server's world begins to load on the client, in the foreground
  // (the instance's simulation goes with the instance).
  void BeginTheWorldLoad(void) {
    if (if_ppi->pi_psimSimulation == nullptr) if_ppi->pi_psimSimulation = prjCreateSimulation();
    if_ppi->pi_psimSimulation->sim_bLoadNotified = TRUE;
    if_ppi->pi_bAppActive = TRUE;
    EXPECT_FALSE(if_ppi->OnWorldLoading("Content/Levels/Joined.wld"));
  }
  BOOL LoadingScreenQueued(void) const {
    for (const std::string &str : QueuedStates()) {
      if (str.find("CMSLoading2") != std::string::npos) return TRUE;
    }
    return FALSE;
  }
};

TEST_F(StartClientScreen, TheProgressFollowsTheClientsConnectionState) {
  const struct {
    INDEX iState;
    EProgressFuncResult pfr;
  } aCases[] = {
    {NIS_INACTIVE, PFR_FAILED},    {NIS_CONNECTING, PFR_RUNNING}, {NIS_REQUESTSENT, PFR_RUNNING},
    {NIS_CHALLENGED, PFR_RUNNING}, {NIS_LOADING, PFR_SUCCESS},    {NIS_RUNNING, PFR_SUCCESS},
    {NIS_SHUTTINGDOWN, PFR_FAILED},
  };
  for (const auto &c : aCases) {
    sc_hc.ni_iState = c.iState;
    EXPECT_EQ(menPollConnectingToHost(), c.pfr) << c.iState;
  }
  // No interface, or one that is no client, never connects.
  CLocalGameInterface lgi;
  lgi.ni_iState = NIS_RUNNING;
  netSetNetworkInterface(&lgi);
  EXPECT_EQ(menPollConnectingToHost(), PFR_FAILED);
  netSetNetworkInterface(nullptr);
  EXPECT_EQ(menPollConnectingToHost(), PFR_FAILED);
}

TEST_F(StartClientScreen, AClientConnectedAtTheFirstFrameGetsNoPopupAndTheScreenClosesAtOnce) {
  for (INDEX iState : {NIS_LOADING, NIS_RUNNING, NIS_INACTIVE}) {
    sc_hc.ni_iState = iState;
    CMSStartClient *pms = Open();
    ASSERT_NE(pms, nullptr);
    EXPECT_TRUE(pms->ms_bPopupPending);
    FrameAt(0.0);
    EXPECT_FALSE(IsStacked(pms)) << iState;
    EXPECT_EQ(menGetActiveScreen(), ff_pfts) << iState;
    EXPECT_EQ(if_ppi->pi_ctHolds, 0);
    menDeleteClosedScreens();
  }
}

TEST_F(StartClientScreen, TheHandshakeShowsThePopupAtLeastTwoSecondsAndItsSuccessLetsTheGameGoOn) {
  CMSStartClient *pms = Open();
  ASSERT_NE(pms, nullptr);
  FrameAt(0.0);
  EXPECT_FALSE(pms->ms_bPopupPending);
  auto *ppmpw = dynamic_cast<CPopupMenuPleaseWait2 *>(menGetActiveScreen());
  ASSERT_NE(ppmpw, nullptr);
  EXPECT_EQ(ppmpw->ms_pmsBelow, pms);
  EXPECT_STREQ(ppmpw->ms_strMenuName, "ConnectingToHost");
  EXPECT_STREQ(ppmpw->ms_strMessage, "Connecting to host\n...please wait...");
  EXPECT_FLOAT_EQ(ppmpw->ms_fMinDuration, 2.0f);
  EXPECT_FLOAT_EQ(ppmpw->ms_fMaxDuration, 10.0f);
  EXPECT_EQ(pms->ms_ctHolds, 1);
  EXPECT_EQ(if_ppi->pi_ctHolds, 1);
  // Connected within the first two seconds: the popup stays to the second.
  sc_hc.ni_iState = NIS_LOADING;
  FrameAt(1.9);
  EXPECT_EQ(menGetActiveScreen(), ppmpw);
  FrameAt(2.0);
  EXPECT_EQ(menGetActiveScreen(), pms);
  EXPECT_EQ(if_ppi->pi_ctHolds, 0);
  EXPECT_EQ(pms->ms_ctHolds, 0);
  // The next frame the screen goes; no second popup, nothing disconnected.
  FrameAt(2.1);
  EXPECT_FALSE(IsStacked(pms));
  EXPECT_EQ(menGetActiveScreen(), ff_pfts);
  EXPECT_EQ(sc_hc.hc_ctDisconnects, 0);
}

// The world the server names loads while the popup shows: the load closes
// every menu screen, the popup and the connecting screen with them, the
// screen's hold is given back on its closing, and the loading screen
// follows.
TEST_F(StartClientScreen, AWorldLoadBegunUnderThePopupClosesTheMenusAndReleasesTheHold) {
  CMSStartClient *pms = Open();
  ASSERT_NE(pms, nullptr);
  FrameAt(0.0);
  ASSERT_NE(dynamic_cast<CPopupMenuPleaseWait2 *>(menGetActiveScreen()), nullptr);
  EXPECT_EQ(if_ppi->pi_ctHolds, 1);
  sc_hc.ni_iState = NIS_LOADING;
  BeginTheWorldLoad();
  EXPECT_EQ(menGetActiveScreen(), nullptr);
  FrameAt(0.1);
  EXPECT_FALSE(IsStacked(pms));
  EXPECT_EQ(if_ppi->pi_ctHolds, 0);
  EXPECT_TRUE(LoadingScreenQueued());
  EXPECT_EQ(sc_hc.hc_ctDisconnects, 0);
}

TEST_F(StartClientScreen, NoConnectionWithinTenSecondsDisconnectsAndItsMessageLeadsToTheMainMenu) {
  CMSStartClient *pms = Open();
  ASSERT_NE(pms, nullptr);
  FrameAt(0.0);
  sc_hc.ni_iState = NIS_CHALLENGED;
  FrameAt(9.9);
  ASSERT_NE(dynamic_cast<CPopupMenuPleaseWait2 *>(menGetActiveScreen()), nullptr);
  EXPECT_EQ(sc_hc.hc_ctDisconnects, 0);
  FrameAt(10.0);
  EXPECT_EQ(sc_hc.hc_ctDisconnects, 1);
  EXPECT_EQ(if_ppi->pi_ctHolds, 0);
  auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_EQ(dynamic_cast<CPopupMenuPleaseWait2 *>(pmb), nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName, "SessionNotAvailable");
  ASSERT_NE(pmb->GetMessageLabel(), nullptr);
  EXPECT_STREQ(pmb->GetMessageLabel()->wid_mtxtText.GetDisplayText(), "This game session is no longer available.");
  // The connecting screen waits under the message.
  FrameAt(10.5);
  EXPECT_TRUE(IsStacked(pms));
  // OK: every screen goes and the main menu follows.
  EXPECT_TRUE(pmb->DispatchEvent(MC_OK, 0));
  EXPECT_EQ(menGetActiveScreen(), nullptr);
  EXPECT_FALSE(IsStacked(pms));
  EXPECT_FALSE(LoadingScreenQueued());
  const std::vector<std::string> astr = QueuedStates();
  ASSERT_FALSE(astr.empty());
  EXPECT_EQ(astr.back().substr(0, astr.back().find(' ', 5)), std::string("menu ") + MEN_MAIN_MENU_CLASS);
}

TEST_F(StartClientScreen, ClosingReleasesEveryHoldStillCounted) {
  CMSStartClient *pms = Open();
  ASSERT_NE(pms, nullptr);
  if_ppi->pi_ctHolds = 2;  // another's, which stay
  for (INDEX i = 0; i < 3; i++) pms->TakeHold();
  EXPECT_EQ(if_ppi->pi_ctHolds, 5);
  // Released twice by the popup's answers is released once.
  pms->ConnectingToHost_OnSuccess();
  EXPECT_EQ(if_ppi->pi_ctHolds, 4);
  pms->Close(0);
  EXPECT_EQ(pms->ms_ctHolds, 0);
  EXPECT_EQ(if_ppi->pi_ctHolds, 2);
  pms->ConnectingToHost_OnSuccess();
  EXPECT_EQ(if_ppi->pi_ctHolds, 2);
  // The project's counter never goes below 0.
  if_ppi->pi_ctHolds = 0;
  if_ppi->ReleaseHold();
  EXPECT_EQ(if_ppi->pi_ctHolds, 0);
}

}  // namespace
