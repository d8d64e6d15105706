// Fuzz entry of the relative-box decoder: any box in any parent on any
// screen at any scale and safe area (RelativeBoxFuzzing.h).

#include "Game/Menus/Screens/Fuzz/RelativeBoxFuzzing.h"
#include "Game/Menus/Screens/Fuzz/RelativeBoxSeeds.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  const std::vector<std::pair<std::string, std::string>> aSeeds = rbfSeeds();
  for (const auto &seed : aSeeds) fuzzWriteSeed("RelativeBoxFuzz", seed.first, seed.second);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  fuzzQuietLog();
  const SRelativeBoxRun rb = rbfFuzzRelativeBox(pubData, ctData);
  FUZZ_CHECK(!rb.rb_bFiniteInput || rb.rb_bFiniteResult);
  return 0;
}
