// A server's decision on connect requests: bans, version, password and
// slots, and the slots of a hosted game.

#include "Network/Interfaces/ConnectAcceptance.h"
#include "Network/Interfaces/NetworkSession.h"
#include "Network/Interfaces/BanList.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/NetworkConstants.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <cctype>
#include <string>

namespace {

// Puts connect requests to serDecideConnectRequest and checks the outcome as a word: Decide
// returns the refusal text, or private or public for the slot taken. The session ca_ns keeps its
// slots from one request to the next within a test, so each acceptance leaves one fewer and the
// order of the calls matters. The ban list and the password are shared by the process, so the
// fixture clears them for the test and restores them afterwards.
class ConnectAcceptance : public ::testing::Test {
protected:
  CString ca_strBans, ca_strPassword;
  CNetworkSession ca_ns;
  void SetUp(void) override {
    ca_strBans = ser_strBanList;
    ca_strPassword = net_strConnectPassword;
    ser_strBanList = "";
    net_strConnectPassword = "";
    netInitServerSession(ca_ns, 4, 1, TRUE);  // three public, one private
  }
  void TearDown(void) override {
    ser_strBanList = ca_strBans;
    net_strConnectPassword = ca_strPassword;
  }
  static CNMConnectRequest Request(const char *strPassword, ULONG ulFlags = 0) {
    // The version stays as the constructor sets it, which the server accepts; a test that wants
    // another one changes it afterwards.
    CNMConnectRequest nmcr;
    nmcr.nmcr_strPassword = strPassword;
    nmcr.nmcr_ulFlags = ulFlags;
    return nmcr;
  }
  std::string Decide(const CNMConnectRequest &nmcr, const char *strPeer = "10.0.0.9:51000") {
    const SConnectDecision cd = serDecideConnectRequest(strPeer, 0, nmcr, ca_ns);
    if (!cd.cd_bAccepted) return cd.cd_strRefusal;
    return cd.cd_bPrivateSlot ? "private" : "public";
  }
};

TEST_F(ConnectAcceptance, AHostedGameKeepsASlotForItsOwnPlayer) {
  // Public slots are the players less the private slots, and less one for the host unless the
  // server is dedicated: 8 - 2 - 1 = 5. With 2 players and 4 private slots no public one is left,
  // so the host takes a private one and 3 stay free. A negative private count is taken as 0.
  const struct {
    INDEX ctPlayers, ctPrivate;
    BOOL bDedicated;
    INDEX ctPublic, ctPrivateFree;
  } aCases[] = {
    // Without a free public slot the host's player takes a private one.
    {8, 2, FALSE, 5, 2}, {8, 2, TRUE, 6, 2}, {2, 4, FALSE, 0, 3}, {1, 0, FALSE, 0, 0}, {16, -3, TRUE, 16, 0},
    {0, 0, FALSE, 0, 0},
  };
  for (const auto &c : aCases) {
    CNetworkSession ns;
    netInitServerSession(ns, c.ctPlayers, c.ctPrivate, c.bDedicated);
    EXPECT_EQ(ns.ns_ctFreePublic, c.ctPublic) << c.ctPlayers << " " << c.ctPrivate;
    EXPECT_EQ(ns.ns_ctFreePrivate, c.ctPrivateFree) << c.ctPlayers << " " << c.ctPrivate;
    EXPECT_GE(ns.ns_ctUsedPublic, 0);
    EXPECT_GE(ns.ns_ctUsedPrivate, 0);
  }
}

TEST_F(ConnectAcceptance, RefusalsComeInOrderOfBanVersionPasswordAndSlots) {
  CNMConnectRequest nmcrOld = Request("");
  nmcrOld.nmcr_strCoreVersion = "0.0.1";
  EXPECT_EQ(Decide(nmcrOld), NET_REFUSE_VERSION);
  // The version compares ignoring case.
  CNMConnectRequest nmcrUpper = Request("");
  std::string strUpper = nmcrUpper.nmcr_strCoreVersion.ConstData();
  for (char &ch : strUpper) ch = (char)toupper((unsigned char)ch);
  nmcrUpper.nmcr_strCoreVersion = strUpper.c_str();
  EXPECT_EQ(Decide(nmcrUpper), "public");

  net_strConnectPassword = "sesame";
  EXPECT_EQ(Decide(Request("")), NET_REFUSE_PASSWORDREQUIRED);
  // Unlike the version, the password must match in case.
  EXPECT_EQ(Decide(Request("Sesame")), NET_REFUSE_INVALIDPASSWORD);
  EXPECT_EQ(Decide(Request("sesame")), "public");
  EXPECT_EQ(Decide(nmcrOld), NET_REFUSE_VERSION);  // before the password

  jorrBanIP("10.0.0.9");
  jorrTimeBanIP("10.0.0.10", 30);
  // The old version would be refused too, but the ban is looked at first.
  EXPECT_EQ(Decide(nmcrOld), NET_REFUSE_PERMANENTBAN);  // whatever its port
  EXPECT_EQ(Decide(Request("sesame"), "10.0.0.10:4000"), NET_REFUSE_TEMPORARYBAN);
  // Of the three public slots two went to the accepted requests; the refusals took none.
  EXPECT_EQ(ca_ns.ns_ctFreePublic, 1);
}

TEST_F(ConnectAcceptance, WithoutAPasswordAnyPasswordIsTakenAndAPrivateRequestFallsBackToPublic) {
  CLogLines ll;
  // The requests use up one private slot and then three public ones, so the fifth finds nothing
  // free.
  EXPECT_EQ(Decide(Request("whatever", NMCR_PRIVATE)), "private");
  EXPECT_EQ(Decide(Request("", NMCR_PRIVATE)), "public");  // no private slot left
  EXPECT_EQ(Decide(Request("")), "public");
  EXPECT_EQ(Decide(Request("x")), "public");
  EXPECT_EQ(Decide(Request("", NMCR_PRIVATE)), NET_REFUSE_NOSLOTS);
  EXPECT_EQ(ll.Lines().front(), "Server accepted connection from IP: 10.0.0.9:51000, index: 0.\n");
  EXPECT_EQ(ll.Lines().back(), "SERVER: received connect request, refused.\n");
  // The released slot is private and the public ones stay full, so only a private request can get
  // in now.
  ca_ns.ReleasePrivateSlot();
  EXPECT_EQ(Decide(Request("", NMCR_PRIVATE)), "private");
}

}  // namespace
