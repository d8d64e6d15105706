#pragma once
// How the player's view shows wounds: the post-processing look, how fast it
// fades over the damage taken, its least strength, the damage that shows it
// fully and the vibration that goes with it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Curves/GraphHolder.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"

class CPlayerWoundParams {
public:
  Ptr<CPostProcessingPreset> pwp_ppppWoundEffect;
  CGraphHolder pwp_ghWoundEffectFadeOutSpeedOverDamage;
  FLOAT pwp_fMinimumWoundEffectStrength = 0.2f;
  SLONG pwp_slDamageCausingMaxWoundEffectStrength = 50;
  Ptr<CVibrationFX> pwp_pvfxWoundVibration;
};
