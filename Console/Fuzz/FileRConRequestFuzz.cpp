// Any bytes as a shared-folder client's request file.

#include "Console/Fuzz/FileRConFilesFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  rcffuzzStartOnce();
  if (ctSize > 65536) return 0;
  rcffuzzRequestFile(pubData, ctSize);
  return 0;
}
