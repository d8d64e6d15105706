// Any bytes as the data pairs of a lobby that the store environment's search
// waits for.

#include "Network/Fuzz/LobbySearchFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

// A seed run encodes lobby pairs with the harness's own writer and exits; otherwise each input is
// split back into pairs and answered to a waiting search.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  // With 4 public slots and 1 full, the harness expects 3 free.
  fuzzWriteSeed("LobbyDataFuzz", "lobby",
                netfuzzLobbyDataBytes({{"Server", "Player"},
                                       {"HostID", "110000100000007"},
                                       {"MaxPublicSlots", "4"},
                                       {"FullPublicSlots", "1"},
                                       {"MaxPrivateSlots", "0"},
                                       {"FullPrivateSlots", "0"},
                                       {"Level", "Sample"},
                                       {"GameMode", "Cooperative"}}));
  // "x" is no decimal number, so both public counts must stay 0 despite the readable 9.
  fuzzWriteSeed("LobbyDataFuzz", "counts", netfuzzLobbyDataBytes({{"MaxPublicSlots", "x"}, {"FullPublicSlots", "9"}}));
  fuzzWriteSeed("LobbyDataFuzz", "long", netfuzzLobbyDataBytes({{std::string(1100, 'k'), std::string(1100, 'v')}}));
  // Length 0xFFFF fails the first pair, whose value is empty; "ab" is then a key whose value the
  // input ends before.
  fuzzWriteSeed("LobbyDataFuzz", "failed", std::string("\xFF\xFF\x00\x00\x02\x00", 6) + "ab");
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 65536) return 0;
  netfuzzLobbyData(pubData, ctSize);
  return 0;
}
