// Fuzz entry of the animated camera: any bytes as its anim configuration,
// read by the metadata reader, then played and evaluated over each
// animation's length (AnimatedCameraFuzzing.h).

#include "Game/Fuzz/Environment/AnimatedCameraFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("AnimatedCameraFuzz", "camera-target-fade", acfFuzzAnimatedCameraSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  acfFuzzAnimatedCamera(pubData, ctData);
  return 0;
}
