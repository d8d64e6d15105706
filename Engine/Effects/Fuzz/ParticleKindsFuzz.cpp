// The drawn-only particle kinds from outside bytes: clouds, explosion,
// snake, item flare, rain and atom read through the metadata reader, put
// into an effect, prebaked (the dummy device makes no rain map) and drawn
// for ten frames at ages from 0 to 5 s on the dummy device while the viewer
// moves (ParticleKindsFuzzing.h). A rain map whose sizes do not match its
// samples, or too small for the drops, must draw nothing.

#include "Engine/Effects/Fuzz/ParticleKindsFuzzing.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Reflection/Types/DataType.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  mdlFuzzStart();
  if (fuzzSeedFolder() == nullptr) return 0;
  for (CParticleEffect *ppe : fxFuzzNewKindSeeds()) {
    fuzzWriteSeed("ParticleKindsFuzz", ppe->mdGetDataType()->GetNameText(),
                  mdlFuzzWrittenBytes(ppe->mdGetDataType(), ppe));
    mdDeleteObject(ppe->mdGetDataType(), ppe);
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  fxFuzzDrawnKind(pubData, ctBytes);
  return 0;
}
