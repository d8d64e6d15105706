// Effects from outside bytes: an effect with its particle effects read
// through the metadata reader (prepared as reading prepares it), instanced,
// started and drawn for two seconds of frames on the dummy device.

#include "Engine/Effects/Fuzz/EffectFuzzing.h"
#include "Engine/Effects/Emitters/BonesEmitterShape.h"
#include "Engine/Effects/Emitters/BoxEmitterShape.h"
#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"

namespace {

// The bytes of an object as the metadata writer saves it.
std::string EffectFuzzBytes(CDataType *pdt, void *pvObject) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pdt, pvObject);
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

// A looping effect with two machine particle effects: squares from a
// sphere with a 2 x 2 frame sheet, and sorted lines from a cylinder.
CEffect *EffectFuzzSeed(void) {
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  texFuzzStart();
  if (fuzzSeedFolder() == nullptr) return 0;
  Ptr<CEffect> pef = EffectFuzzSeed();
  fuzzWriteSeed("EffectFuzz", "sparks", EffectFuzzBytes(mdTypeOf<CEffect>(), pef.Get()));
  pef->ef_fxltLifeType = FXLT_ONCE;
  static_cast<CMachineParticleEffect *>(pef->ef_cpeParticleEffects[1])->mpe_pesShape = PS_CONTINUOUS_3D_LINE;
  fuzzWriteSeed("EffectFuzz", "once", EffectFuzzBytes(mdTypeOf<CEffect>(), pef.Get()));
  // The other shape kinds: sparks from a box, streaks from bones.
  const auto SetShape = [&pef](INDEX iEffect, CEmitterShape *pes) {
    CMachineParticleEffectLife &mpel =
      static_cast<CMachineParticleEffect *>(pef->ef_cpeParticleEffects[iEffect])->mpe_mpelEffectLife;
    mdDeleteObject(mpel.mpel_pesEmitterShape->mdGetDataType(), mpel.mpel_pesEmitterShape);
    mpel.mpel_pesEmitterShape = pes;
  };
  SetShape(0, memNewTypedObject<CBoxEmitterShape>(mdTypeOf<CBoxEmitterShape>()));
  SetShape(1, memNewTypedObject<CBonesEmitterShape>(mdTypeOf<CBonesEmitterShape>()));
  fuzzWriteSeed("EffectFuzz", "box-bones", EffectFuzzBytes(mdTypeOf<CEffect>(), pef.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  texFuzzStart();
  CEffect *pef = texFuzzReadObject<CEffect>(pubData, ctBytes);
  if (pef == nullptr) return 0;
  // The instance holds its own reference; this one lets the effect go.
  Ptr<CEffect> pefHeld = pef;
  fxFuzzPlayEffect(*pef);
  return 0;
}
