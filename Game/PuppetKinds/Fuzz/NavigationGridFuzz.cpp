// Fuzz entry of the navigation grid search: any bytes as a grid of markers
// with links, then 500 searches on it (see NavigationGridFuzzing.h).

#include "Game/PuppetKinds/Fuzz/NavigationGridFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("NavigationGridFuzz", "grid", pkzNavigationGridSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  pkzFuzzNavigationGrid(pubData, ctData);
  return 0;
}
