#pragma once
// The noise several bakers displace their gradients and distributions with:
// the red channel of a noise texture, wrapped. Without a texture of its
// own a baker samples the shared default noise, loaded on first use from
// "Content/BrovikEditor/Shared/NoiseTextures/RandomNoise.tga".

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"

class CTexture;

// The shared default noise; empty until loaded (or when it cannot be).
extern Ptr<CTexture> tex_ptxBakerNoise;

// Loads the default noise when the shared reference is empty. A failure is
// logged once and leaves it empty.
void texEnsureBakerNoise(void);
// Noise 0 to 1 at (u, v) x stretch, wrapped into [0, 1); a null texture
// samples the shared default. Without any usable texture the answer is 0.5,
// which displaces nothing.
FLOAT texSampleBakerNoise(FLOAT fU, FLOAT fV, FLOAT fStretch, CTexture *ptxNoise);
// The texel nearest to (u, v) of the texture's first level, both wrapped
// into [0, 1) by their fractional part; FALSE when the texture has no
// pixels.
BOOL texSampleNearestTexel(CTexture *ptx, FLOAT fU, FLOAT fV, COLOR &col);
// Drops the shared noise (the texture service's stop) and lets a later
// failure be logged again.
void texReleaseBakerNoise(void);
