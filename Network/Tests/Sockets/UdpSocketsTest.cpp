// The UDP sockets on the loopback network: addresses in and out of text,
// the misuse of open, close and bind, the next free port, the traffic
// statistics on a controlled clock, and a receive into a small buffer.
#include "Network/Sockets/UdpSockets.h"
#include "Network/Sockets/NetLog.h"
#include "Network/Fuzz/AddressTextFuzzing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <memory>
#include <vector>

namespace {

// The tests drive real sockets of this process against each other over loopback, with the helpers
// below opening, binding and polling them. Failures are read from two places: the exception
// context handed to the call and the log lines caught by CLogLines. Traffic figures cover the last
// second, so the tests that need exact ages replace the real-time clock, while the others ask
// right after the traffic.
#define UST_LOOPBACK 0x7F000001UL

// The IP is a plain number with its first part in the top byte: 0x0A000001 is 10.0.0.1. The host
// text stays empty, so the address prints from its numbers.
SNetworkAddress Address(ULONG ulIP, UWORD uwPort) {
  SNetworkAddress na;
  na.na_ulIP = ulIP;
  na.na_uwPort = uwPort;
  return na;
}

// An open socket bound to any port of the loopback address.
std::unique_ptr<CSocket> OpenLoopbackSocket(void) {
  std::unique_ptr<CSocket> pso(new CSocket);
  CExceptionContext ec;
  pso->Open_t(ec);
  // Port 0 lets the system choose a free port; PortOf then tells which. A failure here is recorded
  // but the socket is still returned.
  if (!ec.HasException()) pso->Bind_t(ec, UST_LOOPBACK, 0);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  return pso;
}

UWORD PortOf(CSocket &so) {
  CExceptionContext ec;
  const SNetworkAddress na = so.GetLocalAddress(ec);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  return na.na_uwPort;
}

// Waits a little for a datagram on the non-blocking socket.
SLONG ReceiveSoon(CSocket &so, void *pvBuffer, SLONG slSize, SNetworkAddress &naSender) {
  // The waiting uses real sleep, so a test on the controlled clock sees no time pass here and its
  // traffic figures stay exact.
  for (INDEX iTry = 0; iTry < 200; iTry++) {
    const SLONG slGot = so.Receive(pvBuffer, slSize, naSender);
    if (slGot >= 0) return slGot;
    usleep(1000);
  }
  return -1;
}

// A real-time clock the test moves by hand.
Time ust_tmNow{(SQUAD)150000000 << 32};
// The value is not reset between tests; they only add to it, so time never runs backwards.
Time ControlledClock(void) { return ust_tmNow; }

class UdpSocketsClock : public testing::Test {
protected:
  void SetUp() override { timSetRealTimeSource(ControlledClock); }
  void TearDown() override { timSetRealTimeSource(nullptr); }
};

}  // namespace

TEST(UdpSockets, AddressesParseFromTextWithTheirPorts) {
  CSocketsAPI sa;
  const struct {
    const char *strText;
    ULONG ulIP;
    UWORD uwPort;
  } acases[] = {
    {"localhost:7000", UST_LOOPBACK, 7000},
    {"localhost", UST_LOOPBACK, 25600},
    {":7000", 0, 7000},
    {"10.0.0.1:25601", 0x0A000001UL, 25601},
    {"127.0.0.1", UST_LOOPBACK, 25600},
    {"localhost:port", UST_LOOPBACK, 0xFFFF},     // not a number: -1
    {"localhost:", UST_LOOPBACK, 0xFFFF},
    {"a b:c:9", NET_BROADCAST_IP, 9},               // the host ends at the first ":", the port follows the last
    {"no host here!:5", NET_BROADCAST_IP, 5},     // never a host name: unresolved
    {"", 0, 25600},
  };
  for (const auto &c : acases) {
    // 25600 applies only to text without a colon. "localhost:" has one, so its missing number
    // gives -1, which is 0xFFFF in a UWORD.
    const SNetworkAddress na = sa.ParseAddress(c.strText, 25600);
    EXPECT_EQ(na.na_ulIP, c.ulIP) << c.strText;
    EXPECT_EQ(na.na_uwPort, c.uwPort) << c.strText;
    // The text is dropped once parsed, even when the host was not resolved; only the numbers carry
    // the result.
    EXPECT_STREQ(na.na_strHost, "") << c.strText;
  }
  // An address that has its IP stays as it is.
  SNetworkAddress naKnown = Address(0x0A000002UL, 99);
  // The text contradicts the numbers on purpose: a nonzero IP means the text is not parsed again,
  // so port 99 stays and 7000 is ignored.
  naKnown.na_strHost = "localhost:7000";
  const SNetworkAddress naSame = sa.ParseAddress(naKnown, 25600);
  EXPECT_EQ(naSame.na_ulIP, 0x0A000002UL);
  EXPECT_EQ(naSame.na_uwPort, 99);
  EXPECT_STREQ(naSame.na_strHost, "localhost:7000");
}

