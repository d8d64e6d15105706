// Fuzz entry of the locator: any bytes as a locator's placed settings with
// a byte of run options, made into a locator with child locators, asked of
// every entity of the world and stepped for 10 s (LocatorFuzzing.h).

#include "Game/LevelLogic/Fuzz/LocatorFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("LocatorFuzz", "box-with-children", locFuzzLocatorSeed(FALSE));
  fuzzWriteSeed("LocatorFuzz", "sphere-on-player", locFuzzLocatorSeed(TRUE));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  locFuzzLocators(pubData, ctData);
  return 0;
}
