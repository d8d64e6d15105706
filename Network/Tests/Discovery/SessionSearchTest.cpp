// The local-network search of the default environment against servers on
// the test socket layer (whose broadcasts reach the layer's host): the
// requests to the game ports, the servers' answers, the nonce check, the
// ping, the 3 seconds of listening and the taking of the results.
#include "Network/Discovery/LocalSessionSearch.h"
#include "Network/Discovery/SessionAnswer.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/Tests/Discovery/DiscoveryTestSupport.h"
#include "Network/Tests/Transport/TestSockets.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The test clock stands still except when Advance moves it, which makes pings and time limits
// exact. It lives outside the fixture because the time source is a plain function.
Time ss_tmClock{0};
Time SearchTestClock(void) { return ss_tmClock; }

// The test layer, its broadcasts sent to the layer's host.
class CBroadcastTestLayer : public CTestSocketLayer {
public:
  // Requests sent as broadcasts thus arrive at the sockets of servers on the same layer.
  SNetworkAddress MakeBroadcastAddress(UWORD uwPort) override { return Address(uwPort); }
};

// A datagram of the wire layout.
std::vector<UBYTE> Datagram(UBYTE ubKind, UWORD uwWord, const std::vector<UBYTE> &aubPayload) {
  // The length counts the kind byte and the two bytes of the word but not itself. A payload of 16
  // bytes gives 19, and the whole datagram is 21 bytes.
  const UWORD uwLength = (UWORD)(aubPayload.size() + 3);
  std::vector<UBYTE> aub = {(UBYTE)uwLength, (UBYTE)(uwLength >> 8), ubKind, (UBYTE)uwWord, (UBYTE)(uwWord >> 8)};
  aub.insert(aub.end(), aubPayload.begin(), aubPayload.end());
  return aub;
}

// The order of the members matters: the environment holds a pointer to the layer and the scope
// uses the environment, so the layer is declared first and destroyed last.
class SessionSearch : public ::testing::Test {
protected:
  CBroadcastTestLayer ss_tsl;
  CDiscoveryTestEnv ss_dte{&ss_tsl};
  std::unique_ptr<CDiscoveryScope> ss_pds;
  std::vector<std::unique_ptr<CServerInterface>> ss_apsiServers;

  void SetUp() override {
    ss_tmClock = Time{(SQUAD)1000 << 32};
    // Installed before the environment becomes current, so that every search and server of the
    // test runs on the test clock.
    timSetRealTimeSource(SearchTestClock);
    dbgRearmCodeGuardSites();
    ss_pds = std::make_unique<CDiscoveryScope>(&ss_dte);
  }
  void TearDown() override {
    // Servers stop while their environment is still current. Resetting the scope then closes a
    // search the test left open and puts the earlier environment back, and the real clock returns
    // last.
    for (auto &psi : ss_apsiServers) psi->Stop();
    ss_apsiServers.clear();
    ss_pds.reset();
    timSetRealTimeSource(nullptr);
  }
  void Advance(DOUBLE dSeconds) { ss_tmClock.value += (SQUAD)(dSeconds * (DOUBLE)TIM_ONESECOND); }
  // A server listening on the port.
  CServerInterface &StartServer(UWORD uwPort) {
    // A server takes its port from the environment's game port. The port is changed only for the
    // start and put back, so the search's own game port stays as the test set it.
    const UWORD uwGame = ss_dte.dte_uwGamePort;
    ss_dte.dte_uwGamePort = uwPort;
    ss_apsiServers.push_back(std::make_unique<CServerInterface>());
    CServerInterface &si = *ss_apsiServers.back();
    si.Start();
    EXPECT_TRUE(si.IsRunning());
    // A server moves on to another port when its own is taken, so this catches two servers asked
    // to use the same one.
    EXPECT_EQ(si.si_ciComm.ci_uwPort, uwPort);
    ss_dte.dte_uwGamePort = uwGame;
    return si;
  }
  // Steps of the servers' transports and the search, a frame of 1/16 s each.
  void Frames(INDEX ctFrames) {
    for (INDEX i = 0; i < ctFrames; i++) {
      Advance(0.0625);
      // Servers go before the search, so an answer sent in this frame is also read in this frame.
      for (auto &psi : ss_apsiServers) psi->si_ciComm.Poll();
      ss_dte.Update();
    }
  }
  // Each session taken belongs to the caller, and the unique pointers free it. The loop ends at
  // the null that says no result is left.
  std::vector<std::unique_ptr<CEnumeratedSession>> TakeAll(void) {
    std::vector<std::unique_ptr<CEnumeratedSession>> apes;
    while (CEnumeratedSession *pes = ss_dte.TakeEnumeratedSession()) apes.emplace_back(pes);
    return apes;
  }
  // Call this only while a search is open, since it dereferences the environment's search pointer.
  CLocalSessionSearch &Search(void) { return *ss_dte.gei_plssSearch; }
  // The cast holds because the environment's sockets come from ss_tsl, which makes test sockets.
  CTestSocket &SearchSocket(void) { return *static_cast<CTestSocket *>(Search().ci_psoSocket); }
};

