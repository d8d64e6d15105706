#pragma once
// The world-loading step of the loading screens: called once a frame while
// a screen waits for the running simulation's world, it says how the load
// stands and how far it has come.
//
//   FLOAT fProgress;
//   switch (menStepWorldLoading(fProgress)) {
//     case WLS_LOADING: ShowProgress(fProgress); break;
//     case WLS_LOCAL_WORLD_LOADED: ...  // the player continues: SetHolding(FALSE)
//     default: Close();                 // done, nothing to do, or failed (told)
//   }

#include "Engine/Base/Types.h"

#define WLS_LOADING 0             // still loading
#define WLS_DONE 1                // the world is there, taken, or nothing is requested
#define WLS_FAILED 2              // no simulation, or the load gave no world
#define WLS_LOCAL_WORLD_LOADED 3  // a local game's world waits for the player

// No running simulation trips the code guard (once) and fails. A simulation
// that has its world, or has no load requested, is done. While the load
// runs the progress (0 to 1) is written. A finished load: a local game's
// world is left held for the player; another one is let go to the
// simulation, which takes it over in its next step; a load without a world
// is told to the running game ("Message.Simulation.WorldLoadFailed", once)
// and let go too.
INDEX menStepWorldLoading(FLOAT &fProgress);
