// Any bytes as the test bot's fights, items and recoveries
// (AutoTestBotGoalsFuzzing.h).

#include "Debug/Fuzz/AutoTestBotGoalsFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstdlib>
#include <string>

// With a seed folder set, this writes the seeds and exits before any input is run; without one it
// returns and fuzzing goes on.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  const std::vector<std::string> astrSeeds = dbgAutoTestBotGoalsSeeds();
  for (size_t i = 0; i < astrSeeds.size(); i++) {
    fuzzWriteSeed("AutoTestBotGoalsFuzz", "seed" + std::to_string(i), astrSeeds[i]);
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  // Longer inputs return without a run; one of exactly 16384 bytes is still run.
  if (ctBytes > 16 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(dbgFuzzAutoTestBotGoals(pubData, ctBytes));
  return 0;
}
