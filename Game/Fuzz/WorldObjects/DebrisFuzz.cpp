// Fuzz entry of debris: any bytes as its properties and a piece's launch
// parameters, then pieces created, touching, exploding and going
// (DebrisFuzzing.h).

#include "Game/Fuzz/WorldObjects/DebrisFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("DebrisFuzz", "box-piece-with-trail", dbrFuzzDebrisSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  dbrFuzzDebris(pubData, ctData);
  return 0;
}
