// Any bytes as the stored player profile: read by the profile load job,
// signed in as a finished load signs it in, and signed out again.

#include "Game/Fuzz/PlayerProfileFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzDeclareEngine();
  static const bool bDefaults = [] {
    cvarTakeDefaultCopies();
    return true;
  }();
  (void)bDefaults;
  prjFuzzProfileBytes(pubData, ctBytes);
  return 0;
}
