// Fuzz entry of the simple effect and the shaker: any bytes as the
// properties of either, read by the metadata reader, then an entity made
// from them initialised, booted, started, stepped, shut down and deleted
// (EffectEntitiesFuzzing.h).

#include "Game/Fuzz/Environment/EffectEntitiesFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("EffectEntitiesFuzz", "simple-effect-hit", eefFuzzSimpleEffectSeed());
  fuzzWriteSeed("EffectEntitiesFuzz", "spawned-sharp-shaker", eefFuzzShakerSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  eefFuzzEffectEntities(pubData, ctData);
  return 0;
}
