// Effects from outside bytes: an effect with its particle effects read
// through the metadata reader (prepared as reading prepares it), instanced,
// started warm and cold and drawn for a second of frames each time on the
// dummy device while its emitter moves (EffectFuzzing.h).

#include "Engine/Effects/Fuzz/EffectFuzzing.h"
#include "Engine/Effects/Emitters/BonesEmitterShape.h"
#include "Engine/Effects/Emitters/BoxEmitterShape.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  texFuzzStart();
  if (fuzzSeedFolder() == nullptr) return 0;
  Ptr<CEffect> pef = fxFuzzSeedEffect();
  fuzzWriteSeed("EffectFuzz", "sparks", mdlFuzzWrittenBytes(mdTypeOf<CEffect>(), pef.Get()));
  pef->ef_fxltLifeType = FXLT_ONCE;
  static_cast<CMachineParticleEffect *>(pef->ef_cpeParticleEffects[1])->mpe_pesShape = PS_CONTINUOUS_3D_LINE;
  fuzzWriteSeed("EffectFuzz", "once", mdlFuzzWrittenBytes(mdTypeOf<CEffect>(), pef.Get()));
  // The other shape kinds: sparks from a box, streaks from bones.
  const auto SetShape = [&pef](INDEX iEffect, CEmitterShape *pes) {
    CMachineParticleEffectLife &mpel =
      static_cast<CMachineParticleEffect *>(pef->ef_cpeParticleEffects[iEffect])->mpe_mpelEffectLife;
    mdDeleteObject(mpel.mpel_pesEmitterShape->mdGetDataType(), mpel.mpel_pesEmitterShape);
    mpel.mpel_pesEmitterShape = pes;
  };
  SetShape(0, memNewTypedObject<CBoxEmitterShape>(mdTypeOf<CBoxEmitterShape>()));
  SetShape(1, memNewTypedObject<CBonesEmitterShape>(mdTypeOf<CBonesEmitterShape>()));
  fuzzWriteSeed("EffectFuzz", "box-bones", mdlFuzzWrittenBytes(mdTypeOf<CEffect>(), pef.Get()));
  // Prebaked sparks keep a history of the moving emitter's placements.
  static_cast<CMachineParticleEffect *>(pef->ef_cpeParticleEffects[0])->mpe_pbBaking.pb_bForcePrebaking = TRUE;
  fuzzWriteSeed("EffectFuzz", "recorded", mdlFuzzWrittenBytes(mdTypeOf<CEffect>(), pef.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  texFuzzStart();
  fxFuzzEffect(pubData, ctBytes);
  return 0;
}
