/*
 * Builds two effects that play once, one of sparks and one of an explosion. Each function makes a
 * new effect with its lifetime and bounding box, sets up a single particle effect with the
 * caller's material, adds it to the effect's list and returns the effect. They share no state, and
 * whatever they do not set keeps the value its constructor gave it.
 */
#include "tools/SampleLevel/Effects/SampleEffects.h"
#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/ExplosionParticleEffect.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"

CEffect *smpNewSparksEffect(CShaderPreset *pspMaterial) {
  CEffect *pef = new (mdTypeOf<CEffect>()) CEffect;
  pef->ef_fxltLifeType = FXLT_ONCE;
  pef->ef_fEffectLifeTime = 2.0f;
  pef->ef_boxInitialBoundingBox = Box3f(-3, -3, -3, 3, 3, 3);
  CMachineParticleEffect *pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
  pmpe->pe_strName = "Sparks";
  pmpe->pe_pspMaterial = pspMaterial;
  pmpe->pe_bBatched = TRUE;
  pmpe->pe_ctMaxEmitCount = 200;
  pmpe->pe_petEffectTexture.pet_bRndStartFrame = FALSE;
  CMachineParticleEffectLife &mpel = pmpe->mpe_mpelEffectLife;
  // Together with the cap of 200 above, this rate sets the length of the burst: 200 / 400 = 0.5 s.
  mpel.mpel_ghEmittingFreq.gh_fValue = 400.0f;
  mpel.mpel_ghEmittedParticleLifeMin.gh_fValue = 1.2f;
  mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = 1.6f;
  mpel.mpel_ghEmitVelocityMin.gh_fValue = 2.0f;
  mpel.mpel_ghEmitVelocityMax.gh_fValue = 4.0f;
  mpel.mpel_ghBirthSizeMin.gh_fValue = 0.08f;
  mpel.mpel_ghBirthSizeMax.gh_fValue = 0.16f;
  // Up and out: pitch 30 to 80 degrees all around.
  mpel.mpel_ghEmitDirPMin.gh_fValue = 30.0f;
  mpel.mpel_ghEmitDirPMax.gh_fValue = 80.0f;
  // The cast is unchecked: it relies on a new effect life already holding a sphere shape. If that
  // default changes, a sphere shape has to be put in here first.
  CSphereEmitterShape *pses = static_cast<CSphereEmitterShape *>(mpel.mpel_pesEmitterShape);
  pses->ses_ghEmitPosRMin.gh_fValue = 0.0f;
  pses->ses_ghEmitPosRMax.gh_fValue = 0.1f;
  CParticleLife &pl = pmpe->mpe_plParticleLife;
  pl.pl_ghWeightMin.gh_fValue = 0.4f;
  pl.pl_ghWeightMax.gh_fValue = 0.6f;
  pl.pl_grdColorOverLife.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFFFFB040UL;
  // Opaque at birth, gone at the end of the life.
  CStaticStackArray<CColorKeyFrame> &ackfAlpha = pl.pl_grdAlphaOverLife.grad_ackfColorKeyFrames;
  // Writes to the key the gradient already has; only the end key is pushed. Both are white, so
  // just the top byte, the alpha, changes from FF to 00.
  ackfAlpha[0].ckf_colColor = 0xFFFFFFFFUL;
  CColorKeyFrame &ckfEnd = ackfAlpha.Push();
  ckfEnd.ckf_fRatio = 1.0f;
  ckfEnd.ckf_colColor = 0x00FFFFFFUL;
  pl.pl_grdIllumination = CGradient4f(1.0f, 1.0f, 1.0f, 1.0f);
  pef->ef_cpeParticleEffects.Add(pmpe);
  return pef;
}

CEffect *smpNewExplosionEffect(CShaderPreset *pspMaterial) {
  CEffect *pef = new (mdTypeOf<CEffect>()) CEffect;
  pef->ef_fxltLifeType = FXLT_ONCE;
  pef->ef_fEffectLifeTime = 3.0f;
  // Reaches 5 m each way, which leaves room around the flash, held to a size of 4 below.
  pef->ef_boxInitialBoundingBox = Box3f(-5, -5, -5, 5, 5, 5);
  CExplosionParticleEffect *pepe = new (mdTypeOf<CExplosionParticleEffect>()) CExplosionParticleEffect;
  pepe->pe_strName = "Explosion";
  pepe->pe_pspMaterial = pspMaterial;
  pepe->pe_bBatched = TRUE;
  pepe->epe_iRndGen = SMP_EXPLOSION_RANDOM;
  // A flash of a few metres rather than of a hundred.
  pepe->epe_efpFlash.efp_fMaxSize = 4.0f;
  pef->ef_cpeParticleEffects.Add(pepe);
  return pef;
}
