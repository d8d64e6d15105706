// Fuzz entry of the message box: a box from any parameter list at any
// client size and scale, answered by any menu commands
// (MessageBoxFuzzing.h).

#include "Game/Menus/Screens/Fuzz/MessageBoxFuzzing.h"
#include "Game/Menus/Screens/Fuzz/MessageBoxSeeds.h"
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
  const std::vector<std::pair<std::string, std::string>> aSeeds = mbfSeeds();
  for (const auto &seed : aSeeds) fuzzWriteSeed("MessageBoxFuzz", seed.first, seed.second);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 16 * 1024) return 0;
  fuzzQuietLog();
  mbfFuzzMessageBox(pubData, ctData);
  return 0;
}
