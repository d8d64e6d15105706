// The lobby search's fuzz bodies on whole inputs and on cut and random
// copies of them: a lobby's data gives its properties and counts, a ping
// its one sample, and nothing else breaks a property the bodies check.

#include "Network/Fuzz/LobbySearchFuzzing.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <random>

namespace {

TEST(LobbySearchFuzzBody, LobbyDataSetsOfAnyBytesKeepTheirCountsAndTexts) {
  CLogLines ll;  // the failed reads' lines stay out of the output
  const std::string strLobby = netfuzzLobbyDataBytes({{"Server", "Player"},
                                                      {"MaxPublicSlots", "4"},
                                                      {"FullPublicSlots", "1"},
                                                      {"MaxPrivateSlots", "2"},
                                                      {"FullPrivateSlots", "seven"},
                                                      {"Level", "Sample"},
                                                      {std::string(1500, 'k'), "long"}});
  EXPECT_EQ(netfuzzLobbyData((const uint8_t *)strLobby.data(), strLobby.size()), 3);
  for (size_t ct = 0; ct < strLobby.size(); ct += 7) netfuzzLobbyData((const uint8_t *)strLobby.data(), ct);
  std::mt19937 rng(127);
  for (INDEX iRun = 0; iRun < 1000; iRun++) {
    std::vector<uint8_t> aub((size_t)(rng() % 300));
    for (uint8_t &ub : aub) ub = (uint8_t)(rng() % 3 == 0 ? "09Sx\xFF"[rng() % 5] : rng() % 32);
    netfuzzLobbyData(aub.data(), aub.size());
  }
}

TEST(LobbySearchFuzzBody, OnlyAWellFormedPingGivesASample) {
  UBYTE aubPing[SMQ_PING_DATAGRAM];
  smqWritePing(aubPing, (SQUAD)150000000 << 32);
  EXPECT_EQ(netfuzzHostPing(aubPing, SMQ_PING_DATAGRAM), 1);
  for (size_t ct = 0; ct < SMQ_PING_DATAGRAM; ct++) EXPECT_EQ(netfuzzHostPing(aubPing, ct), 0) << ct;
  std::mt19937 rng(8);
  for (INDEX iRun = 0; iRun < 500; iRun++) {
    std::vector<uint8_t> aub(aubPing, aubPing + SMQ_PING_DATAGRAM);
    aub.resize((size_t)(rng() % 40));
    for (uint8_t &ub : aub) {
      if (rng() % 4 == 0) ub = (uint8_t)rng();
    }
    netfuzzHostPing(aub.data(), aub.size());
  }
}

}  // namespace
