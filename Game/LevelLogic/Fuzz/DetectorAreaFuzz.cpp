// Fuzz entry of the detector area: any bytes as an area's placed settings
// with a byte of run options, then the area touched, registered with,
// switched and stepped for 10 s (DetectorAreaFuzzing.h).

#include "Game/LevelLogic/Fuzz/DetectorAreaFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("DetectorAreaFuzz", "plain-box", dtaFuzzDetectorAreaSeed(FALSE));
  fuzzWriteSeed("DetectorAreaFuzz", "custom-capsule-on-player", dtaFuzzDetectorAreaSeed(TRUE));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  dtaFuzzDetectorArea(pubData, ctData);
  return 0;
}
