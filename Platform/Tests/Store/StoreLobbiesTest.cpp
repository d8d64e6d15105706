// Lobbies between two services of one process, through the directory of the
// first: made, written, found by filters, read and joined; invitations;
// the owner's leaving; the limits; and the directory moving to another
// instance when the one that kept it stops.

#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/Rendezvous/StoreRendezvous.h"
#include "Platform/Tests/Store/StoreTestSupport.h"
#include "Platform/PlatformSockets.h"
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// This file's own rendezvous ports, one a test.
const UWORD uwLobbyPortFind = 25841;
const UWORD uwLobbyPortClose = 25842;
const UWORD uwLobbyPortInvite = 25843;
const UWORD uwLobbyPortLimits = 25844;
const UWORD uwLobbyPortTakeOver = 25845;
const UWORD uwLobbyPortSilent = 25849;
const UWORD uwLobbyPortStalled = 25855;

// The events a service's callbacks and call results hear.
struct SLobbyEvents {
  std::vector<SStoreEvent> aseHeard;
  std::vector<SStoreEvent> aseResults;
  void Listen(CStoreService &ss) {
    for (StoreEventKind sek : {SEK_LOBBY_CREATED, SEK_LOBBY_ENTERED, SEK_LOBBY_MATCH_LIST, SEK_LOBBY_DATA_UPDATE,
                               SEK_LOBBY_JOIN_REQUESTED}) {
      ss.RegisterCallback(sek, [this](const SStoreEvent &se) { aseHeard.push_back(se); });
    }
  }
  const SStoreEvent *Find(StoreEventKind sek) const {
    for (const SStoreEvent &se : aseHeard) {
      if (se.se_sekKind == sek) return &se;
    }
    return nullptr;
  }
};

// A lobby made by the service, waited for; 0 when it is not made.
UQUAD LobbyMake(CStoreTestService &sts, std::initializer_list<CStoreTestService *> apsts, INDEX iType,
                INDEX ctMax = 4) {
  UQUAD uqLobby = 0;
  INDEX iResult = 0;
  const UQUAD uqCall = sts.ss.Lobbies().CreateLobby(iType, ctMax);
  sts.ss.RegisterCallResult(uqCall, [&](const SStoreEvent &se) {
    iResult = se.se_iResult;
    uqLobby = se.se_uqID;
  });
  stotPumpUntil(apsts, [&]() { return iResult != 0; });
  EXPECT_EQ(iResult, STO_RESULT_OK);
  return iResult == STO_RESULT_OK ? uqLobby : 0;
}

// A search with filters, waited for: the lobbies found.
std::vector<UQUAD> LobbySearch(CStoreTestService &sts, std::initializer_list<CStoreTestService *> apsts,
                               const std::vector<std::pair<std::string, std::string>> &aFilters) {
  for (const auto &[strKey, strValue] : aFilters) {
    sts.ss.Lobbies().AddRequestLobbyListStringFilter(strKey.c_str(), strValue.c_str(), STO_FILTER_EQUAL);
  }
  INDEX ctFound = -1;
  const UQUAD uqCall = sts.ss.Lobbies().RequestLobbyList();
  sts.ss.RegisterCallResult(uqCall, [&](const SStoreEvent &se) { ctFound = se.se_iCount; });
  stotPumpUntil(apsts, [&]() { return ctFound >= 0; });
  std::vector<UQUAD> auq;
  for (INDEX i = 0; i < ctFound; i++) auq.push_back(sts.ss.Lobbies().GetLobbyByIndex(i));
  return auq;
}

std::string LobbyNonce(void) { return std::to_string(std::random_device()()); }

