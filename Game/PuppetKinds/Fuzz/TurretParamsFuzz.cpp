// Fuzz entry of turret parameters: any bytes as a CTurretPuppetParams, then
// a turret without a mechanism aiming with them (see TurretParamsFuzzing.h).

#include "Game/PuppetKinds/Fuzz/TurretParamsFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("TurretParamsFuzz", "turret", pkzTurretParamsSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 256 * 1024) return 0;
  fuzzQuietLog();
  pkzFuzzTurretParams(pubData, ctData);
  return 0;
}
