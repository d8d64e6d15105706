// Fuzz entry of the watch-players entity and the killer: any bytes as their
// placed settings with a byte of run options, then the entity triggered,
// switched, touched and stepped for 10 s (WatchKillerFuzzing.h).

#include "Game/LevelLogic/Fuzz/WatchKillerFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("WatchKillerFuzz", "watcher", wkfFuzzWatchKillerSeed(FALSE));
  fuzzWriteSeed("WatchKillerFuzz", "hurting-killer-on-player", wkfFuzzWatchKillerSeed(TRUE));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  wkfFuzzWatchKiller(pubData, ctData);
  return 0;
}