TEST(StoreLobbies, MadeWrittenFoundByFiltersReadAndJoined) {
  CStoreTestService a(uwLobbyPortFind, "Alice"), b(uwLobbyPortFind, "Bob");
  ASSERT_TRUE(a.ss.IsRunning() && b.ss.IsRunning());
  SLobbyEvents evA, evB;
  evA.Listen(a.ss);
  evB.Listen(b.ss);
  const UQUAD uqLobby = LobbyMake(a, {&a, &b}, STO_LOBBY_PUBLIC);
  ASSERT_NE(uqLobby, 0u);
  EXPECT_TRUE(stoIsValidID(uqLobby));
  EXPECT_EQ(stoTypeOf(uqLobby), (ULONG)STO_ACCOUNT_CHAT);
  // The creation reached the callbacks too, and the entering followed it.
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return evA.Find(SEK_LOBBY_ENTERED) != nullptr; }));
  ASSERT_EQ(evA.aseHeard.size(), 2u);
  EXPECT_EQ(evA.aseHeard[0].se_sekKind, SEK_LOBBY_CREATED);
  EXPECT_EQ(evA.aseHeard[0].se_uqID, uqLobby);
  EXPECT_EQ(evA.aseHeard[1].se_sekKind, SEK_LOBBY_ENTERED);
  EXPECT_EQ(evA.aseHeard[1].se_iResult, STO_ENTER_SUCCESS);
  EXPECT_EQ(a.ss.Lobbies().GetLobbyOwner(uqLobby), a.ss.GetUserID());
  EXPECT_EQ(a.ss.Lobbies().GetNumLobbyMembers(uqLobby), 1);

  const std::string strNonce = LobbyNonce();
  EXPECT_TRUE(a.ss.Lobbies().SetLobbyData(uqLobby, "Level", "Sample"));
  EXPECT_TRUE(a.ss.Lobbies().SetLobbyData(uqLobby, "Nonce", strNonce.c_str()));
  EXPECT_TRUE(a.ss.Lobbies().SetLobbyData(uqLobby, "Server", a.ss.GetPersonaName().c_str()));
  EXPECT_EQ(a.ss.Lobbies().GetLobbyData(uqLobby, "Level"), "Sample");
  // Keys and values past the limit, and empty keys, are refused.
  const std::string strLimit(STO_LOBBY_DATA_MAX, 'k'), strPast(STO_LOBBY_DATA_MAX + 1, 'k');
  EXPECT_TRUE(a.ss.Lobbies().SetLobbyData(uqLobby, strLimit.c_str(), strLimit.c_str()));
  EXPECT_FALSE(a.ss.Lobbies().SetLobbyData(uqLobby, strPast.c_str(), "v"));
  EXPECT_FALSE(a.ss.Lobbies().SetLobbyData(uqLobby, "Key", strPast.c_str()));
  EXPECT_FALSE(a.ss.Lobbies().SetLobbyData(uqLobby, "", "v"));

  // Filters that every pair matches find it; one that does not finds nothing.
  EXPECT_EQ(LobbySearch(b, {&a, &b}, {{"Nonce", strNonce}, {"Level", "Sample"}}), std::vector<UQUAD>{uqLobby});
  EXPECT_TRUE(LobbySearch(b, {&a, &b}, {{"Nonce", strNonce}, {"Level", "Other"}}).empty());
  EXPECT_TRUE(LobbySearch(b, {&a, &b}, {{"Nonce", strNonce}, {"Missing", "Sample"}}).empty());

  // The data of a lobby not entered comes with RequestLobbyData.
  EXPECT_EQ(b.ss.Lobbies().GetLobbyData(uqLobby, "Level"), "");
  ASSERT_TRUE(b.ss.Lobbies().RequestLobbyData(uqLobby));
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return evB.Find(SEK_LOBBY_DATA_UPDATE) != nullptr; }));
  EXPECT_EQ(evB.Find(SEK_LOBBY_DATA_UPDATE)->se_uqID, uqLobby);
  EXPECT_EQ(evB.Find(SEK_LOBBY_DATA_UPDATE)->se_ubFlag, 1);
  EXPECT_EQ(b.ss.Lobbies().GetLobbyData(uqLobby, "Level"), "Sample");
  EXPECT_EQ(b.ss.Lobbies().GetLobbyData(uqLobby, strLimit.c_str()), strLimit);
  EXPECT_EQ(b.ss.Lobbies().GetLobbyDataCount(uqLobby), 4);
  EXPECT_EQ(b.ss.Lobbies().GetLobbyOwner(uqLobby), a.ss.GetUserID());
  EXPECT_EQ(b.ss.GetFriendPersonaName(a.ss.GetUserID()), "Alice");
  // Pairs by index, cut to the buffers.
  char achKey[4], achValue[1024];
  ASSERT_TRUE(b.ss.Lobbies().GetLobbyDataByIndex(uqLobby, 0, achKey, sizeof(achKey), achValue, sizeof(achValue)));
  EXPECT_STREQ(achKey, "Lev");
  EXPECT_STREQ(achValue, "Sample");
  EXPECT_FALSE(b.ss.Lobbies().GetLobbyDataByIndex(uqLobby, 4, achKey, sizeof(achKey), achValue, sizeof(achValue)));
  EXPECT_FALSE(b.ss.Lobbies().GetLobbyDataByIndex(uqLobby, -1, achKey, sizeof(achKey), achValue, sizeof(achValue)));

  // Joining: the call result and the callback, both sides count two.
  INDEX iResponse = 0;
  const UQUAD uqJoin = b.ss.Lobbies().JoinLobby(uqLobby);
  b.ss.RegisterCallResult(uqJoin, [&](const SStoreEvent &se) { iResponse = se.se_iResult; });
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return iResponse != 0 && a.ss.Lobbies().GetNumLobbyMembers(uqLobby) == 2; }));
  EXPECT_EQ(iResponse, STO_ENTER_SUCCESS);
  EXPECT_TRUE(b.ss.Lobbies().IsInLobby(uqLobby));
  EXPECT_EQ(b.ss.Lobbies().GetNumLobbyMembers(uqLobby), 2);
  EXPECT_EQ(a.ss.GetFriendPersonaName(b.ss.GetUserID()), "Bob");
  // Only the owner writes; what it writes reaches the member.
  EXPECT_FALSE(b.ss.Lobbies().SetLobbyData(uqLobby, "Level", "Mine"));
  EXPECT_TRUE(a.ss.Lobbies().SetLobbyData(uqLobby, "Level", "Second"));
  EXPECT_TRUE(stotPumpUntil({&a, &b}, [&]() { return b.ss.Lobbies().GetLobbyData(uqLobby, "Level") == "Second"; }));
  // A member's leaving leaves the lobby to the owner.
  b.ss.Lobbies().LeaveLobby(uqLobby);
  EXPECT_FALSE(b.ss.Lobbies().IsInLobby(uqLobby));
  EXPECT_TRUE(stotPumpUntil({&a, &b}, [&]() { return a.ss.Lobbies().GetNumLobbyMembers(uqLobby) == 1; }));
  EXPECT_TRUE(a.ss.Lobbies().IsInLobby(uqLobby));
}

