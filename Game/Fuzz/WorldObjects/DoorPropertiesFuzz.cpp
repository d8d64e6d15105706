// Fuzz entry of the door: any bytes as its placed settings, read by
// the metadata reader, then a door made from them given every command and
// touch (DoorPropertiesFuzzing.h).

#include "Game/Fuzz/WorldObjects/DoorPropertiesFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("DoorPropertiesFuzz", "two-detectors-box", doorFuzzDoorPropertiesSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  doorFuzzDoorProperties(pubData, ctData);
  return 0;
}
