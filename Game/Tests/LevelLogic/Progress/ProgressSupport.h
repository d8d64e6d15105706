#pragma once
// For the tests of secrets, chapters and the end of a level: the statistics
// fixture (a world with world and game information, a level list and a
// profile), a server network that notes the calls it sends, and on demand
// a simulation that runs a named world over the test's world.

#include "Game/Tests/Stats/StatsSupport.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/LevelLogic/Progress/SecretEntity.h"
#include "Engine/World/Simulation/Simulation.h"

// Runs the world of its name (and accepts changes to others).
class CPrgSimulation : public CSimulation {
public:
  BOOL IsRunning(void) override { return TRUE; }
  CString GetWorldFileName(void) override { return sim_strWorldName; }
};

class ProgressFixture : public StatsFixture {
protected:
  CGitNetwork pf_net;
  CPrgSimulation *pf_psim = nullptr;

  void SetUp(void) override;
  void TearDown(void) override;
  // The simulation runs the sample world over the test's world (its clock
  // is not the test's: no thinks run meanwhile).
  void RunWorld(void);
  // The network in the role: a server, or a client.
  void SetRole(BOOL bClient);
  // A secret made from the properties (default ones when null); the
  // properties stay the test's.
  CSecretEntity *NewSecret(CSecretProperties *psp = nullptr);
  // A chapter made from the properties in the world.
  CChapterInfoEntity *NewChapterOf(CChapterInfoProperties *pcip);
  // Runs the thinks due within the seconds from now.
  void Wait(FLOAT fSeconds);
};
