// Fuzz entry of the Ved-Ozi: any bytes as its properties and marker chain,
// then 10 s of its life in a test world (see VedOziFuzzing.h).

#include "Game/PuppetKinds/Fuzz/VedOziFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("VedOziFuzz", "vedozi", vozFuzzSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 256 * 1024) return 0;
  fuzzQuietLog();
  vozFuzzVedOzi(pubData, ctData);
  return 0;
}
