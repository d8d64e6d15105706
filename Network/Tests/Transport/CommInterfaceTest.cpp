// The communication interface over the test socket layer: datagrams read
// into packets, first contact on both sides, routing by sender and the
// slots' queues, with a real clock the tests move.
#include "Network/Transport/CommInterface.h"
#include "Network/Transport/NetArguments.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/Transport/Batch.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Tests/Transport/TestSockets.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The clock stands at file scope because the time source is a plain function and cannot reach the
// fixture's members. SetUp gives it the same start value before each test.
Time ci_tmClock{0};
Time CommTestClock(void) { return ci_tmClock; }

// A datagram of the wire layout: L, kind, connection word, payload, side.
std::vector<UBYTE> CommDatagram(UBYTE ubKind, UWORD uwWord, const std::vector<UBYTE> &aubPayload,
                                const std::vector<UBYTE> &aubSide = {}) {
  // The length counts the kind byte, the two word bytes and the payload, but neither its own two
  // bytes nor the side data. A payload of {65} gives 1 + 3 = 4 in a datagram of 6 bytes. Side
  // bytes are whatever follows the counted part, which is how a receiver can tell the two areas
  // apart.
  const UWORD uwLength = (UWORD)(aubPayload.size() + 3);
  std::vector<UBYTE> aub = {(UBYTE)uwLength, (UBYTE)(uwLength >> 8), ubKind, (UBYTE)uwWord, (UBYTE)(uwWord >> 8)};
  aub.insert(aub.end(), aubPayload.begin(), aubPayload.end());
  aub.insert(aub.end(), aubSide.begin(), aubSide.end());
  return aub;
}

class CCommTestListener : public ICommListener {
public:
  // Slots in the order they were reported, so a test can check both which slot was taken and that
  // it was reported only once.
  std::vector<INDEX> ctl_aiAdded;
  void OnPeerAdded(INDEX iSlot) override { ctl_aiAdded.push_back(iSlot); }
};

class CommInterface : public ::testing::Test {
protected:
  // Declared before the interfaces, so it is built before them and destroyed after them.
  CTestSocketLayer ci_tsl;
  CCommInterface ci_ciServer;
  CCommInterface ci_ciClient;
  CCommTestListener ci_ctl;

  void SetUp() override {
    // A clock whose fraction's low 12 bits are 0x123.
    ci_tmClock = Time{((SQUAD)1000 << 32) | 0x40000123};
    timSetRealTimeSource(CommTestClock);
    dbgRearmCodeGuardSites();
  }
  // Takes the test clock out again, so that tests outside this fixture do not run on a clock that
  // stands still.
  void TearDown() override { timSetRealTimeSource(nullptr); }

  void StartServer(void) {
    ASSERT_TRUE(ci_ciServer.Start(NCM_SERVER));
    // Set once Start has succeeded and before the first Poll, so no peer is missed. A failed
    // ASSERT in a helper leaves only the helper, not the test that called it.
    ci_ciServer.ci_pclListener = &ci_ctl;
  }
  // A client contacting the server.
  void StartClient(void) {
    ASSERT_TRUE(ci_ciClient.Start(NCM_CLIENT));
    CExceptionContext ec;
    // The address is made from the server's port, so StartServer has to run first.
    ci_ciClient.OpenPeer_t(ec, CTestSocketLayer::Address(ci_ciServer.ci_uwPort));
    ASSERT_FALSE(ec.HasException());
  }
  // Converts seconds to the clock's fixed point, which also changes the fraction's low bits. A
  // test that expects a certain connection word must set the fraction again afterwards.
  void Advance(DOUBLE dSeconds) { ci_tmClock.value += (SQUAD)(dSeconds * (DOUBLE)TIM_ONESECOND); }
  // Usable only after Start, as it follows the interface's socket pointer. The cast relies on the
  // socket having come from the test layer.
  CTestSocket &ServerSocket(void) { return *static_cast<CTestSocket *>(ci_ciServer.ci_psoSocket); }
  CTestSocket &ClientSocket(void) { return *static_cast<CTestSocket *>(ci_ciClient.ci_psoSocket); }
  void DeliverToServer(const std::vector<UBYTE> &aub, UWORD uwFromPort) {
    ci_tsl.Deliver(ci_ciServer.ci_uwPort, aub.data(), (SLONG)aub.size(), CTestSocketLayer::Address(uwFromPort));
  }
  // A client's steps until the server answered: false when it never did.
  BOOL Connect(void) {
    // Each round lets the client send, the server read and answer, and the client read the answer.
    // The clock does not move here, so the connection must come about without waiting for a
    // repeated contact.
    for (INDEX i = 0; i < 4; i++) {
      if (ci_ciClient.IsClientReady()) return TRUE;
      ci_ciClient.Poll();
      ci_ciServer.Poll();
      ci_ciClient.Poll();
    }
    return ci_ciClient.IsClientReady();
  }
};

}  // namespace

