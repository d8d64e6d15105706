// Fuzz entry of the spawn effect configuration: any bytes as a "*.sfc"
// file, read by the metadata reader, its numbers checked and written and
// read once more (SpawnEffectConfigurationFuzzing.h).

#include "Game/Fuzz/Environment/SpawnEffectConfigurationFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  sfcFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("SpawnEffectConfigurationFuzz", "delayed-projectile", sfcFuzzSpawnEffectConfigurationSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  sfcFuzzSpawnEffectConfiguration(pubData, ctData);
  return 0;
}
