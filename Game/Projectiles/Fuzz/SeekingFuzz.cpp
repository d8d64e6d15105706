// The fuzz entry point of the seeking projectile (SeekingFuzzing.h).

#include "Game/Projectiles/Fuzz/SeekingFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("SeekingFuzz", "seeker", prjSeekFuzzSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 64 * 1024) return 0;
  fuzzQuietLog();
  prjFuzzSeeking(pubData, ctSize);
  // Only what nothing holds goes: the kept test world is a stock resource.
  resRunPendingResourceTasks();
  resFreeUnusedStock();
  return 0;
}