TEST(StoreLobbies, OnlyPublicLobbiesAreFoundAndAnOwnersLeavingClosesTheLobby) {
  CStoreTestService a(uwLobbyPortClose, "Alice"), b(uwLobbyPortClose, "Bob");
  const std::string strNonce = LobbyNonce();
  std::vector<UQUAD> auqMade;
  for (INDEX iType : {STO_LOBBY_PRIVATE, STO_LOBBY_FRIENDS_ONLY, STO_LOBBY_PUBLIC, STO_LOBBY_INVISIBLE}) {
    const UQUAD uq = LobbyMake(a, {&a, &b}, iType);
    ASSERT_NE(uq, 0u);
    EXPECT_TRUE(a.ss.Lobbies().SetLobbyData(uq, "Nonce", strNonce.c_str()));
    auqMade.push_back(uq);
  }
  EXPECT_EQ(LobbySearch(b, {&a, &b}, {{"Nonce", strNonce}}), std::vector<UQUAD>{auqMade[2]});

  const UQUAD uqLobby = auqMade[2];
  INDEX iResponse = 0;
  b.ss.RegisterCallResult(b.ss.Lobbies().JoinLobby(uqLobby), [&](const SStoreEvent &se) { iResponse = se.se_iResult; });
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return iResponse != 0; }));
  ASSERT_EQ(iResponse, STO_ENTER_SUCCESS);
  a.ss.Lobbies().LeaveLobby(uqLobby);
  EXPECT_TRUE(stotPumpUntil({&a, &b}, [&]() { return !b.ss.Lobbies().IsInLobby(uqLobby); }));
  EXPECT_TRUE(LobbySearch(b, {&a, &b}, {{"Nonce", strNonce}}).empty());
  // A lobby that is gone: its data request fails, joining it finds nothing.
  SLobbyEvents evB;
  evB.Listen(b.ss);
  ASSERT_TRUE(b.ss.Lobbies().RequestLobbyData(uqLobby));
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return evB.Find(SEK_LOBBY_DATA_UPDATE) != nullptr; }));
  EXPECT_EQ(evB.Find(SEK_LOBBY_DATA_UPDATE)->se_ubFlag, 0);
  iResponse = 0;
  b.ss.RegisterCallResult(b.ss.Lobbies().JoinLobby(uqLobby), [&](const SStoreEvent &se) { iResponse = se.se_iResult; });
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return iResponse != 0; }));
  EXPECT_EQ(iResponse, STO_ENTER_DOESNT_EXIST);
  // No identifier, or one that is no lobby's.
  EXPECT_FALSE(b.ss.Lobbies().RequestLobbyData(0));
  EXPECT_FALSE(b.ss.Lobbies().RequestLobbyData(b.ss.GetUserID()));
}