// A game port inside the range moves to the front and is not asked twice, which makes five
// requests. 26000 lies outside the range and is asked in addition to it, which makes six.
TEST_F(SessionSearch, EachGamePortIsAskedOnceTheGamePortFirst) {
  const struct {
    UWORD uwGame;
    std::vector<UWORD> auwAsked;
  } aCases[] = {
    {25600, {25600, 25601, 25602, 25603, 25604}},
    {25603, {25603, 25600, 25601, 25602, 25604}},
    {26000, {26000, 25600, 25601, 25602, 25603, 25604}},
  };
  for (const auto &c : aCases) {
    ss_dte.dte_uwGamePort = c.uwGame;
    ss_dte.StartSessionEnumeration(CStringMap());
    // An ASSERT, because SearchSocket below needs an open search.
    ASSERT_TRUE(ss_dte.IsEnumerating());
    std::vector<UWORD> auwAsked;
    for (const STestDatagram &td : SearchSocket().ts_atdSent) {
      auwAsked.push_back(td.td_naPeer.na_uwPort);
      // Kind 6 with the contact word: the time, then the nonce.
      std::vector<UBYTE> aubRequest;
      // The start time goes out least significant byte first, 8 bytes, followed by the 8 bytes of
      // the nonce.
      for (INDEX i = 0; i < 8; i++) aubRequest.push_back((UBYTE)((UQUAD)Search().lss_tmStart.value >> (8 * i)));
      aubRequest.insert(aubRequest.end(), Search().lss_aubNonce, Search().lss_aubNonce + 8);
      EXPECT_EQ(td.td_aubBytes, Datagram(NPK_DISCOVERY, NET_CONTACT_WORD, aubRequest));
    }
    EXPECT_EQ(auwAsked, c.auwAsked) << c.uwGame;
    ss_dte.StopSessionEnumeration();
    EXPECT_FALSE(ss_dte.IsEnumerating());
  }
}

TEST_F(SessionSearch, ServersAnswerWithTheirPropertiesAndThePingComesFromTheEchoedTime) {
  ss_dte.SetSessionProperty("Level", "Harbour");
  // The "#" and "%" would upset the text form of the properties if they were not escaped, so the
  // name must come back exactly as set.
  ss_dte.SetSessionProperty("Name", "Bob's #1 100% server");
  StartServer(25600);
  StartServer(25602);
  ss_dte.StartSessionEnumeration(CStringMap());
  EXPECT_FALSE(ss_dte.IsEnumerationFinished());
  // The servers read the requests in one frame and answer in the next; the
  // search reads the answers in that frame, 1/8 s after it asked.
  Frames(2);
  std::vector<std::unique_ptr<CEnumeratedSession>> apes = TakeAll();
  ASSERT_EQ(apes.size(), 2u);
  std::vector<UWORD> auwHosts;
  for (const auto &pes : apes) {
    auwHosts.push_back(pes->es_naAddress.na_uwPort);
    EXPECT_EQ(pes->es_naAddress.na_ulIP, TSL_IP);
    EXPECT_EQ(pes->es_naAddress.na_ulKind, 0u);
    EXPECT_STREQ(pes->es_smProperties.GetValueOf("Level").ConstData(), "Harbour");
    EXPECT_STREQ(pes->es_smProperties.GetValueOf("Name").ConstData(), "Bob's #1 100% server");
    // Two frames of 0.0625 s pass between the request and the reading of the answer: 0.125 s, or
    // 125 ms.
    EXPECT_EQ(pes->es_ulPing, 125u);
  }
  // Sorted because the order in which the servers answer is not part of this check.
  std::sort(auwHosts.begin(), auwHosts.end());
  EXPECT_EQ(auwHosts, (std::vector<UWORD>{25600, 25602}));
  // Taken once each.
  EXPECT_EQ(ss_dte.TakeEnumeratedSession(), nullptr);
}

