// The loading screen's default progress function: what it answers before,
// during and after a load of the running simulation.

#include "Game/Menus/Screens/Assistant/LoadingScreen.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/Project/Running/NullProjectInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/Resources/LoadingJobs.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <vector>

namespace {

// The running game, noting the messages it is told.
class CPollNotedMessages : public CNullProjectInstance {
public:
  std::vector<std::string> nm_astrMessages;
  void OnMessage(const char *strMessage, const CVariantList &vl) override {
    // With its arguments' count: the world name, and a saved game when one was loading.
    nm_astrMessages.push_back(std::string(strMessage) + " " + std::to_string(vl.vl_avnt.Count()));
  }
};

// A network game's interface: not a local game.
class CPollNetworkGame : public CNetworkInterface {
public:
  BOOL IsServer(void) const override { return TRUE; }
};

class LoadingScreenPoll : public ::testing::Test {
protected:
  CSimulation *lsp_psimBefore = nullptr;
  CProjectInstance *lsp_ppiBefore = nullptr;
  IProjectInstance *lsp_pasBefore = nullptr;
  CNetworkInterface *lsp_pniBefore = nullptr;
  CSimulation lsp_sim;
  CPollNotedMessages lsp_nm;

  void SetUp() override {
    lsp_pasBefore = appGetCurrentState();
    appSetCurrentState(&lsp_nm);
    lsp_pniBefore = netGetNetworkInterface();
    netSetNetworkInterface(nullptr);
    lsp_psimBefore = simGetCurrentSimulation();
    lsp_ppiBefore = prjGetProjectInstance();
    prjSetProjectInstance(nullptr);
    simSetCurrentSimulation(nullptr);
    dbgRearmCodeGuardSites();
  }
  void TearDown() override {
    lsp_sim.sim_pwlLoader->Reset();
    lsp_sim.sim_pwoWorld = nullptr;
    netSetNetworkInterface(lsp_pniBefore);
    appSetCurrentState(lsp_pasBefore);
    simSetCurrentSimulation(lsp_psimBefore);
    prjSetProjectInstance(lsp_ppiBefore);
  }
  // The loader while its preload runs, with this much of it done.
  void Loading(INDEX ctDone, INDEX ctExpected) {
    lsp_sim.RequestWorld("Content/Next.wld", nullptr);
    CWorldLoader &wl = *lsp_sim.sim_pwlLoader;
    wl.wl_ulFlags |= WLF_STARTED;
    wl.wl_plpiProgress->lpi_ctTotal = ctDone;
    wl.wl_plpiProgress->lpi_ctExpected = ctExpected;
  }
  // The loader as it stands once its load has finished and the result is
  // recorded: with the world, or without one.
  void LoadFinished(CWorld *pwoLoaded) {
    lsp_sim.RequestWorld("Content/Next.wld", nullptr);
    CWorldLoader &wl = *lsp_sim.sim_pwlLoader;
    wl.wl_ulFlags |= WLF_STARTED | WLF_PRELOADED | (pwoLoaded != nullptr ? WLF_SUCCEEDED : WLF_FAILED);
    wl.wl_presLoaded = pwoLoaded;
  }
  static EProgressFuncResult Poll(FLOAT &fProgress) {
    CString strText;
    const EProgressFuncResult pfr = menPollWorldLoading(strText, fProgress);
    EXPECT_STREQ(strText, "");
    return pfr;
  }
};

}  // namespace

TEST_F(LoadingScreenPoll, WithoutASimulationItFailsAndTripsTheCodeGuardOnce) {
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (INDEX i = 0; i < 2; i++) {
    FLOAT fProgress = 0.5f;
    EXPECT_EQ(Poll(fProgress), PFR_FAILED);
    EXPECT_EQ(fProgress, 0.5f);
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  EXPECT_TRUE(lsp_nm.nm_astrMessages.empty());
}

TEST_F(LoadingScreenPoll, AWorldThereOrNoRequestIsASuccessAndARunningLoadIsPacedAndMeasured) {
  simSetCurrentSimulation(&lsp_sim);
  // A world without a script interface factory trips a guard of its own.
  Ptr<CWorld> pwo = new (mdTypeOf<CWorld>()) CWorld;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  FLOAT fProgress = 0.0f;
  EXPECT_EQ(Poll(fProgress), PFR_SUCCESS);

  // Three quarters of the preload done: the screen is paced by 10 ms.
  Loading(3, 4);
  const auto tpBefore = std::chrono::steady_clock::now();
  EXPECT_EQ(Poll(fProgress), PFR_RUNNING);
  EXPECT_GE(std::chrono::steady_clock::now() - tpBefore, std::chrono::milliseconds(10));
  EXPECT_FLOAT_EQ(fProgress, 0.75f);
  EXPECT_TRUE(lsp_sim.sim_bHolding);
  // Its world already there: nothing to wait for, requested or not.
  lsp_sim.sim_pwoWorld = pwo;
  EXPECT_EQ(Poll(fProgress), PFR_SUCCESS);
  lsp_sim.sim_pwlLoader->Reset();
  EXPECT_EQ(Poll(fProgress), PFR_SUCCESS);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(LoadingScreenPoll, AFinishedLoadWaitsForTheLocalPlayerGoesToANetworkGameAndIsToldOnceWhenItFailed) {
  simSetCurrentSimulation(&lsp_sim);
  Ptr<CWorld> pwo = new (mdTypeOf<CWorld>()) CWorld;
  FLOAT fProgress = 0.0f;

  // A local game's world: held until the player goes on.
  LoadFinished(pwo.Get());
  EXPECT_EQ(Poll(fProgress), PFR_SUCCESS_EVENTONLY);
  EXPECT_EQ(fProgress, 1.0f);
  EXPECT_TRUE(lsp_sim.sim_bHolding);

  // A network game's: the simulation takes it.
  CPollNetworkGame ng;
  netSetNetworkInterface(&ng);
  EXPECT_EQ(Poll(fProgress), PFR_SUCCESS);
  EXPECT_FALSE(lsp_sim.sim_bHolding);
  netSetNetworkInterface(nullptr);

  // No world: the game hears of it once, whatever asks again.
  lsp_sim.SetHolding(TRUE);
  LoadFinished(nullptr);
  for (INDEX i = 0; i < 2; i++) EXPECT_EQ(Poll(fProgress), PFR_FAILED);
  lsp_sim.ReportFailedLoad();
  EXPECT_EQ(lsp_nm.nm_astrMessages, (std::vector<std::string>{"Message.Simulation.WorldLoadFailed 1"}));
  EXPECT_FALSE(lsp_sim.sim_bHolding);
}
