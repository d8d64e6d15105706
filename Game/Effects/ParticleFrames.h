#pragma once
// The frame sheet of a particle texture as plain values, so that the
// first-episode renderables (which keep the texture records of their
// parameter files) reach the particle batch's frame table and frame choice.

#include "Engine/Base/Types.h"

class CTexture;
class CShaderPreset;

struct SParticleFrames {
  CTexture *pf_ptxTexture = nullptr;
  INDEX pf_ctXFrames = 1;
  INDEX pf_ctYFrames = 1;
  FLOAT pf_fFramePeriod = 0.0f;
  BOOL pf_bRndStartFrame = FALSE;
};

// Begins a particle batch with the material and the sheet's frame table.
void efxBeginSprites(CShaderPreset *pspMaterial, const SParticleFrames &pf);
// The frame of the sheet at an age for a random value in [0, 1).
INDEX efxGetFrame(const SParticleFrames &pf, FLOAT fAge, FLOAT fRandom);
