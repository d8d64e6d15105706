// Fuzz entry of a mod's description and of the current-mod file on any
// bytes (ModFilesFuzzing.h).

#include "Game/Menus/Screens/Fuzz/Extras/ModFilesFuzzing.h"
#include "Game/Menus/Screens/Fuzz/Extras/ModFilesSeeds.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  // Asked for the seeds: they are written and the run ends.
  if (fuzzSeedFolder() == nullptr) return 0;
  for (const auto &seed : mfSeeds()) fuzzWriteSeed("ModFilesFuzz", seed.first, seed.second);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 16 * 1024) return 0;
  fuzzQuietLog();
  mfFuzzModFiles(pubData, ctData);
  return 0;
}
