// Any bytes as a console filter text.

#include "Console/Fuzz/MessageTypeFilterFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 4096) return 0;
  confuzzParseFilter(pubData, ctSize);
  return 0;
}
