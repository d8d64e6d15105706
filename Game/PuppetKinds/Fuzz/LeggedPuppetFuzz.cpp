// Any bytes as a legged puppet's parameters and properties, then 200 steps
// of its walk on a floor with tempos and looks the bytes pick: nothing
// breaks, and the placement stays finite (see LeggedPuppetFuzzing.h).

#include "Game/PuppetKinds/Fuzz/LeggedPuppetFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("LeggedPuppetFuzz", "walk", lpzFuzzSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > (1 << 16)) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(lpzFuzzLeggedWalk(pubData, ctSize));
  return 0;
}