TEST(UdpSockets, AddressesComparePrintAndResolve) {
  CSocketsAPI sa;
  EXPECT_STREQ(sa.AddressToString(Address(0x0A000001UL, 25600)), "10.0.0.1:25600");
  EXPECT_STREQ(sa.AddressToString(Address(0, 0)), "0.0.0.0:0");
  SNetworkAddress naNamed = Address(0x0A000001UL, 25600);
  naNamed.na_strHost = "the server";
  EXPECT_STREQ(sa.AddressToString(naNamed), "the server");

  SNetworkAddress naOtherKind = Address(0x0A000001UL, 1);
  // The kind separates the two comparisons: SameEndpoint looks at IP and port and ignores the
  // kind, while SameHost ignores the port but needs equal kinds.
  naOtherKind.na_ulKind = 3;
  EXPECT_TRUE(sa.SameEndpoint(Address(0x0A000001UL, 1), naOtherKind));
  EXPECT_FALSE(sa.SameEndpoint(Address(0x0A000001UL, 1), Address(0x0A000001UL, 2)));
  EXPECT_TRUE(sa.SameHost(Address(0x0A000001UL, 1), Address(0x0A000001UL, 2)));
  EXPECT_FALSE(sa.SameHost(Address(0x0A000001UL, 1), naOtherKind));

  EXPECT_TRUE(sa.IsResolved(Address(1, 0)));
  // Only the IP decides; a port alone does not make an address resolved.
  EXPECT_FALSE(sa.IsResolved(Address(0, 7)));
  EXPECT_EQ(sa.ResolveHostName("192.168.1.20"), 0xC0A80114UL);
  EXPECT_EQ(sa.ResolveHostName("localhost"), UST_LOOPBACK);
  // A name that cannot be resolved gives the broadcast IP and not 0, so callers must not test for
  // 0.
  EXPECT_EQ(sa.ResolveHostName("bad/name"), NET_BROADCAST_IP);
  EXPECT_EQ(sa.ResolveHostName(""), NET_BROADCAST_IP);
  EXPECT_EQ(sa.GetBindAddress(), 0u);
  // 20 bytes of IPv4 header and 8 of UDP header; the traffic figures below add these 28 to each
  // datagram.
  EXPECT_EQ(sa.GetPacketOverhead(), 28);

  CLogLines ll(LL_LOG);
  CString strHost = "unset", strAddresses = "unchanged";
  sa.GetLocalAddresses(strHost, strAddresses);
  EXPECT_TRUE(ll.Has("  getting local addresses\n"));
  EXPECT_STRNE(strHost, "unset");
}

TEST(UdpSockets, StartingTwiceOrStoppingUnstartedTripsTheGuardOnce) {
  CSocketsAPI sa;
  // The started state belongs to the whole process, so the test notes it here and restores it at
  // the end.
  const BOOL bWasStarted = netAreSocketsStarted();
  if (bWasStarted) sa.Shutdown();
  CLogLines ll(LL_LOG);
  sa.Startup();
  EXPECT_TRUE(netAreSocketsStarted());
  EXPECT_TRUE(ll.Has("Winsock opened ok.\n"));
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  sa.Startup();
  sa.Startup();
  // Two surplus calls add one report, not two, as the guard speaks up once for the same misuse.
  // The count runs on through the process, hence the comparison with a starting value.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  sa.Shutdown();
  // Startups are not counted: after three of them a single Shutdown stops the sockets.
  EXPECT_FALSE(netAreSocketsStarted());
  sa.Shutdown();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  if (bWasStarted) sa.Startup();
}

