// Fuzz entry of the text effect configurations: any bytes as a ".tfx"
// configuration and a background configuration, read by the metadata
// reader, then one queue drawn with them on the dummy device
// (TextEffectConfigFuzzing.h).

#include "Game/Fuzz/Hud/TextEffectConfigFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  tfxFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("TextEffectConfigFuzz", "every-kind-and-background", tfxFuzzSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  tfxFuzzConfigurations(pubData, ctData);
  return 0;
}
