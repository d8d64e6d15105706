// Puppet state received from a peer as any bytes: applied on a client's
// puppet round after round, it ends without a fault and leaves the client's
// network role as it was.

#include "Game/Puppet/Fuzz/PuppetReceivedFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using ReceivedStateBytes = PuppetFuzzBytesFixture;

TEST_F(ReceivedStateBytes, AnyBytesAreAppliedWithoutAFault) {
  const SNetworkState nsBefore = netGetState();
  const auto Run = [](const std::string &str) {
    pupFuzzReceivedState(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  };
  Run(std::string());
  // One round: exploded and dead, a mechanism the model lacks, both tools.
  std::string strRound = std::string("\x00\x00\x01\x00", 4) + "\x03" + "\x07Missing" + std::string(4, '\0') + "\x01" +
                         std::string(28, '\x7f') + "\x3f";
  Run(strRound);
  Run(strRound + strRound);
  std::mt19937 rng(20261218);
  for (INDEX iRun = 0; iRun < 40; iRun++) {
    std::string str(64 + iRun * 16, '\0');
    for (char &ch : str) ch = (char)(rng() & 0xFF);
    Run(str);
  }
  EXPECT_EQ(netGetState().ns_bConnectedClient, nsBefore.ns_bConnectedClient);
  EXPECT_EQ(netGetState().ns_iLocalClient, nsBefore.ns_iLocalClient);
}

}  // namespace
