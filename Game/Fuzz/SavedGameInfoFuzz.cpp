// Any bytes as a saved game's information text, read by every key of its
// three sections.

#include "Game/Fuzz/SavedGameInfoFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("SavedGameInfoFuzz", "written", gamFuzzInfoSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  gamFuzzSavedGameInfo(pubData, ctBytes);
  return 0;
}
