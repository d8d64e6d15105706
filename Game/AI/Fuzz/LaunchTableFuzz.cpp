// Fuzz entry of a launch table for a speed and a gravity from any bytes,
// with lookups and sampled paths (see LaunchTableFuzzing.h).

#include "Game/AI/Fuzz/LaunchTableFuzzing.h"
#include "Game/AI/Fuzz/BrainFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("LaunchTableFuzz", "speed-30", aiFuzzLaunchSeed(30.0f, 30.0f));
  fuzzWriteSeed("LaunchTableFuzz", "speed-12-moon", aiFuzzLaunchSeed(12.0f, 5.0f));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  aiFuzzDeclareTypes();
  FUZZ_CHECK(aiFuzzLaunchTable(pubData, ctData));
  return 0;
}
