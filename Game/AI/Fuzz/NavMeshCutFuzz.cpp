// Fuzz entry of a cut island over a navigation mesh read from any bytes:
// footprints drawn from the bytes are cut into the mesh and uncut, and the
// mesh must be as before (see NavMeshFuzzing.h).

#include "Game/AI/Fuzz/NavMeshFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("NavMeshCutFuzz", "grid-6x4", aiFuzzNavGridSeed(6, 4));
  fuzzWriteSeed("NavMeshCutFuzz", "grid-3x3", aiFuzzNavGridSeed(3, 3));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(aiFuzzNavMeshCut(pubData, ctData));
  return 0;
}
