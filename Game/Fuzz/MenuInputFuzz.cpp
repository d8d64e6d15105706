// Fuzz entry of the menu's input routes: any bytes as a player's keys,
// typed text, bound commands and mouse events on a screen of a few
// focusable widgets (MenuInputFuzzing.h), on a running game whose start-up
// is done or not.

#include "Game/Fuzz/MenuInputFuzzing.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData < 1 || ctData > 16 * 1024) return 0;
  fuzzQuietLog();
  static CProjectInstance *ppi = memNewObject<CProjectInstance>();
  ppi->pi_bStartedUp = pubData[0] & 1;
  const SMenuInputRun mir = mifFuzzMenuInput(pubData + 1, ctData - 1);
  FUZZ_CHECK(mir.mir_iFocused >= -1 && mir.mir_iFocused < MIF_WIDGETS);
  return 0;
}
