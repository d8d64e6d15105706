// Particle schemes from outside bytes: a scheme read through the metadata
// reader, then every term it names looked up through a model's custom data
// for every skin.

#include "Engine/Effects/Fuzz/ParticleSchemeFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  mdlFuzzStart();
  if (fuzzSeedFolder() == nullptr) return 0;
  Ptr<CParticleScheme> pps = pfxFuzzSeedScheme();
  fuzzWriteSeed("ParticleSchemeFuzz", "withBase", mdlFuzzWrittenBytes(mdTypeOf<CParticleScheme>(), pps.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  Ptr<CParticleScheme> pps = texFuzzReadObject<CParticleScheme>(pubData, ctBytes);
  if (pps.Get() == nullptr) return 0;
  pfxFuzzLookUpSchemeTerms(pps.Get());
  pfxFuzzCutSchemeChain(pps);
  return 0;
}
