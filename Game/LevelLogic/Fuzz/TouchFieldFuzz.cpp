// Fuzz entry of the touch field: any bytes as a touch field's placed
// settings, read by the metadata reader, then two fields made from them
// touched, switched and stepped for 10 s (TouchFieldFuzzing.h).

#include "Game/LevelLogic/Fuzz/TouchFieldFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("TouchFieldFuzz", "blocking-box-field", tfzFuzzTouchFieldSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  tfzFuzzTouchField(pubData, ctData);
  return 0;
}
