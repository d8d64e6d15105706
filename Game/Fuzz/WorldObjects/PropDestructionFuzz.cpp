// Fuzz entry of the prop: its properties from any bytes, then set-up, boot,
// damage and a cascading destruction (PropDestructionFuzzing.h).

#include "Game/Fuzz/WorldObjects/PropDestructionFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("PropDestructionFuzz", "crate", propFuzzCrateSeed());
  fuzzWriteSeed("PropDestructionFuzz", "barrel", propFuzzBarrelSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  propFuzzDestruction(pubData, ctData);
  return 0;
}