TEST(StoreLobbies, AnInvitationReachesTheInvitedInstance) {
  CStoreTestService a(uwLobbyPortInvite, "Alice"), b(uwLobbyPortInvite, "Bob");
  SLobbyEvents evB;
  evB.Listen(b.ss);
  const UQUAD uqLobby = LobbyMake(a, {&a, &b}, STO_LOBBY_FRIENDS_ONLY);
  ASSERT_NE(uqLobby, 0u);
  ASSERT_TRUE(a.ss.Lobbies().SetLobbyData(uqLobby, "HostID", "h"));
  // Wait until the invited user is registered with the directory.
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return b.ss.Rendezvous().IsRegistered(); }));
  EXPECT_FALSE(a.ss.Lobbies().InviteUserToLobby(uqLobby, a.ss.GetUserID()));
  EXPECT_FALSE(a.ss.Lobbies().InviteUserToLobby(uqLobby, uqLobby));
  EXPECT_FALSE(b.ss.Lobbies().InviteUserToLobby(uqLobby, a.ss.GetUserID()));  // not in it
  ASSERT_TRUE(a.ss.Lobbies().InviteUserToLobby(uqLobby, b.ss.GetUserID()));
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return evB.Find(SEK_LOBBY_JOIN_REQUESTED) != nullptr; }));
  const SStoreEvent &se = *evB.Find(SEK_LOBBY_JOIN_REQUESTED);
  EXPECT_EQ(se.se_uqID, uqLobby);
  EXPECT_EQ(se.se_uqOther, a.ss.GetUserID());
  EXPECT_EQ(b.ss.GetFriendPersonaName(a.ss.GetUserID()), "Alice");
  // The lobby's data comes with the invitation, with no event of its own.
  EXPECT_TRUE(stotPumpUntil({&a, &b}, [&]() { return b.ss.Lobbies().GetLobbyData(uqLobby, "HostID") == "h"; }));
  EXPECT_EQ(evB.Find(SEK_LOBBY_DATA_UPDATE), nullptr);
  // The invited joins a lobby that no search finds.
  INDEX iResponse = 0;
  b.ss.RegisterCallResult(b.ss.Lobbies().JoinLobby(uqLobby), [&](const SStoreEvent &se2) { iResponse = se2.se_iResult; });
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return iResponse != 0; }));
  EXPECT_EQ(iResponse, STO_ENTER_SUCCESS);
}

