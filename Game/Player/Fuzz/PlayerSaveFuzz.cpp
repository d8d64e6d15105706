// Fuzz entry of a player's save and inventory from a saved game: any bytes
// as the two files, then their descriptions and an inventory copy (see
// PlayerSaveFuzzing.h).

#include "Game/Player/Fuzz/PlayerSaveFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("PlayerSaveFuzz", "save", plrFuzzSaveSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  (void)plrFuzzSave(pubData, ctData);
  return 0;
}
