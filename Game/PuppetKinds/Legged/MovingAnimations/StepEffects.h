#pragma once
// The parameters of one footstep's material effect, from the puppet's
// effect parameters and the game's sound ranges for its side.

#include "Engine/Base/Types.h"
#include "Engine/Base/PlatformFlags.h"
#include "Engine/Base/Text/Ident.h"

struct CPuppetEffectParams;
class CPuppetSoundRanges;

// The platform the game runs on, as the step platforms name it.
constexpr ULONG LGD_STEP_PLATFORM = PLA_PC;

struct SStepEffect {
  IDENT se_idEvent;  // "StepLeft", "StepRight" or "Step"
  FLOAT se_fStretch = 1.0f;
  FLOAT se_fPower = 1.0f;
  BOOL se_bWithSound = FALSE;
  FLOAT se_fFallOff = 0.0f;
  FLOAT se_fHotSpot = 0.0f;
};

// The effect of a step on the side (1 left, 2 right, other neither); FALSE
// when the puppet makes no step effects on the platform.
BOOL lgdStepEffect(const CPuppetEffectParams &pfx, const CPuppetSoundRanges &psr, INDEX iSide, ULONG ulPlatform,
                   SStepEffect &se);
