// The telnet client against the program's own telnet server on a loopback
// port: address errors, the framed exchange through the remote input
// client, the login, a server that goes away, and what a hostile server
// can send it.

#include "Console/Clients/TelnetRConClientProtocol.h"
#include "Console/Fuzz/TelnetClientFuzzing.h"
#include "Console/Tests/Clients/ClientTestSupport.h"
#include "Console/Tests/Telnet/TelnetTestSupport.h"
#include <cerrno>
#include <chrono>

namespace {

class TelnetClientTest : public tlt::CTelnetFixture {
protected:
  clt::CProtocolNames tct_pn;

  std::string ConnectString(void) const { return "telnet:127.0.0.1:" + std::to_string(Port()); }
  // Server and client frames until the test is satisfied (loopback
  // delivers at once, but a poll that never waits may run ahead of it).
  BOOL StepBoth(CBaseRConClientProtocol *prcp, CRConClient *prcc, const std::function<bool(void)> &fDone) {
    for (INDEX i = 0; i < 400; i++) {
      Step();
      if (prcp != nullptr) prcp->Update();
      if (prcc != nullptr) prcc->Update();
      if (fDone()) return TRUE;
      usleep(500);
    }
    return FALSE;
  }
  // Server frames until it has written everything for its first session.
  void StepServerUntilWritten(void) {
    for (INDEX i = 0; i < 400; i++) {
      Step();
      CRConTelnetSession *prcts = Session(0);
      if (prcts != nullptr && !prcts->HasDataForClient()) break;
      usleep(200);
    }
    // What the server wrote is in the client's socket a moment later.
    usleep(20000);
  }
};

TEST_F(TelnetClientTest, AddressesThatAreNotDottedHostAndPortAreRefused) {
  struct SCase {
    const char *c_strAddress;
    const char *c_strError;
  };
  const SCase acCases[] = {
    {"127.0.0.1", TCP_ADDRESS_ERROR},
    {"", TCP_ADDRESS_ERROR},
    {"127.0.0.1:port", TCP_PORT_ERROR},
    {"127.0.0.1:", TCP_PORT_ERROR},
    {"127.0.0.1:99999", TCP_PORT_ERROR},
    // The last colon splits: the host keeps the first.
    {"127.0.0.1:1:x", TCP_PORT_ERROR},
    {"localhost:25600", TCP_ADDRESS_ERROR},
    {"1.2.3:25600", TCP_ADDRESS_ERROR},
  };
  EXPECT_STREQ(TCP_ADDRESS_ERROR, "Invalid telnet address, required format is: \"x.x.x.x:port\".");
  EXPECT_STREQ(TCP_PORT_ERROR, "Invalid telnet port number, required format is: \"x.x.x.x:port\".");
  for (const SCase &c : acCases) {
    CLogLines ll(LL_INFO);
    CBaseRConClientProtocol *prcp = rconConnectClient((std::string("telnet:") + c.c_strAddress).c_str(), IDENT("Me"));
    ASSERT_NE(prcp, nullptr) << c.c_strAddress;
    EXPECT_TRUE(ll.Has(std::string("Connecting to '") + c.c_strAddress + "' rcon server with ID 'Me'.\n"));
    EXPECT_FALSE(prcp->IsConnected()) << c.c_strAddress;
    EXPECT_STREQ(prcp->GetError().ConstData(), c.c_strError) << c.c_strAddress;
    rconDeleteClientProtocol(prcp);
  }
  CTelnetRConClientProtocol tcp;
  EXPECT_STREQ(tcp.GetError().ConstData(), "Server not available");
}

TEST_F(TelnetClientTest, APortNobodyListensOnIsRefusedWithItsErrorCode) {
  CBaseRConClientProtocol *prcp = rconConnectClient(ConnectString().c_str(), IDENT("Me"));
  ASSERT_NE(prcp, nullptr);
  EXPECT_FALSE(prcp->IsConnected());
  EXPECT_EQ(std::string(prcp->GetError()), "Failed to connect to server, error code " + std::to_string(ECONNREFUSED) + ".");
  // Sending tries again, logs why it failed and keeps the message.
  CLogLines ll(LL_INFO);
  CRConMessage rcm;
  clt::BuildLoopback(rcm, "kept");
  prcp->Send(rcm);
  EXPECT_TRUE(ll.Has("Failed to connect to server, error code " + std::to_string(ECONNREFUSED) + ".\n"));
  EXPECT_EQ(static_cast<CTelnetRConClientProtocol *>(prcp)->tcp_rcmqOutgoing.Count(), 1);
  rconDeleteClientProtocol(prcp);
}

TEST_F(TelnetClientTest, AServerThatNeverAnswersIsGivenUpAfterASecond) {
  // A listener of backlog 0 that accepts nobody: once its queue is full a
  // further connection is never answered.
  int iError = 0;
  const int iListener = pltOpenTcpSocket(iError);
  ULONG ulIP = 0;
  UWORD uwPort = 0;
  ASSERT_TRUE(pltBindSocket(iListener, PLT_LOOPBACK_IP, 0, iError) && pltListenSocket(iListener, 0, iError) &&
              pltGetSocketName(iListener, ulIP, uwPort, iError));
  std::vector<int> aiWaiting;
  for (INDEX i = 0; i < 16; i++) {
    const int iSocket = pltOpenTcpSocket(iError);
    aiWaiting.push_back(iSocket);
    pltSetSocketNonBlocking(iSocket, iError);
    if (pltConnectSocket(iSocket, PLT_LOOPBACK_IP, uwPort, iError)) continue;
    if (pltIsConnectPending(iError) && pltWaitForConnect(iSocket, 100, iError) == 0) break;
  }
  const auto tmStart = std::chrono::steady_clock::now();
  CBaseRConClientProtocol *prcp =
    rconConnectClient(("telnet:127.0.0.1:" + std::to_string(uwPort)).c_str(), IDENT("Me"));
  const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tmStart).count();
  ASSERT_NE(prcp, nullptr);
  EXPECT_FALSE(prcp->IsConnected());
  EXPECT_STREQ(prcp->GetError().ConstData(), "Failed to connect to server, connection time limit expired.");
  EXPECT_EQ(static_cast<CTelnetRConClientProtocol *>(prcp)->tcp_iSocket, PLT_INVALID_SOCKET);
  EXPECT_GE(fSeconds, 0.9);
  EXPECT_LT(fSeconds, 2.0);
  rconDeleteClientProtocol(prcp);
  for (int iSocket : aiWaiting) pltCloseSocket(iSocket, iError);
  pltCloseSocket(iListener, iError);
}