TEST(UdpSockets, MisusedSocketsFailWithTheirMessages) {
  CSocket so;
  CLogLines ll(LL_ERROR);
  {
    CExceptionContext ec;
    so.Bind_t(ec, 0, 0);
    EXPECT_STREQ(ec.GetText(), "trying to bind an invalid or closed socket.");
  }
  {
    CExceptionContext ec;
    so.Close_t(ec);
    EXPECT_STREQ(ec.GetText(), "Trying to close an already closed socket!");
    EXPECT_TRUE(ll.Has("Trying to close an already closed socket!\n"));
  }
  CExceptionContext ec;
  so.Open_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_TRUE(so.IsOpen());
  EXPECT_FALSE(so.IsBound());
  // The failed second open must leave the first one working, as IsOpen shows below. The exception
  // and the log line word the error differently, so both texts are checked.
  so.Open_t(ec);
  EXPECT_STREQ(ec.GetText(), "trying to open an already opened socket.");
  EXPECT_TRUE(ll.Has("Trying to open an already opened socket!\n"));
  EXPECT_TRUE(so.IsOpen());

  // A new context, because ec still holds the exception of the second open.
  CExceptionContext ecClose;
  so.Close_t(ecClose);
  EXPECT_FALSE(ecClose.HasException()) << ecClose.GetText();
  EXPECT_FALSE(so.IsOpen());
  EXPECT_EQ(so.so_iSocket, -1);
  // A closed socket has no local address, and no error for it.
  CExceptionContext ecAddress;
  const SNetworkAddress na = so.GetLocalAddress(ecAddress);
  EXPECT_FALSE(ecAddress.HasException());
  EXPECT_EQ(na.na_ulIP, 0u);
  EXPECT_EQ(na.na_uwPort, 0);
}

TEST(UdpSockets, APortInUseBindsTheNextFreeOne) {
  std::unique_ptr<CSocket> psoFirst = OpenLoopbackSocket();
  const UWORD uwTaken = PortOf(*psoFirst);
  ASSERT_NE(uwTaken, 0);
  CSocket soSecond;
  CExceptionContext ec;
  soSecond.Open_t(ec);
  // The port is a first choice, not a demand: with it taken, Bind_t moves on and reports no error.
  soSecond.Bind_t(ec, UST_LOOPBACK, uwTaken);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_TRUE(soSecond.IsBound());
  const UWORD uwGot = PortOf(soSecond);
  EXPECT_NE(uwGot, uwTaken);
  // The difference is cut to 16 bits, so a port below the taken one fails: one below gives 65535.
  // Together with the check above, 1 to 63 pass.
  EXPECT_EQ((UWORD)(uwGot - uwTaken) < 64, true) << uwTaken << " " << uwGot;
}

TEST_F(UdpSocketsClock, PacketsCountWithTheirHeadersForOneSecond) {
  std::unique_ptr<CSocket> psoServer = OpenLoopbackSocket();
  std::unique_ptr<CSocket> psoClient = OpenLoopbackSocket();
  const SNetworkAddress naServer = Address(UST_LOOPBACK, PortOf(*psoServer));
  std::vector<UBYTE> aubPacket(100, 0x5A);
  ASSERT_EQ(psoClient->Send(aubPacket.data(), 100, naServer), 100);
  // 100 bytes of data and 28 of headers make 128. The window is one second long, so the sum of its
  // records is already the rate.
  EXPECT_EQ(psoClient->GetOutgoingBPS(), 128.0f);
  EXPECT_EQ(psoClient->GetIncomingBPS(), 0.0f);

  UBYTE aubBuffer[NET_RECEIVE_BUFFER_SIZE];
  SNetworkAddress naSender;
  ASSERT_EQ(ReceiveSoon(*psoServer, aubBuffer, sizeof(aubBuffer), naSender), 100);
  EXPECT_EQ(naSender.na_ulIP, UST_LOOPBACK);
  EXPECT_EQ(naSender.na_uwPort, PortOf(*psoClient));
  EXPECT_EQ(psoServer->GetIncomingBPS(), 128.0f);
  EXPECT_EQ(psoServer->GetTotalBPS(), 128.0f);

  // Within the second the records stay; past it they are gone, asked or not.
  ust_tmNow = ust_tmNow + timFromSeconds(0.9f);
  EXPECT_EQ(psoServer->GetIncomingBPS(), 128.0f);
  // The record is now 1.1 s old, past the window, where the step before left it at 0.9 s.
  ust_tmNow = ust_tmNow + timFromSeconds(0.2f);
  EXPECT_EQ(psoServer->GetIncomingBPS(), 0.0f);
  EXPECT_EQ(psoClient->GetOutgoingBPS(), 0.0f);
  // With no datagram waiting, Receive returns -1 at once instead of blocking.
  EXPECT_EQ(psoServer->Receive(aubBuffer, sizeof(aubBuffer), naSender), -1);
  EXPECT_EQ(psoServer->so_trReceived.Count(), 0);
}

