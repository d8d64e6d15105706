// Any bytes as a level information file: a sound record or none.

#include "Game/Fuzz/InfoFileFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 4096) return 0;
  fuzzQuietLog();
  static const bool bRoot = [] {
    filSetRootFolder((fuzzScratchFolder() + "/").c_str());
    return true;
  }();
  (void)bRoot;
  lvlfuzzReadInfoFile(IFR_LEVEL, pubData, ctSize);
  return 0;
}
