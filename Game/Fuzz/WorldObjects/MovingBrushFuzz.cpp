// Fuzz entry of the moving brush: any bytes as its placed settings, its
// chain and its markers' settings, then the brush laid out and stepped for
// 100 steps while it is touched, blocked, damaged and teleported
// (MovingBrushFuzzing.h).

#include "Game/Fuzz/WorldObjects/MovingBrushFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("MovingBrushFuzz", "bouncing-brush-on-a-loop", mbrFuzzMovingBrushSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  mbrFuzzMovingBrush(pubData, ctData);
  return 0;
}
