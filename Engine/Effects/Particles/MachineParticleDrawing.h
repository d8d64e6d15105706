#pragma once
// The drawing state of machine particles shared by every machine effect:
// the ribbon that continuous lines draw, started again at every effect's
// frame. Process-wide; main thread only, one effect at a time.

#include "Engine/Effects/Particles/MachineParticleEffect.h"

// Starts a new ribbon: no previous edge, and the emitter's point and axis
// that the first particle joins when the effect connects its ribbon to the
// emitter.
void pfxStartContinuousLine(const Vector3f &vEmitter, const Vector3f &vEmitterAxis);
