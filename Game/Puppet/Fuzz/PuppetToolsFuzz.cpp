// Fuzz entry of a puppet's character tools: any bytes as a ".ctl" tool,
// drawn, stored, picked and thrown by test puppets over 100 steps (see
// PuppetToolsFuzzing.h).

#include "Game/Puppet/Fuzz/PuppetToolsFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("PuppetToolsFuzz", "tool", pupFuzzToolSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 256 * 1024) return 0;
  pupFuzzTools(pubData, ctData);
  return 0;
}
