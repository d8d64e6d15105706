#pragma once
// The dummy device's service and the process-wide graphics information.

#include "Engine/Base/Types.h"

// Start and stop of the service "DummyWrapper": makes the dummy device and
// makes it current; the stop deletes it (the current device falls back to
// null only when the dummy was current).
void gfxStartDummyDevice(void);
void gfxStopDummyDevice(void);
