// Fuzz entry of a puppet's shooting: any bytes as the rounds, the process
// and the puppet's parameters, shot for 10 s of simulation in a test world
// (see PuppetShootingFuzzing.h).

#include "Game/Puppet/Fuzz/PuppetShootingFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("PuppetShootingFuzz", "params", pupFuzzShootingSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 256 * 1024) return 0;
  pupFuzzShooting(pubData, ctData);
  return 0;
}
