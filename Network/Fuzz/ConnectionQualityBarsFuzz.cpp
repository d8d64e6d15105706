// Fuzz entry of the connection-quality bars: any bytes as a ping, a box, a
// colour and the look's five ratios, drawn on the dummy device
// (ConnectionQualityFuzzing.h).

#include "Network/Fuzz/ConnectionQualityFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  fuzzDeclareEngine();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("ConnectionQualityBarsFuzz", "ping-150-default-ratios", netConnectionQualityBarsSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  netFuzzConnectionQualityBars(pubData, ctData);
  return 0;
}