TEST_F(TelnetClientTest, MessagesOfOneUpdateReachEveryCallbackInTheServersOrder) {
  StartServer("");
  CRConClient rcc;
  std::vector<clt::SHeard> ah;
  clt::SListener lFirst{"first", &ah}, lSecond{"second", &ah};
  rcc.AddCallback(clt::Hear, &lFirst);
  rcc.AddCallback(clt::Hear, &lSecond);
  rcc.Connect(ConnectString().c_str(), IDENT("Me"));
  ASSERT_NE(rcc.GetProtocol(), nullptr);
  ASSERT_TRUE(rcc.GetProtocol()->IsConnected()) << rcc.GetProtocol()->GetError();
  EXPECT_FALSE(rcc.GetProtocol()->IsLocal());
  ASSERT_TRUE(StepBoth(nullptr, &rcc, [&]() { return Session(0) != nullptr; }));

  // One message goes out per update.
  for (const char *strText : {"one", "two", "three"}) {
    CRConMessage rcm;
    clt::BuildLoopback(rcm, strText);
    rcc.GetProtocol()->Send(rcm);
  }
  CTelnetRConClientProtocol *ptcp = static_cast<CTelnetRConClientProtocol *>(rcc.GetProtocol());
  EXPECT_EQ(ptcp->tcp_rcmqOutgoing.Count(), 3);
  rcc.Update();
  EXPECT_EQ(ptcp->tcp_rcmqOutgoing.Count(), 2);
  rcc.Update();
  rcc.Update();
  EXPECT_EQ(ptcp->tcp_rcmqOutgoing.Count(), 0);
  // The server answers all three before the client looks again.
  for (INDEX i = 0; i < 50 && Session(0) != nullptr && Session(0)->rcs_rcmqToServer.Count() < 3; i++) {
    Step();
    usleep(500);
  }
  StepServerUntilWritten();
  ah.clear();
  rcc.Update();
  EXPECT_EQ(clt::Texts(ah, RMT_LOOPBACK, TRUE),
            (std::vector<std::string>{"first:one", "second:one", "first:two", "second:two", "first:three",
                                      "second:three"}));

  // A callback removed hears no more; removing one that is not there does
  // nothing.
  rcc.RemoveCallback(clt::Hear, &lFirst);
  rcc.RemoveCallback(clt::Hear, &lFirst);
  EXPECT_EQ(rcc.rcc_crccbCallbacks.Count(), 1);
  ah.clear();
  CRConMessage rcm;
  clt::BuildLoopback(rcm, "four");
  rcc.GetProtocol()->Send(rcm);
  ASSERT_TRUE(StepBoth(nullptr, &rcc, [&]() { return !clt::Texts(ah, RMT_LOOPBACK).empty(); }));
  EXPECT_EQ(clt::Texts(ah, RMT_LOOPBACK, TRUE), (std::vector<std::string>{"second:four"}));
}

