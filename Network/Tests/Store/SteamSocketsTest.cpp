// The store's peer-to-peer sockets: address rules, the absent broadcast,
// addresses of lobbies resolved to their hosts, and packets between two
// users with their traffic figures on a controlled clock.
#include "Network/Store/SteamSockets.h"
#include "Network/Sockets/UdpSockets.h"
#include "Network/Tests/Store/SteamEnvTestService.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/StorePeerToPeer.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The rendezvous port of this file's tests alone, so that parallel shards
// do not meet.
#define SST_PORT 25838

const UQUAD sst_uqUserA = stoMakeUserID(0x1234);
const UQUAD sst_uqUserB = stoMakeUserID(0x5678);

// A real-time clock the test moves by hand.
Time sst_tmNow{(SQUAD)150000000 << 32};
Time SocketsTestClock(void) { return sst_tmNow; }

class SteamSocketsClock : public testing::Test {
protected:
  void SetUp() override { timSetRealTimeSource(SocketsTestClock); }
  void TearDown() override { timSetRealTimeSource(nullptr); }
};

SNetworkAddress AddressOfKind(UQUAD uqID, const char *strText, ULONG ulKind) {
  SNetworkAddress na = netMakeStoreAddress(uqID, strText);
  na.na_ulKind = ulKind;
  return na;
}

}  // namespace

TEST(SteamSockets, EndpointsAndHostsCompareByIdentifierThenText) {
  CSteamSocketsAPI ssa;
  const UQUAD uqInvalid = stoMakeID(0, 1, STO_ACCOUNT_INDIVIDUAL, STO_UNIVERSE_PUBLIC);
  const struct {
    SNetworkAddress na1, na2;
    bool bSameEndpoint, bSameHost;
  } acases[] = {
    // A valid identifier on either side: the identifiers alone decide.
    {netMakeStoreAddress(sst_uqUserA, "abc"), netMakeStoreAddress(sst_uqUserA, "def"), true, true},
    {netMakeStoreAddress(sst_uqUserA, "abc"), netMakeStoreAddress(sst_uqUserB, "abc"), false, false},
    {netMakeStoreAddress(sst_uqUserA, "abc"), netMakeStoreAddress(0, "abc"), false, false},
    // Neither valid: the texts, of which two empty ones are no endpoint.
    {netMakeStoreAddress(0, ""), netMakeStoreAddress(0, ""), false, true},
    {netMakeStoreAddress(0, "abc"), netMakeStoreAddress(0, "abc"), true, true},
    {netMakeStoreAddress(uqInvalid, "abc"), netMakeStoreAddress(0, "abc"), true, false},
    {netMakeStoreAddress(0, "abc"), netMakeStoreAddress(0, "abd"), false, true},
    // The host also needs the same kind.
    {AddressOfKind(sst_uqUserA, "", 1), AddressOfKind(sst_uqUserA, "", 2), true, false},
  };
  for (size_t i = 0; i < sizeof(acases) / sizeof(acases[0]); i++) {
    EXPECT_EQ(!!ssa.SameEndpoint(acases[i].na1, acases[i].na2), acases[i].bSameEndpoint) << i;
    EXPECT_EQ(!!ssa.SameEndpoint(acases[i].na2, acases[i].na1), acases[i].bSameEndpoint) << i;
    EXPECT_EQ(!!ssa.SameHost(acases[i].na1, acases[i].na2), acases[i].bSameHost) << i;
  }
  EXPECT_TRUE(ssa.IsResolved(netMakeStoreAddress(sst_uqUserA)));
  // A lobby is reached only at its host.
  EXPECT_FALSE(ssa.IsResolved(netMakeStoreAddress(stoMakeLobbyID(7))));
  EXPECT_FALSE(ssa.IsResolved(netMakeStoreAddress(0, "1234")));
  EXPECT_FALSE(ssa.IsResolved(netMakeStoreAddress(uqInvalid)));
  EXPECT_EQ(netStoreIDOf(netMakeStoreAddress(0x0123456789ABCDEFULL)), 0x0123456789ABCDEFULL);
}

