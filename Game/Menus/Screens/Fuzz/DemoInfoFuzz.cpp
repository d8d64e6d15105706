// Fuzz entry of the demo description reader: any bytes as a demo's ".nfo"
// (DemoInfoFuzzing.h).

#include "Game/Menus/Screens/Fuzz/DemoInfoFuzzing.h"
#include "Game/Menus/Screens/Fuzz/DemoInfoSeeds.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  // Asked for the seeds: they are written and the run ends.
  if (fuzzSeedFolder() == nullptr) return 0;
  for (const auto &seed : difSeeds()) fuzzWriteSeed("DemoInfoFuzz", seed.first, seed.second);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > MEN_DEMO_INFO_MAX_BYTES) return 0;
  fuzzQuietLog();
  (void)difFuzzDemoInfo(pubData, ctData);
  return 0;
}
