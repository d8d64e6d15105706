#pragma once
// The simulation: it owns the running of one world. It loads the world it is
// asked to run (on the loader thread, Game/Loading/WorldLoader.h), keeps the
// simulation clock, and advances the world in ticks, each in fixed order:
// navigation, decals, the scripting domain, physics, the post-physics step
// and the scheduled deletions. A Step runs the ticks that the real time
// since the last one asks for.
//
//   CSimulation *psim = new CSimulation;
//   psim->RequestWorld("Content/Levels/A.wld", nullptr);  // none: fresh start
//   psim->SetHolding(FALSE);            // the load may be taken over
//   simSetCurrentSimulation(psim);
//   each frame: psim->Step();           // loads, takes over, then ticks
//
// Time is kept in Time units (32.32 fixed point); conversions from seconds
// multiply by 4294967296.0 and round to the nearest integer. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CExceptionContext;
class CStream;
class CWorld;
class CSavedGame;
class CWorldLoader;
class CResourceFile;
class CWorldInfoEntity;

// The simulation settings, one set for all simulations; every step clamps
// them: the minimum tick to [0.001, 0.1] s, the maximum tick to [minimum,
// 0.1] s, the fixed rate and the real-time factor (simRealTimeFactor,
// Game/ProjectGame.h) to at least 0.
// Ticks per second; 0 follows the real clock.
extern FLOAT sim_fFixedRate;
extern FLOAT sim_fMinimumTick;
extern FLOAT sim_fMaximumTick;
// The most game time one step makes up, in seconds: a longer lead of the
// target is dropped.
#define SIM_CATCH_UP_LIMIT 1.0f
// Console variable: a demo played back starts a benchmark.
extern INDEX bmk_bBenchmarkDemos;

class CSimulation : public CMemoryObject {
public:
  INDEX sim_ctSteps = 0;                 // steps that got past world loading
  Ptr<CWorld> sim_pwoWorld;              // the world being run
  CString sim_strWorldName;              // file name of the running world
  CString sim_strName;                   // the application's name; emptied when a load finishes
  Time sim_tmTarget{0};                  // time the clock should reach
  Time sim_tmCurrent{0};                 // time reached by the last tick
  Time sim_tmPrevious{0};                // current time before the last tick
  Time sim_tmLastReal{0};                // real time of the last advance of the target
  DOUBLE sim_dDroppedSeconds = 0.0;      // lead dropped past SIM_CATCH_UP_LIMIT, in all
  FLOAT sim_fLastTickLength = 0.0f;      // seconds of the last tick
  BOOL sim_bPaused = FALSE;              // the target does not advance
  BOOL sim_bInterfacePause = FALSE;      // held by the interface: advances only in a network game
  INDEX sim_aiApplicationWords[2] = {0, 0};
  BOOL sim_bHolding = TRUE;              // a finished load is not taken over
  INDEX sim_iApplicationWord = -1;
  BOOL sim_bInStep = FALSE;              // the phases of a tick run
  Ptr<CWorld> sim_pwoCarryOver;          // the empty world that holds the carried entities
  CStaticStackArray<CMetaPointer> sim_ampCarried;  // the copies carried across a world change
  BOOL sim_bLoadNotified = FALSE;        // the application state was told a load starts
  BOOL sim_bChangePending = FALSE;       // the clients must still hear of the change
  BOOL sim_bWorldRunning = FALSE;        // a loaded world was taken over
  INDEX sim_iChangeValue = 0;            // passed with a world change
  CSavedGame *sim_psgSavedGame = nullptr;  // being restored; none for a fresh start (not owned)
  CWorldLoader *sim_pwlLoader = nullptr;   // owned
  BOOL sim_bNotifyEnvironment = TRUE;    // the game environment hears of stopped worlds
  Time sim_tmLoadRequested{0};           // real time the last load was requested
  // A loaded world starts (StartWorld); without it its entities only hear
  // that it loaded (CWorld::NotifyEntitiesLoaded).
  BOOL sim_bStartLoadedWorlds = TRUE;
  // Whether the loaded world itself runs rather than a copy; negative takes
  // sim_iRunWorldInPlace.
  INDEX sim_iInPlace = -1;
  BOOL sim_bRunsInPlace = FALSE;         // the prepared world is the loaded one itself
  // A network client's world is ready once the server's state arrived (the
  // client interface clears and sets it); until then the client neither
  // updates the network nor steps the world.
  BOOL sim_bWorldReady = TRUE;

