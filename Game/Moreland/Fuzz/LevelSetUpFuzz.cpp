// Fuzz entry of the puzzle's level set-up: any bytes as a level record that
// a session builds its board from (see LevelSetUpFuzzing.h).

#include "Game/Moreland/Fuzz/LevelSetUpFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("LevelSetUpFuzz", "level", mlvFuzzSetUpLevelSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 64 * 1024) return 0;
  mlvFuzzSetUpLevel(pubData, ctBytes);
  return 0;
}
