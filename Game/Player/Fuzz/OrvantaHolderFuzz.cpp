// Fuzz entry of the assistant's message holder read from any bytes, as a
// saved game holds it (see OrvantaHolderFuzzing.h).

#include "Game/Player/Fuzz/OrvantaHolderFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("OrvantaHolderFuzz", "holder", nmhFuzzHolderSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  (void)nmhFuzzHolder(pubData, ctData);
  return 0;
}
