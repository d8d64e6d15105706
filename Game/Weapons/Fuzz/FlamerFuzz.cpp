// Any bytes as the flamer's parameter file, then 3 s of firing on the fuzz
// player (FlamerFuzzing.h).

#include "Game/Weapons/Fuzz/FlamerFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("FlamerFuzz", "held-a-second", wpnFuzzFlamerSeed());
  // Without the world's flames: nothing to fire.
  std::string str = wpnFuzzFlamerSeed();
  str[1] = 0x01;
  fuzzWriteSeed("FlamerFuzz", "no-projectiles", str);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > (1 << 20)) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(wpnFuzzFlamer(pubData, ctSize) != 0);
  // Only what nothing holds goes: the flames' classes and the world they
  // burn in are kept.
  resRunPendingResourceTasks();
  resFreeUnusedStock();
  return 0;
}
