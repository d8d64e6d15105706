// Opening the transport through the game environment's sockets: a server
// on the game port (or the next free one) and a client on any port, on the
// loopback network, a datagram between them, and a datagram of every
// message type that the server reads back through the factory.
#include "Network/Transport/CommInterface.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/UdpSockets.h"
#include "Network/Tests/Messages/MessageSamples.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Gives each test an initialised game environment of its own, installed as the current one, so
// that CCommInterface finds real sockets. Tests that need to parse an address ask to_pgei for the
// same socket layer.
class TransportOpening : public testing::Test {
protected:
  CGameEnvInterface *to_pgei = nullptr;
  void SetUp() override {
    // Sockets still started here would mean that an earlier test left them running. A failed
    // ASSERT in SetUp skips the test body but still runs TearDown, which then deletes a null
    // pointer without effect.
    ASSERT_FALSE(netAreSocketsStarted());
    to_pgei = new CGameEnvInterface;
    ASSERT_TRUE(to_pgei->Initialize(""));
    genvSetCurrent(to_pgei);
  }
  void TearDown() override {
    // Cleared before the delete, so that the current environment is never a freed object.
    genvSetCurrent(nullptr);
    delete to_pgei;
  }
};

// Retries about once a millisecond, up to 200 times, because a datagram on the loopback need not
// be there right after the send. A negative result means nothing is waiting; 0 counts as received.
// Returns -1 when the tries run out.
SLONG ReceiveSoon(ISocket &so, void *pvBuffer, SLONG slSize, SNetworkAddress &naSender) {
  for (INDEX iTry = 0; iTry < 200; iTry++) {
    const SLONG slGot = so.Receive(pvBuffer, slSize, naSender);
    if (slGot >= 0) return slGot;
    usleep(1000);
  }
  return -1;
}

// The log text of Dump serves as the message's comparable form, so two messages of any type can be
// compared without knowing their fields.
std::vector<std::string> DumpLines(const CNetworkMessage &nm) {
  CLogLines ll(LL_LOG);
  nm.Dump();
  return ll.Take();
}

}  // namespace

TEST_F(TransportOpening, AServerAndAClientOpenAndADatagramPasses) {
  CLogLines ll(LL_ALL);
  CCommInterface ciServer;
  ASSERT_TRUE(ciServer.Start(NCM_SERVER));
  EXPECT_TRUE(ciServer.IsInitialised());
  EXPECT_EQ(ciServer.ci_apsSlots[NET_SERVER_SLOT].ps_iState, NPS_LISTENING);
  const UWORD uwServerPort = ciServer.ci_uwPort;
  // The game port, or the next free one when another program holds it.
  EXPECT_GE(uwServerPort, GENV_GAME_PORT);
  EXPECT_LT(uwServerPort, GENV_GAME_PORT + 64);
  EXPECT_TRUE(ll.Has("Initializing TCP/IP...\n"));
  EXPECT_TRUE(ll.Has("  opening as server\n"));
  EXPECT_TRUE(ll.HasPrefix("  local addresses: "));
  EXPECT_TRUE(ll.Has(CString::PrintF("  socket bound to: 0.0.0.0:%1\n", (INDEX)uwServerPort).ConstData()));

  CCommInterface ciClient;
  ASSERT_TRUE(ciClient.Start(NCM_CLIENT));
  EXPECT_TRUE(ll.Has("  opening as client\n"));
  EXPECT_NE(ciClient.ci_uwPort, 0);
  // The collector has been running since before the server started, so this covers both openings.
  EXPECT_EQ(ll.Count(LL_ERROR | LL_WARNING, ""), 0);

  ISocketsAPI *psa = to_pgei->GetSocketsAPI();
  const SNetworkAddress naServer = psa->ParseAddress(CString::PrintF("127.0.0.1:%1", (INDEX)uwServerPort), 0);
  std::vector<UBYTE> aubSent(300);
  // The low byte of i with some bits flipped: lost or shifted bytes show up in the comparison. The
  // pattern repeats after 256 bytes, so byte 256 is 0x55 again, as byte 0.
  for (INDEX i = 0; i < 300; i++) aubSent[i] = (UBYTE)(i ^ 0x55);
  ASSERT_EQ(ciClient.ci_psoSocket->Send(aubSent.data(), 300, naServer), 300);
  // Larger than the datagram, so a result of 300 is the datagram's own size and not a cut at the
  // buffer's end.
  std::vector<UBYTE> aubGot(NET_RECEIVE_BUFFER_SIZE);
  SNetworkAddress naSender;
  ASSERT_EQ(ReceiveSoon(*ciServer.ci_psoSocket, aubGot.data(), (SLONG)aubGot.size(), naSender), 300);
  aubGot.resize(300);
  EXPECT_EQ(aubGot, aubSent);
  EXPECT_EQ(naSender.na_uwPort, ciClient.ci_uwPort);

  // Opening again closes first; closing logs it.
  ll.Take();
  ASSERT_TRUE(ciClient.Start(NCM_CLIENT));
  EXPECT_EQ(ll.Lines()[0], "Closed TCP/IP interface.\n");
  ciClient.Close();
  EXPECT_FALSE(ciClient.IsInitialised());
}

