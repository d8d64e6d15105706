// Any bytes as a legged puppet's parameters and properties, then 200 steps
// of its walk on a floor with tempos and looks the bytes pick: nothing
// breaks, and the placement stays finite.

#include "Game/PuppetKinds/Fuzz/LeggedPuppetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > (1 << 16)) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(lpzFuzzLeggedWalk(pubData, ctSize));
  fuzzForgetFiles();
  return 0;
}
