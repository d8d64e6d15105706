// Fuzz entry of a formation from any bytes: read as a file, asked for the
// slots of every count up to 64 (see FormationFuzzing.h).

#include "Game/AI/Fuzz/FormationFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  mthInitRandomVectorTable();
  if (fuzzSeedFolder() == nullptr) return 0;
  const char *astrKinds[AI_FUZZ_FORMATION_KINDS] = {"rectangle", "line", "v", "pie", "markers"};
  for (INDEX i = 0; i < AI_FUZZ_FORMATION_KINDS; i++) fuzzWriteSeed("FormationFuzz", astrKinds[i], aiFuzzFormationSeed(i));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(aiFuzzFormation(pubData, ctData));
  return 0;
}
