// Fuzz entry of the shooter: any bytes as its saved settings and pattern,
// then its volleys and a projectile in a scene of boxes and thin hulls (see
// ShooterFuzzing.h).

#include "Game/Projectiles/Fuzz/ShooterFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("ShooterFuzz", "three-bullet-ring", shoFuzzShooterSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(shoFuzzShooter(pubData, ctData) != 0);
  return 0;
}
