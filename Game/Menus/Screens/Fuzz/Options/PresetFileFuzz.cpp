// Any bytes as a file of console-variable assignments (a quality preset).

#include "Game/Menus/Screens/Fuzz/Options/PresetFileFuzzing.h"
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
  menfuzzPresetFile(pubData, ctSize);
  return 0;
}
