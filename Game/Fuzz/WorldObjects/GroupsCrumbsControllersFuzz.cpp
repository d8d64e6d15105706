// Fuzz entry of the rendering group, the crumbs entity and the speed
// controller: a kind byte and any bytes as its placed settings, read by the
// metadata reader, then the entity made from them set up, asked what it
// hands over and deleted (GroupsCrumbsControllersFuzzing.h).

#include "Game/Fuzz/WorldObjects/GroupsCrumbsControllersFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  gccfDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("GroupsCrumbsControllersFuzz", "rendering-group", gccfSeed(GCCF_RENDERING_GROUP));
  fuzzWriteSeed("GroupsCrumbsControllersFuzz", "crumbs", gccfSeed(GCCF_CRUMBS));
  fuzzWriteSeed("GroupsCrumbsControllersFuzz", "speed-controller", gccfSeed(GCCF_SPEED_CONTROLLER));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  gccfFuzzPlaced(pubData, ctData);
  return 0;
}
