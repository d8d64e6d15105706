#pragma once
// The psykick attack that disables the player: how long its phases last
// over the distance to the player, the damage it deals and what disrupts
// it, and how the player's view wobbles and looks while it lasts.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Curves/GraphHolder.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"

class CPsykickAttackParams {
public:
  CGraphHolder pap_ghAttackPrepareDurationOverDistance;
  CGraphHolder pap_ghPlayerDisablingDurationOverDistance;
  CGraphHolder pap_ghDisablingStayPeriodOverDistance;
  CGraphHolder pap_ghDamagingAttackDurationOverDistance;
  FLOAT pap_fDamagePerSecond = 2.0f;
  SLONG pap_slAttackDisruptDamage = 150;
  SLONG pap_slClearDisabledRatioDamage = 300;
  FLOAT pap_fWobbleStrengthRiseDuration = 0.5f;
  FLOAT pap_fWobbleStrengthFallDuration = 0.2f;
  FLOAT pap_fMaxWobbleAmplitude = 8.0f;         // degrees
  Ptr<CPostProcessingPreset> pap_ppppPostProcessingEffect;

  // The look of the attack starts as a preset of its own.
  CPsykickAttackParams();
};
