// Fuzz entry of the option description reader: any bytes as an option
// description file (OptionDescriptionFuzzing.h).

#include "Game/Menus/Screens/Fuzz/Options/OptionDescriptionFuzzing.h"
#include "Game/Menus/Screens/Fuzz/Options/OptionDescriptionSeeds.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  // Asked for the seeds: they are written and the run ends.
  if (fuzzSeedFolder() == nullptr) return 0;
  for (const auto &seed : odfSeeds()) fuzzWriteSeed("OptionDescriptionFuzz", seed.first, seed.second);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  (void)odfFuzzOptionDescription(pubData, ctData);
  return 0;
}
