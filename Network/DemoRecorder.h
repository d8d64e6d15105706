#pragma once
// What the simulation tells the demo recorder: whether a demo is being
// recorded, and the simulation time of each tick, which the recorder writes
// once with the tick's data.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

// Set by the recorder while it records.
BOOL demIsRecording(void);
void demSetRecording(BOOL bRecording);
// Records the new simulation time (its low and high 32-bit halves) and
// clears the flag that it has been written.
void demMarkStepTime(ULONG ulLow, ULONG ulHigh);
Time demGetStepTime(void);
// Whether the recorder has written the last marked time; it sets the flag
// when it does.
BOOL demIsStepTimeWritten(void);
void demSetStepTimeWritten(BOOL bWritten);
