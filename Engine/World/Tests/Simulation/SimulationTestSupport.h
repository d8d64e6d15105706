#pragma once
// For tests of the simulation: a controlled real clock, a stepping test
// entity that notes what the simulation showed it, and worlds of such
// entities written as files and loaded by a simulation through the loader.

#include "Engine/World/Tests/Worlds/WorldTestSupport.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include <functional>
#include <string>
#include <vector>

class CSimTestEntity : public CBaseEntity {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSimTestEntity>(); }
  void mdPostRead(void) override;
  void OnBoot(void) override;
  void OnStep(void) override;
  void OnAfterRestore(void) override;
};

// A world-info entity whose start of a fresh world is noted.
class CSimTestWorldInfo : public CTestWorldInfo {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSimTestWorldInfo>(); }
  void StartWorld(void) override;
};

// What the test entities noted, since the last Clear.
struct SSimTestNotes {
  INDEX stn_ctReadOnLoader = 0;   // read on the loader's thread
  INDEX stn_ctReadElsewhere = 0;
  INDEX stn_ctBoots = 0;
  INDEX stn_ctSteps = 0;
  INDEX stn_ctStepsOutsideTick = 0;  // stepped while the simulation was not in its step
  INDEX stn_ctAfterRestore = 0;
  INDEX stn_ctWorldStarts = 0;    // resets of the world-info entity to the first chapter
  std::vector<FLOAT> stn_afStepTimes;  // prjGetCurrentTime of each step, in seconds
  void Clear(void) { *this = SSimTestNotes(); }
};
SSimTestNotes &simtGetNotes(void);

class SimulationFixture : public WorldFixture {
protected:
  CSimulation *m_psim = nullptr;
  Ptr<CWorld> m_pwoKeep;  // the fixture's world outlives the simulations that run it

  void SetUp() override;
  void TearDown() override;

  // The controlled real clock: its reading, and moving it on.
  static Time &Clock(void);
  static void AdvanceClock(DOUBLE dSeconds);
  // A simulation running the fixture's plain world (no load requested), made
  // current, its last real time the clock's reading.
  CSimulation *RunPlainWorld(void);
  // One frame: the clock moves on by the seconds, then the simulation steps;
  // the seconds of simulation time the frame advanced.
  DOUBLE Frame(DOUBLE dSeconds);

  // A world file under the name, filled by the function (the world is
  // current meanwhile), written to disk and its in-memory file deleted, so
  // that a load reads it again.
  void WriteWorldFile(const char *strFile, const std::function<void(CWorld *)> &fnFill);
  // A world file of ct test entities under the name, written to disk and
  // its in-memory file deleted, so that a load reads it again. With save
  // data when given, and a world-info entity when asked.
  void WriteEntityWorld(const char *strFile, INDEX ct, const CWorldSaveData *pwsd, BOOL bWorldInfo = FALSE);
  // The simulation's saved state (Save_t into memory) written as a world
  // file under the name; the error text, empty on success.
  static std::string SaveStateAsFile(CSimulation *psim, const char *strFile);
  // Steps the simulation (pumping the main thread's resource tasks) until
  // it runs a world or the load gave up; FALSE on time-out.
  BOOL StepUntilRunning(CSimulation *psim);
};
