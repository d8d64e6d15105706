// Fuzz entry of the calls a server receives for its players: any bytes as
// ClientAction and DoRespawn calls from any client with any arguments on a
// test server with two players (see PlayerCallsFuzzing.h).

#include "Game/Player/Fuzz/PlayerCallsFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 52 * 256) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(plrFuzzReceivedCalls(pubData, ctData));
  return 0;
}
