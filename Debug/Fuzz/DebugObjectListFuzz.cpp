// Random accessor calls, removals and expiries on the list of debug objects.

#include "Debug/Fuzz/DebugObjectListFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 65536) return 0;
  fuzzQuietLog();
  dbgfuzzDebugObjectList(pubData, ctSize);
  return 0;
}
