// The transport routines against a fake socket layer and packet pool:
// nothing reaches a socket, the tests read the interface's send queue.
#include "Network/Transport/CommunicationInterface.h"
#include "Network/Transport/NetArguments.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/Sockets/UdpSockets.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Broadcast addresses of a made-up network, so the test sees they come
// from the layer.
class CTrnFakeSockets : public CSocketsAPI {
public:
  SNetworkAddress MakeBroadcastAddress(UWORD uwPort) override {
    SNetworkAddress na;
    na.na_ulIP = 0x0A0000FFUL;
    na.na_uwPort = uwPort;
    return na;
  }
};

// Counts what it hands out and takes back.
class CTrnFakePool : public CNetPacketPool {
public:
  INDEX fp_ctAllocs = 0;
  INDEX fp_ctFrees = 0;
  CNetPacket *Alloc(void) override {
    fp_ctAllocs++;
    return CNetPacketPool::Alloc();
  }
  void Free(CNetPacket *pnp) override {
    fp_ctFrees++;
    CNetPacketPool::Free(pnp);
  }
};

// The fake sockets and the pool are members, so they outlive the interface that TearDown deletes
// and that was given their addresses.
class TransportTest : public ::testing::Test {
protected:
  CTrnFakeSockets m_sockets;
  CTrnFakePool m_pool;
  CCommunicationInterface *m_pci = nullptr;

  // May be called several times in a test: each call replaces the interface, so the next checks
  // start with an empty send queue. The pool and its counters carry on.
  void Bind(UWORD uwPort) {
    delete m_pci;
    m_pci = new CCommunicationInterface(&m_sockets, &m_pool, uwPort);
    netSetCommunicationInterface(m_pci);
  }
  void TearDown() override {
    delete m_pci;
    netSetCommunicationInterface(nullptr);
  }
  // The destination ports in queue order, which is the order the broadcast test checks.
  std::vector<UWORD> QueuedPorts(void) {
    std::vector<UWORD> auw;
    for (INDEX i = 0; i < m_pci->ci_apnpSendQueue.Count(); i++) auw.push_back(m_pci->ci_apnpSendQueue[i]->np_naAddress.na_uwPort);
    return auw;
  }
};

}  // namespace

TEST_F(TransportTest, SendOnChannelAcceptsSixteenAndGuardsOnceAgainstOthers) {
  Bind(25600);
  const UBYTE aubData[3] = {1, 2, 3}, aubMore[2] = {4, 5};
  // 16 is the highest index accepted. The two parts travel joined, 3 + 2 = 5 bytes, and
  // np_slFirstSize keeps the place where the second begins.
  netSendOnChannel(16, aubData, 3, aubMore, 2);
  ASSERT_EQ(m_pci->ci_apnpSendQueue.Count(), 1);
  const CNetPacket *pnp = m_pci->ci_apnpSendQueue[0];
  EXPECT_EQ(pnp->np_ubType, NPT_CHANNELDATA);
  EXPECT_EQ(pnp->np_uwTag, 16);
  EXPECT_EQ(pnp->np_slFirstSize, 3);
  ASSERT_EQ(pnp->np_aubData.Count(), 5);
  EXPECT_EQ(pnp->np_aubData[4], 5);

  CLogLines ll(LL_ERROR);
  // The count covers the whole program, so only its growth is checked. The guard site must not
  // have reported before this test, or the growth would be 0.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  netSendOnChannel(17, aubData, 3, nullptr, 0);
  netSendOnChannel(-1, aubData, 3, nullptr, 0);
  EXPECT_EQ(m_pci->ci_apnpSendQueue.Count(), 1);
  // One guard site for every bad index: it reports the first time only.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(TransportTest, ChannelRefusesMoreThanADatagram) {
  Bind(25600);
  // Exactly the largest size allowed, 1472 bytes. With one byte in the second part the sum is 1473
  // and the send is refused; without it the same data is queued.
  std::vector<UBYTE> aub(NET_MAX_UDP_PACKET_SIZE, 7);
  CLogLines ll(LL_ERROR);
  netSendOnChannel(2, aub.data(), (SLONG)aub.size(), aub.data(), 1);
  EXPECT_EQ(m_pci->ci_apnpSendQueue.Count(), 0);
  ASSERT_EQ(ll.Lines().size(), 1u);
  EXPECT_NE(ll.Lines()[0].find("Packet size (1473) exceeds maximum UDP packet size (1472)."), std::string::npos);
  netSendOnChannel(2, aub.data(), (SLONG)aub.size(), nullptr, 0);
  EXPECT_EQ(m_pci->ci_apnpSendQueue.Count(), 1);
}

