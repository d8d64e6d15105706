// The store environment's lobby search: lobbies read into found sessions,
// their hosts measured by pings at most five at a time, silent hosts given
// up, and a host's answer to a ping. The probes run against test sockets
// with a clock the tests move.
#include "Network/Store/SteamMatchmakingQuery.h"
#include "Network/Store/SteamSockets.h"
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Tests/Store/SearchTestSockets.h"
#include "Network/Transport/Packets.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/StorePeerToPeer.h"
#include "Platform/Store/StoreService.h"
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

typedef std::vector<std::pair<std::string, std::string>> CSearchPairs;

UQUAD SearchLobby(INDEX i) { return stoMakeLobbyID(0x100 + (ULONG)i); }
UQUAD SearchHost(INDEX i) { return stoMakeUserID(0x200 + (ULONG)i); }

// A search without a store service, whose lobbies have arrived in its
// waiting list; hosts answer through the test sockets.
class LobbySearchProbes : public ::testing::Test {
protected:
  CSearchTestClock lsp_stc;
  CSearchTestSockets lsp_sts;
  CSteamMatchmakingQuery lsp_smq{nullptr};

  void SetUp() override {
    dbgRearmCodeGuardSites();
    lsp_smq.SetSocketsAPI(&lsp_sts);
    lsp_smq.smq_iState = SMQ_LIST_RECEIVED;
  }
  // Lobby i of host i waits for its data, which then comes.
  void AddLobby(INDEX i, const CSearchPairs &aPairs = {}) {
    lsp_sts.sts_mapHosts[SearchLobby(i)] = SearchHost(i);
    CEnumeratedSession *pes = new CEnumeratedSession;
    pes->es_naAddress = netMakeStoreAddress(SearchLobby(i), stoIDToText(SearchLobby(i)).c_str());
    lsp_smq.smq_apesWaiting.push_back(pes);
    lsp_smq.OnLobbyData(SearchLobby(i), (INDEX)aPairs.size(), [&aPairs](INDEX iData, char *strKey, char *strValue) {
      snprintf(strKey, SMQ_DATA_BUFFER, "%s", aPairs[(size_t)iData].first.c_str());
      snprintf(strValue, SMQ_DATA_BUFFER, "%s", aPairs[(size_t)iData].second.c_str());
      return TRUE;
    });
  }
  // The pings sent to a host so far.
  std::vector<SQUAD> PingsTo(UQUAD uqHost) {
    std::vector<SQUAD> asq;
    CSearchTestSocket *psts = lsp_sts.Socket();
    if (psts == nullptr) return asq;
    for (const SSearchTestDatagram &sd : psts->sts_asdSent) {
      SQUAD sq = 0;
      if (sd.std_uqPeer == uqHost && smqReadPing(sd.std_aubBytes.data(), (SLONG)sd.std_aubBytes.size(), sq)) {
        asq.push_back(sq);
      }
    }
    return asq;
  }
  // The host sends its last ping back, after the milliseconds.
  void EchoLastPing(UQUAD uqHost, SQUAD sqMilliseconds) {
    const std::vector<SQUAD> asq = PingsTo(uqHost);
    ASSERT_FALSE(asq.empty());
    CSearchTestClock::AddMilliseconds(sqMilliseconds);
    UBYTE aub[SMQ_PING_DATAGRAM];
    smqWritePing(aub, asq.back());
    lsp_sts.Deliver(aub, SMQ_PING_DATAGRAM, uqHost);
  }
  CSteamPingProbe *ProbeOf(UQUAD uqHost) {
    for (CSteamPingProbe *ppp : lsp_smq.smq_appProbes) {
      if (netStoreIDOf(ppp->spp_pesSession->es_naAddress) == uqHost) return ppp;
    }
    return nullptr;
  }
};

