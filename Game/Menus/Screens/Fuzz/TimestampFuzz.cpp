// Fuzz entry of the saved games' and demos' time-stamp reader
// (SavedGameInfoFuzzing.h).

#include "Game/Menus/Screens/Fuzz/SavedGameInfoFuzzing.h"
#include "Game/Menus/Screens/Fuzz/SavedGameInfoSeeds.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  // Asked for the seeds: they are written and the run ends.
  if (fuzzSeedFolder() == nullptr) return 0;
  for (const auto &seed : tsrTimestampSeeds()) fuzzWriteSeed("TimestampFuzz", seed.first, seed.second);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 1024) return 0;
  fuzzQuietLog();
  (void)tsrFuzzTimestamp(pubData, ctData);
  return 0;
}
