/*
 * Copies the plain sheet values into a temporary particle effect texture for each call, so that
 * the batch's frame table and the choice of a frame both follow from the same fields.
 */
#include "Game/Effects/ParticleFrames.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Effects/ParticleRendering.h"
#include "Engine/Graphics/Texture/Texture.h"

static CParticleEffectTexture SheetOf(const SParticleFrames &pf) {
  CParticleEffectTexture pet;
  pet.et_ptxTexture = pf.pf_ptxTexture;
  pet.pet_ctXFrames = pf.pf_ctXFrames;
  pet.pet_ctYFrames = pf.pf_ctYFrames;
  pet.pet_fFramePeriod = pf.pf_fFramePeriod;
  pet.pet_bRndStartFrame = pf.pf_bRndStartFrame;
  // Comes after the assignments so that it works on the copied values and not on the defaults.
  pet.mdPostRead();
  return pet;
}

void efxBeginSprites(CShaderPreset *pspMaterial, const SParticleFrames &pf) {
  prtBeginParticles(pspMaterial);
  CParticleEffectTexture pet = SheetOf(pf);
  prtSetFrameTable(pet);
}

INDEX efxGetFrame(const SParticleFrames &pf, FLOAT fAge, FLOAT fRandom) { return SheetOf(pf).GetFrame(fAge, fRandom); }
