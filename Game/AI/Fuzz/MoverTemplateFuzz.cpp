// Fuzz entry of a moving-type template from any bytes: read as a file,
// installed on a brain with a foe and stepped (see MoverTemplateFuzzing.h).

#include "Game/AI/Fuzz/MoverTemplateFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("MoverTemplateFuzz", "circling", aiFuzzMoverSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(aiFuzzMoverTemplate(pubData, ctData));
  return 0;
}
