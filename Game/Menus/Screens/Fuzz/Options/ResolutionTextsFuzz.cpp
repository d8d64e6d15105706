// Fuzz entry of the resolution row's texts: any sizes named, listed within
// any limit and sorted (ResolutionTextsFuzzing.h).

#include "Game/Menus/Screens/Fuzz/Options/ResolutionTextsFuzzing.h"
#include "Game/Menus/Screens/Fuzz/Options/ResolutionTextsSeeds.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  const std::vector<std::pair<std::string, std::string>> aSeeds = rtfSeeds();
  for (const auto &seed : aSeeds) fuzzWriteSeed("ResolutionTextsFuzz", seed.first, seed.second);
  // Returning here would let libFuzzer go on to its fuzzing loop, so a run that writes seeds ends
  // the process instead.
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  fuzzQuietLog();
  const SResolutionTextsRun rt = rtfFuzzResolutionTexts(pubData, ctData);
  FUZZ_CHECK(rt.rt_bRatiosWellFormed);
  FUZZ_CHECK(rt.rt_bOrdered);
  // Each fitting mode must give one text, repeats included. Under a 1920 x 1080 limit, 1920 x 1200
  // fails on height alone, so the "window" seed lists 6 of its 8 modes.
  FUZZ_CHECK(rt.rt_astrListed.Count() == rt.rt_ctFitting);
  return 0;
}
