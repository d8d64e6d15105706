// Fuzz entry of a saved game restored into a world: the input is a saved
// game's state (the world file the saving wrote, and files it refers to,
// FuzzFiles.h), loaded by a simulation as a saved game: its entities are
// restored rather than booted, the scripts' persisted state is read back
// and resumed, and it runs for three seconds of simulation time.

#include "Engine/World/Fuzz/FuzzLevel.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzStartLevels();
  const std::string strLevel = fuzzMakeLevelSeed();
  fuzzWriteSeed("SavedGameWorldFuzz", "state", fuzzMakeSavedStateSeed(strLevel));
  fuzzWriteSeed("SavedGameWorldFuzz", "level", strLevel);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  return fuzzRunLevelInput(pubData, ctData, TRUE);
}
