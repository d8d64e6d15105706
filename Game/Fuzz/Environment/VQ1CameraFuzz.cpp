// Fuzz entry of the first-episode camera: any bytes as the settings of a
// camera and its ring of markers, then a start and 600 steps
// (VQ1CameraFuzzing.h).

#include "Game/Fuzz/Environment/VQ1CameraFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("VQ1CameraFuzz", "ring-skip-stop", vq1camFuzzCameraSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  vq1camFuzzCamera(pubData, ctData);
  return 0;
}
