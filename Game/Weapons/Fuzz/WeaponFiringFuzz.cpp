// Fuzz entry of a weapon's firing: any bytes as choices and a parameter
// file, then 2 s of a player's weapon firing, charging and spinning (see
// WeaponFiringFuzzing.h).

#include "Game/Weapons/Fuzz/WeaponFiringFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("WeaponFiringFuzz", "colt-half-second", wpnFuzzFiringSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(wpnFuzzFiring(pubData, ctData) != 0);
  return 0;
}
