// Any bytes as the flying boss's properties and trigger links, then 10 s of
// its fight against a test player: nothing breaks, and its size and
// placement stay finite (see RezaraduFuzzing.h).

#include "Game/PuppetKinds/Fuzz/RezaraduFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("RezaraduFuzz", "boss", rzzFuzzSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > (1 << 16)) return 0;
  fuzzQuietLog();
  rzzFuzzRezaradu(pubData, ctSize);
  return 0;
}
