// Fuzz entry of the first-episode flame: any bytes as a run of ignitions at
// points around a test target with spreads, stepped until the flame burns
// out (FlameIgnitionFuzzing.h).

#include "Game/Fuzz/Environment/FlameIgnitionFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("FlameIgnitionFuzz", "close-hits", fliFuzzCloseHitsSeed());
  fuzzWriteSeed("FlameIgnitionFuzz", "spreading-fire", fliFuzzSpreadingSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  fliFuzzFlameIgnitions(pubData, ctData);
  return 0;
}
