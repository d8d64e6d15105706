// Any bytes as a chain of player action markers run on a player.

#include "Game/Player/Fuzz/PlayerActionMarkersFuzzing.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 4096) return 0;
  plrFuzzActionMarkers(pubData, ctBytes);
  return 0;
}
