// Any bytes as puppets, items and walls round the test bot, which looks
// for targets and items among them (AutoTestBotSearchFuzzing.h).

#include "Debug/Fuzz/AutoTestBotSearchFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstdlib>
#include <string>

MD_DECLARE_BLOCK("AutoTestBotSearchFuzz", "AutoTestBotSearchFuzz", _adrAtbSearchFuzz);

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  const std::vector<std::string> astrSeeds = dbgAutoTestBotSearchSeeds();
  for (size_t i = 0; i < astrSeeds.size(); i++) {
    fuzzWriteSeed("AutoTestBotSearchFuzz", "seed" + std::to_string(i), astrSeeds[i]);
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 16 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(dbgFuzzAutoTestBotSearch(pubData, ctBytes));
  return 0;
}
