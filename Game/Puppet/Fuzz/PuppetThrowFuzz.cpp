// Fuzz entry of throwing: any bytes as a tool's launch ranges and a
// puppet's throw descriptions, thrown at a moving target and at random
// (see PuppetThrowFuzzing.h).

#include "Game/Puppet/Fuzz/PuppetThrowFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("PuppetThrowFuzz", "throw", pupFuzzThrowSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 256 * 1024) return 0;
  pupFuzzThrow(pubData, ctData);
  return 0;
}
