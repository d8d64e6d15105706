// Fuzz entry of the laser: any bytes as choices and its parameter file,
// then 3 s of its barrels firing in turn in a player's hand (see
// LaserFiringFuzzing.h).

#include "Game/Weapons/Fuzz/LaserFiringFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("LaserFuzz", "held-a-second", wpnLaserFuzzSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(wpnLaserFuzzFiring(pubData, ctData) != 0);
  return 0;
}
