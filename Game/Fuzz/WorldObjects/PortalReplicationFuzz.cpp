// Fuzz entry of a portal's network update on a client: any bytes as
// rounds of the replicated members (PortalReplicationFuzzing.h).

#include "Game/Fuzz/WorldObjects/PortalReplicationFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("PortalReplicationFuzz", "open", ptlFuzzSeed(FALSE));
  fuzzWriteSeed("PortalReplicationFuzz", "open-close-down", ptlFuzzSeed(TRUE));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  ptlFuzzReceived(pubData, ctData);
  return 0;
}
