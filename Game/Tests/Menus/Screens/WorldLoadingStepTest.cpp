// The loading screens' world-loading step: what it answers before and
// around a load of the running simulation.

#include "Game/Menus/Screens/WorldLoadingStep.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Loading/WorldLoader.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Game/Project/Running/NullProjectInstance.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The running game, noting the messages it is told.
class CNotedMessages : public CNullProjectInstance {
public:
  std::vector<std::string> nm_astrMessages;
  void OnMessage(const char *strMessage, const CVariantList &vl) override {
    // With its arguments' count: the world name, and a saved game when one was loading.
    nm_astrMessages.push_back(std::string(strMessage) + " " + std::to_string(vl.vl_avnt.Count()));
  }
};

// A network game's interface: not a local game.
class CNetworkGame : public CNetworkInterface {
public:
  BOOL IsServer(void) const override { return TRUE; }
};

class WorldLoadingStep : public ::testing::Test {
protected:
  CSimulation *wls_psimBefore = nullptr;
  CProjectInstance *wls_ppiBefore = nullptr;
  CSimulation wls_sim;

  IProjectInstance *wls_pasBefore = nullptr;
  CNetworkInterface *wls_pniBefore = nullptr;
  CNotedMessages wls_nm;

  void SetUp() override {
    wls_pasBefore = appGetCurrentState();
    appSetCurrentState(&wls_nm);
    wls_pniBefore = netGetNetworkInterface();
    netSetNetworkInterface(nullptr);
    wls_psimBefore = simGetCurrentSimulation();
    wls_ppiBefore = prjGetProjectInstance();
    prjSetProjectInstance(nullptr);
    simSetCurrentSimulation(nullptr);
    dbgRearmCodeGuardSites();
  }
  void TearDown() override {
    wls_sim.sim_pwlLoader->Reset();
    wls_sim.sim_pwoWorld = nullptr;
    netSetNetworkInterface(wls_pniBefore);
    appSetCurrentState(wls_pasBefore);
    simSetCurrentSimulation(wls_psimBefore);
    prjSetProjectInstance(wls_ppiBefore);
  }
  // The loader as it stands once its load has finished and the result is
  // recorded: with the world, or without one.
  void LoadFinished(CWorld *pwoLoaded) {
    wls_sim.RequestWorld("Content/Next.wld", nullptr);
    CWorldLoader &wl = *wls_sim.sim_pwlLoader;
    wl.wl_ulFlags |= WLF_STARTED | WLF_PRELOADED | (pwoLoaded != nullptr ? WLF_SUCCEEDED : WLF_FAILED);
    wl.wl_presLoaded = pwoLoaded;
  }
};

}  // namespace

TEST_F(WorldLoadingStep, WithoutASimulationItFailsAndTripsTheCodeGuardOnce) {
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (INDEX i = 0; i < 2; i++) {
    FLOAT fProgress = 0.5f;
    EXPECT_EQ(menStepWorldLoading(fProgress), WLS_FAILED);
    EXPECT_EQ(fProgress, 0.0f);
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
}

TEST_F(WorldLoadingStep, ATakenWorldOrNoRequestIsDoneAndARequestNotStartedIsLoading) {
  simSetCurrentSimulation(&wls_sim);
  // A world without a script interface factory trips a guard of its own.
  Ptr<CWorld> pwo = new (mdTypeOf<CWorld>()) CWorld;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  FLOAT fProgress = 0.5f;
  EXPECT_EQ(menStepWorldLoading(fProgress), WLS_DONE);

  wls_sim.RequestWorld("Content/Next.wld", nullptr);
  EXPECT_EQ(menStepWorldLoading(fProgress), WLS_LOADING);
  EXPECT_EQ(fProgress, 0.0f);
  // Its world already there: nothing to wait for, requested or not.
  wls_sim.sim_pwoWorld = pwo;
  EXPECT_EQ(menStepWorldLoading(fProgress), WLS_DONE);
  wls_sim.sim_pwlLoader->Reset();
  EXPECT_EQ(menStepWorldLoading(fProgress), WLS_DONE);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(WorldLoadingStep, AFinishedLoadWaitsForTheLocalPlayerGoesToANetworkGameAndIsToldOnceWhenItFailed) {
  simSetCurrentSimulation(&wls_sim);
  Ptr<CWorld> pwo = new (mdTypeOf<CWorld>()) CWorld;
  FLOAT fProgress = 0.0f;

  // A local game's world: held until the player goes on.
  LoadFinished(pwo.Get());
  EXPECT_EQ(menStepWorldLoading(fProgress), WLS_LOCAL_WORLD_LOADED);
  EXPECT_EQ(fProgress, 1.0f);
  EXPECT_TRUE(wls_sim.sim_bHolding);

  // A network game's: the simulation takes it.
  CNetworkGame ng;
  netSetNetworkInterface(&ng);
  EXPECT_EQ(menStepWorldLoading(fProgress), WLS_DONE);
  EXPECT_FALSE(wls_sim.sim_bHolding);
  netSetNetworkInterface(nullptr);

  // No world: the game hears of it once, whatever asks again.
  wls_sim.SetHolding(TRUE);
  LoadFinished(nullptr);
  for (INDEX i = 0; i < 2; i++) EXPECT_EQ(menStepWorldLoading(fProgress), WLS_FAILED);
  EXPECT_EQ(wls_nm.nm_astrMessages, (std::vector<std::string>{"Message.Simulation.WorldLoadFailed 1"}));
  EXPECT_FALSE(wls_sim.sim_bHolding);
}
