// Fuzz entry of the HUD parameter database: any bytes as the database, read
// by the metadata reader, then a HUD made from it and drawn for one frame on
// the dummy device (HudParamsDatabaseFuzzing.h).

#include "Game/Fuzz/HudParamsDatabaseFuzzing.h"
#include "Game/Fuzz/Hud/HudAmmoOverlaysSeed.h"
#include "Game/Fuzz/Hud/BarsParamsSeed.h"
#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("HudParamsDatabaseFuzz", "defaults-graph-base-record", hudParamsDatabaseSeed());
  fuzzWriteSeed("HudParamsDatabaseFuzz", "ammo-and-overlay-records", hudAmmoAndOverlaysSeed());
  fuzzWriteSeed("HudParamsDatabaseFuzz", "bars-drawn", hudBarsParamsDatabaseSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  hudFuzzParamsDatabase(pubData, ctData);
  return 0;
}
