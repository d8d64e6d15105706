// Fuzz entry of a static model's network update on a client: any bytes as
// rounds of the synced members (StaticModelReplicationFuzzing.h).

#include "Game/Fuzz/WorldObjects/StaticModelReplicationFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("StaticModelReplicationFuzz", "play-loop", smrFuzzSeed(FALSE));
  fuzzWriteSeed("StaticModelReplicationFuzz", "play-stop-change", smrFuzzSeed(TRUE));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  smrFuzzReceived(pubData, ctData);
  return 0;
}