TEST_F(LobbySearchProbes, TwentyLobbiesArePingedAtMostFiveAtATime) {
  for (INDEX i = 0; i < 20; i++) AddLobby(i);
  ASSERT_EQ(lsp_smq.smq_appProbes.size(), 20u);
  INDEX ctFrames = 0;
  while (!lsp_smq.IsFinished() && ctFrames < 200) {
    lsp_smq.Step();
    ctFrames++;
    // Hosts being measured: pinged and not yet done.
    INDEX ctInFlight = 0;
    for (INDEX i = 0; i < 20; i++) {
      const CSteamPingProbe *ppp = ProbeOf(SearchHost(i));
      if (ppp != nullptr && ppp->spp_iState != SPP_NEW) ctInFlight++;
      if (ppp == nullptr) {
        EXPECT_FALSE(PingsTo(SearchHost(i)).empty()) << i;
      }
    }
    EXPECT_LE(ctInFlight, 5) << ctFrames;
    // Every host answers the last ping it got, within the frame of 10 ms.
    for (INDEX i = 0; i < 20; i++) {
      if (ProbeOf(SearchHost(i)) != nullptr && !PingsTo(SearchHost(i)).empty()) EchoLastPing(SearchHost(i), 0);
    }
    CSearchTestClock::AddMilliseconds(10);
  }
  EXPECT_TRUE(lsp_smq.IsFinished());
  EXPECT_EQ(lsp_smq.smq_apesResults.size(), 20u);
  // The first five were measured before the sixth was pinged at all.
  EXPECT_GT(ctFrames, 4 * 4);
}

TEST_F(LobbySearchProbes, AHostsPingIsTheAverageOfItsThreeSamples) {
  AddLobby(0);
  lsp_smq.Step();
  EXPECT_EQ(PingsTo(SearchHost(0)).size(), 1u);
  // The first reply only opens the measuring: it may have waited for the
  // host to accept the session.
  EchoLastPing(SearchHost(0), 400);
  lsp_smq.Step();
  const CSteamPingProbe *ppp = ProbeOf(SearchHost(0));
  ASSERT_NE(ppp, nullptr);
  EXPECT_EQ(ppp->spp_iState, SPP_MEASURING);
  EXPECT_TRUE(ppp->spp_afSamples.empty());
  for (SQUAD sqMilliseconds : {30, 40, 62}) {
    EchoLastPing(SearchHost(0), sqMilliseconds);
    lsp_smq.Step();
  }
  ASSERT_EQ(lsp_smq.smq_apesResults.size(), 1u);
  EXPECT_EQ(lsp_smq.smq_apesResults[0]->es_ulPing, 44u);
  // The session is the host's, under the lobby's text.
  EXPECT_EQ(netStoreIDOf(lsp_smq.smq_apesResults[0]->es_naAddress), SearchHost(0));
  EXPECT_STREQ(lsp_smq.smq_apesResults[0]->es_naAddress.na_strHost.ConstData(), stoIDToText(SearchLobby(0)).c_str());
  lsp_smq.Step();
  EXPECT_TRUE(lsp_smq.IsFinished());
}

TEST_F(LobbySearchProbes, AHostThatStopsAnsweringIsDropped) {
  // Seconds after the first ping that the host answers (none: never), and
  // the seconds after which the probe is given up.
  struct SCase {
    const char *strName;
    BOOL bAnswersFirst;
    DOUBLE dGivenUpAfter;
  };
  const SCase acs[] = {{"silent from the first ping", FALSE, 15.0}, {"silent while measured", TRUE, 5.0}};
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.strName);
    lsp_smq.Stop();
    lsp_smq.smq_iState = SMQ_LIST_RECEIVED;
    AddLobby(0);
    lsp_smq.Step();
    if (cs.bAnswersFirst) {
      EchoLastPing(SearchHost(0), 100);
      lsp_smq.Step();
      ASSERT_EQ(ProbeOf(SearchHost(0))->spp_iState, SPP_MEASURING);
    }
    const size_t ctPingsBefore = PingsTo(SearchHost(0)).size();
    // Frames of 100 ms up to just before the deadline, and one past it.
    for (INDEX i = 0; i < (INDEX)(cs.dGivenUpAfter * 10.0) - 1; i++) {
      CSearchTestClock::AddMilliseconds(100);
      lsp_smq.Step();
    }
    ASSERT_NE(ProbeOf(SearchHost(0)), nullptr);
    // While measured every frame pings again; before, the first ping goes
    // again every half second, as it or its reply may have been lost.
    const size_t ctPings = PingsTo(SearchHost(0)).size() - ctPingsBefore;
    if (cs.bAnswersFirst) {
      EXPECT_GE(ctPings, 45u);
    } else {
      EXPECT_GE(ctPings, 20u);
      EXPECT_LE(ctPings, 30u);
    }
    CSearchTestClock::AddMilliseconds(200);
    lsp_smq.Step();
    EXPECT_EQ(ProbeOf(SearchHost(0)), nullptr);
    EXPECT_TRUE(lsp_smq.smq_apesResults.empty());
    lsp_smq.Step();
    EXPECT_TRUE(lsp_smq.IsFinished());
  }
}