TEST_F(TransportTest, BroadcastGoesToTheOwnPortFirstThenTheOtherGamePorts) {
  // One own port inside the range 25600 to 25604, which must not be sent to twice (5 packets), and
  // one outside it, which comes on top of the range (6 packets).
  const struct {
    UWORD uwOwn;
    std::vector<UWORD> auwExpected;
  } aCases[] = {
    {25602, {25602, 25600, 25601, 25603, 25604}},
    {25610, {25610, 25600, 25601, 25602, 25603, 25604}},
  };
  const UBYTE aubRest[8] = {9, 10, 11, 12, 13, 14, 15, 16};
  for (const auto &c : aCases) {
    Bind(c.uwOwn);
    // The pool is shared by the cases, so each one counts its allocations from here: one packet
    // for each port.
    const INDEX ctAllocs = m_pool.fp_ctAllocs;
    // The low byte of the number goes first, giving bytes 1 to 8, and aubRest continues with 9 to
    // 16. That is why byte i of the data must be i + 1.
    netBroadcastToGamePorts(0x0807060504030201ULL, aubRest);
    EXPECT_EQ(QueuedPorts(), c.auwExpected);
    EXPECT_EQ(m_pool.fp_ctAllocs - ctAllocs, (INDEX)c.auwExpected.size());
    for (INDEX i = 0; i < m_pci->ci_apnpSendQueue.Count(); i++) {
      const CNetPacket *pnp = m_pci->ci_apnpSendQueue[i];
      EXPECT_EQ(pnp->np_naAddress.na_ulIP, 0x0A0000FFUL);
      EXPECT_EQ(pnp->np_ubType, 6);
      EXPECT_EQ(pnp->np_uwTag, 0x2F2F);
      EXPECT_TRUE(pnp->np_bTimed);
      ASSERT_EQ(pnp->np_aubData.Count(), 16);
      for (INDEX iByte = 0; iByte < 16; iByte++) EXPECT_EQ(pnp->np_aubData[iByte], iByte + 1);
    }
  }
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
  // Only the port is taken over from the peer; its IP gives way to the broadcast address.
  const SNetworkAddress naLike = sockets.MakeBroadcastAddressLike(naPeer);
  EXPECT_EQ(naLike.na_ulIP, 0xFFFFFFFFUL);
  EXPECT_EQ(naLike.na_uwPort, 7000);
}

TEST(TransportNames, ResourceNamesJoinWithABarUnlessEmpty) {
  EXPECT_STREQ(netJoinResourceName("Models/Box.mdl", "Lid").ConstData(), "Models/Box.mdl|Lid");
  // An empty second part leaves no bar at the end.
  EXPECT_STREQ(netJoinResourceName("Models/Box.mdl", "").ConstData(), "Models/Box.mdl");
}

TEST(TransportNames, HashesPackCompactlyAndReadBack) {
  // The cases sit on both sides of each size step: 8, 16, 24 or 32 bits of value plus 2 more. The
  // largest value of a size belongs to the next one, so 254 takes 10 bits but 255 takes 18, and
  // 65535 takes 26.
  const struct {
    ULONG ulHash;
    INDEX ctBits;
  } aCases[] = {{0, 10}, {254, 10}, {255, 18}, {65534, 18}, {65535, 26}, {0xFFFFFE, 26}, {0xFFFFFF, 34}, {0xFFFFFFFFUL, 34}};
  // This writer is shared, so it is reset before each use and once more at the end.
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  for (const auto &c : aCases) {
    nuw.Reset();
    nuw.WriteUnsigned(c.ulHash);
    // The position also counts the header, which is taken off to leave the bits of the value
    // alone.
    EXPECT_EQ(nuw.GetBitPosition() - NUW_HEADER_BITS, c.ctBits) << c.ulHash;
    nuw.Finish();
    // The writer loads its own finished bytes, so the same object then reads back what it wrote.
    ASSERT_TRUE(nuw.Load(nuw.GetData(), nuw.GetLength()));
    EXPECT_EQ(nuw.ReadUnsigned(), c.ulHash);
    EXPECT_FALSE(nuw.IsOverrun());
    EXPECT_TRUE(nuw.IsAtEnd());
  }
  // Into the outgoing stream, resolvable on the other side by its hash.
  nuw.Reset();
  // netPackStringAsHash takes no stream and writes to the one set here. It is unset right after,
  // so that later packing does not land in this writer.
  netSetOutgoingBitStream(&nuw);
  netPackStringAsHash("TransportHashedName");
  netSetOutgoingBitStream(nullptr);
  nuw.Finish();
  ASSERT_TRUE(nuw.Load(nuw.GetData(), nuw.GetLength()));
  // The hash was packed in the same form as the numbers above, so ReadUnsigned reads it.
  EXPECT_STREQ(IDENT::FromHash(nuw.ReadUnsigned()).GetName(), "TransportHashedName");
  nuw.Reset();
}
