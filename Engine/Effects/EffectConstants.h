#pragma once
// Names and debug categories of particles and effects.

#include "Engine/Core/Startup/StaticRegistration.h"

// The stain kinds of effects and the decal group they go into.
IDENT_CONSTANT(eff_idHitStain, "HitStain");
IDENT_CONSTANT(eff_idRestStain, "RestStain");
IDENT_CONSTANT(eff_idStainDecals, "StainDecals");

DEBUG_CATEGORY(dbg_idDebris, "Debris");
DEBUG_CATEGORY(dbg_idLastEffectPlacements, "Last effect placements");
DEBUG_CATEGORY(dbg_idMaterialEffects, "Material effects");
DEBUG_CATEGORY(dbg_idParticleEffectLine, "Particle effect - line");
