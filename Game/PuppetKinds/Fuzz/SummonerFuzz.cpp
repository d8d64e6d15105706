// Fuzz entry of the summoner: any bytes as its properties and marker
// chains, then ten seconds of its life beside a player (see
// SummonerFuzzing.h).

#include "Game/PuppetKinds/Fuzz/SummonerFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("SummonerFuzz", "summoner", smzFuzzSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 256 * 1024) return 0;
  fuzzQuietLog();
  smzFuzzSummoner(pubData, ctData);
  return 0;
}