TEST_F(SessionSearch, AnAnswerWithAnOldNonceIsIgnored) {
  CServerInterface &si = StartServer(25600);
  CTestSocket &tsServer = *static_cast<CTestSocket *>(si.si_ciComm.ci_psoSocket);
  ss_dte.StartSessionEnumeration(CStringMap());
  // The server reads the first search's request; the answer is late, and a
  // second search, with a nonce of its own, asks meanwhile.
  si.si_ciComm.Poll();
  // The clock does not move between the two searches, so their start times are equal and only the
  // nonce can tell the late answer from a current one.
  ss_dte.StopSessionEnumeration();
  ss_dte.StartSessionEnumeration(CStringMap());
  // The first poll only read the request. The next one sends the answer to it and also reads the
  // second search's request, whose answer follows a poll later.
  tsServer.ts_atdSent.clear();
  si.si_ciComm.Poll();
  ASSERT_EQ(tsServer.ts_atdSent.size(), 1u);
  const STestDatagram tdOld = tsServer.ts_atdSent[0];
  // Handed straight to the second search's port, as the first search is already closed.
  ss_tsl.Deliver(Search().ci_uwPort, tdOld.td_aubBytes.data(), (SLONG)tdOld.td_aubBytes.size(),
                 CTestSocketLayer::Address(25600));
  ss_dte.Update();
  EXPECT_EQ(ss_dte.TakeEnumeratedSession(), nullptr);
  // The answer to the second request is taken.
  Frames(1);
  // One result, not two: the old answer left nothing behind, and refusing it did not stop the
  // search from taking the right one.
  EXPECT_EQ(TakeAll().size(), 1u);
}