TEST_F(TransportOpening, FirstContactAndDataCrossTheLoopback) {
  CCommInterface ciServer;
  ASSERT_TRUE(ciServer.Start(NCM_SERVER));
  CCommInterface ciClient;
  ASSERT_TRUE(ciClient.Start(NCM_CLIENT));
  CExceptionContext ec;
  SNetworkAddress naServer;
  // The peer is given as text, host and port in one string; the numeric fields stay as
  // constructed.
  naServer.na_strHost = CString::PrintF("127.0.0.1:%1", (INDEX)ciServer.ci_uwPort);
  ciClient.OpenPeer_t(ec, naServer);
  ASSERT_FALSE(ec.HasException());
  BOOL bReady = FALSE;
  // Both ends live in this thread, so each pass has to poll both for the handshake to advance.
  // Readiness is read before the polls, so the pass that sees it still polls both sides once more.
  for (INDEX iTry = 0; iTry < 500 && !bReady; iTry++) {
    bReady = ciClient.IsClientReady();
    ciClient.Poll();
    ciServer.Poll();
    usleep(1000);
  }
  ASSERT_TRUE(bReady);
  EXPECT_EQ(ciClient.ci_apsSlots[0].GetConnectionWord(), ciServer.ci_apsSlots[0].GetConnectionWord());

  const UBYTE aubMain[5] = {1, 2, 3, 4, 5};
  ciClient.Send(0, aubMain, 5, nullptr, 0);
  ciClient.Poll();
  UBYTE aubGot[NET_MAX_DATAGRAM], aubSide[NET_MAX_DATAGRAM];
  SLONG slMain = 0, slSide = 0;
  BOOL bGot = FALSE;
  for (INDEX iTry = 0; iTry < 500 && !bGot; iTry++) {
    ciServer.Poll();
    // The sizes go in as the room in each buffer and come back as the bytes received, so they are
    // set again before every try.
    slMain = sizeof(aubGot);
    slSide = sizeof(aubSide);
    bGot = ciServer.Receive(0, nullptr, aubGot, slMain, aubSide, slSide);
    if (!bGot) usleep(1000);
  }
  ASSERT_TRUE(bGot);
  EXPECT_EQ(std::vector<UBYTE>(aubGot, aubGot + slMain), std::vector<UBYTE>(aubMain, aubMain + 5));
  EXPECT_EQ(slSide, 0);
}

TEST_F(TransportOpening, AnUnknownModeFailsAsAnError) {
  CLogLines ll(LL_ERROR);
  CCommInterface ci;
  EXPECT_FALSE(ci.Start(7));
  EXPECT_FALSE(ci.IsInitialised());
  EXPECT_TRUE(ll.HasSubstring(": ERROR: unknown interface type\n"));
}

