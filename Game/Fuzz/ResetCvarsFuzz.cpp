// Any bytes as the file of console variables to reset to their defaults.

#include "Game/Fuzz/ResetCvarsFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 4096) return 0;
  fuzzDeclareEngine();
  static const bool bRoot = [] {
    filSetRootFolder((fuzzScratchFolder() + "/").c_str());
    cvarTakeDefaultCopies();
    return true;
  }();
  (void)bRoot;
  menfuzzResetCvars(pubData, ctSize);
  return 0;
}
