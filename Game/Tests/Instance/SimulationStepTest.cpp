// The running game's simulation step: what it does without a simulation,
// the menu-gated stop, the interface pause, a client that is not ready,
// demo mode and a dedicated server without players.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Instance/DemoContext.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Input/Devices/InputDevice.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDeviceRouter.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include <cmath>

// The input service's table, which a test makes when the run has none.
void inpCreateInjectedButtons(void);
void inpDeleteInjectedButtons(void);

namespace pit {
namespace {

// A network interface whose role, updates and player slots the test sets.
class CStepTestNetwork : public CNetworkInterface {
public:
  BOOL stn_bClient = FALSE;
  BOOL stn_bLocal = TRUE;
  BOOL stn_bPlayers = FALSE;
  std::vector<INDEX> stn_aiPhases;
  BOOL IsClient(void) const override { return stn_bClient; }
  BOOL IsServer(void) const override { return !stn_bClient && !stn_bLocal; }
  BOOL IsLocal(void) const override { return stn_bLocal; }
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
  CStepTestNetwork() { ni_iState = NIS_RUNNING; }
  void MessageLoop(void) override { stn_aiPhases.push_back(netGetUpdatePhase()); }
  BOOL HasPeers(void) const override { return stn_bPlayers; }
};

// A pad (the combined one unless renamed), with one control the test sets.
class CStepTestPad : public CInputDevice {
public:
  FLOAT stp_fValue = 0.0f;
  CString stp_strName = INP_GAMEPAD_ROUTER;
  CString GetName(void) override { return stp_strName; }
  CString GetDisplayName(void) override { return INP_GAMEPAD_ROUTER; }
  INDEX GetControlCount(void) override { return 2; }
  CString GetControlName(INDEX) override { return "A"; }
  CString GetControlDisplayName(INDEX) override { return "A"; }
  BOOL IsConnected(void) override { return TRUE; }
  void StartExclusiveMode(void) override {}
  void StopExclusiveMode(void) override {}
  void Poll(void) override {}
  void ClearControls(void) override { stp_fValue = 0.0f; }
  void SetControlValue(INDEX, FLOAT fValue) override { stp_fValue = fValue; }
  FLOAT GetControlValue(INDEX iControl) override { return iControl == 1 ? stp_fValue : 0.0f; }
};

Time sst_tmClock{(SQUAD)500 << 32};
Time SstReadClock(void) { return sst_tmClock; }

class SimulationStep : public InstanceFixture {
protected:
  CSimulation *ss_psim = nullptr;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    timSetRealTimeSource(SstReadClock);
    // The fixture's files are kept by raw pointers.
    net_bBlockStockCleanup = 1;
    if_ppi->pi_bRunning = TRUE;
  }
  void TearDown(void) override {
    InstanceFixture::TearDown();
    net_bBlockStockCleanup = 0;
    timSetRealTimeSource(nullptr);
  }
  static void AdvanceClock(DOUBLE dSeconds) { sst_tmClock.value += (SQUAD)std::llround(dSeconds * 4294967296.0); }
  // The instance runs an empty world; its clock starts now.
  CSimulation *RunWorld(void) {
    ss_psim = prjCreateSimulation();
    if_ppi->pi_psimSimulation = ss_psim;
    ss_psim->sim_pwoWorld = wldCreateEmptyWorldFile();
    ss_psim->sim_bWorldRunning = TRUE;
    ss_psim->sim_tmLastReal = sst_tmClock;
    return ss_psim;
  }
  // One frame of the given real seconds.
  BOOL Frame(DOUBLE dSeconds) {
    AdvanceClock(dSeconds);
    return if_ppi->SimulationStep();
  }
  // The network interface is the instance's (it deletes it).
  CStepTestNetwork *InstallNetwork(void) {
    CStepTestNetwork *pni = new CStepTestNetwork;
    if_ppi->pi_pniNetwork = pni;
    return pni;
  }
};

TEST_F(SimulationStep, WithoutASimulationOnlyTheNetworkInterfaceIsCleared) {
  CStepTestNetwork ni;
  netSetNetworkInterface(&ni);
  EXPECT_TRUE(if_ppi->SimulationStep());
  EXPECT_EQ(netGetNetworkInterface(), nullptr);
  EXPECT_TRUE(ni.stn_aiPhases.empty());
  // A game that quits ends the loop.
  if_ppi->pi_bRunning = FALSE;
  EXPECT_FALSE(if_ppi->SimulationStep());
}

TEST_F(SimulationStep, AStopAfterTheMenusWaitsForTheLastScreenAndSkipsTheWorldStep) {
  RunWorld();
  CStepTestNetwork *pni = InstallNetwork();
  if_ppi->pi_iStopMode = PSM_NOMENUS;
  ASSERT_NE(menPushScreen("CTestScreen", nullptr), nullptr);
  ASSERT_TRUE(Frame(0.05));
  EXPECT_EQ(ss_psim->sim_ctSteps, 1);
  EXPECT_EQ(pni->stn_aiPhases, (std::vector<INDEX>{0, 1}));
  EXPECT_EQ(if_ppi->pi_psimSimulation, ss_psim);

  menGetActiveScreen()->Close();
  ASSERT_TRUE(Frame(0.05));
  // Stopped in this frame: no world step, no network phase; the main menu
  // gets a simulation of its own, without a world.
  ASSERT_NE(if_ppi->pi_psimSimulation, nullptr);
  EXPECT_FALSE(if_ppi->pi_psimSimulation->HasWorld());
  EXPECT_EQ(simGetCurrentSimulation(), if_ppi->pi_psimSimulation);
  EXPECT_EQ(if_ppi->pi_iStopMode, PSM_NONE);
  EXPECT_EQ(QueuedStates(), (std::vector<std::string>{"menu CMainMenu 0.500000"}));
}

TEST_F(SimulationStep, TheConsoleHoldsALocalGameButNotANetworkGame) {
  RunWorld();
  Frame(0.05);
  const Time tmStart = ss_psim->GetCurrentTime();
  if_ppi->pi_gchConsole.Show(TRUE);
  Frame(0.05);
  Frame(0.05);
  EXPECT_TRUE(ss_psim->sim_bInterfacePause);
  EXPECT_EQ(ss_psim->GetCurrentTime(), tmStart);

  // A network game that is not local steps on.
  CStepTestNetwork *pni = InstallNetwork();
  pni->stn_bLocal = FALSE;
  Frame(0.05);
  EXPECT_GT(ss_psim->GetCurrentTime(), tmStart);

  // Closed: the hold is lifted.
  if_ppi->pi_gchConsole.Show(FALSE);
  Frame(0.05);
  EXPECT_FALSE(ss_psim->sim_bInterfacePause);
}

TEST_F(SimulationStep, AClientWhoseWorldIsNotReadyRunsNoNetworkPhaseAndNoWorldStep) {
  RunWorld();
  CStepTestNetwork *pni = InstallNetwork();
  pni->stn_bClient = TRUE;
  pni->stn_bLocal = FALSE;
  ss_psim->sim_bWorldReady = FALSE;
  Frame(0.05);
  EXPECT_TRUE(pni->stn_aiPhases.empty());
  EXPECT_EQ(ss_psim->sim_ctSteps, 0);
  ss_psim->sim_bWorldReady = TRUE;
  Frame(0.05);
  EXPECT_EQ(pni->stn_aiPhases, (std::vector<INDEX>{0, 1}));
  EXPECT_EQ(ss_psim->sim_ctSteps, 1);
}

TEST_F(SimulationStep, KioskDemoGoesToStandardModeOnPadInputAndEndsWhenIdle) {
  RunWorld();
  CStepTestPad pad;
  inpRegisterDevice(&pad);
  if_ppi->pi_pdcDemo = new CDemoContext;
  CDemoContext &dc = *if_ppi->pi_pdcDemo;
  dc.SetTimeout(10.0f);
  dc.SetMode(TRUE);
  dc.ResetIdleTimer();
  CLogLines ll;
  AdvanceClock(8.0);
  pad.stp_fValue = 0.5f;
  EXPECT_TRUE(Frame(0.05));
  EXPECT_FALSE(dc.dc_bKiosk);
  EXPECT_TRUE(ll.Has("Changing to standard demo mode.\n"));
  // The idle time started again at the input.
  pad.stp_fValue = 0.0f;
  AdvanceClock(8.0);
  EXPECT_TRUE(Frame(0.05));
  AdvanceClock(3.0);
  EXPECT_FALSE(Frame(0.05));
  inpUnregisterDevice(&pad);
}

TEST_F(SimulationStep, WatchingForDemoActivityLeavesTheCombinedPadWithoutATarget) {
  RunWorld();
  CStepTestPad apad[2];
  apad[0].stp_strName = "Gamepad0";
  apad[1].stp_strName = "Gamepad1";
  for (CStepTestPad &pad : apad) inpRegisterDevice(&pad);
  CInputDeviceRouter idr;
  idr.idr_strName = INP_GAMEPAD_ROUTER;
  for (CStepTestPad &pad : apad) idr.AddMember(&pad);
  idr.SetSelectOnAnyControl(TRUE);
  inpRegisterDevice(&idr);
  if_ppi->pi_pdcDemo = new CDemoContext;
  CDemoContext &dc = *if_ppi->pi_pdcDemo;
  dc.SetMode(TRUE);
  for (BOOL bAutoSelect : {TRUE, FALSE}) {
    SCOPED_TRACE(bAutoSelect);
    idr.SetAutoSelect(bAutoSelect);
    dc.SetMode(TRUE);
    apad[1].stp_fValue = 0.5f;
    EXPECT_TRUE(Frame(0.05));
    apad[1].stp_fValue = 0.0f;
    // The activity was seen through the pad, which picked none of its members.
    EXPECT_FALSE(dc.dc_bKiosk);
    EXPECT_EQ(idr.idr_iTarget, -1);
    EXPECT_EQ(idr.GetAutoSelect(), bAutoSelect);
  }
  inpUnregisterDevice(&idr);
  for (INDEX i = 1; i >= 0; i--) inpUnregisterDevice(&apad[i]);
}

TEST_F(SimulationStep, InjectedButtonsLeaveOnceReleasedOnlyWhileTheGameReadsInput) {
  RunWorld();
  const BOOL bHadTable = inpGetInjectedButtons() != nullptr;
  if (!bHadTable) inpCreateInjectedButtons();
  // Without a window implementation the application counts as active.
  CStdWndSystem sws;
  IWindowSystem *pwsWas = wnd_pWindowSystem;
  wnd_pWindowSystem = &sws;
  CStepTestPad pad;
  inpRegisterDevice(&pad);
  const ULONG ulControl = inpMakeControlID(pad.id_iDevice, 1);
  CInjectedButtons &ib = *inpGetInjectedButtons();
  const struct {
    BOOL bActive;
    BOOL bLeft;
  } aCases[] = {{TRUE, TRUE}, {FALSE, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bActive);
    if_ppi->pi_bAppActive = c.bActive;
    // Taking the devices clears their controls: that frame comes first.
    Frame(0.05);
    ASSERT_EQ(prjIsInputCaptured(), c.bActive);
    inpInjectButton(ulControl);
    // Held: it stays; released, it leaves on the second read after.
    pad.stp_fValue = 1.0f;
    Frame(0.05);
    EXPECT_TRUE(ib.Contains(ulControl));
    pad.stp_fValue = 0.0f;
    Frame(0.05);
    EXPECT_TRUE(ib.Contains(ulControl));
    const ULONG ulChanges = ib.GetChangeCounter();
    Frame(0.05);
    EXPECT_EQ(ib.Contains(ulControl), !c.bLeft);
    EXPECT_EQ(ib.GetChangeCounter(), c.bLeft ? ulChanges + 1 : ulChanges);
    // Read with nothing in it, the table's counter stays.
    Frame(0.05);
    EXPECT_EQ(ib.GetChangeCounter(), c.bLeft ? ulChanges + 1 : ulChanges);
    ib.ib_aib.Clear();
  }
  if_ppi->UpdateInputCapture(FALSE);
  if_ppi->pi_bAppActive = FALSE;
  inpUnregisterDevice(&pad);
  wnd_pWindowSystem = pwsWas;
  if (!bHadTable) inpDeleteInjectedButtons();
}

TEST_F(SimulationStep, AnEmptyDedicatedServerPausesUntilAPlayerJoins) {
  RunWorld();
  simSetCurrentSimulation(ss_psim);
  CStepTestNetwork *pni = InstallNetwork();
  pni->stn_bLocal = FALSE;
  if_ppi->pi_bDedicatedServer = TRUE;
  CLogLines ll;
  Frame(0.05);
  // The message's leading line feed ends a line of its own.
  EXPECT_TRUE(ll.Has("Pausing server - no players.\n"));
  EXPECT_TRUE(ss_psim->sim_bPaused);
  // Paused once, not every frame.
  Frame(0.05);
  EXPECT_EQ(ll.Count(LL_ALL, "Pausing server"), 1);
  pni->stn_bPlayers = TRUE;
  Frame(0.05);
  EXPECT_TRUE(ll.Has("Unpausing server - player joining.\n"));
  EXPECT_FALSE(ss_psim->sim_bPaused);
  EXPECT_TRUE(if_ppi->pi_bPlayersPresent);
}

}  // namespace
}  // namespace pit