TEST_F(CommInterface, DatagramsBecomePacketsByTheirLengthField) {
  StartServer();
  StartClient();
  ASSERT_TRUE(Connect());
  const UWORD uwWord = ci_ciClient.ci_apsSlots[0].GetConnectionWord();
  const UWORD uwServerPort = ci_ciServer.ci_uwPort;
  // Lengths are low byte first, and a whole datagram is the length plus 2. A length of 5 needs 7
  // bytes where only 6 came; 2 is below the 3 that kind and word take; 0x03EE is 1006, more than a
  // full datagram allows. Three bytes cannot hold the header at all and are dropped without a
  // report.
  const struct {
    const char *strCase;
    std::vector<UBYTE> aubDatagram;
    INDEX ctGuards;         // code guard reports
    SLONG slPayload;        // -1: no packet
  } aCases[] = {
    {"three bytes", {4, 0, NPK_DATA}, 0, -1},
    {"one payload byte", CommDatagram(NPK_DATA, uwWord, {0x41}), 0, 1},
    {"length past the datagram", {5, 0, NPK_DATA, (UBYTE)uwWord, (UBYTE)(uwWord >> 8), 1}, 1, -1},
    {"length without the connection word", {2, 0, NPK_DATA, (UBYTE)uwWord}, 1, -1},
    {"length above a datagram", {0xEE, 0x03, NPK_DATA, (UBYTE)uwWord, (UBYTE)(uwWord >> 8), 1}, 1, -1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Rearmed for each case, so that a report raised by an earlier row cannot change the count
    // expected of this one.
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    const INDEX ctPackets = netGetPacketsInUse();
    CLogLines ll(LL_ERROR);
    ci_tsl.Deliver(ClientSocket().ts_uwPort, c.aubDatagram.data(), (SLONG)c.aubDatagram.size(),
                   CTestSocketLayer::Address(uwServerPort));
    ci_ciClient.Poll();
    EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, c.ctGuards);
    UBYTE aubMain[16], aubSide[16];
    // The sizes go in as the room in each buffer and come back as the bytes written, so they are
    // set afresh for each Receive.
    SLONG slMain = sizeof(aubMain), slSide = sizeof(aubSide);
    const BOOL bRead = ci_ciClient.Receive(0, nullptr, aubMain, slMain, aubSide, slSide);
    EXPECT_EQ(bRead, c.slPayload >= 0);
    if (bRead) {
      EXPECT_EQ(slMain, c.slPayload);
      EXPECT_EQ(aubMain[0], 0x41);
      EXPECT_EQ(slSide, 0);
    }
    // Whether the datagram was refused or read, its packet must be back in the pool; a difference
    // here means a leaked packet.
    EXPECT_EQ(netGetPacketsInUse(), ctPackets);
  }
}