  CSimulation();
  CSimulation(const CSimulation &) = delete;
  CSimulation &operator=(const CSimulation &) = delete;
  // When current, makes no world current and clears the current simulation.
  virtual ~CSimulation();

  // One frame's step: drives a requested load, then advances the target
  // time from the real clock and runs as many ticks as its lead asks, each
  // of at most the maximum tick; a lead below the minimum tick waits for the
  // next step, one beyond SIM_CATCH_UP_LIMIT is dropped.
  void Step(void);
  // One tick of the given length: the clock moves on and the world's phases
  // run.
  void RunTick(FLOAT fTick);
  // Advances the target time from the real clock (not while paused or while
  // a saving job reads the world; the last real time moves on regardless,
  // so a pause builds up no lead).
  void AdvanceTargetTime(void);
  // Drives the loading of a requested world; TRUE when the world may be
  // stepped this frame.
  BOOL UpdateWorldLoading(void);

  // Asks for the world file to be loaded and run; the saved game (not
  // owned, may be null) is restored into it. The file must have the
  // credentials level (0 to 3, the stock's). Replaces an earlier request. A
  // saved game whose world names do not agree (savReadWorldFileOfSavedGame_t)
  // is refused with an error and nothing is requested.
  void RequestWorld(const CString &strWorld, CSavedGame *psgSaved, INDEX iCredentials = 3);
  // Changes over to another world: logs "Changing over to %1", asks for
  // the world to be loaded and marks the change as pending, so that the
  // clients hear of it with the value (1: the previous level was finished).
  void ChangeWorld(const CString &strWorld, INDEX iValue);
  void SetHolding(BOOL bHolding) { sim_bHolding = bHolding; }
  // A requested load that has finished without a world is told to the
  // current application object ("Message.Simulation.WorldLoadFailed" with
  // the requested name and the saved game), once per load; TRUE when the
  // load failed, told now or before.
  BOOL ReportFailedLoad(void);
  // Asks for the next map of the rotation (a finished match); the request
  // stays until the world changes.
  void RequestNextMap(void) { sim_ctNextMapRequests++; }
  INDEX sim_ctNextMapRequests = 0;

