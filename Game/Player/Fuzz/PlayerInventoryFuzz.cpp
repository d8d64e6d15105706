// Any bytes as a player's inventory, then every query and gift.

#include "Game/Player/Fuzz/PlayerInventoryFuzzing.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 4096) return 0;
  plrFuzzInventory(pubData, ctBytes);
  return 0;
}