TEST_F(TelnetClientTest, TheFirstCommandLineIsThePasswordOfAServerThatWantsOne) {
  StartServer("secret");
  CRConClient rcc;
  std::vector<clt::SHeard> ah;
  clt::SListener l{"me", &ah};
  rcc.AddCallback(clt::Hear, &l);
  rcc.Connect(ConnectString().c_str(), IDENT("Me"));
  ASSERT_TRUE(rcc.GetProtocol() != nullptr && rcc.GetProtocol()->IsConnected());
  ASSERT_TRUE(StepBoth(nullptr, &rcc, [&]() { return Session(0) != nullptr; }));

  // Before the login nothing but a command line counts.
  CRConMessage rcmEarly;
  clt::BuildLoopback(rcmEarly, "early");
  rcc.GetProtocol()->Send(rcmEarly);
  rcc.SendExecute("guess");
  ASSERT_TRUE(StepBoth(nullptr, &rcc, [&]() { return !clt::Texts(ah, RMT_CONOUTPUT).empty(); }));
  EXPECT_EQ(clt::Texts(ah, RMT_CONOUTPUT), (std::vector<std::string>{"Incorrect login\n\n"}));
  EXPECT_EQ(Session(0)->rcts_lsLogin, LS_REQUIRED);

  rcc.SendExecute("secret");
  CRConMessage rcmLate;
  clt::BuildLoopback(rcmLate, "late");
  rcc.GetProtocol()->Send(rcmLate);
  ASSERT_TRUE(StepBoth(nullptr, &rcc, [&]() { return !clt::Texts(ah, RMT_LOOPBACK).empty(); }));
  EXPECT_EQ(Session(0)->rcts_lsLogin, LS_CONFIRMED);
  EXPECT_EQ(clt::Texts(ah, RMT_LOOPBACK), (std::vector<std::string>{"late"}));
}

TEST_F(TelnetClientTest, AClientWhoseServerWentReportsItAndConnectsAgainOnItsNextSend) {
  StartServer("");
  CBaseRConClientProtocol *prcp = rconConnectClient(ConnectString().c_str(), IDENT("Me"));
  ASSERT_TRUE(prcp != nullptr && prcp->IsConnected()) << prcp->GetError();
  ASSERT_TRUE(StepBoth(prcp, nullptr, [&]() { return Session(0) != nullptr; }));

  StopServer();
  {
    CLogLines ll(LL_INFO);
    for (INDEX i = 0; i < 400 && prcp->IsConnected(); i++) {
      prcp->Update();
      usleep(500);
    }
    EXPECT_FALSE(prcp->IsConnected());
    EXPECT_TRUE(ll.Has("Connection closed\n"));
  }
  CTelnetRConClientProtocol *ptcp = static_cast<CTelnetRConClientProtocol *>(prcp);
  EXPECT_EQ(ptcp->tcp_iSocket, PLT_INVALID_SOCKET);
  // Nothing moves while not connected.
  prcp->Update();

  StartServer("");
  CRConMessage rcm;
  clt::BuildLoopback(rcm, "again");
  prcp->Send(rcm);
  EXPECT_TRUE(prcp->IsConnected()) << prcp->GetError();
  CRConMessage rcmIn;
  std::string strBack;
  ASSERT_TRUE(StepBoth(prcp, nullptr, [&]() {
    while (prcp->Receive(rcmIn)) {
      if (rcmIn.ReadIndex() == RMT_LOOPBACK) strBack = rcmIn.ReadString().ConstData();
      rcmIn.Reset();
    }
    return !strBack.empty();
  }));
  EXPECT_EQ(strBack, "again");
  rconDeleteClientProtocol(prcp);
}

// The client's end of a socket pair, as if connected to a server.
class TelnetClientBytesTest : public ::testing::Test {
protected:
  CTelnetRConClientProtocol tcb_tcp;
  int tcb_iServer = PLT_INVALID_SOCKET;

  void SetUp(void) override {
    int iClient = PLT_INVALID_SOCKET, iError = 0;
    ASSERT_TRUE(pltOpenSocketPair(iClient, tcb_iServer, iError));
    tcb_tcp.tcp_iSocket = iClient;
    tcb_tcp.tcp_bConnected = TRUE;
  }
  void TearDown(void) override {
    int iError = 0;
    if (tcb_iServer != PLT_INVALID_SOCKET) pltCloseSocket(tcb_iServer, iError);
    tcb_iServer = PLT_INVALID_SOCKET;
  }
  void ServerSends(const std::string &strBytes) {
    int iError = 0;
    ASSERT_EQ(pltSendStream(tcb_iServer, strBytes.data(), (SLONG)strBytes.size(), iError), (SLONG)strBytes.size());
  }
  static std::string Loopback(const char *strText) {
    CRConMessage rcm;
    clt::BuildLoopback(rcm, strText);
    return tlt::Frame(rcm);
  }
  std::vector<std::string> Received(void) {
    std::vector<std::string> astr;
    CRConMessage rcm;
    while (tcb_tcp.Receive(rcm)) {
      rcm.ReadIndex();
      astr.push_back(rcm.ReadString().ConstData());
      rcm.Reset();
    }
    return astr;
  }
};