TEST_F(CommInterface, ClientContactsEveryTenthOfASecondUntilAnsweredThenUsesTheWord) {
  StartServer();
  StartClient();
  // Written out as bytes rather than built by CommDatagram, so the wire form itself is checked:
  // length 4, kind 1, the contact word 0x2F2F and one payload byte, 65.
  const std::vector<UBYTE> aubContact = {4, 0, 1, 0x2F, 0x2F, 65};
  EXPECT_FALSE(ci_ciClient.IsClientReady());
  ci_ciClient.Poll();
  Advance(0.05);
  EXPECT_FALSE(ci_ciClient.IsClientReady());
  ci_ciClient.Poll();
  ASSERT_EQ(ClientSocket().ts_atdSent.size(), 1u);
  EXPECT_EQ(ClientSocket().ts_atdSent[0].td_aubBytes, aubContact);
  EXPECT_EQ(ClientSocket().ts_atdSent[0].td_naPeer.na_uwPort, ci_ciServer.ci_uwPort);
  // 0.05 and 0.06 make 0.11 seconds since the first contact, just past the tenth, so the second
  // one is due now and was not at 0.05.
  Advance(0.06);
  EXPECT_FALSE(ci_ciClient.IsClientReady());
  ci_ciClient.Poll();
  ASSERT_EQ(ClientSocket().ts_atdSent.size(), 2u);
  EXPECT_EQ(ClientSocket().ts_atdSent[1].td_aubBytes, aubContact);

  // The server takes slot 0 once for both, and answers each.
  ci_tmClock.value = (ci_tmClock.value & ~(SQUAD)0xFFFFFFFF) | 0x40000123;
  ci_ciServer.Poll();
  EXPECT_EQ(ci_ctl.ctl_aiAdded, std::vector<INDEX>({0}));
  ci_ciServer.Poll();
  // The slot plus 16 times the fraction's low 12 bits: 0 + 16 * 0x123 = 0x1230. The slot thus sits
  // in the low four bits, and the answers carry the bytes 0x30, 0x12.
  const UWORD uwWord = (UWORD)(0 + 16 * 0x123);
  ASSERT_EQ(ServerSocket().ts_atdSent.size(), 2u);
  for (const STestDatagram &td : ServerSocket().ts_atdSent) {
    // The answer still has the contact word in its header; the peer's new word travels as the
    // payload.
    EXPECT_EQ(td.td_aubBytes, CommDatagram(NPK_CONTACT_ANSWER, NET_CONTACT_WORD, {(UBYTE)uwWord, (UBYTE)(uwWord >> 8)}));
  }
  EXPECT_EQ(ci_ciServer.ci_apsSlots[0].ps_iState, NPS_CONNECTED);
  EXPECT_EQ(ci_ciServer.ci_apsSlots[0].GetConnectionWord(), uwWord);
  EXPECT_FALSE(ci_ciServer.ci_apsSlots[1].ps_bInUse);

  ci_ciClient.Poll();
  EXPECT_TRUE(ci_ciClient.IsClientReady());
  EXPECT_EQ(ci_ciClient.ci_apsSlots[0].ps_iState, NPS_CONNECTED);
  // The second answer went with the first; no more contact goes out.
  EXPECT_TRUE(ci_ciClient.ci_apsSlots[0].ps_pqIncoming.IsEmpty());
  // Ten times the contact interval: a client that still sent contacts would do so here.
  Advance(1.0);
  EXPECT_TRUE(ci_ciClient.IsClientReady());
  ci_ciClient.Poll();
  EXPECT_EQ(ClientSocket().ts_atdSent.size(), 2u);

  const UBYTE aubMain[3] = {7, 8, 9}, aubSide[2] = {10, 11};
  ci_ciClient.Send(0, aubMain, 3, aubSide, 2);
  ci_ciClient.Poll();
  ASSERT_EQ(ClientSocket().ts_atdSent.size(), 3u);
  // The length is 3 + 3 = 6 and leaves out the two side bytes, so the server can split the ten
  // bytes back into the same two areas.
  EXPECT_EQ(ClientSocket().ts_atdSent[2].td_aubBytes, CommDatagram(NPK_DATA, uwWord, {7, 8, 9}, {10, 11}));
  ci_ciServer.Poll();
  UBYTE aubGotMain[8], aubGotSide[8];
  SLONG slMain = 8, slSide = 8;
  SNetworkAddress naSender;
  ASSERT_TRUE(ci_ciServer.Receive(0, &naSender, aubGotMain, slMain, aubGotSide, slSide));
  EXPECT_EQ(std::vector<UBYTE>(aubGotMain, aubGotMain + slMain), std::vector<UBYTE>({7, 8, 9}));
  EXPECT_EQ(std::vector<UBYTE>(aubGotSide, aubGotSide + slSide), std::vector<UBYTE>({10, 11}));
  EXPECT_EQ(naSender.na_uwPort, ClientSocket().ts_uwPort);
}

