// Fuzz entry of the wind: any bytes as its placed settings with any wind
// type, read by the metadata reader, then the wind made from them asked
// for its wind at points of its field and deleted (WindFuzzing.h).

#include "Game/Fuzz/Environment/WindFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("WindFuzz", "point", wfWindSeed(mdTypeOf<CWindPoint>()));
  fuzzWriteSeed("WindFuzz", "directional", wfWindSeed(mdTypeOf<CWindDirectional>()));
  fuzzWriteSeed("WindFuzz", "vortex-with-a-speed-line", wfWindSeed(mdTypeOf<CWindVortex>()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  wfFuzzWind(pubData, ctData);
  return 0;
}
