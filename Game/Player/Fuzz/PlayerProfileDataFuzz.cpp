// Any bytes as the sender and arguments of profile data a server receives.

#include "Game/Player/Fuzz/PlayerProfileDataFuzzing.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 4096) return 0;
  plrFuzzSetProfileData(pubData, ctBytes);
  return 0;
}