TEST(SteamSockets, TheStoreHasNoHostNamesBroadcastsOrLocalAddresses) {
  CSteamSocketsAPI ssa;
  SNetworkAddress naLike = netMakeStoreAddress(sst_uqUserA, "abc");
  naLike.na_uwPort = 25600;
  for (const SNetworkAddress &na : {ssa.MakeBroadcastAddress(25600), ssa.MakeBroadcastAddressLike(naLike)}) {
    EXPECT_EQ(na.na_ulIP, 0u);
    EXPECT_EQ(na.na_uwPort, 0);
    EXPECT_EQ(netStoreIDOf(na), 0u);
    EXPECT_TRUE(na.na_strHost.IsEmpty());
    EXPECT_FALSE(ssa.IsResolved(na));
  }
  EXPECT_EQ(ssa.ResolveHostName("localhost"), 0u);
  EXPECT_EQ(ssa.GetBindAddress(), 0u);
  EXPECT_EQ(ssa.GetPacketOverhead(), 28);
  CString strHost = "kept", strAddresses;
  ssa.GetLocalAddresses(strHost, strAddresses);
  EXPECT_STREQ(strHost, "kept");
  EXPECT_STREQ(strAddresses, "?");
  EXPECT_STREQ(ssa.AddressToString(naLike), "abc");

  std::unique_ptr<ISocket> pso(ssa.CreateSocket());
  CExceptionContext ec;
  pso->Open_t(ec);
  pso->Bind_t(ec, 0, 25600);
  EXPECT_TRUE(pso->IsOpen());
  EXPECT_TRUE(pso->IsBound());
  const SNetworkAddress naLocal = pso->GetLocalAddress(ec);
  EXPECT_EQ(netStoreIDOf(naLocal), 0u);
  EXPECT_TRUE(naLocal.na_strHost.IsEmpty());
  pso->Close_t(ec);
  EXPECT_FALSE(ec.HasException());
}

TEST(SteamSockets, StartingAndStoppingShareTheSocketsFlag) {
  const BOOL bBefore = netAreSocketsStarted();
  CSteamSocketsAPI ssa;
  ssa.Startup();
  EXPECT_TRUE(netAreSocketsStarted());
  ssa.Shutdown();
  EXPECT_FALSE(netAreSocketsStarted());
  netSetSocketsStarted(bBefore);
}

