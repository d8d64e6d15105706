#pragma once
// The material side of a corpse burning out: editing a material mixer's
// components by unique ID, the "burn out power" modifier, and one step of
// the burn-out on the mixer.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"

class CConstantShaderModifier;
class CGlobalGameJorrParams;

// Whether a component of that unique ID is in the mixer.
BOOL matMixerContains(const CMaterialMixer &mm, const CMaterialComponent &mc);
// Appends a copy of the component; one with the same unique ID already
// there trips the code guard once and is kept. Any change clears the cache.
void matMixerAdd(CMaterialMixer &mm, const CMaterialComponent &mc);
// Removes the component of that unique ID (the last one takes its place); a
// missing one trips the code guard once.
void matMixerRemove(CMaterialMixer &mm, const CMaterialComponent &mc);

// A constant modifier of the argument "burn out power" holding 0, added to
// the mixer's modifier list (made on first use), which owns it.
CConstantShaderModifier *pupAddBurnOutModifier(CMaterialMixer &mm);
// The burn-out after the elapsed seconds: the modifier's value (1 − power)
// and the part's material in the mixer (the first part's until its share of
// the time has passed, then the second's).
void pupStepBurnOutMixer(CMaterialMixer &mm, CConstantShaderModifier *pcsm, DOUBLE dElapsed,
                         const CGlobalGameJorrParams &ggp);
