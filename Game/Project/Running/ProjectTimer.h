#pragma once
// The simulation timer of the running project: the current simulation, whose
// clock is the game's time. Code that must only act while a game's clock
// runs (the world interface persisting its Lua state, for one) asks for it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CSimulation;

// The current simulation as the timer record; null while none runs.
CSimulation *prjGetCurrentTimer(void);
// The name of the running project instance's simulation (its own name, else
// its world's); empty when the instance has none; the code guard and empty
// without a running instance.
CString prjGetTimerName(void);
