// Prebaked machine particle effects from outside bytes: the particle effect
// with its baked frames and quantisation read through the metadata reader
// (not prebaked again), put into an effect and replayed for two seconds of
// frames on the dummy device. Frames that leave the records or a loop that
// is not a positive number must send it live instead.

#include "Engine/Effects/Fuzz/EffectFuzzing.h"
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  mdlFuzzStart();
  if (fuzzSeedFolder() == nullptr) return 0;
  for (ParticleShape ps : {PS_FACE_FORWARD_SQUARE, PS_LINE}) {
    Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
    pef->ef_fxltLifeType = FXLT_ONCE;
    pef->ef_fEffectLifeTime = 1.0f;
    CMachineParticleEffect *pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
    pef->ef_cpeParticleEffects.Add(pmpe);
    pmpe->mpe_pesShape = ps;
    pmpe->pe_ctMaxEmitCount = 8;
    pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.gh_fValue = 20.0f;
    pmpe->mpe_pbBaking.pb_bForcePrebaking = TRUE;
    Box3f box = Box3f::Empty();
    pmpe->Prebake(*pef, TRUE, box);
    fuzzWriteSeed("BakedEffectFuzz", ps == PS_LINE ? "lines" : "squares",
                  mdlFuzzWrittenBytes(mdTypeOf<CMachineParticleEffect>(), pmpe));
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  CMachineParticleEffect *pmpe = texFuzzReadObject<CMachineParticleEffect>(pubData, ctBytes);
  if (pmpe == nullptr) return 0;
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  pef->ef_fxltLifeType = FXLT_ONCE;
  pef->ef_fEffectLifeTime = 1.0f;
  pef->ef_bMovableEmitter = TRUE;
  pef->ef_ctUsesLastPlacements = pmpe->GetPlacementsToRecord();
  pef->ef_cpeParticleEffects.Add(pmpe);
  fxFuzzPlayEffect(*pef);
  // Once more looping, so that the replay wraps round the loop.
  pef->ef_fxltLifeType = FXLT_LOOPING;
  fxFuzzPlayEffect(*pef);
  return 0;
}