TEST(StoreLobbies, LobbiesPairsAndMembersAreCapped) {
  CStoreTestService a(uwLobbyPortLimits, "Alice"), b(uwLobbyPortLimits, "Bob");
  std::vector<UQUAD> auq;
  for (INDEX i = 0; i < STO_DIR_LOBBIES_PER_OWNER; i++) {
    auq.push_back(LobbyMake(a, {&a, &b}, STO_LOBBY_PUBLIC, 1));
    ASSERT_NE(auq.back(), 0u) << i;
  }
  INDEX iResult = 0;
  a.ss.RegisterCallResult(a.ss.Lobbies().CreateLobby(STO_LOBBY_PUBLIC, 1), [&](const SStoreEvent &se) { iResult = se.se_iResult; });
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return iResult != 0; }));
  EXPECT_EQ(iResult, STO_RESULT_LIMIT_EXCEEDED);
  // A bad type or size fails at once.
  iResult = 0;
  a.ss.RegisterCallResult(a.ss.Lobbies().CreateLobby(7, 4), [&](const SStoreEvent &se) { iResult = se.se_iResult; });
  a.ss.RunCallbacks();
  EXPECT_EQ(iResult, STO_RESULT_FAIL);

  // A lobby for one is full.
  INDEX iResponse = 0;
  b.ss.RegisterCallResult(b.ss.Lobbies().JoinLobby(auq[0]), [&](const SStoreEvent &se) { iResponse = se.se_iResult; });
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return iResponse != 0; }));
  EXPECT_EQ(iResponse, STO_ENTER_FULL);

  // At most so many pairs; a pair already there may still change.
  for (INDEX i = 0; i < STO_LOBBY_MAX_PAIRS; i++) {
    ASSERT_TRUE(a.ss.Lobbies().SetLobbyData(auq[0], ("K" + std::to_string(i)).c_str(), "v")) << i;
  }
  EXPECT_FALSE(a.ss.Lobbies().SetLobbyData(auq[0], "One more", "v"));
  EXPECT_TRUE(a.ss.Lobbies().SetLobbyData(auq[0], "K0", "w"));
  // The directory holds the same: the data read back is the owner's.
  SLobbyEvents evB;
  evB.Listen(b.ss);
  ASSERT_TRUE(b.ss.Lobbies().RequestLobbyData(auq[0]));
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return evB.Find(SEK_LOBBY_DATA_UPDATE) != nullptr; }));
  EXPECT_EQ(b.ss.Lobbies().GetLobbyDataCount(auq[0]), STO_LOBBY_MAX_PAIRS);
  EXPECT_EQ(b.ss.Lobbies().GetLobbyData(auq[0], "K0"), "w");
}

TEST(StoreLobbies, TheDirectoryMovesOnWhenItsInstanceStops) {
  CStoreTestService a(uwLobbyPortTakeOver, "Alice"), b(uwLobbyPortTakeOver, "Bob"), c(uwLobbyPortTakeOver, "Carol");
  ASSERT_TRUE(a.ss.Rendezvous().IsDirectory());
  EXPECT_FALSE(b.ss.Rendezvous().IsDirectory());
  const UQUAD uqLobby = LobbyMake(b, {&a, &b, &c}, STO_LOBBY_PUBLIC);
  ASSERT_NE(uqLobby, 0u);
  const std::string strNonce = LobbyNonce();
  ASSERT_TRUE(b.ss.Lobbies().SetLobbyData(uqLobby, "Nonce", strNonce.c_str()));
  INDEX iResponse = 0;
  c.ss.RegisterCallResult(c.ss.Lobbies().JoinLobby(uqLobby), [&](const SStoreEvent &se) { iResponse = se.se_iResult; });
  ASSERT_TRUE(stotPumpUntil({&a, &b, &c}, [&]() { return iResponse == STO_ENTER_SUCCESS; }));

  a.ss.Stop();
  // One of the others keeps the directory, both register with it again and
  // the owner brings its lobby back with its data.
  ASSERT_TRUE(stotPumpUntil({&b, &c}, [&]() {
    return (b.ss.Rendezvous().IsDirectory() || c.ss.Rendezvous().IsDirectory()) && b.ss.Rendezvous().IsRegistered() &&
           c.ss.Rendezvous().IsRegistered();
  }, 4.0));
  EXPECT_FALSE(b.ss.Rendezvous().IsDirectory() && c.ss.Rendezvous().IsDirectory());
  std::vector<UQUAD> auqFound;
  ASSERT_TRUE(stotPumpUntil({&b, &c}, [&]() {
    auqFound = LobbySearch(c, {&b, &c}, {{"Nonce", strNonce}});
    return !auqFound.empty();
  }, 3.0));
  EXPECT_EQ(auqFound, std::vector<UQUAD>{uqLobby});
  // The member came back into it.
  EXPECT_TRUE(stotPumpUntil({&b, &c}, [&]() { return b.ss.Lobbies().GetNumLobbyMembers(uqLobby) == 2; }, 3.0));
  EXPECT_TRUE(c.ss.Lobbies().IsInLobby(uqLobby));
  // A new instance finds it too.
  CStoreTestService d(uwLobbyPortTakeOver, "Dave");
  EXPECT_FALSE(d.ss.Rendezvous().IsDirectory());
  EXPECT_EQ(LobbySearch(d, {&b, &c, &d}, {{"Nonce", strNonce}}), std::vector<UQUAD>{uqLobby});
}

