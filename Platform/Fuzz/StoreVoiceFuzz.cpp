// Any bytes as a voice block through decoding.

#include "Platform/Fuzz/StoreVoiceFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 4096) return 0;
  stofuzzVoiceBlock(pubData, ctSize);
  return 0;
}
