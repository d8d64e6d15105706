#pragma once
// Effects for the fuzz entry point and the tests that run it: an effect is
// read as its file is (prepared as reading prepares it), instanced, started
// warm and then cold and drawn for a second of frames each time, its scene
// batch flushed after every frame, while its emitter moves.

#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"

// Thirty frames a second for one second after each start, the effect placed
// away from the origin and moving; every query of the instance is asked on
// the way. Returns the frames in which something was drawn.
inline INDEX fxFuzzPlayEffect(CEffect &ef) {
  const Time tmSaved = tim_tmCurrentTime;
  const SQUAD sqSecond = (SQUAD)1 << 32;
  INDEX ctDrawn = 0;
  {
    CEffectInstance ei;
    Box3f boxSet;
    ei.SetEffect(&ef, 1.0f, 1.0f, boxSet, QuatVect(Quaternion::Identity(), Vector3f(0, 0, -5)));
    ei.ei_bBatched = TRUE;
    ei.ei_vCollisionNormal = Vector3f(0, 1, 0);
    for (BOOL bWarm : {TRUE, FALSE}) {
      const SQUAD sqStart = bWarm ? sqSecond : 3 * sqSecond;
      timSetCurrentTime(Time{sqStart});
      ei.StartEffect(bWarm, QuatVect(Quaternion::Identity(), Vector3f(0, 0, -5)));
      for (INDEX iFrame = 0; iFrame < 30; iFrame++) {
        timSetCurrentTime(Time{sqStart + iFrame * (sqSecond / 30)});
        const QuatVect qv(Quaternion::Identity(), Vector3f(0.1f * iFrame, 0, -5));
        Box3f box = Box3f::Empty();
        if (ei.Render(box, qv, Vector3f(3, 0, 0), 5.0f, 5.0f, nullptr)) ctDrawn++;
        if (prtStartFlushing()) prtFlushSection(5.0f);
        prtFinishFlushing();
        if (iFrame == 20) ei.DisableEmitting();
        ei.GetDyingTime();
        ei.GetExistanceTime();
      }
      ei.Clear();
      ei.StopEffect();
    }
  }
  timSetCurrentTime(tmSaved);
  prtEmptyBatch();
  return ctDrawn;
}

// A looping effect with two machine particle effects, its emitter moving:
// squares from a sphere with a 2 x 2 frame sheet, and sorted lines from a
// cylinder that start a quarter of a second later.
inline CEffect *fxFuzzSeedEffect(void) {
  CEffect *pef = new (mdTypeOf<CEffect>()) CEffect;
  pef->ef_fEffectLifeTime = 1.5f;
  pef->ef_bMovableEmitter = TRUE;
  CMachineParticleEffect *pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
  pmpe->pe_strName = "Sparks";
  pmpe->pe_petEffectTexture.pet_ctXFrames = pmpe->pe_petEffectTexture.pet_ctYFrames = 2;
  pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 40.0f;
  pef->ef_cpeParticleEffects.Add(pmpe);
  CMachineParticleEffect *pmpeLines = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
  pmpeLines->pe_strName = "Streaks";
  pmpeLines->pe_roRenderOrder = RO_SORTED;
  pmpeLines->pe_fStartDelay = 0.25f;
  pmpeLines->mpe_pesShape = PS_LINE;
  CMachineParticleEffectLife &mpel = pmpeLines->mpe_mpelEffectLife;
  mdDeleteObject(mpel.mpel_pesEmitterShape->mdGetDataType(), mpel.mpel_pesEmitterShape);
  mpel.mpel_pesEmitterShape = memNewTypedObject<CCylinderEmitterShape>(mdTypeOf<CCylinderEmitterShape>());
  pef->ef_cpeParticleEffects.Add(pmpeLines);
  return pef;
}

// One input: the effect in the bytes, if any, played.
inline void fxFuzzEffect(const uint8_t *pubData, size_t ctBytes) {
  CEffect *pef = filFuzzReadObject<CEffect>(pubData, ctBytes);
  if (pef == nullptr) return;
  // The instances hold their own references; this one lets the effect go.
  Ptr<CEffect> pefHeld = pef;
  fxFuzzPlayEffect(*pef);
}
