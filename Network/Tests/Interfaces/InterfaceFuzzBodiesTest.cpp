// The interface fuzz entry's body on the sample messages and on damaged
// copies of them: the peers' messages in every state leave the slots whole.

#include "Network/Fuzz/InterfaceFuzzing.h"
#include "Network/Tests/Messages/MessageSamples.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <random>

namespace {

TEST(InterfaceFuzzBodies, SampleAndDamagedMessagesInEveryState) {
  CLogLines ll;
  CNetworkInterface *pniSaved = netGetNetworkInterface();
  const std::vector<UBYTE> aubSamples = netPackSampleBatch(netMakeSampleMessages());
  EXPECT_EQ(netfuzzMessages(aubSamples.data(), aubSamples.size()).size(), 18u);
  netfuzzInterfaceMessages(aubSamples.data(), aubSamples.size());
  std::mt19937 rnd(159);
  for (INDEX iCase = 0; iCase < 200; iCase++) {
    std::vector<UBYTE> aub = aubSamples;
    for (INDEX iByte = 0; iByte < 3; iByte++) aub[rnd() % aub.size()] = (UBYTE)rnd();
    aub.resize(rnd() % (aub.size() + 1));
    netfuzzInterfaceMessages(aub.data(), aub.size());
  }
  EXPECT_EQ(netGetNetworkInterface(), pniSaved);
}

}  // namespace
