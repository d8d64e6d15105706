// The loading screens' world-loading step: what it answers before and
// around a load of the running simulation.

#include "Game/Menus/Screens/WorldLoadingStep.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Loading/WorldLoader.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>

namespace {

class WorldLoadingStep : public ::testing::Test {
protected:
  CSimulation *wls_psimBefore = nullptr;
  CProjectInstance *wls_ppiBefore = nullptr;
  CSimulation wls_sim;

  void SetUp() override {
    wls_psimBefore = simGetCurrentSimulation();
    wls_ppiBefore = prjGetProjectInstance();
    prjSetProjectInstance(nullptr);
    simSetCurrentSimulation(nullptr);
    dbgRearmCodeGuardSites();
  }
  void TearDown() override {
    wls_sim.sim_pwoWorld = nullptr;
    simSetCurrentSimulation(wls_psimBefore);
    prjSetProjectInstance(wls_ppiBefore);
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
