// Fuzz entry of the player action markers: the bytes are a marker's placed
// settings, read by the metadata reader; a chain of such markers is
// triggered and stepped for 10 s with a test player (ActionMarkerFuzzing.h).

#include "Game/LevelLogic/Fuzz/ActionMarkerFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("ActionMarkerFuzz", "wait", pamFuzzSeed(PAA_WAIT));
  fuzzWriteSeed("ActionMarkerFuzz", "use-item", pamFuzzSeed(PAA_USEITEM));
  fuzzWriteSeed("ActionMarkerFuzz", "run", pamFuzzSeed(PAA_RUN));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  pamFuzzActionMarker(pubData, ctData);
  return 0;
}