TEST_F(CommInterface, ConnectionWordsTakeTheClockOrOneAndNeverTheContactWord) {
  // Low bits of zero are replaced by one, so slot 2 gets 2 + 16 * 1 = 18. In the last row 0x2F2 is
  // 754 and 15 + 16 * 754 = 12079 = 0x2F2F, the contact word itself, so one is used again and the
  // word is 31.
  const struct {
    ULONG ulFraction;
    INDEX ctEarlierPeers;
    UWORD uwWord;
  } aCases[] = {
    {0x40000123, 0, 16 * 0x123},
    {0x40000000, 2, 2 + 16},
    // 15 + 16 * 754 would be the contact word.
    {0x400002F2, 15, 15 + 16},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.ctEarlierPeers);
    ci_ciServer.Close();
    StartServer();
    // Each sender port takes a slot of its own, from 0 up, so the contact under test lands in slot
    // ctEarlierPeers.
    for (INDEX i = 0; i < c.ctEarlierPeers; i++) DeliverToServer(CommDatagram(NPK_CONTACT, NET_CONTACT_WORD, {65}), (UWORD)(7000 + i));
    ci_ciServer.Poll();
    // Set after the earlier peers are in, so that this fraction decides the word of the last
    // contact.
    ci_tmClock.value = ((SQUAD)2000 << 32) | c.ulFraction;
    DeliverToServer(CommDatagram(NPK_CONTACT, NET_CONTACT_WORD, {65}), 8000);
    ci_ciServer.Poll();
    EXPECT_EQ(ci_ciServer.ci_apsSlots[c.ctEarlierPeers].GetConnectionWord(), c.uwWord);
  }
}

TEST_F(CommInterface, AFullServerDeniesOneWaitingContactAFrame) {
  StartServer();
  for (INDEX i = 0; i < NET_REMOTE_SLOTS; i++) DeliverToServer(CommDatagram(NPK_CONTACT, NET_CONTACT_WORD, {65}), (UWORD)(7000 + i));
  ci_ciServer.Poll();
  // The first Poll takes the contacts, and the second makes sure the answers are out before they
  // are counted.
  ci_ciServer.Poll();
  ASSERT_EQ(ci_ctl.ctl_aiAdded.size(), 16u);
  EXPECT_TRUE(ci_ciServer.HasPeers());
  const size_t ctAnswers = ServerSocket().ts_atdSent.size();

  CLogLines ll(LL_ERROR);
  DeliverToServer(CommDatagram(NPK_CONTACT, NET_CONTACT_WORD, {65}), 7100);
  DeliverToServer(CommDatagram(NPK_CONTACT, NET_CONTACT_WORD, {65}), 7101);
  // Both contacts are waiting, yet one Poll denies only one. The counts go 1, 2 and then stay, so
  // a denied contact is used up and not tried again.
  ci_ciServer.Poll();
  EXPECT_EQ(ll.Count(LL_ERROR, "Connection request denied: all connections used\n"), 1);
  ci_ciServer.Poll();
  EXPECT_EQ(ll.Count(LL_ERROR, "Connection request denied: all connections used\n"), 2);
  ci_ciServer.Poll();
  EXPECT_EQ(ll.Lines().size(), 2u);
  EXPECT_EQ(ServerSocket().ts_atdSent.size(), ctAnswers);
  EXPECT_EQ(ci_ctl.ctl_aiAdded.size(), 16u);
  // A peer that holds a slot is still answered.
  DeliverToServer(CommDatagram(NPK_CONTACT, NET_CONTACT_WORD, {65}), 7003);
  // Port 7003 was the fourth to connect. Its contact is matched to the slot it already has, so a
  // full server answers it and logs no denial.
  ci_ciServer.Poll();
  ci_ciServer.Poll();
  ASSERT_EQ(ServerSocket().ts_atdSent.size(), ctAnswers + 1);
  EXPECT_EQ(ServerSocket().ts_atdSent.back().td_naPeer.na_uwPort, 7003);
  EXPECT_EQ(ll.Lines().size(), 2u);
}

