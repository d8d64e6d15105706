// The fuzz entry point of the bullet entities (BulletEntitiesFuzzing.h).

#include "Game/Projectiles/Fuzz/BulletEntitiesFuzzing.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzDeclareEngine();
  fuzzWriteSeed("BulletEntitiesFuzz", "bullet", bulFuzzBulletSeed());
  fuzzWriteSeed("BulletEntitiesFuzz", "trail", bulFuzzTrailSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > (1 << 20)) return 0;
  fuzzDeclareEngine();
  bulFuzzBulletEntities(pubData, ctSize);
  // Only what nothing holds goes: the kept test world is a stock resource.
  resRunPendingResourceTasks();
  resFreeUnusedStock();
  return 0;
}
