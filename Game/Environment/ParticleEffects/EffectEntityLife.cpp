/*
 * Gives a spawned entity an end time, then removes it at the first step that reaches that time.
 */
#include "Game/Environment/ParticleEffects/EffectEntityLife.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Scripting/Thinks.h"
#include <algorithm>

void envStartLife(CBaseEntity *pen, Time &tmEnd, FLOAT fSeconds) {
  // Written as a negated test so that NaN becomes 0 as well as negative values.
  if (!(fSeconds >= 0.0f)) fSeconds = 0.0f;
  tmEnd = tim_tmCurrentTime + Time{(SQUAD)((DOUBLE)std::min(fSeconds, 1e6f) * (DOUBLE)TIM_ONESECOND)};
  pen->StartStepping(0);
}

void envStepLife(CBaseEntity *pen, Time &tmEnd) {
  if (tmEnd == TIME_NEVER || tim_tmCurrentTime < tmEnd) return;
  pen->StopStepping();
  tmEnd = TIME_NEVER;
  scrScheduleEntityDeletion(pen);
}
