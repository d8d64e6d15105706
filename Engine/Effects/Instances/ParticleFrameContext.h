#pragma once
// The particle frame context: before it runs a particle effect for an effect
// instance, the effect render sets these process-wide values, and the
// particle kinds read them while they update and emit. Valid between one
// particle effect's set-up and its drawing; main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"

// The effect's age for the instance: seconds for once effects, the phase
// within one life (0 <= age < 1) for looping ones.
extern FLOAT pfc_fEffectAge;
extern FLOAT pfc_fEffectLifeRatio;  // the effect age over its life time
// The age and life ratio of the particle effect being run (once effects
// count from the particle effect's own start delay).
extern FLOAT pfc_fAge;
extern FLOAT pfc_fLifeRatio;
extern FLOAT pfc_fDeltaTime;        // seconds since the instance's last render
extern FLOAT pfc_fStretch;          // the instance stretch times the effect's stretch graphs
extern FLOAT pfc_fSizeFactor;       // the distance fade for DAF_SIZE, else 1
extern COLOR pfc_colFade;           // the colour multiplier of DAF_COLOR and DAF_ALPHA
extern FLOAT pfc_fEmitFactor;       // the distance fade for DAF_EMIT_FREQ, else 1
// The renderable the effect hangs on (it may be none); emitters that place
// particles on it read it.
extern class CModelRenderable *pfc_pmrParent;

// The particle gravity vector, (0, -9.81, 0), read by all particle code.
extern Vector3f prt_vParticleGravity;

// Neutral values: ages 0, no frame time, stretch and factors 1, white, no
// parent.
void pfcResetFrameContext(void);

// Seconds as a time, rounded to time units; values from content beyond
// about a century (or not a number) are held to what a time can carry.
Time pfxSecondsToTime(FLOAT fSeconds);
