// Fuzz entry of items: any bytes as an item's properties and parameters,
// then its touch, pick, hiding and replication (see ItemFuzzing.h).

#include "Game/Items/Fuzz/ItemFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("ItemFuzz", "respawning-item", itmFuzzItemSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  itmFuzzItem(pubData, ctData);
  return 0;
}
