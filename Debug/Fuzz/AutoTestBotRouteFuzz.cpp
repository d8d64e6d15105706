// Any bytes as a route of test bot markers that the bot then walks
// (AutoTestBotRouteFuzzing.h).

#include "Debug/Fuzz/AutoTestBotRouteFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  const std::vector<std::string> astrSeeds = dbgAutoTestBotRouteSeeds();
  for (size_t i = 0; i < astrSeeds.size(); i++) {
    fuzzWriteSeed("AutoTestBotRouteFuzz", "seed" + std::to_string(i), astrSeeds[i]);
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 16 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(dbgFuzzAutoTestBotRoute(pubData, ctBytes));
  return 0;
}
