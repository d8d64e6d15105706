// Fuzz entry of the grid puzzle's level packs: any bytes as a pack whose
// levels are played with controls from the bytes (see
// LevelPackPlayFuzzing.h).

#include "Game/Moreland/Fuzz/LevelPackPlayFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("LevelPackPlayFuzz", "pack", mlvFuzzPlayLevelPackSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 64 * 1024) return 0;
  mlvFuzzPlayLevelPack(pubData, ctBytes);
  return 0;
}
