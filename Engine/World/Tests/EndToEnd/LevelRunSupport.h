#pragma once
// For the tests of a level run whole: a level of two relay entities (the
// first starts the second with an event of its EventEType when it first
// steps) and a script entity whose script waits for that event and then for
// one second; the simulation that loads it through the loader thread and
// ticks it at a fixed rate of ten ticks a second.

#include "Engine/World/Tests/Simulation/SimulationTestSupport.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Events/EntityEvents.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include <string>
#include <vector>

class CSavedGame;

class CE2eRelayEntity : public SBaseEntity {
public:
  CString re_strRole;                        // "relay" or "target", for the notes
  EventEType re_eetEvent = EET_IGNORE;       // what it sends its target
  CE2eRelayEntity *re_penTarget = nullptr;   // none: it sends nothing
  BOOL re_bSent = FALSE;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  void OnBoot(void) override;
  void OnStep(void) override;
  INDEX HandleEvent(const CEntityEvent &ee) override;
};

// What the relay entities noted, since the last Clear.
struct SE2eNotes {
  INDEX en_ctReadOnLoader = 0;
  INDEX en_ctReadElsewhere = 0;
  INDEX en_ctBoots = 0;
  std::vector<std::string> en_astrEvents;  // "<role> <event ID>" per event received
  void Clear(void) { *this = SE2eNotes(); }
};
SE2eNotes &e2eGetNotes(void);

class LevelRunFixture : public SimulationFixture {
protected:
  const char *e2e_strLevelFile = "Temp/EndToEnd/Level.wld";
  const char *e2e_strRestoredFile = "Temp/EndToEnd/Restored.wld";

  void SetUp() override;
  void TearDown() override;

  // The level, written as a file (its in-memory file deleted).
  void WriteLevel(const char *strFile);
  // A new current simulation that loads the world (restoring the saved game
  // when given) and runs it; fails the test when it does not.
  void StartLevel(const char *strFile, CSavedGame *psgSaved);
  // Deletes the simulation; its world's file stays in the stock.
  void StopLevel(void);
  // Steps the simulation ct times (a tick of 0.1 s each).
  void Ticks(INDEX ct);
  // The simulation's state as its saving writes it; empty on failure.
  std::string SaveState(void);
  static CScriptEntity *FindScriptEntity(CWorld *pwo);
};
