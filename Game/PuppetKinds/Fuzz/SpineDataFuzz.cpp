// Any bytes as spine data and a seat with its ways and climbing steps, then
// the spine adjuster on a pose and a rider climbing onto a test ride and off
// it (see SpineDataFuzzing.h).

#include "Game/PuppetKinds/Fuzz/SpineDataFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("SpineDataFuzz", "spineandseat", sdzFuzzSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(sdzFuzzSpineAndSeat(pubData, ctData));
  return 0;
}