  // The loaded world becomes the simulation's and the current world, and
  // its file name the world name: the shader recording of the level starts
  // (pretouching 2), the world is prepared for running and, in a network
  // game, the game environment hears that it loaded.
  void TakeLoadedWorld(CWorld *pwo, CSavedGame *psgSaved);
  // The simulation's world (followed to a successor) is the current world
  // again, activated.
  void MakeWorldCurrent(void);
  // A client's loaded world loses its dynamic and predicted entities: the
  // server makes the ones the client is to have. Their deletion is the
  // sanctioned one (says nothing) for the pass.
  void DeleteDynamicEntities(void);
  // Restores the clock of a saved game: the last real time is now, the
  // target and the current time the saved one, the previous time 0.001 s
  // before it, the last tick 0.001 s.
  void RestoreTimes(const Time &tmSaved);
  // Every entity's after-restore operation, in the world's entity order.
  void CallAfterRestore(void);
  // Copies the carried entities into the current world and releases the
  // carry-over world.
  void BringInCarried(void);
  // Starts the freshly loaded world. A fresh start (no saved game) boots
  // it, runs CWorld::StartSimulation, starts its scripts and brings in the
  // carried copies, which then hear PostWorldChange. A restored world is
  // not booted: it runs the spawn-flag check, the global game parameters
  // and the entity start pass of CWorld::StartSimulation (its scripts and
  // thinks go on as saved), its other domains start around what they kept,
  // and then every entity hears OnAfterRestore. Logs "Started simulation on
  // '%1' in %2 seconds.\n", counted from the load's request.
  void StartWorld(void);
  // Stops the world. With the change flag the entities that ask for it
  // (PrepareForWorldChange) are first copied into a new empty carry-over
  // world, which stays current until the next world starts; without it the
  // carry-over world and its copies are released. The world's file is
  // deleted and the stock cleaned up.
  void StopWorld(BOOL bChange);
  // Stops the simulation completely: the world, its sync lists, the clock.
  void Stop(void);
  // The world the simulation runs for a loaded world resource: the world
  // itself (in place) or a copy without the entities that the spawn-mask
  // filter drops, stamped with the source record. Either way the result
  // lives in a file of its own without a name, which StopWorld deletes. In
  // place, the world leaves the stock's file of its name for the file of the
  // existing copy (when given, made from the same source and still in a file
  // of its own: its earlier content goes) or for a new file. Null (and the
  // code guard) for a world without a file.
  CWorld *PrepareWorld(CWorld *pwo, CWorld *pwoExisting);
  // The interface holds the game (menus, console, saving): a local game
  // stops advancing and its sync lists fall silent.
  void PauseForInterface(void);
  void ResumeFromInterface(void) { sim_bInterfacePause = FALSE; }

  // The world, followed to a reloaded successor; null when none.
  CWorld *GetWorld(void);
  // The application's name, else the world's.
  CString GetName(void) const;
  BOOL IsInStep(void) const { return sim_bInStep; }
  const Time &GetCurrentTime(void) const { return sim_tmCurrent; }
  FLOAT GetLastTickLength(void) const { return sim_fLastTickLength; }

  // What saving and the level title ask: running means a loaded world was
  // taken over and runs; loading means a world load is requested.
  virtual BOOL IsRunning(void);
  virtual BOOL HasWorld(void);
  virtual BOOL IsLoadingWorld(void);
  // The file name of the running world; empty when none runs.
  virtual CString GetWorldFileName(void);
  // Writes the running world's file into the stream. Without a running
  // world, or while a load is pending, it fails with "Cannot save
  // simulation state - not within a valid simulation.".
  virtual void Save_t(CExceptionContext &ec, CStream &strm);
};

// The current simulation (none or one). Making one current first makes no
// world current; then the simulation's world (followed to a successor)
// becomes the current world, activated.
void simSetCurrentSimulation(CSimulation *psim);
CSimulation *simGetCurrentSimulation(void);
// The current simulation's name (its own, else its world's); without one the
// code guard fires and the name is empty.
CString simGetCurrentSimulationName(void);

// The source file name of a world's source record: the text without its
// markers when it begins with "{WLD_SRC_FN_START:" and ends with
// ":WLD_SRC_FN_END}" (compared without case), else the text unchanged.
CString wldGetSourceFileName(const CString &strText);
// The source record's name of a world run from its own file.
CString wldMakeSourceFileName(const CString &strFileName);

// The world-info entity of the world itself (none when it has none).
CWorldInfoEntity *simGetWorldInfoOf(CWorld *pwo);
// Whether a world's file is a runnable world's own: a file without a name.
BOOL simIsRunnableWorldFile(CResourceFile *prf);

// The running game's settings for preparing worlds: the default of the
// in-place setting (non-zero runs the loaded world itself), the spawn-mask
// filter (copies drop the entities whose properties' spawn mask lacks the
// game mode's bit) and the game mode index (0 to 2).
extern INDEX sim_iRunWorldInPlace;
extern BOOL sim_bSpawnMaskFilter;
extern INDEX sim_iGameModeIndex;
// Blocks the full stock clean-up when a world stops.
extern INDEX net_bBlockStockCleanup;

// The file name of the running world of the current simulation (else of
// the main loop's instance's); empty when none runs.
CString prjGetWorldFileName(void);