TEST_F(CommInterface, DataFromAnUnknownSenderIsDroppedSilently) {
  StartServer();
  DeliverToServer(CommDatagram(NPK_CONTACT, NET_CONTACT_WORD, {65}), 7000);
  ci_ciServer.Poll();
  ci_ciServer.Poll();
  const UWORD uwWord = ci_ciServer.ci_apsSlots[0].GetConnectionWord();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  const INDEX ctPackets = netGetPacketsInUse();
  // Listens at every level, so that "silently" covers more than errors.
  CLogLines ll(LL_ALL);
  // Another word from the peer's host, the peer's word from another host,
  // and a word of no slot.
  DeliverToServer(CommDatagram(NPK_DATA, (UWORD)(uwWord + 1), {1, 2}), 7000);
  // Six bytes are the five of the header and one of payload. The word is right and only the host
  // differs, which shows that the word alone does not identify a peer.
  ci_tsl.Deliver(ci_ciServer.ci_uwPort, CommDatagram(NPK_DATA, uwWord, {1}).data(), 6,
                 CTestSocketLayer::Address(7000, 0x0A000002UL));
  DeliverToServer(CommDatagram(NPK_DATA, 0x7777, {1}), 7200);
  ci_ciServer.Poll();
  UBYTE aubMain[8], aubSide[8];
  SLONG slMain = 8, slSide = 8;
  EXPECT_FALSE(ci_ciServer.Receive(0, nullptr, aubMain, slMain, aubSide, slSide));
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  EXPECT_EQ(netGetPacketsInUse(), ctPackets);
  // The peer's own word from another port of its host is the peer's.
  DeliverToServer(CommDatagram(NPK_DATA, uwWord, {3}), 7999);
  // Only the port differs from the one that made contact. Host and word together decide the slot,
  // so the data is accepted.
  ci_ciServer.Poll();
  EXPECT_TRUE(ci_ciServer.Receive(0, nullptr, aubMain, slMain, aubSide, slSide));
}

TEST_F(CommInterface, APacketLargerThanTheBufferStaysAtTheHead) {
  StartServer();
  DeliverToServer(CommDatagram(NPK_CONTACT, NET_CONTACT_WORD, {65}), 7000);
  ci_ciServer.Poll();
  const UWORD uwWord = ci_ciServer.ci_apsSlots[0].GetConnectionWord();
  DeliverToServer(CommDatagram(NPK_DATA, uwWord, {1, 2, 3, 4}, {5, 6}), 7000);
  DeliverToServer(CommDatagram(NPK_DATA, uwWord, {9}), 7000);
  ci_ciServer.Poll();
  // The head packet has 4 main and 2 side bytes. The first row is short in the main area, the
  // second in the side area, and the third fits exactly; both areas must fit before anything is
  // taken.
  const struct {
    SLONG slMain, slSide;
    BOOL bRead;
  } aCases[] = {{3, 8, FALSE}, {8, 1, FALSE}, {4, 2, TRUE}};
  for (const auto &c : aCases) {
    UBYTE aubMain[8] = {}, aubSide[8] = {};
    SLONG slMain = c.slMain, slSide = c.slSide;
    EXPECT_EQ(ci_ciServer.Receive(0, nullptr, aubMain, slMain, aubSide, slSide), c.bRead);
    if (c.bRead) {
      EXPECT_EQ(slMain, 4);
      EXPECT_EQ(aubMain[3], 4);
      EXPECT_EQ(slSide, 2);
      EXPECT_EQ(aubSide[1], 6);
    } else {
      // A refused read leaves the size as it was given, so the caller can try again with a larger
      // buffer.
      EXPECT_EQ(slMain, c.slMain);
    }
  }
  UBYTE aubMain[8], aubSide[8];
  SLONG slMain = 8, slSide = 8;
  // The second packet comes out only now: the refused reads neither dropped the first nor let the
  // second pass it.
  ASSERT_TRUE(ci_ciServer.Receive(0, nullptr, aubMain, slMain, aubSide, slSide));
  EXPECT_EQ(aubMain[0], 9);
  EXPECT_FALSE(ci_ciServer.Receive(0, nullptr, aubMain, slMain, aubSide, slSide));
}

