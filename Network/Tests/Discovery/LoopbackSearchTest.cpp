// A search over the UDP sockets of this machine, its broadcasts sent to
// 127.0.0.1, against a server of this process: the search finds the
// server with its session properties and a measured ping.
#include "Network/Discovery/LocalSessionSearch.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/Tests/Discovery/DiscoveryTestSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <thread>

namespace {

TEST(LoopbackSessionSearch, ASearchFindsTheServerWithItsPropertiesAndAPing) {
  CLoopbackBroadcastSockets lbs;
  CDiscoveryTestEnv dte(&lbs);
  CDiscoveryScope ds(&dte);
  dbgRearmCodeGuardSites();
  dte.SetSessionProperty("Level", "Sample");
  dte.SetSessionProperty("Name", "#1 at 100%");
  CServerInterface si;
  si.Start();
  ASSERT_TRUE(si.IsRunning());
  // The game port may be taken on this machine: the server has the next free
  // one, and the search asks that one first.
  const UWORD uwServerPort = si.si_ciComm.ci_uwPort;
  ASSERT_NE(uwServerPort, 0);
  dte.dte_uwGamePort = uwServerPort;
  lbs.lbs_uwOnlyServerPort = uwServerPort;

  std::unique_ptr<CEnumeratedSession> pesFound;
  dte.StartSessionEnumeration(CStringMap());
  while (!dte.IsEnumerationFinished() && pesFound == nullptr) {
    si.si_ciComm.Poll();
    dte.Update();
    while (CEnumeratedSession *pes = dte.TakeEnumeratedSession()) {
      if (pesFound == nullptr) {
        pesFound.reset(pes);
      } else {
        delete pes;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  dte.StopSessionEnumeration();
  si.Stop();
  ASSERT_NE(pesFound, nullptr);
  EXPECT_EQ(pesFound->es_naAddress.na_ulIP, DTS_LOOPBACK_IP);
  EXPECT_EQ(pesFound->es_naAddress.na_uwPort, uwServerPort);
  EXPECT_STREQ(pesFound->es_smProperties.GetValueOf("Level").ConstData(), "Sample");
  EXPECT_STREQ(pesFound->es_smProperties.GetValueOf("Name").ConstData(), "#1 at 100%");
  EXPECT_LT(pesFound->es_ulPing, 999u);
}

}  // namespace
