// Fuzz entry of the rolling stone: its effect parameters from any bytes,
// then set-up, launch, touches, damage and deletion (RollingStoneFuzzing.h).

#include "Game/Fuzz/WorldObjects/RollingStoneFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("RollingStoneFuzz", "rumble", rstFuzzRumbleSeed());
  fuzzWriteSeed("RollingStoneFuzz", "quiet", rstFuzzQuietSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  rstFuzzRollingStone(pubData, ctData);
  return 0;
}
