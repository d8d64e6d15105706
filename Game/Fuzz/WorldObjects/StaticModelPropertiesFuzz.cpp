// Fuzz entry of the static model: any bytes as its placed settings, read by
// the metadata reader, then a model made from them set up, booted, stepped
// and deleted (StaticModelPropertiesFuzzing.h).

#include "Game/Fuzz/WorldObjects/StaticModelPropertiesFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("StaticModelPropertiesFuzz", "block-player-boxes", smpFuzzStaticModelPropertiesSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  smpFuzzStaticModelProperties(pubData, ctData);
  return 0;
}