TEST_F(UdpSocketsClock, TheTrafficRingGrowsBySixteenAndKeepsItsOrder) {
  CTrafficRing tr;
  EXPECT_EQ(tr.Capacity(), 0);
  for (INDEX i = 0; i < 40; i++) {
    tr.Add(10, ust_tmNow);
    ust_tmNow = ust_tmNow + timFromSeconds(0.05f);
  }
  EXPECT_EQ(tr.Count(), 40);
  // Room comes in steps of 16, so 40 records need three: 16, 32, 48.
  EXPECT_EQ(tr.Capacity(), 48);
  // The records of the last second: the newest 20 of 50 ms steps, the one
  // right at the second's edge as the clock's rounding gives it.
  tr.DropOld(ust_tmNow);
  // The clock moved on after the last Add, so the ages run 0.05, 0.10 and so on. Nineteen records
  // are surely younger than a second; the twentieth is 1.00 s old and may fall on either side.
  EXPECT_GE(tr.Count(), 19);
  EXPECT_LE(tr.Count(), 20);
  // The ring counts just the bytes it is given, 10 a record; the socket adds the header bytes
  // before recording.
  EXPECT_EQ(tr.GetBytesPerSecond(ust_tmNow), 10.0f * tr.Count());
  for (INDEX i = 0; i < 40; i++) tr.Add(1, ust_tmNow);
  // The 19 or 20 records left and 40 new ones make 59 or 60, which fit in 64. Without reuse of the
  // dropped places 80 would be needed.
  EXPECT_EQ(tr.Capacity(), 64);
}

TEST(UdpSockets, ASmallBufferTakesWhatFitsAndTheWholeDatagramCounts) {
  std::unique_ptr<CSocket> psoServer = OpenLoopbackSocket();
  std::unique_ptr<CSocket> psoClient = OpenLoopbackSocket();
  std::vector<UBYTE> aubPacket(1000);
  for (INDEX i = 0; i < 1000; i++) aubPacket[i] = (UBYTE)(i * 7);
  ASSERT_EQ(psoClient->Send(aubPacket.data(), 1000, Address(UST_LOOPBACK, PortOf(*psoServer))), 1000);
  // Guard bytes after the caller's 100.
  std::vector<UBYTE> aubBuffer(140, 0xEE);
  SNetworkAddress naSender;
  // The result is the number of bytes stored, not the datagram's size of 1000, so a caller cannot
  // tell from it how much was lost.
  ASSERT_EQ(ReceiveSoon(*psoServer, aubBuffer.data(), 100, naSender), 100);
  for (INDEX i = 0; i < 100; i++) ASSERT_EQ(aubBuffer[i], (UBYTE)(i * 7)) << i;
  for (INDEX i = 100; i < 140; i++) ASSERT_EQ(aubBuffer[i], 0xEE) << i;
  // Counted as 1000 + 28, though only 100 bytes were handed over. This runs on the real clock, so
  // the figure must be read within a second of the receive.
  EXPECT_EQ(psoServer->GetIncomingBPS(), 1028.0f);
}

