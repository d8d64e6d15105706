// Fuzz entry of a navigation mesh read from any bytes and queried in a
// world's navigation domain: paths, straight moves, distances to the edge
// and domain steps with obstacles (see NavMeshFuzzing.h).

#include "Game/AI/Fuzz/NavMeshFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("NavMeshQueryFuzz", "grid-6x4", aiFuzzNavGridSeed(6, 4));
  fuzzWriteSeed("NavMeshQueryFuzz", "grid-1x1", aiFuzzNavGridSeed(1, 1));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  static CWorld *pwo = [] {
    aiFuzzDeclareTypes();
    CWorld *pwoNew = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(pwoNew, FALSE);
    return pwoNew;
  }();
  FUZZ_CHECK(aiFuzzNavMeshQueries(pubData, ctData, pwo));
  return 0;
}