TEST_F(LobbySearchProbes, RepliesFromOtherPeersOrMalformedOnesGiveNoSample) {
  AddLobby(0);
  lsp_smq.Step();
  EchoLastPing(SearchHost(0), 10);
  lsp_smq.Step();
  const SQUAD sqSent = PingsTo(SearchHost(0)).back();
  UBYTE aubPing[SMQ_PING_DATAGRAM];
  smqWritePing(aubPing, sqSent);
  // Another user, a discovery answer's kind, another connection word, a
  // payload that is not 8 bytes, a datagram cut short.
  lsp_sts.Deliver(aubPing, SMQ_PING_DATAGRAM, SearchHost(7));
  std::vector<UBYTE> aubKind(aubPing, aubPing + SMQ_PING_DATAGRAM), aubWord = aubKind, aubLong = aubKind;
  aubKind[2] = NPK_DISCOVERY_ANSWER;
  aubWord[3] = 5;
  aubLong[0] = 12;
  aubLong.push_back(0);
  for (const std::vector<UBYTE> *paub : {&aubKind, &aubWord, &aubLong}) {
    lsp_sts.Deliver(paub->data(), (SLONG)paub->size(), SearchHost(0));
  }
  lsp_sts.Deliver(aubPing, SMQ_PING_DATAGRAM - 1, SearchHost(0));
  lsp_smq.Step();
  EXPECT_TRUE(ProbeOf(SearchHost(0))->spp_afSamples.empty());
  // Side data after a whole ping does not matter.
  std::vector<UBYTE> aubSide(aubPing, aubPing + SMQ_PING_DATAGRAM);
  aubSide.push_back(0x55);
  lsp_sts.Deliver(aubSide.data(), (SLONG)aubSide.size(), SearchHost(0));
  lsp_smq.Step();
  EXPECT_EQ(ProbeOf(SearchHost(0))->spp_afSamples.size(), 1u);
}

TEST_F(LobbySearchProbes, LobbyDataGivesTheSlotCountsOnlyWhenBothOfAKindAreThere) {
  struct SCase {
    const char *strName;
    CSearchPairs aPairs;
    ULONG ulFreePublic, ulFullPublic, ulFreePrivate, ulFullPrivate;
  };
  const SCase acs[] = {
    {"all four", {{"MaxPublicSlots", "4"}, {"FullPublicSlots", "1"}, {"MaxPrivateSlots", "2"}, {"FullPrivateSlots", "2"}},
     3, 1, 0, 2},
    {"only the maximum of public slots", {{"MaxPublicSlots", "4"}}, 0, 0, 0, 0},
    {"a count that does not parse", {{"MaxPublicSlots", "4"}, {"FullPublicSlots", "1x"}}, 0, 0, 0, 0},
    {"a negative count", {{"MaxPrivateSlots", "-3"}, {"FullPrivateSlots", "0"}}, 0, 0, 0, 0},
    {"more full than there are", {{"MaxPublicSlots", "1"}, {"FullPublicSlots", "3"}}, 0, 3, 0, 0},
  };
  for (INDEX i = 0; i < (INDEX)(sizeof(acs) / sizeof(acs[0])); i++) {
    const SCase &cs = acs[i];
    SCOPED_TRACE(cs.strName);
    CSearchPairs aPairs = cs.aPairs;
    aPairs.push_back({"Level", "Sample"});
    AddLobby(i, aPairs);
    const CSteamPingProbe *ppp = ProbeOf(SearchHost(i));
    ASSERT_NE(ppp, nullptr);
    const CEnumeratedSession &es = *ppp->spp_pesSession;
    EXPECT_EQ(es.es_ulFreePublicSlots, cs.ulFreePublic);
    EXPECT_EQ(es.es_ulFullPublicSlots, cs.ulFullPublic);
    EXPECT_EQ(es.es_ulFreePrivateSlots, cs.ulFreePrivate);
    EXPECT_EQ(es.es_ulFullPrivateSlots, cs.ulFullPrivate);
    // The counts are not properties; everything else is.
    EXPECT_EQ(es.es_smProperties.Count(), 1);
    EXPECT_STREQ(es.es_smProperties.GetValueOf("Level").ConstData(), "Sample");
  }
}