TEST_F(CommInterface, SendChecksItsSlotAndLogsAnAreaOverAThousandBytes) {
  StartServer();
  DeliverToServer(CommDatagram(NPK_CONTACT, NET_CONTACT_WORD, {65}), 7000);
  ci_ciServer.Poll();
  ci_ciServer.Poll();
  const size_t ctSent = ServerSocket().ts_atdSent.size();
  const UBYTE aub[4] = {1, 2, 3, 4};
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  ci_ciServer.Send(17, aub, 4, nullptr, 0);
  ci_ciServer.Send(-1, aub, 4, nullptr, 0);
  ci_ciServer.Send(5, aub, 4, nullptr, 0);      // not in use
  ci_ciServer.Send(0, aub, 0, nullptr, 0);      // empty
  // Checked as a total: four calls, three reports, and nothing sent by any of them.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 3);
  ci_ciServer.Poll();
  EXPECT_EQ(ServerSocket().ts_atdSent.size(), ctSent);

  // A thousand bytes and the header fill a datagram; more is logged, and
  // cannot be written.
  CLogLines ll(LL_ERROR);
  std::vector<UBYTE> aubBig(1001, 7);
  ci_ciServer.Send(0, aubBig.data(), 1000, nullptr, 0);
  ci_ciServer.Poll();
  EXPECT_TRUE(ll.Lines().empty());
  ASSERT_EQ(ServerSocket().ts_atdSent.size(), ctSent + 1);
  // 1000 bytes and the 5 of the header make 1005, the largest datagram.
  EXPECT_EQ(ServerSocket().ts_atdSent.back().td_aubBytes.size(), (size_t)NET_MAX_DATAGRAM);
  // Send only logs the excess and still queues the packet. The failure comes in the next Poll,
  // when the packet is encoded, and nothing reaches the socket.
  ci_ciServer.Send(0, aubBig.data(), 1001, nullptr, 0);
  EXPECT_TRUE(ll.HasSubstring(": Packet size (1001) exceeds maximum UDP packet size (1000)."));
  ci_ciServer.Poll();
  EXPECT_TRUE(ll.HasSubstring(": Invalid data in the packet, EncodeForWire(..) failed.\n"));
  EXPECT_EQ(ServerSocket().ts_atdSent.size(), ctSent + 1);
}

