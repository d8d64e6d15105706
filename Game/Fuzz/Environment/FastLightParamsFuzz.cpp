// Fuzz entry of the fast-light parameters: any bytes as the parameters,
// read by the metadata reader, then given to a live fast light with
// SetParams, stepped, booted and deleted (FastLightParamsFuzzing.h).

#include "Game/Fuzz/Environment/FastLightParamsFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("FastLightParamsFuzz", "one-shot-flash", flFastLightParamsSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  flFuzzFastLightParams(pubData, ctData);
  return 0;
}
