#pragma once
// What the engine's layers ask of the running game without holding it: its
// kind (network, deathmatch, single player, cooperative), whether a game
// runs, the simulation's time, step and pause, menus, saving and loading,
// the chat line and the automatic test. Each answers from the current
// simulation and the running project instance (Game/Instance/); without
// them every test is false and every request is dropped.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CProjectInstance;
class CJorrState;
class CMenuParamHolder;
class CSimulation;

// A network interface that is not a local game.
BOOL prjIsNetworkGame(void);
// The running game's type: deathmatch (also team deathmatch and capture the
// flag), single player, cooperative.
BOOL prjIsDeathmatch(void);
BOOL prjIsSinglePlayer(void);
BOOL prjIsCooperative(void);
// Whether the running instance runs a game (a world, not a menu world).
BOOL prjIsGameRunning(void);
// The current simulation, else the running instance's; null with neither.
CSimulation *prjGetRunningSimulation(void);
// The current simulation's last tick in seconds, else the running
// instance's simulation's; with neither the code guard and 0.
FLOAT prjGetTimeStep(void);
// The current simulation's time, else the running instance's simulation's;
// with neither the code guard and 0.
Time prjGetCurrentTime(void);
// The pause flag of the current simulation (else the running instance's);
// with neither the code guard and TRUE.
BOOL simIsPaused(void);
// Pausing stops the output of the sync lists and, while profiling, freezes
// the profile; with no simulation the code guard and nothing else.
void simPause(void);
// Clears the pause (and the profile's freeze while profiling); a client
// connected to a server stays paused while its world waits for the
// server's state. With no simulation the code guard and nothing else.
void simUnpause(void);
// Moves a paused simulation's clock on by a step (the jog).
void simAdvanceTime(FLOAT fSeconds);
// Whether the current simulation has a world; without one the code guard
// and FALSE.
BOOL simHasWorld(void);

// A menu state for the screen class (empty: the main menu) with the value
// and the parameters ("key=value;" pairs): appended behind the waiting
// states, or pushed to run now. Without a running instance the code guard
// and null.
CJorrState *prjOpenMenu(const char *strScreen, BOOL bAppend, FLOAT fValue, const CMenuParamHolder *pmphParams);
// Loads the remembered or the newest saved game; FALSE when there is none.
BOOL LoadLastSavedGame(void);

// The chat line of the running instance.
BOOL prjIsChatLineOpen(void);
void prjOpenChatLine(void);
void prjCloseChatLine(void);
// The automatic test bot of the running instance's player controller (null
// without one), and whether it runs.
class CAutoTestBotEntity;
CAutoTestBotEntity *prjGetAutoTestBot(void);
BOOL prjIsRunningTest(void);
void prjEndTest(void);
// Stops the running game: a connected network game asks its session to
// shut down (the stop follows), a local one stops at once.
void prjRequestStopGame(void);
// The local player's view (its puppet's placement); FALSE without one.
BOOL prjGetViewPlacement(Vector3f &vPosition, Vector3f &vAngles);

// The real-time factor of the simulation (1 at start).
extern FLOAT simRealTimeFactor;

// The save in progress and its please-wait popup.
BOOL prjIsSavingInProgress(CProjectInstance *ppi);
BOOL prjIsSaveFinished(void);
BOOL prjShowSavingInProgress(void);
