// Fuzz entry of key names in menu texts: any text expanded with any binding
// map on any device (KeyNamesFuzzing.h).

#include "Game/Menus/Screens/Fuzz/KeyNamesFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 16 * 1024) return 0;
  fuzzQuietLog();
  const SKeyNamesRun kn = knFuzzKeyNames(pubData, ctData);
  FUZZ_CHECK(kn.kn_ctBindings <= 15);
  return 0;
}
