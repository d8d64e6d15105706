// Fuzz entry of a puppet's life: any bytes as placed puppet properties, and
// a puppet made from them created, booted, stepped, shut down and deleted
// in a test world (see PuppetLifeFuzzing.h).

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("PuppetLifeFuzz", "properties", pupFuzzPuppetSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 256 * 1024) return 0;
  pupFuzzPuppetLife(pubData, ctData);
  return 0;
}