TEST_F(TransportOpening, WithoutSocketsTheTransportCannotOpen) {
  // Initialize is not called on this one, so the transport finds no sockets to open.
  CGameEnvInterface geiWithout;
  genvSetCurrent(&geiWithout);
  CLogLines ll(LL_ERROR);
  CCommInterface ci;
  EXPECT_FALSE(ci.Start(NCM_SERVER));
  EXPECT_TRUE(ll.HasSubstring("  cannot open UDP socket: "));
  // geiWithout ends with this function, before TearDown runs, so the fixture's environment has to
  // be current again by then.
  genvSetCurrent(to_pgei);
}

TEST_F(TransportOpening, EveryMessageTypeInOneDatagramReadsBackWithTheSameDump) {
  CCommInterface ciServer;
  ASSERT_TRUE(ciServer.Start(NCM_SERVER));
  CCommInterface ciClient;
  ASSERT_TRUE(ciClient.Start(NCM_CLIENT));
  ISocketsAPI *psa = to_pgei->GetSocketsAPI();
  const SNetworkAddress naServer = psa->ParseAddress(CString::PrintF("127.0.0.1:%1", (INDEX)ciServer.ci_uwPort), 0);

  // The sequences belong to the batch around the messages, not to the
  // messages' own bytes: these travel bare.
  const auto apnmSent = netMakeSampleMessages();
  std::vector<std::vector<std::string>> aastrSent;
  for (const auto &pnm : apnmSent) {
    pnm->nm_slGeneralSequence = -1;
    pnm->nm_slReliableSequence = -1;
    // Dumped after the sequences are reset, so the text can equal that of a message that arrived
    // without any.
    aastrSent.push_back(DumpLines(*pnm));
  }
  const std::vector<UBYTE> aubDatagram = netPackSampleBatch(apnmSent);
  ASSERT_LE(aubDatagram.size(), (size_t)NET_RECEIVE_BUFFER_SIZE);
  ASSERT_EQ(ciClient.ci_psoSocket->Send(aubDatagram.data(), (SLONG)aubDatagram.size(), naServer),
            (SLONG)aubDatagram.size());

  std::vector<UBYTE> aubGot(NET_RECEIVE_BUFFER_SIZE);
  SNetworkAddress naSender;
  const SLONG slGot = ReceiveSoon(*ciServer.ci_psoSocket, aubGot.data(), (SLONG)aubGot.size(), naSender);
  ASSERT_EQ(slGot, (SLONG)aubDatagram.size());
  EXPECT_EQ(naSender.na_uwPort, ciClient.ci_uwPort);

  // Collects from here on only, so what it holds comes from unpacking and dumping.
  CLogLines llErrors(LL_ERROR | LL_WARNING);
  const UBYTE *pub = aubGot.data();
  SLONG slLeft = slGot;
  std::vector<ULONG> aulTypes;
  std::vector<std::vector<std::string>> aastrGot;
  // Each call moves pub past one message and lowers slLeft by its size. A null result ends the
  // test at once, so the loop cannot spin on bytes that do not unpack.
  while (slLeft > 0) {
    std::unique_ptr<CNetworkMessage> pnm(netUnpackNextMessage(pub, slLeft));
    ASSERT_NE(pnm, nullptr) << "after " << aulTypes.size() << " messages";
    aulTypes.push_back(pnm->nm_ulType);
    aastrGot.push_back(DumpLines(*pnm));
  }
  EXPECT_EQ(slLeft, 0);
  EXPECT_TRUE(llErrors.Lines().empty());

  std::vector<ULONG> aulExpected;
  // Types 1 to 19 without 9 make 18 messages, expected in ascending order as they were packed.
  for (ULONG ulType = 1; ulType <= 19; ulType++) {
    if (ulType != 9) aulExpected.push_back(ulType);
  }
  EXPECT_EQ(aulTypes, aulExpected);
  ASSERT_EQ(aastrGot.size(), aastrSent.size());
  for (size_t i = 0; i < aastrGot.size(); i++) {
    SCOPED_TRACE(aulExpected[i]);
    // Two empty dumps would compare equal and prove nothing.
    EXPECT_FALSE(aastrGot[i].empty());
    EXPECT_EQ(aastrGot[i], aastrSent[i]);
  }
}
