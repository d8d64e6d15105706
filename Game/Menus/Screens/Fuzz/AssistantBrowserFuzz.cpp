// Fuzz entry of the assistant browser: a holder read from any bytes as a
// saved game holds it, the browser built over it and 100 frames of any
// commands in a test world (AssistantBrowserFuzzing.h).

#include "Game/Menus/Screens/Fuzz/AssistantBrowserFuzzing.h"
#include "Game/Menus/Screens/Fuzz/AssistantBrowserSeeds.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  obfDeclareTypes();
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  const std::vector<std::pair<std::string, std::string>> aSeeds = obfSeeds();
  for (const auto &seed : aSeeds) fuzzWriteSeed("AssistantBrowserFuzz", seed.first, seed.second);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  obfFuzzBrowser(pubData, ctData);
  return 0;
}
