// Fuzz entry of the cloth and the rope: any bytes as the placed settings of
// either, read by the metadata reader, then the entity made from them set
// up, stepped and deleted (ClothRopeFuzzing.h).

#include "Game/Fuzz/WorldObjects/ClothRopeFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("ClothRopeFuzz", "north-edge-banner", crfFuzzClothSeed());
  fuzzWriteSeed("ClothRopeFuzz", "compact-rope", crfFuzzRopeSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  crfFuzzClothRope(pubData, ctData);
  return 0;
}
