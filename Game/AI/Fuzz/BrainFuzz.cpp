// Fuzz entry of a brain read from a saved game or the network: any bytes
// as the brain's file, then every state and the puppet's notifications
// (see BrainFuzzing.h).

#include "Game/AI/Fuzz/BrainFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("BrainFuzz", "patrolling", aiFuzzBrainSeed(BS_PATROLLING_MARKERS));
  fuzzWriteSeed("BrainFuzz", "dead", aiFuzzBrainSeed(BS_DEAD));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(aiFuzzBrain(pubData, ctData));
  return 0;
}
