// Fuzz entry of a validity-term tree from any bytes: read as a file and
// evaluated for a test brain (see ValidityTermFuzzing.h).

#include "Game/AI/Fuzz/ValidityTermFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("ValidityTermFuzz", "health-or-angle", aiFuzzTermSeed());
  fuzzWriteSeed("ValidityTermFuzz", "chain-200", aiFuzzTermChainSeed(200, TC_OR));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(aiFuzzValidityTerm(pubData, ctData));
  return 0;
}
