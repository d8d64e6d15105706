// Opening the transport through the game environment's sockets: a server
// on the game port (or the next free one) and a client on any port, on the
// loopback network, and a datagram between them.
#include "Network/Transport/CommunicationInterface.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/UdpSockets.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

// The fixture makes an initialized environment current before each test, because the transports
// are built without any sockets of their own and Start finds them through that environment. Server
// and client of one test draw on the same packet pool. A test's transports are locals, so they are
// gone before TearDown deletes the environment.
class TransportOpening : public testing::Test {
protected:
  CGameEnvInterface *to_pgei = nullptr;
  CNetPacketPool to_pool;
  void SetUp() override {
    // Fails when an earlier test left the sockets started; the test body is then skipped, but
    // TearDown still runs and deletes a null pointer, which does nothing.
    ASSERT_FALSE(netAreSocketsStarted());
    to_pgei = new CGameEnvInterface;
    ASSERT_TRUE(to_pgei->Initialize(""));
    genvSetCurrent(to_pgei);
  }
  void TearDown() override {
    // Cleared before the delete, so the current environment never points at a deleted one.
    genvSetCurrent(nullptr);
    delete to_pgei;
  }
};

SLONG ReceiveSoon(ISocket &so, void *pvBuffer, SLONG slSize, SNetworkAddress &naSender) {
  // A negative result means nothing has arrived yet; 200 tries with 1 ms between them wait about
  // 0.2 s before giving up.
  for (INDEX iTry = 0; iTry < 200; iTry++) {
    const SLONG slGot = so.Receive(pvBuffer, slSize, naSender);
    if (slGot >= 0) return slGot;
    usleep(1000);
  }
  return -1;
}

}  // namespace

TEST_F(TransportOpening, AServerAndAClientOpenAndADatagramPasses) {
  CLogLines ll(LL_ALL);
  CCommunicationInterface ciServer(nullptr, &to_pool, 0);
  ASSERT_TRUE(ciServer.Start(NCI_SERVER));
  EXPECT_TRUE(ciServer.IsOpen());
  const UWORD uwServerPort = ciServer.ci_uwPort;
  // The game port, or the next free one when another program holds it.
  EXPECT_GE(uwServerPort, GENV_GAME_PORT);
  EXPECT_LT(uwServerPort, GENV_GAME_PORT + 64);
  EXPECT_TRUE(ll.Has("Initializing TCP/IP...\n"));
  EXPECT_TRUE(ll.Has("  opening as server\n"));
  EXPECT_TRUE(ll.HasPrefix("  local addresses: "));
  EXPECT_TRUE(ll.Has(CString::PrintF("  socket bound to: 0.0.0.0:%1\n", (INDEX)uwServerPort).ConstData()));

  CCommunicationInterface ciClient(nullptr, &to_pool, 0);
  ASSERT_TRUE(ciClient.Start(NCI_CLIENT));
  EXPECT_TRUE(ll.Has("  opening as client\n"));
  EXPECT_NE(ciClient.ci_uwPort, 0);
  EXPECT_EQ(ll.Count(LL_ERROR | LL_WARNING, ""), 0);

  ISocketsAPI *psa = to_pgei->GetSocketsAPI();
  const SNetworkAddress naServer = psa->ParseAddress(CString::PrintF("127.0.0.1:%1", (INDEX)uwServerPort), 0);
  std::vector<UBYTE> aubSent(300);
  // The pattern runs from 0x55 at byte 0 to 0xAA at byte 255 and then repeats, so shifted or blank
  // bytes show up in the comparison.
  for (INDEX i = 0; i < 300; i++) aubSent[i] = (UBYTE)(i ^ 0x55);
  ASSERT_EQ(ciClient.ci_psoSocket->Send(aubSent.data(), 300, naServer), 300);
  std::vector<UBYTE> aubGot(NET_RECEIVE_BUFFER_SIZE);
  SNetworkAddress naSender;
  ASSERT_EQ(ReceiveSoon(*ciServer.ci_psoSocket, aubGot.data(), (SLONG)aubGot.size(), naSender), 300);
  aubGot.resize(300);
  EXPECT_EQ(aubGot, aubSent);
  // The client asked for no particular port, so ci_uwPort has to hold the one it really got.
  EXPECT_EQ(naSender.na_uwPort, ciClient.ci_uwPort);

  // Opening again closes first; closing logs it.
  ll.Take();
  ASSERT_TRUE(ciClient.Start(NCI_CLIENT));
  EXPECT_EQ(ll.Lines()[0], "Closed TCP/IP interface.\n");
  ciClient.Close();
  EXPECT_FALSE(ciClient.IsOpen());
}

TEST_F(TransportOpening, AnUnknownModeFailsAsAnError) {
  CLogLines ll(LL_ERROR);
  CCommunicationInterface ci(nullptr, &to_pool, 0);
  EXPECT_FALSE(ci.Start(7));
  EXPECT_FALSE(ci.IsOpen());
  EXPECT_TRUE(ll.HasSubstring(": ERROR: unknown interface type\n"));
}

TEST_F(TransportOpening, WithoutSocketsTheTransportCannotOpen) {
  CGameEnvInterface geiWithout;
  genvSetCurrent(&geiWithout);
  CLogLines ll(LL_ERROR);
  CCommunicationInterface ci(nullptr, &to_pool, 0);
  EXPECT_FALSE(ci.Start(NCI_SERVER));
  EXPECT_TRUE(ll.HasSubstring("  cannot open UDP socket: "));
  // Put back before geiWithout goes out of scope, as the current environment would otherwise point
  // at a dead local.
  genvSetCurrent(to_pgei);
}
