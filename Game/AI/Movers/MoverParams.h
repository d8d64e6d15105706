#pragma once
// The global game parameters movers read, with the values of a new record
// while none are installed; every value is finite.

#include "Engine/Base/Types.h"

FLOAT aiCircleAroundFoeCoreRatio(void);
FLOAT aiStayInAreaCoreRatio(void);
FLOAT aiStayInAreaShellRatio(void);
FLOAT aiStayInAreaHysteresisRatio(void);
// The global moving period at the foe distance (-1 without a foe): at
// least 0.00001 s, and 1 s while no parameters are installed.
FLOAT aiGlobalMovePeriod(FLOAT fDistance);
// Periods and curve values that are not finite count as 0.
FLOAT aiFiniteOrZero(FLOAT f);

// The smallest period of a moving step: the next scripting step.
#define MOVER_MIN_PERIOD 0.00001f
