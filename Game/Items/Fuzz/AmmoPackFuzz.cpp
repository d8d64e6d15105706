// Fuzz entry of ammo packs: any bytes as a pack's list, picked by a player
// (see AmmoPackFuzzing.h).

#include "Game/Items/Fuzz/AmmoPackFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("AmmoPackFuzz", "mixed-list", itmFuzzAmmoPackSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  itmFuzzAmmoPack(pubData, ctData);
  return 0;
}
