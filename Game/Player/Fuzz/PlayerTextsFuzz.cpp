// Fuzz entry of what scripts and the server tell a player: any bytes as
// text, log, speech and assistant-message calls with any strings and flags
// on a test player with a HUD (see PlayerTextsFuzzing.h).

#include "Game/Player/Fuzz/PlayerTextsFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > PTF_RECORD_BYTES * 256) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(plrFuzzTextCalls(pubData, ctData));
  return 0;
}
