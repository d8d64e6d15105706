// Fuzz entry of copiers and range function callers: the first byte picks
// the kind, the rest are its names and placed settings; the entity is
// triggered or called and stepped for 10 s (CopierRangeFuzzing.h).

#include "Game/LevelLogic/Fuzz/CopierRangeFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("CopierRangeFuzz", "copier", crfFuzzSeed(CRF_COPIER));
  fuzzWriteSeed("CopierRangeFuzz", "self-copier", crfFuzzSeed(CRF_COPIER, TRUE));
  fuzzWriteSeed("CopierRangeFuzz", "range-caller", crfFuzzSeed(CRF_RANGE_CALLER));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  crfFuzzCopierRange(pubData, ctData);
  return 0;
}