TEST(StoreLobbies, RequestsThatTheDirectoryNeverAnswersAreGivenUp) {
  // Something else holds the rendezvous port and answers nothing.
  struct SSilentPort {
    int iSocket;
    ~SSilentPort() {
      int iIgnored;
      if (iSocket >= 0) pltCloseSocket(iSocket, iIgnored);
    }
  };
  int iError = 0;
  const SSilentPort sp{pltOpenUdpSocket(iError)};
  const int iSilent = sp.iSocket;
  ASSERT_GE(iSilent, 0);
  ASSERT_TRUE(pltSetSocketNonBlocking(iSilent, iError));
  ASSERT_TRUE(pltBindSocket(iSilent, PLT_LOOPBACK_IP, uwLobbyPortSilent, iError));
  {
    CStoreTestClock stc;
    CStoreTestService a(uwLobbyPortSilent, "Alice");
    ASSERT_TRUE(a.ss.IsRunning());
    SLobbyEvents ev;
    ev.Listen(a.ss);
    a.ss.Lobbies().CreateLobby(STO_LOBBY_PUBLIC, 4);
    a.ss.Lobbies().JoinLobby(stoMakeLobbyID(77));
    a.ss.Lobbies().RequestLobbyList();
    a.ss.Lobbies().RequestLobbyData(stoMakeLobbyID(77));
    // Resent until just before the limit, then given up, each once.
    for (DOUBLE f = 0; f < STO_REQUEST_TIMEOUT - 0.3; f += 0.25) {
      stc.Advance(0.25);
      a.ss.RunCallbacks();
    }
    EXPECT_TRUE(ev.aseHeard.empty());
    stc.Advance(0.5);
    a.ss.RunCallbacks();
    ASSERT_EQ(ev.aseHeard.size(), 4u);
    EXPECT_EQ(ev.Find(SEK_LOBBY_CREATED)->se_iResult, STO_RESULT_TIMEOUT);
    EXPECT_EQ(ev.Find(SEK_LOBBY_ENTERED)->se_iResult, STO_ENTER_ERROR);
    EXPECT_EQ(ev.Find(SEK_LOBBY_MATCH_LIST)->se_iCount, 0);
    EXPECT_EQ(ev.Find(SEK_LOBBY_DATA_UPDATE)->se_ubFlag, 0);
    EXPECT_FALSE(a.ss.Rendezvous().IsDirectory());
    EXPECT_FALSE(a.ss.Rendezvous().IsRegistered());
    // What the port received were whole frames of this instance.
    UBYTE aub[STO_WIRE_MAX_DATAGRAM];
    ULONG ulIP;
    UWORD uwPort;
    INDEX ctFrames = 0;
    for (SLONG sl; (sl = pltReceiveDatagram(iSilent, aub, sizeof(aub), ulIP, uwPort)) >= 0;) {
      UBYTE ubKind;
      ULONG ulSequence;
      const UBYTE *pub;
      size_t ct;
      EXPECT_TRUE(stoWireOpen(aub, (size_t)sl, ubKind, ulSequence, pub, ct));
      EXPECT_EQ(uwPort, a.ss.Rendezvous().GetPeerPort());
      ctFrames++;
    }
    EXPECT_GT(ctFrames, 5 * 4);
  }
}

TEST(StoreLobbies, TheDirectoryAnswersWhileItsInstanceStalls) {
  CStoreTestService a(uwLobbyPortStalled, "Alice"), b(uwLobbyPortStalled, "Bob");
  ASSERT_TRUE(a.ss.Rendezvous().IsDirectory());
  // Alice's frames stall (a level loads): only Bob runs his callbacks.
  const UQUAD uqLobby = LobbyMake(b, {&b}, STO_LOBBY_PUBLIC);
  ASSERT_NE(uqLobby, 0u);
  const std::string strNonce = LobbyNonce();
  ASSERT_TRUE(b.ss.Lobbies().SetLobbyData(uqLobby, "Nonce", strNonce.c_str()));
  EXPECT_EQ(LobbySearch(b, {&b}, {{"Nonce", strNonce}}), std::vector<UQUAD>{uqLobby});
  EXPECT_FALSE(b.ss.Rendezvous().IsDirectory());
}

}  // namespace
