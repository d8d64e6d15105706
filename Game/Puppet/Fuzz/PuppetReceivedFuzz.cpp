// Fuzz entry of the state a client receives for a puppet: any bytes as
// rounds of synchronised members, each applied on a client's puppet (see
// PuppetReceivedFuzzing.h).

#include "Game/Puppet/Fuzz/PuppetReceivedFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  pupFuzzReceivedState(pubData, ctData);
  return 0;
}
