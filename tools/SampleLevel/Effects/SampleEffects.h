#pragma once
// The sample content's effects, built in code: the sample writer stores
// them in the sample archive, and the picture tests draw the same effects.

#include "Engine/Base/Types.h"

class CEffect;
class CShaderPreset;

// Where the sample archive keeps the sparks and the explosion.
#define SMP_SPARKS_FILE "Content/BrovikVimo/Effects/Sample/Sparks.pfx"
#define SMP_EXPLOSION_FILE "Content/BrovikVimo/Effects/Sample/Explosion.pfx"
// The explosion's random generator value: it looks the same every time.
#define SMP_EXPLOSION_RANDOM 1361

// A burst of sparks: a batched machine effect, played once, that throws 200
// small orange face-forward squares up and out from a small sphere within
// its first half second; they fall under their weight and fade out over
// their lives of 1.2 to 1.6 s. Drawn with the material, one frame.
CEffect *smpNewSparksEffect(CShaderPreset *pspMaterial);

// An explosion of all six parts with the default timings, played once over
// 3 s, batched, with a fixed random generator value. Drawn with the
// material from the explosion's atlas.
CEffect *smpNewExplosionEffect(CShaderPreset *pspMaterial);
