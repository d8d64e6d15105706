// Fuzz entry of the static sound: any bytes as its placed settings, read by
// the metadata reader, then a sound made from them initialised, booted,
// commanded, stepped and deleted (StaticSoundFuzzing.h).

#include "Game/Fuzz/WorldObjects/StaticSoundFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("StaticSoundFuzz", "script-driven-cone", ssfFuzzStaticSoundSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  ssfFuzzStaticSound(pubData, ctData);
  return 0;
}
