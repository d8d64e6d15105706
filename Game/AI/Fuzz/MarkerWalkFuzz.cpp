// Fuzz entry of marker walks: a chain of path markers with attack records
// and hiding spots from any bytes, walked by the marker and hiding-spot
// movers in a test world (see MarkerWalkFuzzing.h).

#include "Game/AI/Fuzz/MarkerWalkFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("MarkerWalkFuzz", "chain", aiFuzzMarkerWalkSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 4 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(aiFuzzMarkerWalk(pubData, ctData));
  return 0;
}