TEST(SteamSockets, AddressTextsParseAsIdentifiers) {
  CSteamSocketsAPI ssa;
  // An empty text leaves the address as it is.
  const SNetworkAddress naKept = ssa.ParseAddress(netMakeStoreAddress(sst_uqUserB, ""), 0);
  EXPECT_EQ(netStoreIDOf(naKept), sst_uqUserB);
  // A user's text gives that user.
  const CString strUser = stoIDToText(sst_uqUserA).c_str();
  const SNetworkAddress naUser = ssa.ParseAddress(strUser, 25600);
  EXPECT_EQ(netStoreIDOf(naUser), sst_uqUserA);
  EXPECT_STREQ(naUser.na_strHost, strUser);
  EXPECT_TRUE(ssa.IsResolved(naUser));
  // A text that is no identifier trips the code guard once and stays unresolved.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (const char *strText : {"127.0.0.1:25600", "xyz"}) {
    const SNetworkAddress na = ssa.ParseAddress(strText, 25600);
    EXPECT_EQ(netStoreIDOf(na), 0u) << strText;
    EXPECT_STREQ(na.na_strHost, strText);
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // A valid-looking text of no valid identifier stays unresolved, quietly.
  EXPECT_FALSE(ssa.IsResolved(ssa.ParseAddress("1234", 0)));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST(SteamSockets, WithoutARunningServiceNothingTravels) {
  ASSERT_EQ(stoGetService(), nullptr);
  CSteamSocket ss;
  UBYTE aub[NET_STORE_RECEIVE_BUFFER_SIZE] = {1, 2, 3};
  SNetworkAddress naFrom;
  EXPECT_EQ(ss.Send(aub, 3, netMakeStoreAddress(sst_uqUserA)), -1);
  EXPECT_EQ(ss.Receive(aub, sizeof(aub), naFrom), -1);
  EXPECT_EQ(ss.GetTotalBPS(), 0.0f);
}

namespace {

// The process's service (user A, whose sockets these are) and a second
// user B in this process.
class SteamSocketsPeers : public SteamSocketsClock {
protected:
  std::unique_ptr<CEnvTestProcessService> ssp_petps;
  std::unique_ptr<CEnvTestOtherService> ssp_petos;
  CSteamSocketsAPI ssp_ssa;
  std::unique_ptr<ISocket> ssp_pso;

  void SetUp() override {
    SteamSocketsClock::SetUp();
    ssp_petps = std::make_unique<CEnvTestProcessService>(SST_PORT, "Host");
    ssp_petos = std::make_unique<CEnvTestOtherService>(SST_PORT, "Peer");
    ASSERT_TRUE(ssp_petps->etps_bStarted);
    ssp_pso.reset(ssp_ssa.CreateSocket());
    CExceptionContext ec;
    ssp_pso->Open_t(ec);
  }
  void TearDown() override {
    ssp_pso.reset();
    ssp_petos.reset();
    ssp_petps.reset();
    SteamSocketsClock::TearDown();
  }
  CStoreService &A(void) { return ssp_petps->Service(); }
  CStoreService &B(void) { return ssp_petos->etos_ss; }
  bool Pump(const std::function<bool()> &fDone) { return EnvPumpUntil({&A(), &B()}, fDone); }

  // A's first packet to B, once the rendezvous knows B; it opens A's
  // session with B, so that B's packets reach A's socket.
  void SendFirstPacket(const std::vector<UBYTE> &aub) {
    const SNetworkAddress naB = netMakeStoreAddress(B().GetUserID());
    ASSERT_TRUE(Pump([&] { return ssp_pso->Send(aub.data(), (SLONG)aub.size(), naB) == (SLONG)aub.size(); }));
  }
  // B's packet to A, once the rendezvous has told B of A.
  void SendFromB(const std::vector<UBYTE> &aub) {
    ASSERT_TRUE(Pump([&] { return B().PeerToPeer().SendP2PPacket(A().GetUserID(), aub.data(), (ULONG)aub.size(), FALSE); }));
  }
  SLONG ReceiveSoon(UBYTE *pub, SNetworkAddress &naFrom) {
    SLONG slGot = -1;
    Pump([&] { return (slGot = ssp_pso->Receive(pub, NET_STORE_RECEIVE_BUFFER_SIZE, naFrom)) >= 0; });
    return slGot;
  }
};

}  // namespace

TEST_F(SteamSocketsPeers, PacketsCountWithTheirOverheadUntilASecondAfterTheLast) {
  SendFirstPacket(std::vector<UBYTE>(100, 0x5A));
  EXPECT_EQ(ssp_pso->GetOutgoingBPS(), 128.0f);
  EXPECT_EQ(ssp_pso->GetIncomingBPS(), 0.0f);

  const std::vector<UBYTE> aubReply(50, 0xA5);
  SendFromB(aubReply);
  UBYTE aubBuffer[NET_STORE_RECEIVE_BUFFER_SIZE];
  SNetworkAddress naFrom = netMakeStoreAddress(0, "stale");
  ASSERT_EQ(ReceiveSoon(aubBuffer, naFrom), 50);
  EXPECT_EQ(std::vector<UBYTE>(aubBuffer, aubBuffer + 50), aubReply);
  // The sender: an empty address that carries B's identifier.
  EXPECT_EQ(netStoreIDOf(naFrom), B().GetUserID());
  EXPECT_TRUE(naFrom.na_strHost.IsEmpty());
  EXPECT_EQ(ssp_pso->GetIncomingBPS(), 78.0f);
  EXPECT_EQ(ssp_pso->GetTotalBPS(), 206.0f);

  // Within the second the figures stay; past it the next poll empties both.
  sst_tmNow = sst_tmNow + timFromSeconds(0.9f);
  EXPECT_EQ(ssp_pso->GetTotalBPS(), 206.0f);
  sst_tmNow = sst_tmNow + timFromSeconds(0.2f);
  EXPECT_EQ(ssp_pso->Receive(aubBuffer, sizeof(aubBuffer), naFrom), -1);
  CSteamSocket *pss = static_cast<CSteamSocket *>(ssp_pso.get());
  EXPECT_EQ(pss->ss_trReceived.Count(), 0);
  EXPECT_EQ(pss->ss_trSent.Count(), 0);
  EXPECT_EQ(ssp_pso->GetIncomingBPS(), 0.0f);
  EXPECT_EQ(ssp_pso->GetOutgoingBPS(), 0.0f);
}

TEST_F(SteamSocketsPeers, APacketLargerThanTheNetworkSendsIsDropped) {
  SendFirstPacket(std::vector<UBYTE>(10, 1));
  const std::vector<UBYTE> aubLarge(NET_STORE_RECEIVE_BUFFER_SIZE + 1, 7);
  const std::vector<UBYTE> aubLargest(NET_STORE_RECEIVE_BUFFER_SIZE, 8);
  SendFromB(aubLarge);
  ASSERT_TRUE(Pump([&] {
    ULONG ulSize = 0;
    return A().PeerToPeer().IsP2PPacketAvailable(ulSize);
  }));
  UBYTE aubBuffer[NET_STORE_RECEIVE_BUFFER_SIZE];
  SNetworkAddress naFrom;
  EXPECT_EQ(ssp_pso->Receive(aubBuffer, sizeof(aubBuffer), naFrom), -1);
  EXPECT_EQ(ssp_pso->GetIncomingBPS(), 0.0f);
  // The largest packet the network sends comes whole.
  SendFromB(aubLargest);
  ASSERT_EQ(ReceiveSoon(aubBuffer, naFrom), NET_STORE_RECEIVE_BUFFER_SIZE);
  EXPECT_EQ(std::vector<UBYTE>(aubBuffer, aubBuffer + NET_STORE_RECEIVE_BUFFER_SIZE), aubLargest);
}

TEST_F(SteamSocketsPeers, ALobbyResolvesToItsHost) {
  UQUAD uqLobby = 0;
  const UQUAD uqCall = A().Lobbies().CreateLobby(STO_LOBBY_PUBLIC, 4);
  ASSERT_NE(uqCall, 0u);
  A().RegisterCallResult(uqCall, [&](const SStoreEvent &se) {
    if (se.se_iResult == STO_RESULT_OK) uqLobby = se.se_uqID;
  });
  ASSERT_TRUE(Pump([&] { return uqLobby != 0; }));
  const CString strLobby = stoIDToText(uqLobby).c_str();

  // Without "HostID", and with one that is no identifier, the lobby itself.
  for (const char *strHostID : {"", "not an identifier"}) {
    if (strHostID[0] != 0) ASSERT_TRUE(A().Lobbies().SetLobbyData(uqLobby, "HostID", strHostID));
    const SNetworkAddress na = ssp_ssa.ParseAddress(strLobby, 0);
    EXPECT_EQ(netStoreIDOf(na), uqLobby) << strHostID;
    EXPECT_STREQ(na.na_strHost, strLobby);
    EXPECT_FALSE(ssp_ssa.IsResolved(na));
  }
  // With the host's identifier: the host, under the lobby's text.
  ASSERT_TRUE(A().Lobbies().SetLobbyData(uqLobby, "HostID", stoIDToText(B().GetUserID()).c_str()));
  const SNetworkAddress na = ssp_ssa.ParseAddress(strLobby, 0);
  EXPECT_EQ(netStoreIDOf(na), B().GetUserID());
  EXPECT_STREQ(na.na_strHost, strLobby);
  EXPECT_TRUE(ssp_ssa.IsResolved(na));
  // The host's answers, from an empty address of its own, come from there.
  EXPECT_TRUE(ssp_ssa.SameEndpoint(na, netMakeStoreAddress(B().GetUserID())));
  A().Lobbies().LeaveLobby(uqLobby);
}
