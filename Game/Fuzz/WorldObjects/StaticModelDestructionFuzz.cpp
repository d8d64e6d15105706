// Fuzz entry of the static model's destruction: any bytes as the shape of
// a destruction chain and its model destruction data, then hits and
// destructions (StaticModelDestructionFuzzing.h).

#include "Game/Fuzz/WorldObjects/StaticModelDestructionFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("StaticModelDestructionFuzz", "kicked-chain", smdFuzzChainSeed());
  fuzzWriteSeed("StaticModelDestructionFuzz", "shot-loop", smdFuzzLoopSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  smdFuzzStaticModelDestruction(pubData, ctData);
  return 0;
}
