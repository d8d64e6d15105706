// Any bytes as a player model information file: a sound record or none.

#include "Game/Fuzz/InfoFileFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  return lvlfuzzRunEntry(IFR_PLAYERMODEL, pubData, ctSize);
}