TEST(UdpSockets, ADatagramLargerThanTheReceiveBufferIsCutToIt) {
  std::unique_ptr<CSocket> psoServer = OpenLoopbackSocket();
  std::unique_ptr<CSocket> psoClient = OpenLoopbackSocket();
  std::vector<UBYTE> aubPacket(1400, 3);
  ASSERT_EQ(psoClient->Send(aubPacket.data(), 1400, Address(UST_LOOPBACK, PortOf(*psoServer))), 1400);
  // Larger than the datagram, so the limit that cuts it is the socket's own receive size and not
  // the caller's. The zero fill shows a byte written past the cut, as the data is all 3.
  std::vector<UBYTE> aubBuffer(2000, 0);
  SNetworkAddress naSender;
  EXPECT_EQ(ReceiveSoon(*psoServer, aubBuffer.data(), 2000, naSender), NET_RECEIVE_BUFFER_SIZE);
  EXPECT_EQ(aubBuffer[NET_RECEIVE_BUFFER_SIZE], 0);
  EXPECT_EQ(psoServer->GetIncomingBPS(), 1428.0f);
}

TEST(UdpSockets, SendingBindsAndASendFailureIsSilent) {
  CSocket so;
  CExceptionContext ec;
  so.Open_t(ec);
  ASSERT_FALSE(ec.HasException());
  EXPECT_FALSE(so.IsBound());
  const UBYTE ub = 1;
  CLogLines ll(LL_ALL);
  // UDP does not confirm delivery, so 1 only means the byte was handed to the system; nobody has
  // to listen on port 9.
  EXPECT_EQ(so.Send(&ub, 1, Address(UST_LOOPBACK, 9)), 1);
  EXPECT_TRUE(so.IsBound());
  CExceptionContext ecClose;
  so.Close_t(ecClose);
  // Send has no exception context, so -1 is the only sign of failure; the caller has to look at
  // it.
  EXPECT_EQ(so.Send(&ub, 1, Address(UST_LOOPBACK, 9)), -1);
  EXPECT_TRUE(ll.Lines().empty());
}

TEST(NetLog, KindsGoToTheErrorLevelAndTheClockPrefixesWhenAsked) {
  CLogLines ll(LL_ALL);
  // This kind drops the text altogether, even with the clock asked for.
  netLog(NLK_NONE, "nothing at all", TRUE);
  EXPECT_TRUE(ll.Lines().empty());
  netLog(NLK_WARNING, "a warning", FALSE);
  netLog(NLK_ERROR, "an error\n", FALSE);
  netLog(7, "strange", FALSE);
  // A missing newline is added and an existing one is not doubled. An unknown kind gets a line of
  // its own first, and the text still follows.
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"a warning\n", "an error\n", "UNKNOWN ERROR TYPE: \n", "strange\n"}));
  EXPECT_EQ(ll.Count(LL_ERROR, ""), 4);
  ll.Take();
  netLog(NLK_ERROR, "timed", TRUE);
  const std::vector<std::string> astr = ll.Lines();
  ASSERT_EQ(astr.size(), 1u);
  // "seconds.four decimals: text".
  const size_t iColon = astr[0].find(": timed\n");
  ASSERT_NE(iColon, std::string::npos) << astr[0];
  const std::string strClock = astr[0].substr(0, iColon);
  const size_t iPoint = strClock.find('.');
  ASSERT_NE(iPoint, std::string::npos) << strClock;
  // For "12.3456" the size is 7 and the point is at 2, so 7 - 2 - 1 = 4 decimals.
  EXPECT_EQ(strClock.size() - iPoint - 1, 4u) << strClock;
  EXPECT_EQ(strClock.find_first_not_of("0123456789."), std::string::npos) << strClock;
}

TEST(UdpSockets, AnyAddressTextParsesAndPrintsBack) {
  // The text with a zero byte inside is given its length of 5, since a plain literal would end at
  // the zero.
  const std::string astrTexts[] = {
    "localhost:7000", ":7000", "10.0.0.1:25600", "1.2.3.4:-1", "::", ":", "", "localhost:99999",
    "%1%2:%3", std::string("a\0b:5", 5), "999.1.1.1:80", "1.2.3.4.5:6", std::string(1000, ':'),
    std::string(300, 'x') + ":1", "\xff\xfe:12", " localhost :7",
  };
  for (const std::string &str : astrTexts) {
    // Data and length are passed separately, so zero bytes and bytes outside ASCII reach the
    // parser as they are.
    netfuzzAddressText(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  }
}
