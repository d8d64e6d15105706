// Fuzz entry of the haze: any bytes as its placed settings, read by the
// metadata reader, then the haze made from them initialised, booted and
// deleted (HazeFuzzing.h).

#include "Game/Fuzz/Environment/HazeFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("HazeFuzz", "directions-out-of-order-in-a-flat-box", hzfHazeSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  hzfFuzzHaze(pubData, ctData);
  return 0;
}
