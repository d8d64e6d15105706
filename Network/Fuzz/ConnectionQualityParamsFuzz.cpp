// Fuzz entry of the connection-quality look: any bytes as the resource,
// read by the metadata reader, then a few pings drawn with it on the dummy
// device (ConnectionQualityFuzzing.h).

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
  fuzzWriteSeed("ConnectionQualityParamsFuzz", "defaults-with-bar", netConnectionQualityParamsSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzDeclareEngine();
  netFuzzConnectionQualityParams(pubData, ctData);
  fuzzForgetFiles();
  return 0;
}
