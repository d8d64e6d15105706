// Any bytes as a moving animation scheme with its base chain, then 200
// selections and pose changes of a legged puppet whose model uses it:
// nothing breaks and every animation plays at a sound speed (see
// MovingAnimSchemeFuzzing.h).

#include "Game/PuppetKinds/Fuzz/MovingAnimSchemeFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("MovingAnimSchemeFuzz", "chain", mazFuzzSeed(FALSE));
  fuzzWriteSeed("MovingAnimSchemeFuzz", "loop", mazFuzzSeed(TRUE));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > (1 << 16)) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(mazFuzzMovingAnims(pubData, ctSize));
  return 0;
}
