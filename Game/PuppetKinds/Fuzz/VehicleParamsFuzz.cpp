// Fuzz entry of ground vehicle parameters: any bytes as puppet parameters,
// then a hovercraft, a wheeled vehicle and a rolling ball driven with them
// on a floor (see VehicleParamsFuzzing.h).

#include "Game/PuppetKinds/Fuzz/VehicleParamsFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("VehicleParamsFuzz", "hovercraft", vpzParamsSeed(VPZ_HOVERCRAFT));
  fuzzWriteSeed("VehicleParamsFuzz", "wheeled", vpzParamsSeed(VPZ_WHEELED));
  fuzzWriteSeed("VehicleParamsFuzz", "rollingball", vpzParamsSeed(VPZ_ROLLING_BALL));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 256 * 1024) return 0;
  fuzzQuietLog();
  vpzFuzzVehicleParams(pubData, ctData);
  return 0;
}
