// Fuzz entry of the menus' text helpers: upper case, first line and the
// escaped wildcard match on any bytes (TextHelpersFuzzing.h).

#include "Game/Menus/Screens/Fuzz/TextHelpersFuzzing.h"
#include "Game/Menus/Screens/Fuzz/TextHelpersSeeds.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  // Asked for the seeds: they are written and the run ends.
  if (fuzzSeedFolder() == nullptr) return 0;
  for (const auto &seed : thSeeds()) fuzzWriteSeed("TextHelpersFuzz", seed.first, seed.second);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 16 * 1024) return 0;
  fuzzQuietLog();
  (void)thFuzzTextHelpers(pubData, ctData);
  return 0;
}
