// Fuzz entry of the load screen's reading of a saved game's information
// text (SavedGameInfoFuzzing.h).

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
  for (const auto &seed : sgirInfoSeeds()) fuzzWriteSeed("SavedGameInfoFuzz", seed.first, seed.second);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  (void)sgirFuzzSavedGameInfo(pubData, ctData);
  return 0;
}