TEST_F(CommInterface, PeersOpenOnlyOnAStartedInterfaceAndResetByMode) {
  CLogLines ll(LL_ERROR);
  CExceptionContext ec;
  // The client was never started. OpenPeer_t reports this through the exception context, while
  // ResetPeers only logs it.
  ci_ciClient.OpenPeer_t(ec, CTestSocketLayer::Address(25600));
  EXPECT_STREQ(ec.GetText(), "Network used while interface is not initialized.");
  ci_ciClient.ResetPeers();
  EXPECT_TRUE(ll.HasSubstring(": Trying to reset communication interface before initialization\n"));

  StartServer();
  DeliverToServer(CommDatagram(NPK_CONTACT, NET_CONTACT_WORD, {65}), 7000);
  ci_ciServer.Poll();
  // On a server the reset drops the remote peer but leaves the server's own slot in use and
  // connected. HasPeers is false all the same, so it does not count that slot.
  ci_ciServer.ResetPeers();
  EXPECT_FALSE(ci_ciServer.HasPeers());
  EXPECT_TRUE(ci_ciServer.ci_apsSlots[NET_SERVER_SLOT].ps_bInUse);
  EXPECT_EQ(ci_ciServer.ci_apsSlots[NET_SERVER_SLOT].ps_iState, NPS_CONNECTED);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  ci_ciServer.FreePeer(17);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(CommInterface, BroadcastGoesToTheGamePortFirstThenTheOtherGamePortsEachOnce) {
  // 25602 is one of the five ports from 25600 to 25604, so it moves to the front and is not
  // repeated: five datagrams. 25610 lies outside them and comes in addition: six.
  const struct {
    UWORD uwGame;
    std::vector<UWORD> auwExpected;
  } aCases[] = {
    {25602, {25602, 25600, 25601, 25603, 25604}},
    {25610, {25610, 25600, 25601, 25602, 25603, 25604}},
  };
  const UBYTE aubRest[8] = {9, 10, 11, 12, 13, 14, 15, 16};
  for (const auto &c : aCases) {
    // A new interface for each row starts with an empty list of sent datagrams. The list belongs
    // to its socket, so it is read before the row ends.
    CCommInterface ci;
    ASSERT_TRUE(ci.Start(NCM_CLIENT));
    // The 64-bit number goes out low byte first as 1 to 8, and aubRest continues with 9 to 16, so
    // the expected payload simply counts from 1 to 16.
    netBroadcastToGamePorts(ci, c.uwGame, 0x0807060504030201ULL, aubRest);
    ci.Poll();
    const std::vector<STestDatagram> &atd = static_cast<CTestSocket *>(ci.ci_psoSocket)->ts_atdSent;
    std::vector<UWORD> auwPorts;
    for (const STestDatagram &td : atd) {
      auwPorts.push_back(td.td_naPeer.na_uwPort);
      EXPECT_EQ(td.td_naPeer.na_ulIP, NET_BROADCAST_IP);
      std::vector<UBYTE> aubPayload;
      for (UBYTE ub = 1; ub <= 16; ub++) aubPayload.push_back(ub);
      EXPECT_EQ(td.td_aubBytes, CommDatagram(NPK_DISCOVERY, NET_CONTACT_WORD, aubPayload));
    }
    EXPECT_EQ(auwPorts, c.auwExpected);
  }
}

TEST(TransportPools, PacketsAndBatchesPastThirtyTwoCountAsOverflows) {
  const INDEX ctPacketsOut = netGetPacketsInUse();
  const INDEX ctPacketOverflows = netGetPacketPoolOverflows();
  const INDEX ctBatchOverflows = netGetBatchPoolOverflows();
  std::vector<SPacket *> appa;
  std::vector<CBatch *> apba;
  for (INDEX i = 0; i < 40; i++) {
    appa.push_back(netTakePacket());
    apba.push_back(netTakeBatch());
  }
  // Packets already out leave fewer of the 32 free, so each adds one overflow: with none out 8 are
  // expected, with two out 10. Batches have no such correction, so that check needs all of them to
  // be in the pool at the start.
  EXPECT_EQ(netGetPacketPoolOverflows() - ctPacketOverflows, 40 - 32 + ctPacketsOut);
  EXPECT_EQ(netGetBatchPoolOverflows() - ctBatchOverflows, 8);
  // A returned packet and batch come back reset.
  appa[0]->SetData(NPK_DATA, 7, "ab", 2, nullptr, 0);
  apba[0]->ba_slGeneralSequence = 5;
  apba[0]->ba_apnmMessages.push_back(new CNMKeepAlive);
  for (SPacket *ppa : appa) netReturnPacket(ppa);
  for (CBatch *pba : apba) netReturnBatch(pba);
  EXPECT_EQ(netGetPacketsInUse(), ctPacketsOut);
  SPacket *ppa = netTakePacket();
  CBatch *pba = netTakeBatch();
  EXPECT_EQ(ppa->pa_uwDataLength, 0);
  EXPECT_EQ(pba->ba_slGeneralSequence, -1);
  EXPECT_TRUE(pba->IsEmpty());
  // Handed back so that later tests find the pools as this one did.
  netReturnPacket(ppa);
  netReturnBatch(pba);
}

TEST(TransportUdp, BroadcastAddressIsAllOnesAtThePort) {
  CSocketsAPI sockets;
  const SNetworkAddress na = sockets.MakeBroadcastAddress(25601);
  EXPECT_EQ(na.na_ulIP, 0xFFFFFFFFUL);
  EXPECT_EQ(na.na_uwPort, 25601);
  EXPECT_EQ(na.na_ulKind, 0u);
  SNetworkAddress naPeer;
  naPeer.na_ulIP = 0x0A000001UL;
  naPeer.na_uwPort = 7000;
  // Only the port is taken from the peer; its host is replaced by all ones.
  const SNetworkAddress naLike = sockets.MakeBroadcastAddressLike(naPeer);
  EXPECT_EQ(naLike.na_ulIP, 0xFFFFFFFFUL);
  EXPECT_EQ(naLike.na_uwPort, 7000);
}

TEST(TransportNames, ResourceNamesJoinWithABarUnlessEmpty) {
  EXPECT_STREQ(netJoinResourceName("Models/Box.mdl", "Lid").ConstData(), "Models/Box.mdl|Lid");
  // With an empty second part the bar is left out too, so the name stays exactly as it was.
  EXPECT_STREQ(netJoinResourceName("Models/Box.mdl", "").ConstData(), "Models/Box.mdl");
}

TEST(TransportNames, HashesPackCompactlyAndReadBack) {
  // Each value costs 2 bits more than the 8, 16, 24 or 32 it is stored in. The largest value of a
  // width, such as 255 or 65535, already takes the next one, so 254 needs 10 bits and 255 needs
  // 18.
  const struct {
    ULONG ulHash;
    INDEX ctBits;
  } aCases[] = {{0, 10}, {254, 10}, {255, 18}, {65534, 18}, {65535, 26}, {0xFFFFFE, 26}, {0xFFFFFF, 34}, {0xFFFFFFFFUL, 34}};
  // A shared writer, held by reference: it is reset before each use and once more at the end, so
  // nothing is left in it for the next user.
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  for (const auto &c : aCases) {
    nuw.Reset();
    nuw.WriteUnsigned(c.ulHash);
    // Measured before Finish, and without the header bits, so only the value itself is counted.
    EXPECT_EQ(nuw.GetBitPosition() - NUW_HEADER_BITS, c.ctBits) << c.ulHash;
    nuw.Finish();
    ASSERT_TRUE(nuw.Load(nuw.GetData(), nuw.GetLength()));
    EXPECT_EQ(nuw.ReadUnsigned(), c.ulHash);
    EXPECT_FALSE(nuw.IsOverrun());
    EXPECT_TRUE(nuw.IsAtEnd());
  }
  // Into the outgoing stream, resolvable on the other side by its hash.
  nuw.Reset();
  netSetOutgoingBitStream(&nuw);
  netPackStringAsHash("TransportHashedName");
  // Taken out before the writer is finished and read, so that no later packing can write into it.
  netSetOutgoingBitStream(nullptr);
  nuw.Finish();
  ASSERT_TRUE(nuw.Load(nuw.GetData(), nuw.GetLength()));
  // Only the hash was in the stream; the name comes from looking that hash up among the
  // identifiers.
  EXPECT_STREQ(IDENT::FromHash(nuw.ReadUnsigned()).GetName(), "TransportHashedName");
  nuw.Reset();
}
