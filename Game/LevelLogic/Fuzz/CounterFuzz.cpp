// Fuzz entry of the counters and the world link: any bytes as the placed
// settings of a counter, an enemy counter or a world link, run for 10 s
// (CounterFuzzing.h).

#include "Game/LevelLogic/Fuzz/CounterFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("CounterFuzz", "counter-from-1234", cfzCounterSeed());
  fuzzWriteSeed("CounterFuzz", "enemy-counter-of-777", cfzEnemyCounterSeed());
  fuzzWriteSeed("CounterFuzz", "world-link", cfzWorldLinkSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  cfzFuzzCounters(pubData, ctData);
  return 0;
}
