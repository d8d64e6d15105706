// Fuzz entry of the level choice: a level list and a profile from any
// bytes, and the listed levels' info rows (EpisodeLevelsFuzzing.h).

#include "Game/Menus/Screens/Fuzz/EpisodeLevelsFuzzing.h"
#include "Game/Menus/Screens/Fuzz/EpisodeLevelsSeeds.h"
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
  const std::vector<std::pair<std::string, std::string>> aSeeds = elfSeeds();
  for (const auto &seed : aSeeds) fuzzWriteSeed("EpisodeLevelsFuzz", seed.first, seed.second);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  elfFuzzEpisodeLevels(pubData, ctData);
  return 0;
}
