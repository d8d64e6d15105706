// Fuzz entry of the chainsaw: any bytes as its parameter file, then 3 s of
// cutting, letting go and putting down in a player's hand (see
// ChainsawFuzzing.h).

#include "Game/Weapons/Fuzz/ChainsawFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("ChainsawFuzz", "defaults", wpnChainsawFuzzSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(wpnFuzzChainsaw(pubData, ctData) != 0);
  return 0;
}
