// Fuzz entry of a level booted after it is read: the input is a level's
// file (and files it refers to, FuzzFiles.h), loaded by a simulation as a
// fresh level: its entities are booted, its scripts and macros start, and it
// runs for three seconds of simulation time.

#include "Engine/World/Fuzz/FuzzLevel.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzStartLevels();
  fuzzWriteSeed("LevelBootFuzz", "level", fuzzMakeLevelSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  return fuzzRunLevelInput(pubData, ctData, FALSE);
}