TEST_F(LobbySearchProbes, APairThatCannotBeReadIsLoggedAndSkipped) {
  CLogLines ll;
  lsp_sts.sts_mapHosts[SearchLobby(0)] = SearchHost(0);
  CEnumeratedSession *pes = new CEnumeratedSession;
  pes->es_naAddress = netMakeStoreAddress(SearchLobby(0), stoIDToText(SearchLobby(0)).c_str());
  lsp_smq.smq_apesWaiting.push_back(pes);
  const std::string strLong(1500, 'v');
  lsp_smq.OnLobbyData(SearchLobby(0), 3, [&strLong](INDEX iData, char *strKey, char *strValue) {
    if (iData == 1) return FALSE;
    snprintf(strKey, SMQ_DATA_BUFFER, "%s", iData == 0 ? "Level" : "Long");
    snprintf(strValue, SMQ_DATA_BUFFER, "%s", iData == 0 ? "Sample" : strLong.c_str());
    return TRUE;
  });
  const std::string strLine = "Failed to get data #1 for lobby " + stoIDToText(SearchLobby(0)) + ".\n";
  EXPECT_TRUE(ll.Has(strLine));
  const CStringMap &sm = ProbeOf(SearchHost(0))->spp_pesSession->es_smProperties;
  EXPECT_EQ(sm.Count(), 2);
  EXPECT_EQ(sm.GetValueOf("Long").Length(), 1023);
}

TEST(LobbySearchHost, OnlyAPingIsSentBackToItsSender) {
  CSearchTestSockets sts;
  std::unique_ptr<ISocket> pso(sts.CreateSocket());
  CSearchTestSocket *psts = sts.Socket();
  CSteamGameEnvInterface sgei;
  struct SCase {
    UBYTE ubKind;
    UWORD uwWord;
    SLONG slPayload;
    BOOL bAnswered;
  };
  const SCase acs[] = {{NPK_HOST_PING, NET_CONTACT_WORD, 8, TRUE},
                       {NPK_HOST_PING, NET_CONTACT_WORD, 900, TRUE},
                       {NPK_DISCOVERY, NET_CONTACT_WORD, 8, FALSE},
                       {NPK_CONTACT, NET_CONTACT_WORD, 8, FALSE},
                       {NPK_HOST_PING, 0, 8, FALSE}};
  for (const SCase &cs : acs) {
    SCOPED_TRACE(testing::Message() << "kind " << (INDEX)cs.ubKind << ", word " << cs.uwWord);
    psts->sts_asdSent.clear();
    std::vector<UBYTE> aubPayload((size_t)cs.slPayload, 0xA5);
    SPacket pa;
    ASSERT_TRUE(pa.SetData(cs.ubKind, cs.uwWord, aubPayload.data(), cs.slPayload, "side", 4));
    pa.pa_naAddress = netMakeStoreAddress(SearchHost(3), stoIDToText(SearchHost(3)).c_str());
    pa.pa_naAddress.na_ulKind = cs.uwWord;
    UBYTE aubWire[NET_MAX_DATAGRAM];
    const SLONG slWire = pa.Encode(aubWire, NET_MAX_DATAGRAM);
    EXPECT_EQ(sgei.HandleEnumerationPacket(&pa, pso.get()), cs.bAnswered);
    ASSERT_EQ(psts->sts_asdSent.size(), cs.bAnswered ? 1u : 0u);
    if (!cs.bAnswered) continue;
    // The datagram as it came, to its sender.
    EXPECT_EQ(psts->sts_asdSent[0].std_uqPeer, SearchHost(3));
    EXPECT_EQ(psts->sts_asdSent[0].std_aubBytes, std::vector<UBYTE>(aubWire, aubWire + slWire));
  }
  SPacket pa;
  pa.SetData(NPK_HOST_PING, NET_CONTACT_WORD, "12345678", 8, nullptr, 0);
  EXPECT_FALSE(sgei.HandleEnumerationPacket(&pa, nullptr));
}

