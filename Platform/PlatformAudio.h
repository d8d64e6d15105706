#pragma once
// The machine's sound output devices, as SDL's audio layer sees them.

#include "Engine/Base/Types.h"

// How many output devices there are: -1 when the audio layer cannot list
// them (which does not mean there are none), 0 when it cannot start at all.
INDEX pltCountAudioOutputDevices(void);

// Replaces the count (null: SDL's again). For tests.
typedef INDEX (*FCountAudioOutputDevices)(void);
void pltSetAudioOutputDeviceCounter(FCountAudioOutputDevices pfCount);