TEST_F(SessionSearch, ServersStaySilentWithPlatformSessionsWithoutAnInstanceOrToTooShortRequests) {
  CServerInterface &si = StartServer(25600);
  CTestSocket &tsServer = *static_cast<CTestSocket *>(si.si_ciComm.ci_psoSocket);
  // 16 bytes is the shortest request that gets an answer: 8 for the time and 8 for the nonce.
  const std::vector<UBYTE> aubRequest16(16, 3);
  const struct {
    const char *strCase;
    BOOL bPlatformSessions;
    BOOL bInstance;
    std::vector<UBYTE> aubDatagram;
    size_t ctAnswers;
  } aCases[] = {
    {"a request", FALSE, TRUE, Datagram(NPK_DISCOVERY, NET_CONTACT_WORD, aubRequest16), 1},
    {"a request with word 0", FALSE, TRUE, Datagram(NPK_DISCOVERY, 0, aubRequest16), 1},
    {"a request with 17 bytes", FALSE, TRUE, Datagram(NPK_DISCOVERY, NET_CONTACT_WORD, std::vector<UBYTE>(17, 3)), 1},
    {"platform sessions", TRUE, TRUE, Datagram(NPK_DISCOVERY, NET_CONTACT_WORD, aubRequest16), 0},
    {"no project instance", FALSE, FALSE, Datagram(NPK_DISCOVERY, NET_CONTACT_WORD, aubRequest16), 0},
    {"15 bytes", FALSE, TRUE, Datagram(NPK_DISCOVERY, NET_CONTACT_WORD, std::vector<UBYTE>(15, 3)), 0},
    {"no payload", FALSE, TRUE, Datagram(NPK_DISCOVERY, NET_CONTACT_WORD, {}), 0},
    {"another word", FALSE, TRUE, Datagram(NPK_DISCOVERY, 0x1234, aubRequest16), 0},
  };
  // Both switches are set anew for each case, so no case depends on the one before it. Word 0 is
  // accepted like the contact word, and a 17th byte does no harm.
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    ss_dte.dte_bPlatformSessions = c.bPlatformSessions;
    IProjectInstance *ppi = appGetCurrentState();
    if (!c.bInstance) appSetCurrentState(nullptr);
    tsServer.ts_atdSent.clear();
    ss_tsl.Deliver(25600, c.aubDatagram.data(), (SLONG)c.aubDatagram.size(), CTestSocketLayer::Address(41000));
    // The first poll reads the request and the second sends the answer, so one poll alone would
    // show silence in every case.
    si.si_ciComm.Poll();
    si.si_ciComm.Poll();
    // Put back before the ASSERT, which would leave the test and skip it.
    if (!c.bInstance) appSetCurrentState(ppi);
    ASSERT_EQ(tsServer.ts_atdSent.size(), c.ctAnswers);
    if (c.ctAnswers == 0) continue;
    // Kind 7 to the broadcast address of the requester's port, the time and
    // nonce echoed.
    const STestDatagram &td = tsServer.ts_atdSent[0];
    EXPECT_EQ(td.td_naPeer.na_uwPort, 41000);
    // 5 bytes of datagram head, then time and nonce (16) and a 2-byte text length; no properties
    // are set, so no text follows.
    ASSERT_EQ(td.td_aubBytes.size(), 5u + 18u);
    EXPECT_EQ(td.td_aubBytes[2], NPK_DISCOVERY_ANSWER);
    EXPECT_EQ(td.td_aubBytes[3] | (td.td_aubBytes[4] << 8), NET_CONTACT_WORD);
    // Bytes 5 to 20 are the echo, 16 in all. For the 17-byte request the extra byte is not sent
    // back.
    EXPECT_EQ(std::vector<UBYTE>(td.td_aubBytes.begin() + 5, td.td_aubBytes.begin() + 21), aubRequest16);
  }
}

TEST_F(SessionSearch, TheSearchListensThreeSecondsAndKeepsItsResultsUntilTaken) {
  ss_dte.StartSessionEnumeration(CStringMap());
  const UWORD uwPort = Search().ci_uwPort;
  // Answers from three hosts, made as servers make them.
  for (UWORD uwHost = 1; uwHost <= 3; uwHost++) {
    CEnumeratedSession es;
    // The search measures the ping from this echoed time and checks the nonce, so both are copied
    // from the running search.
    es.es_sqRequestTime = Search().lss_tmStart.value;
    memcpy(es.es_aubNonce, Search().lss_aubNonce, 8);
    es.es_smProperties.SetIndexValue("Host", uwHost);
    UBYTE aub[NET_MAX_DATAGRAM];
    const SLONG sl = es.Write(aub, NET_MAX_DATAGRAM);
    const std::vector<UBYTE> aubDatagram = Datagram(NPK_DISCOVERY_ANSWER, NET_CONTACT_WORD, std::vector<UBYTE>(aub, aub + sl));
    // The hosts share a port and differ only in their IP, so the search has to tell them apart by
    // the whole address.
    ss_tsl.Deliver(uwPort, aubDatagram.data(), (SLONG)aubDatagram.size(), CTestSocketLayer::Address(25600, TSL_IP + uwHost));
    // The same host's answer twice is listed once.
    if (uwHost == 2) {
      ss_tsl.Deliver(uwPort, aubDatagram.data(), (SLONG)aubDatagram.size(), CTestSocketLayer::Address(25600, TSL_IP + uwHost));
    }
  }
  // No update runs before this, so the answers wait in the socket and are read 2.5 s after the
  // start; that is the ping of 2500 checked below.
  Advance(2.5);
  ss_dte.Update();
  EXPECT_FALSE(ss_dte.IsEnumerationFinished());
  // 2.5 + 0.6 = 3.1 s, just past the 3 seconds of listening.
  Advance(0.6);
  ss_dte.Update();
  EXPECT_TRUE(ss_dte.IsEnumerationFinished());
  // A finished search is still open: it has stopped listening but holds its results until it is
  // stopped.
  EXPECT_TRUE(ss_dte.IsEnumerating());
  // Taking the first moves the last into its place.
  std::vector<std::string> astrHosts;
  for (const auto &pes : TakeAll()) {
    astrHosts.push_back(pes->es_smProperties.GetValueOf("Host").ConstData());
    EXPECT_EQ(pes->es_ulPing, 2500u);
  }
  // From 1, 2, 3 the first is taken and 3 moves to the front, leaving 3, 2; then 3 is taken, and
  // then 2.
  EXPECT_EQ(astrHosts, (std::vector<std::string>{"1", "3", "2"}));
  ss_dte.StopSessionEnumeration();
  EXPECT_FALSE(ss_dte.IsEnumerating());
  EXPECT_TRUE(ss_dte.IsEnumerationFinished());
  EXPECT_EQ(ss_dte.TakeEnumeratedSession(), nullptr);
}

