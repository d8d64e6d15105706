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
  EXPECT_TRUE(ssa.IsResolved(netMakeStoreAddress(stoMakeLobbyID(7))));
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
