#pragma once
// What holding the breath brings in one step, from the seconds held before
// and after it: bubbles every 3 s under water, the drowning sound once the
// breath is two thirds gone and every 2 s after, and damage each whole
// second past the keep-breath period.

#include "Engine/Base/Types.h"

// A puppet that holds its breath: under water without gills, or on the dry
// without lungs.
constexpr FLOAT LGD_SUBMERGED_RATIO = 0.99f;
constexpr FLOAT LGD_DRY_RATIO = 0.01f;
constexpr FLOAT LGD_DROWN_BREATH_RATIO = 0.6666f;
constexpr SLONG LGD_DROWNING_DAMAGE = 10;
constexpr SLONG LGD_SUFFOCATION_DAMAGE = 5;

struct SBreathEvents {
  BOOL be_bBubbles = FALSE;
  BOOL be_bDrown = FALSE;
  SLONG be_slDamage = 0;
};

// The keep-breath period as used: at least 0.001 s; 0 when not finite.
FLOAT lgdKeepBreathPeriod(FLOAT fPeriod);
// b = clamp(t / K, 0, 1).
FLOAT lgdBreathRatio(FLOAT fHeld, FLOAT fKeepBreath);
// The step from dHeldBefore to dHeld seconds of a breath kept for
// fKeepBreath seconds; dHeldBefore is the previous step's dHeld, so that a
// multiple is passed in one step only.
SBreathEvents lgdBreathEvents(DOUBLE dHeldBefore, DOUBLE dHeld, FLOAT fKeepBreath, BOOL bUnderWater);
