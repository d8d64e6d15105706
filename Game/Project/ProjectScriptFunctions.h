#pragma once
// What scripts and the console do with the running game without holding
// it: start and stop games, restart a dedicated server, load saved games,
// run a script file from the console. None of these is open to level
// content; a level starts, stops or loads nothing.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CJorrState;
class CSavedGame;

// Waits until every queued game-data job (saving, loading, profiles) ran.
void prjWaitForGameDataJobs(void);
// Loads the saved game into the running instance as a single-player game
// and remembers it; refused (logged) in a network game. Without the running
// instance or the saved-game storage the code guard and nothing else.
void prjLoadGame(CSavedGame *psg);
// Whether the running world is one of the introduction levels.
BOOL prjIsIntroWorld(void);
// The current state of the running instance; null without one.
CJorrState *prjGetCurrentAppState(void);

// Starts a single-player game on the world (a content path).
void jorrStartGame(const CString &strWorld);
// Stops the running game and opens the main menu.
void jorrStopGame(void);
// Restarts a running dedicated server with the options it started with.
void jorrRestartServer(void);
