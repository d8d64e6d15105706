// Fuzz entry of the option widgets: any bytes as a player's keys, typed
// text, commands, mouse events and the widgets' own setters on a screen of
// one of each (a string input, a list with a scroll bar, a virtual list of a
// count the bytes give, a multi-choice row, a slider and a check box), drawn
// on the dummy device (WidgetScreenFuzzing.h), on a running game whose
// start-up is done or not.

#include "Game/Fuzz/WidgetScreenFuzzing.h"
#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData < 1 || ctData > 16 * 1024) return 0;
  fuzzQuietLog();
  static CProjectInstance *ppi = memNewObject<CProjectInstance>();
  ppi->pi_bStartedUp = pubData[0] & 1;
  const SWidgetScreenRun wsr = wsfFuzzWidgetScreen(pubData + 1, ctData - 1);
  FUZZ_CHECK(wsr.wsr_iChoice >= -1 && wsr.wsr_iChoice < 3);
  FUZZ_CHECK(wsr.wsr_strText.Length() <= 4 * WTS_TEXT_LIMIT);
  return 0;
}
