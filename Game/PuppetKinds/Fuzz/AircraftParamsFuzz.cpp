// Fuzz entry of aircraft parameters: any bytes as a CAircraftPuppetParams,
// then an aircraft without a body answering from them (see
// AircraftParamsFuzzing.h).

#include "Game/PuppetKinds/Fuzz/AircraftParamsFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("AircraftParamsFuzz", "aircraft", pkzAircraftParamsSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 256 * 1024) return 0;
  fuzzQuietLog();
  pkzFuzzAircraftParams(pubData, ctData);
  return 0;
}
