#pragma once
// What the input layer uses of the running game: its modes, time step,
// pause, menus through the state queue, saving and loading, the chat line,
// tests and demos, and the fields the input road keeps on it (the system
// binding map and the saving state). The project instance that runs a game
// provides it; without one every test is false and every request is dropped.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Vector.h"

class CInputBindings;

class CProjectGame {
public:
  // The system binding map (owned by the game, made when it starts).
  CInputBindings *pg_pibSystemBindings = nullptr;
  // Saving state: two save jobs (-1 while idle) and the pending saves.
  SLONG pg_slSaveJob = -1;
  SLONG pg_slSaveJob2 = -1;
  INDEX pg_ctPendingSaves = 0;

  virtual ~CProjectGame() = default;
  virtual BOOL IsNetworkGame(void) = 0;
  virtual BOOL IsDeathmatch(void) = 0;
  virtual BOOL IsSinglePlayer(void) = 0;
  // Whether a game (a world with a simulation timer) runs.
  virtual BOOL IsGameRunning(void) = 0;
  virtual FLOAT GetTimeStep(void) = 0;
  virtual Time GetCurrentTime(void) = 0;
  virtual BOOL IsPaused(void) = 0;
  virtual void SetPaused(BOOL bPaused) = 0;
  // Moves the simulation timer on (a step while paused).
  virtual void AddSimulationTime(FLOAT fSeconds) = 0;
  // An empty name opens the main menu.
  virtual void OpenMenu(const char *strScreen, FLOAT fValue, void *pvData) = 0;
  virtual void QueueGameSaving(const char *strName, ULONG ulOptions) = 0;
  virtual void LoadLastSavedGame(void) = 0;
  virtual BOOL IsChatLineOpen(void) = 0;
  virtual void OpenChatLine(void) = 0;
  virtual void CloseChatLine(void) = 0;
  virtual BOOL IsRunningTest(void) = 0;
  virtual void EndTest(void) = 0;
  virtual void StopGame(void) = 0;
  // Whether the on-screen profiler display is shown.
  virtual BOOL IsProfilerShown(void) = 0;
  // The current view's position and angles; FALSE when no view belongs to
  // a player.
  virtual BOOL GetViewPlacement(Vector3f &vPosition, Vector3f &vAngles) = 0;
};

// The running game; null while none runs.
CProjectGame *prjGetCurrentGame(void);
void prjSetCurrentGame(CProjectGame *ppg);

BOOL prjIsNetworkGame(void);
BOOL prjIsDeathmatch(void);
BOOL prjIsSinglePlayer(void);
// The current simulation's tick in seconds; else the running game's step;
// with neither the code guard and 0.
FLOAT prjGetTimeStep(void);
// The current simulation's time; else the running game's; with neither the
// code guard and 0.
Time prjGetCurrentTime(void);
// The current simulation's paused flag, else the running game's; with
// neither the code guard and TRUE.
BOOL simIsPaused(void);
// Pausing also stops the output of the sync lists; with neither a
// simulation nor a game the code guard and nothing else.
void simPause(void);
void simResume(void);
void prjOpenMenu(const char *strScreen, FLOAT fValue, void *pvData);
void prjQueueGameSaving(const char *strName, ULONG ulOptions);
void LoadLastSavedGame(void);

// The real-time factor of the simulation (1 at start).
extern FLOAT simRealTimeFactor;

// The save in progress and its please-wait popup.
BOOL prjIsSavingInProgress(CProjectGame *ppg);
BOOL prjIsSaveFinished(void);
BOOL prjShowSavingInProgress(void);
