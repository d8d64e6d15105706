// Any text and cursor through the completion list and the shell's completer.

#include "Console/Fuzz/CompletionListFuzzing.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 4096) return 0;
  static const bool bReady = [] {
    fuzzQuietLog();
    rttDeclareCore();
    return true;
  }();
  (void)bReady;
  confuzzBuildChoices(pubData, ctSize);
  return 0;
}
