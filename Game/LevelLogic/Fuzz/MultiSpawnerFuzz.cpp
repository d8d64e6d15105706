// Fuzz entry of the multi-spawner: any bytes as its properties with their
// templates, every spawn index from 0 to 100 picked at every difficulty
// (see MultiSpawnerFuzzing.h).

#include "Game/LevelLogic/Fuzz/MultiSpawnerFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("MultiSpawnerFuzz", "two-templates", mspFuzzMultiSpawnerSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  mspFuzzMultiSpawner(pubData, ctData);
  return 0;
}
