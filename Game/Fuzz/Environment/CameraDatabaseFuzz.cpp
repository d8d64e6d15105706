// Fuzz entry of the camera database: any bytes as the database, read by
// the metadata reader, then held as the game's database and looked up by
// name (CameraDatabaseFuzzing.h).

#include "Game/Fuzz/Environment/CameraDatabaseFuzzing.h"
#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("CameraDatabaseFuzz", "chase-ride-empty-chase", envCameraDatabaseSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  envFuzzCameraDatabase(pubData, ctData);
  return 0;
}
