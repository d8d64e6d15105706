#pragma once
// Sleeping to a point of the monotonic clock (pltGetMonotonicNanoseconds), for
// pacing frames: no drift from repeated relative sleeps.

#include "Engine/Base/Types.h"

// Returns once the monotonic clock has reached the time; at once when it has
// already passed. Interruptions by signals do not end the wait early.
void pltSleepUntilNanoseconds(UQUAD uqDeadline);