TEST_F(TelnetClientBytesTest, FramesAreCutWholeHoweverTheBytesArrive) {
  const std::string strBoth = Loopback("first") + Loopback("second");
  // A frame cut anywhere waits for its rest.
  ServerSends(strBoth.substr(0, 3));
  tcb_tcp.Update();
  EXPECT_TRUE(Received().empty());
  ServerSends(strBoth.substr(3, 10));
  tcb_tcp.Update();
  EXPECT_TRUE(Received().empty());
  ServerSends(strBoth.substr(13));
  tcb_tcp.Update();
  EXPECT_EQ(Received(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(tcb_tcp.tcp_aubData.Count(), 0);
  // An empty frame is no message; what came whole before the server hung
  // up is still delivered.
  ServerSends(std::string(4, '\0') + Loopback("last"));
  int iError = 0;
  pltCloseSocket(tcb_iServer, iError);
  tcb_iServer = PLT_INVALID_SOCKET;
  CLogLines ll(LL_INFO);
  tcb_tcp.Update();
  EXPECT_TRUE(ll.Has("Connection closed\n"));
  EXPECT_FALSE(tcb_tcp.IsConnected());
  EXPECT_EQ(Received(), (std::vector<std::string>{"last"}));
}

TEST_F(TelnetClientBytesTest, ASizeNoFrameCanHaveDropsTheConnection) {
  for (ULONG ulSize : {(ULONG)0xFFFFFFFFUL, (ULONG)TCP_MAX_FRAME_SIZE + 1}) {
    if (!tcb_tcp.IsConnected()) SetUp();
    std::string strBytes = Loopback("before");
    for (INDEX i = 0; i < 4; i++) strBytes += (char)((ulSize >> (8 * i)) & 0xFF);
    strBytes += "junk";
    ServerSends(strBytes);
    CLogLines ll(LL_ERROR);
    tcb_tcp.Update();
    EXPECT_TRUE(ll.Has("Error reading from telnet socket.\n")) << ulSize;
    EXPECT_FALSE(tcb_tcp.IsConnected());
    EXPECT_EQ(tcb_tcp.tcp_aubData.Count(), 0);
    EXPECT_EQ(Received(), (std::vector<std::string>{"before"}));
    TearDown();
  }
}

TEST_F(TelnetClientBytesTest, ASendThatFailsIsLoggedAndDisconnects) {
  int iError = 0;
  pltCloseSocket(tcb_iServer, iError);
  tcb_iServer = PLT_INVALID_SOCKET;
  CRConMessage rcm;
  clt::BuildLoopback(rcm, "lost");
  tcb_tcp.Send(rcm);
  CLogLines ll(LL_ERROR);
  tcb_tcp.Update();
  EXPECT_TRUE(ll.Has("Send operation failed, error code: " + std::to_string(EPIPE) + ".\n"));
  EXPECT_FALSE(tcb_tcp.IsConnected());
  EXPECT_EQ(tcb_tcp.tcp_iSocket, PLT_INVALID_SOCKET);
  EXPECT_TRUE(tcb_tcp.tcp_rcmqOutgoing.IsEmpty());
}

TEST_F(TelnetClientBytesTest, AnyBytesFromTheServerKeepTheClientSound) {
  std::vector<std::string> astrSeeds = {
    std::string(1, '\0'),
    std::string("\x01", 1) + Loopback("a") + Loopback("b"),
    std::string("\x3F", 1) + std::string(200, '\xFF'),
    std::string("\x07", 1) + std::string("\x03\0\0\0\x12\0\0", 7),
    std::string("\x10", 1) + std::string("\xFF\xFB\x01\xFF\xFB\x03Welcome\r\n", 15),
  };
  // A frame split over many reads, and sizes just below the bound.
  std::string strLong(1, '\x05');
  strLong += std::string("\x00\x10\x00\x00", 4) + std::string(4096, 'x');
  astrSeeds.push_back(strLong);
  for (const std::string &str : astrSeeds) {
    telcfuzz::ServerBytes((const uint8_t *)str.data(), str.size());
  }
  EXPECT_EQ(telcfuzz::ServerBytes((const uint8_t *)astrSeeds[1].data(), astrSeeds[1].size()), 2);
}

}  // namespace
