// Fuzz entry of the spire ship: a marker loop from any bytes, then the
// path's start and 600 server steps (SpireShipFuzzing.h).

#include "Game/Fuzz/WorldObjects/SpireShipFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("SpireShipFuzz", "loop", sssFuzzLoopSeed());
  fuzzWriteSeed("SpireShipFuzz", "stop", sssFuzzStopSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  sssFuzzSpireShip(pubData, ctData);
  return 0;
}
