// Fuzz entry of melee attacks and run-over blasts: any bytes as a puppet's
// parameters, every attack and blast dealt in a test world with three
// targets (see PuppetMeleeFuzzing.h).

#include "Game/Puppet/Fuzz/PuppetMeleeFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  // Blows find hulls through the precise contact tests.
  phyRegisterPairHandlers();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("PuppetMeleeFuzz", "params", pupFuzzMeleeSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 256 * 1024) return 0;
  pupFuzzMelee(pubData, ctData);
  return 0;
}
