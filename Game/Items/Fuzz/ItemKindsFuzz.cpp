// Fuzz entry of the key, message, treasure, power-up and generic items:
// any bytes as their properties and the power-up effect database, then
// picked (see ItemKindsFuzzing.h).

#include "Game/Items/Fuzz/ItemKindsFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("ItemKindsFuzz", "ra-key", itmFuzzKeySeed());
  fuzzWriteSeed("ItemKindsFuzz", "generic-outside-path", itmFuzzGenericSeed());
  fuzzWriteSeed("ItemKindsFuzz", "jump-power-up", itmFuzzPowerUpSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 64 * 1024) return 0;
  fuzzQuietLog();
  itmFuzzItemKinds(pubData, ctBytes);
  return 0;
}
