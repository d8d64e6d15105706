// Fuzz entry of the menus' text wraps: any text through the text page's
// and the text scroll's wraps at any width, then drawn a few frames
// (MenuTextWrapFuzzing.h).

#include "Game/Fuzz/MenuTextWrapFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 16 * 1024) return 0;
  fuzzQuietLog();
  const SMenuTextWrapRun mtw = mtwFuzzMenuTextWrap(pubData, ctData);
  FUZZ_CHECK(mtw.mtw_ctPageLines >= mtw.mtw_ctParagraphs);
  return 0;
}
