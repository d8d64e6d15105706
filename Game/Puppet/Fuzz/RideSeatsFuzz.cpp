// Fuzz entry of rides: any bytes as an action program and a ride's
// parameters with seats and mounted characters, mounted on and stepped
// for 100 steps in a test world (see RideSeatsFuzzing.h).

#include "Game/Puppet/Fuzz/RideSeatsFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("RideSeatsFuzz", "ride", pupFuzzRideSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 256 * 1024) return 0;
  pupFuzzRideSeats(pubData, ctData);
  return 0;
}
