// The demo fuzz entry's body on a recorded demo and on damaged copies of it:
// every one plays to an end without leaving anything current.

#include "Network/Fuzz/DemoPlaybackFuzzing.h"
#include "Network/Tests/Demos/DemoTestSupport.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/EntityMessages.h"
#include "Engine/Base/Tests/LogLines.h"
#include <random>

namespace {

TEST_F(DemoTest, TheFuzzBodyPlaysARecordedDemoAndItsDamagedCopies) {
  CLogLines ll;
  demStartRecording("Content/BrovikVimo/Demos/Fuzz.dem");
  CNMConnectResponse nmcr;
  nmcr.nmcr_bAccepted = TRUE;
  nmcr.nmcr_iClient = 16;
  CNMDeleteEntity nmde;
  demRecordMessage(&nmcr);
  demRecordMessage(&nmde);
  demSetStepTime(Time{(SQUAD)8 << 32});
  demRecordMessage(&nmde);
  demStopRecording();
  const std::string strDemo = dt_ftr.Read("Content/BrovikVimo/Demos/Fuzz.dem");
  ASSERT_GT(strDemo.size(), 40u);
  netfuzzDemoPlayback((const uint8_t *)strDemo.data(), strDemo.size());
  std::mt19937 rnd(113);
  for (INDEX iCase = 0; iCase < 200; iCase++) {
    std::string str = strDemo;
    for (INDEX iByte = 0; iByte < 3; iByte++) str[rnd() % str.size()] = (char)rnd();
    str.resize(rnd() % (str.size() + 1));
    netfuzzDemoPlayback((const uint8_t *)str.data(), str.size());
  }
  EXPECT_EQ(netGetNetworkInterface(), nullptr);
  EXPECT_EQ(simGetCurrentSimulation(), &dt_sim);
}

}  // namespace
