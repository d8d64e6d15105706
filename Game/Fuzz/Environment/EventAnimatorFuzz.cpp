// Fuzz entry of the event animator: any bytes as the simple animator it
// drives, read by the metadata reader, then played by name and by events,
// stopped, sent to a client's twin and booted (EventAnimatorFuzzing.h).

#include "Game/Fuzz/Environment/EventAnimatorFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("EventAnimatorFuzz", "glow-flicker-and-a-fade-longer-than-its-animation", eafEventAnimatorSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  eafFuzzEventAnimator(pubData, ctData);
  return 0;
}
