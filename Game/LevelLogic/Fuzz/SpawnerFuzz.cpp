// Fuzz entry of the spawner: any bytes as its properties with a launcher
// and a formation, started with each spawning type and stepped for 10 s
// (see SpawnerFuzzing.h).

#include "Game/LevelLogic/Fuzz/SpawnerFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  mthInitRandomVectorTable();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("SpawnerFuzz", "cone-line", spnFuzzSpawnerSeed(FALSE));
  fuzzWriteSeed("SpawnerFuzz", "markers", spnFuzzSpawnerSeed(TRUE));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  spnFuzzSpawner(pubData, ctData);
  return 0;
}