// ---- over two store instances of the test's own

// The rendezvous ports of this file's own, one a test, so that tests that
// run side by side in other shards do not meet these instances.
constexpr UWORD SEARCH_PORT_FOUND = 25731;
constexpr UWORD SEARCH_PORT_FILTERS = 25732;
constexpr UWORD SEARCH_PORT_RESTART = 25733;
// The longest wait for an answer of the other instance.
constexpr DOUBLE SEARCH_TEST_WAIT = 2.0;

DOUBLE SearchSecondsNow(void) {
  return std::chrono::duration<DOUBLE>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A host with a public lobby that answers pings, and a client whose search
// runs over its own instance.
class LobbySearchStore : public ::testing::Test {
protected:
  CTempFolder lss_tfHost{"VimoSearchHost"};
  CTempFolder lss_tfClient{"VimoSearchClient"};
  CStoreService lss_ssHost;
  CStoreService lss_ssClient;
  std::unique_ptr<CSearchTestSockets> lss_pstsHost;
  std::unique_ptr<ISocket> lss_psoHost;
  std::unique_ptr<CSearchTestSockets> lss_pstsClient;
  std::unique_ptr<CSteamMatchmakingQuery> lss_psmq;
  UQUAD lss_uqLobby = 0;
  INDEX lss_ctPingsAnswered = 0;

  void SetUp() override { dbgRearmCodeGuardSites(); }
  // Both instances on the rendezvous port of the test.
  void StartInstances(UWORD uwPort) {
    ASSERT_TRUE(StartInstance(lss_ssHost, lss_tfHost, "Host", uwPort));
    ASSERT_TRUE(StartInstance(lss_ssClient, lss_tfClient, "Client", uwPort));
    lss_pstsHost = std::make_unique<CSearchTestSockets>(&lss_ssHost);
    lss_psoHost.reset(lss_pstsHost->CreateSocket());
    // Only the host of a lobby takes sessions.
    lss_ssHost.RegisterCallback(SEK_P2P_SESSION_REQUEST, [this](const SStoreEvent &se) {
      lss_ssHost.PeerToPeer().AcceptP2PSessionWithUser(se.se_uqOther);
    });
    lss_pstsClient = std::make_unique<CSearchTestSockets>(&lss_ssClient);
    lss_psmq = std::make_unique<CSteamMatchmakingQuery>(&lss_ssClient);
    lss_psmq->SetSocketsAPI(lss_pstsClient.get());
  }
  void TearDown() override {
    lss_psmq.reset();
    lss_pstsClient.reset();
    lss_psoHost.reset();
    lss_ssClient.Stop();
    lss_ssHost.Stop();
  }
  static BOOL StartInstance(CStoreService &ss, const CTempFolder &tf, const char *strName, UWORD uwPort) {
    SStoreSettings sset;
    sset.sset_strFolder = tf.tf_strPath + "/Store";
    sset.sset_strPersonaName = strName;
    sset.sset_uwRendezvousPort = uwPort;
    std::string strError;
    const BOOL bStarted = ss.Start(sset, strError);
    EXPECT_TRUE(bStarted) << strError;
    return bStarted;
  }
  // The host's side of a frame: its callbacks, and its answers to pings as
  // its environment gives them.
  void HostFrame(void) {
    lss_ssHost.RunCallbacks();
    UBYTE aub[NET_MAX_DATAGRAM];
    for (;;) {
      SNetworkAddress naSender;
      const SLONG sl = lss_psoHost->Receive(aub, NET_MAX_DATAGRAM, naSender);
      if (sl < 0) break;
      SPacket pa;
      if (sl > 3 && pa.Decode(aub, sl, naSender) && smqAnswerPing(&pa, lss_psoHost.get())) lss_ctPingsAnswered++;
    }
  }
  // Frames of both until the condition holds, at most the seconds.
  template<class F> BOOL Frames(F fDone, DOUBLE dSeconds = SEARCH_TEST_WAIT) {
    const DOUBLE dEnd = SearchSecondsNow() + dSeconds;
    while (SearchSecondsNow() < dEnd) {
      HostFrame();
      lss_ssClient.RunCallbacks();
      lss_psmq->Step();
      if (fDone()) return TRUE;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return fDone();
  }
  // The host's lobby with its data, once a plain search of the client's
  // instance lists it.
  void HostLobby(const CSearchPairs &aPairs) {
    const UQUAD uqCall = lss_ssHost.Lobbies().CreateLobby(STO_LOBBY_PUBLIC, 4);
    ASSERT_NE(uqCall, 0u);
    lss_ssHost.RegisterCallResult(uqCall, [this](const SStoreEvent &se) {
      if (se.se_iResult == STO_RESULT_OK) lss_uqLobby = se.se_uqID;
    });
    ASSERT_TRUE(Frames([this]() { return stoIsValidID(lss_uqLobby); }));
    ASSERT_TRUE(lss_ssHost.Lobbies().SetLobbyData(lss_uqLobby, "HostID", stoIDToText(lss_ssHost.GetUserID()).c_str()));
    for (const auto &pair : aPairs) {
      ASSERT_TRUE(lss_ssHost.Lobbies().SetLobbyData(lss_uqLobby, pair.first.c_str(), pair.second.c_str()));
    }
    const std::string strLast = aPairs.empty() ? "HostID" : aPairs.back().first;
    const std::string strLastValue =
      aPairs.empty() ? stoIDToText(lss_ssHost.GetUserID()) : aPairs.back().second;
    INDEX ctFound = -1;
    const INDEX iListed = lss_ssClient.RegisterCallback(SEK_LOBBY_MATCH_LIST, [&ctFound](const SStoreEvent &se) {
      ctFound = se.se_iCount;
    });
    const DOUBLE dEnd = SearchSecondsNow() + SEARCH_TEST_WAIT;
    BOOL bListed = FALSE;
    while (!bListed && SearchSecondsNow() < dEnd) {
      ctFound = -1;
      lss_ssClient.Lobbies().AddRequestLobbyListStringFilter(strLast.c_str(), strLastValue.c_str(), STO_FILTER_EQUAL);
      lss_ssClient.Lobbies().RequestLobbyList();
      Frames([&ctFound]() { return ctFound >= 0; });
      bListed = ctFound > 0;
    }
    lss_ssClient.UnregisterCallback(iListed);
    ASSERT_TRUE(bListed) << "The host's lobby was never listed";
  }
  // The filters of the cooperative server list.
  static CStringMap Filters(const char *strLevel) {
    CStringMap sm;
    sm.SetValue("QueryName", "Coop");
    sm.SetValue("GameType", "Standard");
    sm.SetValue("GameMode", "Cooperative");
    if (strLevel != nullptr) sm.SetValue("Level", strLevel);
    return sm;
  }
};

TEST_F(LobbySearchStore, TheHostsLobbyIsFoundWithItsDataAndAMeasuredPing) {
  StartInstances(SEARCH_PORT_FOUND);
  HostLobby({{"MaxPublicSlots", "4"}, {"FullPublicSlots", "1"}, {"MaxPrivateSlots", "0"}, {"FullPrivateSlots", "0"},
             {"Level", "Sample"}, {"Server", "Host"}});
  lss_psmq->Start(Filters("Sample"));
  EXPECT_EQ(lss_psmq->smq_iState, SMQ_LIST_REQUESTED);
  ASSERT_TRUE(Frames([this]() { return lss_psmq->IsFinished(); }));
  ASSERT_EQ(lss_psmq->smq_apesResults.size(), 1u);
  std::unique_ptr<CEnumeratedSession> pes(lss_psmq->TakeResult());
  EXPECT_EQ(lss_psmq->TakeResult(), nullptr);
  // Reached at the host, named by the lobby.
  EXPECT_EQ(netStoreIDOf(pes->es_naAddress), lss_ssHost.GetUserID());
  EXPECT_STREQ(pes->es_naAddress.na_strHost.ConstData(), stoIDToText(lss_uqLobby).c_str());
  EXPECT_LT(pes->es_ulPing, 999u);
  EXPECT_GE(lss_ctPingsAnswered, SMQ_PING_SAMPLES + 1);
  EXPECT_EQ(pes->es_ulFreePublicSlots, 3u);
  EXPECT_EQ(pes->es_ulFullPublicSlots, 1u);
  EXPECT_STREQ(pes->es_smProperties.GetValueOf("Level").ConstData(), "Sample");
  EXPECT_STREQ(pes->es_smProperties.GetValueOf("Server").ConstData(), "Host");
  EXPECT_EQ(pes->es_smProperties.FindKey("MaxPublicSlots"), -1);
  // The measuring closed the session with the host.
  EXPECT_FALSE(lss_ssClient.PeerToPeer().IsSessionOpen(lss_ssHost.GetUserID()));
}

TEST_F(LobbySearchStore, OnlyTheFiltersThatNameLobbyDataAreSent) {
  StartInstances(SEARCH_PORT_FILTERS);
  // The lobby has no "QueryName", "GameType" or "GameMode" pair: had the
  // search sent them, nothing would match.
  HostLobby({{"Level", "Sample"}});
  struct SCase {
    const char *strLevel;
    size_t ctFound;
  };
  for (const SCase &cs : {SCase{"Sample", 1}, SCase{"Harbour", 0}, SCase{nullptr, 1}}) {
    SCOPED_TRACE(cs.strLevel != nullptr ? cs.strLevel : "any level");
    lss_psmq->Start(Filters(cs.strLevel));
    ASSERT_TRUE(Frames([this]() { return lss_psmq->IsFinished(); }));
    EXPECT_EQ(lss_psmq->smq_apesResults.size(), cs.ctFound);
  }
}

TEST_F(LobbySearchStore, ASecondStartWhileRunningChangesNothingAndOneAfterTheEndBeginsAnew) {
  StartInstances(SEARCH_PORT_RESTART);
  HostLobby({{"Level", "Sample"}});
  lss_psmq->Start(Filters(nullptr));
  const UQUAD uqCall = lss_psmq->smq_uqListCall;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  lss_psmq->Start(Filters("Harbour"));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(lss_psmq->smq_iState, SMQ_LIST_REQUESTED);
  EXPECT_EQ(lss_psmq->smq_uqListCall, uqCall);
  // The search that runs is the first one: it finds the lobby.
  ASSERT_TRUE(Frames([this]() { return lss_psmq->smq_iState == SMQ_LIST_RECEIVED; }));
  lss_psmq->Start(Filters("Harbour"));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(lss_psmq->smq_iState, SMQ_LIST_RECEIVED);
  ASSERT_TRUE(Frames([this]() { return lss_psmq->IsFinished(); }));
  EXPECT_EQ(lss_psmq->smq_apesResults.size(), 1u);
  // After the end: the results go, and the new filters ask anew.
  lss_psmq->Start(Filters("Harbour"));
  EXPECT_EQ(lss_psmq->smq_iState, SMQ_LIST_REQUESTED);
  EXPECT_TRUE(lss_psmq->smq_apesResults.empty());
  ASSERT_TRUE(Frames([this]() { return lss_psmq->IsFinished(); }));
  EXPECT_TRUE(lss_psmq->smq_apesResults.empty());
  lss_psmq->Stop();
  EXPECT_FALSE(lss_psmq->IsEnumerating());
}

}  // namespace
