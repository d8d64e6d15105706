// Fuzz entry of the teleports: the first byte picks a first-episode
// teleport, a plain teleport or a pad, the rest are its placed settings,
// read by the metadata reader; they are touched or activated by a test
// player, switched, moved and stepped for 10 s (TeleportFuzzing.h).

#include "Game/LevelLogic/Fuzz/TeleportFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("TeleportFuzz", "vq1-teleport", tlpFuzzVQ1TeleportSeed());
  fuzzWriteSeed("TeleportFuzz", "teleport", tlpFuzzTeleportSeed());
  fuzzWriteSeed("TeleportFuzz", "teleport-pad", tlpFuzzPadSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  tlpFuzzTeleport(pubData, ctData);
  return 0;
}
