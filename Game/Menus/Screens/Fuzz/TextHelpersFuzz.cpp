// Fuzz entry of the menus' text helpers: upper case, first line and the
// escaped wildcard match on any bytes (TextHelpersFuzzing.h).

#include "Game/Menus/Screens/Fuzz/TextHelpersFuzzing.h"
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
  (void)thFuzzTextHelpers(pubData, ctData);
  return 0;
}
