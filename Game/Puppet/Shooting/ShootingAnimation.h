#pragma once
// What the shooting steps do to the puppet's action channel (3): a cloned
// animation state, an animation played there, the channel cleared; and the
// names and lengths of the process's animations on the puppet's model.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CPuppetEntity;

// A new state cloned from the newest one, fading in over the seconds.
void shtCloneAnimState(CPuppetEntity *pen, FLOAT fLerp);
// The animation with strength 1 on the action channel.
void shtPlayAction(CPuppetEntity *pen, const IDENT &idAnim, ULONG ulFlags, FLOAT fSpeed);
void shtClearAction(CPuppetEntity *pen);
// The model's own name of the animation; empty without a model.
IDENT shtResolveAnim(CPuppetEntity *pen, const IDENT &idAnim);
// Seconds the animation lasts; 0 without a model.
FLOAT shtAnimLength(CPuppetEntity *pen, const IDENT &idAnim);
// A delay of a scheduled step: at least the shortest one, and finite.
FLOAT shtStepDelay(FLOAT fSeconds);

// Inside a puppet's operation: the step runs after the delay, by its think.
#define SHT_SCHEDULE_STEP(fDelay, Step) ScheduleThink(shtStepDelay(fDelay), &mdMethodThunk<&CPuppetEntity::Step>)
// Inside a step: the current process, or (when the parameters lost it) a
// report once per step kind and nothing more.
#define SHT_FIND_PROCESS_OR_RETURN(psp)                         \
  const CShootingProcess *psp = FindCurrentShootingProcess(); \
  if (CODEGUARD_CHECK(psp == nullptr)) return