TEST_F(SessionSearch, CorruptAnswersAreDroppedAndLoggedOnlyWithPacketLogging) {
  const INDEX bLogBefore = net_bLogPackets;
  // 17 bytes is one less than the fixed part of an answer: 8 for the time, 8 for the nonce and 2
  // for the text length.
  const std::vector<UBYTE> aubShort = Datagram(NPK_DISCOVERY_ANSWER, NET_CONTACT_WORD, std::vector<UBYTE>(17, 0));
  for (const INDEX bLog : {0, 1}) {
    net_bLogPackets = bLog;
    ss_dte.StartSessionEnumeration(CStringMap());
    // A new log for each round, so the line from one round cannot satisfy the check of another.
    CLogLines ll;
    ss_tsl.Deliver(Search().ci_uwPort, aubShort.data(), (SLONG)aubShort.size(), CTestSocketLayer::Address(25601));
    ss_dte.Update();
    EXPECT_EQ(ss_dte.TakeEnumeratedSession(), nullptr);
    EXPECT_EQ(ll.Has("Corrupted enumeration request received from: 10.0.0.1:25601.\n"), bLog != 0);
  }
  // The setting is global and would otherwise stay on for later tests.
  net_bLogPackets = bLogBefore;
}

TEST_F(SessionSearch, ASearchWithoutASocketIsFinishedAtOnce) {
  CTestSocketEnv tseNone(nullptr);
  genvSetCurrent(&tseNone);
  tseNone.StartSessionEnumeration(CStringMap());
  // Open and finished at the same time: a caller that loops until the search is finished ends at
  // once and still has to stop it.
  EXPECT_TRUE(tseNone.IsEnumerating());
  EXPECT_TRUE(tseNone.IsEnumerationFinished());
  tseNone.Update();
  EXPECT_EQ(tseNone.TakeEnumeratedSession(), nullptr);
  tseNone.StopSessionEnumeration();
  // Put back before tseNone is destroyed, since TearDown works on the current environment.
  genvSetCurrent(&ss_dte);
}

TEST_F(SessionSearch, AnEnvironmentDeletedWhileSearchingClosesTheSearchsSocket) {
  const size_t ctSockets = ss_tsl.tsl_aptsSockets.size();
  {
    CDiscoveryTestEnv dte(&ss_tsl);
    genvSetCurrent(&dte);
    dte.StartSessionEnumeration(CStringMap());
    EXPECT_EQ(ss_tsl.tsl_aptsSockets.size(), ctSockets + 1);
    // The environment must not be current when it is destroyed at the closing brace. It is never
    // told to stop its search, so the socket count below shows that its destruction closes it.
    genvSetCurrent(&ss_dte);
  }
  EXPECT_EQ(ss_tsl.tsl_aptsSockets.size(), ctSockets);
}

}  // namespace
