// Fuzz entry of the choice box: a box from any question and answers at any
// client size and scale, answered by any menu commands (ChoiceBoxFuzzing.h).

#include "Game/Menus/Screens/Fuzz/ChoiceBoxFuzzing.h"
#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  for (const auto &seed : cbfSeeds()) fuzzWriteSeed("ChoiceBoxFuzz", seed.first, seed.second);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 16 * 1024) return 0;
  fuzzQuietLog();
  cbfFuzzChoiceBox(pubData, ctData);
  return 0;
}
