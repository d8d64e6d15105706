// What level scripts do with time through the world information: the
// real-time factor fades over simulation seconds, a world reset ends a
// fade, a paused simulation resumes from the console's pause toggle (but
// not on a connected client whose world waits for the server), and the
// bomb's explosion time.
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/Admin/AdminFunctions.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Network/NetworkState.h"
#include <limits>
#include <utility>
#include <vector>

namespace {

// Tests here change global state, the real-time factor and the network state, so the old values
// are kept in members and put back afterwards.
class WorldInfoTime : public WorldInfoFixture {
protected:
  CWitWorldInfo *wt_pwie = nullptr;
  Time wt_tmStart{0};
  // These initialisers run when the fixture is constructed, before SetUp, so they catch the values
  // from before the test.
  FLOAT wt_fSavedFactor = simRealTimeFactor;
  SNetworkState wt_nsSaved = netGetState();

  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    wt_pwie = NewWorldInfo();
    wt_tmStart = Now();
  }
  void TearDown(void) override {
    simRealTimeFactor = wt_fSavedFactor;
    netSetState(wt_nsSaved);
    ecf_game.GetSimulation()->sim_bPaused = FALSE;
    WorldInfoFixture::TearDown();
  }
  // The seconds count from wt_tmStart, not from the last step. The clock moves first, then OnStep
  // is called by hand, which is where the fade reads the new time.
  void StepAt(DOUBLE dSeconds) {
    StepTo(wt_tmStart + simSecondsToTime(dSeconds));
    wt_pwie->OnStep();
  }
};

// The fade is linear: from 1 to 0.25 over 2 seconds, the factor after 1 second is 1 - 0.75 / 2 =
// 0.625. A negative, NaN or infinite target is replaced by 1, so 0.5 reaches 0.75 halfway. A fade
// time of 0 or NaN applies the target at the next step.
TEST_F(WorldInfoTime, TheRealTimeFactorFadesOverSimulationSeconds) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    FLOAT fFrom, fFactor, fFadeIn;
    std::vector<std::pair<DOUBLE, FLOAT>> aSteps;  // seconds after the call, factor then
  } acases[] = {
    {1.0f, 0.25f, 2.0f, {{1.0, 0.625f}, {2.0, 0.25f}}},
    {1.0f, 2.0f, 0.0f, {{0.0, 2.0f}}},
    {0.5f, -3.0f, 1.0f, {{0.5, 0.75f}, {1.0, 1.0f}}},
    {0.5f, fNaN, 1.0f, {{1.0, 1.0f}}},
    {0.5f, std::numeric_limits<FLOAT>::infinity(), 1.0f, {{0.5, 0.75f}, {1.0, 1.0f}}},
    {1.0f, 0.5f, fNaN, {{0.0, 0.5f}}},
  };
  for (const auto &c : acases) {
    StepAt(0.0);
    simRealTimeFactor = c.fFrom;
    wt_pwie->SetRealTimeFactor(c.fFactor, c.fFadeIn);
    for (const auto &[dSeconds, fExpected] : c.aSteps) {
      StepAt(dSeconds);
      EXPECT_FLOAT_EQ(simRealTimeFactor, fExpected) << c.fFactor << " at " << dSeconds;
    }
    // -1 stands for no fade pending, so a finished fade has to put it back.
    EXPECT_EQ(wt_pwie->en_fDesiredRTF, -1.0f) << c.fFactor;
  }
}

TEST_F(WorldInfoTime, AFactorAlreadyAtTheTargetLeavesTheFadePendingAndAResetEndsIt) {
  wt_pwie->SetRealTimeFactor(0.5f, 4.0f);
  // Set from outside to the very target, the factor gives the step nothing to do, and the step
  // does not mark the fade as finished either.
  simRealTimeFactor = 0.5f;
  StepAt(1.0);
  EXPECT_EQ(simRealTimeFactor, 0.5f);
  EXPECT_EQ(wt_pwie->en_fDesiredRTF, 0.5f);
  // The reset drops the pending target and also returns the factor to normal speed.
  wt_pwie->ClearRuntimeLists();
  EXPECT_EQ(simRealTimeFactor, 1.0f);
  EXPECT_EQ(wt_pwie->en_fDesiredRTF, -1.0f);
}

TEST_F(WorldInfoTime, APausedLocalGameResumesFromThePauseToggle) {
  CSimulation *psim = ecf_game.GetSimulation();
  wt_pwie->PauseSimulation();
  EXPECT_TRUE(psim->sim_bPaused);
  jorrPauseGame();
  EXPECT_FALSE(psim->sim_bPaused);
}

TEST_F(WorldInfoTime, AConnectedClientStaysPausedWhileItsWorldWaitsForTheServer) {
  CSimulation *psim = ecf_game.GetSimulation();
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  netSetState(ns);
  const BOOL bWasReady = psim->sim_bWorldReady;
  // Not ready, the simulation stays paused; ready, the same call resumes it. The pause is set
  // again in each pass so that both start alike.
  for (BOOL bReady : {FALSE, TRUE}) {
    psim->sim_bWorldReady = bReady;
    psim->sim_bPaused = TRUE;
    simUnpause();
    EXPECT_EQ(psim->sim_bPaused, !bReady) << bReady;
  }
  psim->sim_bWorldReady = bWasReady;
}

TEST_F(WorldInfoTime, TheBombTimeIsKeptWhereItRunsAndOnlyFromTheServerOnAClient) {
  StepAt(3.0);
  wt_pwie->OnBrovikBombExploded();
  EXPECT_EQ(wt_pwie->en_tmBrovikBombExploded.value, Now().value);
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  netSetState(ns);
  StepAt(4.0);
  // On a client this local call is ignored: the stored time stays at 3 seconds although the clock
  // stands at 4.
  wt_pwie->OnBrovikBombExploded();
  EXPECT_EQ(wt_pwie->en_tmBrovikBombExploded.value, (wt_tmStart + simSecondsToTime(3.0)).value);
}

}  // namespace
