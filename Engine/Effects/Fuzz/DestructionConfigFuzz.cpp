// Destruction configurations from outside bytes: a holder of configurations
// read through the metadata reader, every configuration then played on a
// test model renderable in a world with a floor, a wall and living players
// on the dummy device, and the pieces and effects cleared away again.

#include "Engine/Effects/Fuzz/DestructionConfigFuzzing.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  mdlFuzzStart();
  if (fuzzSeedFolder() == nullptr) return 0;
  dfxFuzzWorldOnce();
  Ptr<CDestructionHolder> pdh = dfxFuzzSeedConfigs();
  fuzzWriteSeed("DestructionConfigFuzz", "everyKind", mdlFuzzWrittenBytes(mdTypeOf<CDestructionHolder>(), pdh.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  dfxFuzzConfigs(pubData, ctBytes, dfxFuzzWorldOnce());
  return 0;
}
