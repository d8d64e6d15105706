// Any bytes as a remote-console message with a choice list.

#include "Console/Fuzz/RConMessageFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 65536) return 0;
  fuzzQuietLog();
  confuzzReadMessage(pubData, ctSize);
  return 0;
}
