// Fuzz entry of the statistics page: the page laid out from game and level
// texts of any bytes (StatisticsPageFuzzing.h).

#include "Game/Menus/Screens/Fuzz/StatisticsPageFuzzing.h"
#include "Game/Menus/Screens/Fuzz/StatisticsPageSeeds.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  // Asked for the seeds: they are written and the run ends.
  if (fuzzSeedFolder() == nullptr) return 0;
  for (const auto &seed : sprSeeds()) fuzzWriteSeed("StatisticsPageFuzz", seed.first, seed.second);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 16 * 1024) return 0;
  fuzzQuietLog();
  (void)sprFuzzStatisticsPage(pubData, ctData);
  return 0;
}
