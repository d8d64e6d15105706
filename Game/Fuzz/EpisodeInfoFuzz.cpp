// Any bytes as an episode information file: a sound record or none.

#include "Game/Fuzz/InfoFileFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  return lvlfuzzRunEntry(IFR_EPISODE, pubData, ctSize);
}
