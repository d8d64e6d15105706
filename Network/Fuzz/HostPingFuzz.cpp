// Any bytes as a datagram at the ping socket of the store environment's
// search, while it measures a host.

#include "Network/Fuzz/LobbySearchFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  UBYTE aubPing[SMQ_PING_DATAGRAM];
  smqWritePing(aubPing, (SQUAD)150000000 << 32);
  fuzzWriteSeed("HostPingFuzz", "ping", std::string((const char *)aubPing, SMQ_PING_DATAGRAM));
  fuzzWriteSeed("HostPingFuzz", "side", std::string((const char *)aubPing, SMQ_PING_DATAGRAM) + "side");
  fuzzWriteSeed("HostPingFuzz", "short", std::string((const char *)aubPing, 7));
  fuzzWriteSeed("HostPingFuzz", "discovery", std::string("\x03\x00\x06\x2F\x2F", 5));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 4096) return 0;
  netfuzzHostPing(pubData, ctSize);
  return 0;
}
