// Fuzz entry of the parent path: any text (see ParentPathFuzzing.h).
#include "Engine/Files/Fuzz/ParentPathFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  fuzzQuietLog();
  filFuzzParentPath(pubData, ctData);
  return 0;
}
