#pragma once
// The game controllers SDL knows, in four slots: a controller takes the
// first free slot when it arrives and keeps it until it is removed. The
// slots are refreshed by polling SDL (no event queue is needed), so they work
// with and without a window.

#include "Engine/Base/Types.h"

#define GPS_SLOTS 4

// Console variable (saved): how long missing pads are looked for where that
// is slow; no such wait is needed over SDL.
extern FLOAT inp_fGamepadDetectionTime;

struct _SDL_GameController;

// Starts SDL's controller subsystem on first use; FALSE when it cannot run.
BOOL gpsStart(void);
// Reads the controllers' state and rebuilds the slots; opens arrivals and
// closes removed pads. Logs the recheck message when pads came or went.
void gpsUpdate(void);
// The slot's controller, or null.
_SDL_GameController *gpsGetController(INDEX iSlot);
