// Fuzz entry of the grid puzzle's old level file: any bytes as the file,
// imported by a game entity's setup, with a session set up on each level
// (see LevelPackFuzzing.h).

#include "Game/Fuzz/LevelPackFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("LevelPackFuzz", "levels", mlvFuzzLevelFileSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  mlvFuzzLevelPack(pubData, ctData);
  return 0;
}
