// The store environment's lobby session between two loopback services of
// one process: the lobby's type and data, joining by a lobby's identifier,
// peer-to-peer sessions only for the host, leaving, and the log lines of
// the lobby's answers.

#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamPlayerTable.h"
#include "Network/Store/SteamSession.h"
#include "Network/Store/SteamSockets.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/Messages/PlayerMessages.h"
#include "Network/Messages/VoiceMessages.h"
#include "Network/NetworkState.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/StorePeerToPeer.h"
#include "Platform/Store/StoreService.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// This file's own rendezvous ports, one a test.
const UWORD sst_uwPortTypes = 25771;
const UWORD sst_uwPortProperty = 25772;
const UWORD sst_uwPortJoin = 25773;
const UWORD sst_uwPortPlayers = 25774;
const UWORD sst_uwPortAgain = 25775;
const UWORD sst_uwPortAddress = 25777;

// One program instance: a service in a folder of its own, with the
// environment's lobby session and player table over it.
class CSessionsInstance {
public:
  std::filesystem::path si_pathFolder;
  CStoreService si_ss;
  CSteamGameEnvInterface si_sgei;

  // The steps build on one another: the folder is cleared, the service starts inside it, and the
  // session then gets pointers to the environment and to the running service. A failed start is
  // reported with EXPECT_TRUE because ASSERT_TRUE returns from its function, which a constructor
  // does not allow.
  CSessionsInstance(UWORD uwPort, const char *strPersona) {
    static INDEX ctFolders = 0;
    // The name joins the process's identifier and a count that goes up with each instance, so the
    // first two instances of process 812 get "vimo-sessions-812-0" and "vimo-sessions-812-1". Host
    // and guest of one test thus never share a store folder.
    si_pathFolder = std::filesystem::temp_directory_path() /
                    ("vimo-sessions-" + std::to_string(getpid()) + "-" + std::to_string(ctFolders++));
    // Process identifiers come round again, so a folder left by an earlier run that ended early
    // could bear the same name.
    std::filesystem::remove_all(si_pathFolder);
    SStoreSettings sset;
    sset.sset_strFolder = (si_pathFolder / "Store").string();
    sset.sset_strPersonaName = strPersona;
    // Instances meet through this port: a test that wants its host and guest to see each other
    // gives both the same one.
    sset.sset_uwRendezvousPort = uwPort;
    std::string strError;
    EXPECT_TRUE(si_ss.Start(sset, strError)) << strError;
    // This class owns both objects, and the environment holds plain pointers to them until the
    // destructor deletes them.
    si_sgei.sgei_pssSession = new CSteamSession(&si_sgei, &si_ss);
    si_sgei.sgei_pptPlayers = new CSteamPlayerTable;
  }
  // Takes things down in the reverse order: the table and the session go while the service still
  // runs, then the service stops, and its folder is removed last.
  ~CSessionsInstance() {
    delete si_sgei.sgei_pptPlayers;
    // The environment is a member and so is destroyed after this body. Its pointers are cleared to
    // keep it from seeing deleted objects.
    si_sgei.sgei_pptPlayers = nullptr;
    delete si_sgei.sgei_pssSession;
    si_sgei.sgei_pssSession = nullptr;
    si_ss.Stop();
    // The overload with an error code does not throw. An exception leaving a destructor would end
    // the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(si_pathFolder, ec);
  }
  CSteamSession &Session(void) { return *si_sgei.sgei_pssSession; }
  CStoreLobbies &Lobbies(void) { return si_ss.Lobbies(); }
};

// Runs both services' callbacks until the condition holds, at most 2 s.
BOOL SstPumpUntil(std::initializer_list<CSessionsInstance *> apsi, const std::function<bool(void)> &fDone) {
  // The steady clock does not jump when the system's time is set, so the limit holds.
  const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < tmEnd) {
    // Every service gets its turn before the condition is checked, since one side's answer can
    // depend on the other side's having run.
    for (CSessionsInstance *psi : apsi) psi->si_ss.RunCallbacks();
    if (fDone()) return TRUE;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The condition gets a last look after the time is up, so one that came true during the final
  // sleep still counts.
  return fDone();
}

// The lobbies a search of the instance finds (public ones only).
std::vector<UQUAD> SstSearch(CSessionsInstance &si, std::initializer_list<CSessionsInstance *> apsi) {
  // -1 stands for no answer yet. It has to differ from 0, which is a proper answer: a search that
  // found no lobby.
  INDEX ctFound = -1;
  const UQUAD uqCall = si.Lobbies().RequestLobbyList();
  si.si_ss.RegisterCallResult(uqCall, [&](const SStoreEvent &se) { ctFound = se.se_iCount; });
  SstPumpUntil(apsi, [&]() { return ctFound >= 0; });
  std::vector<UQUAD> auq;
  // If the search is never answered, the count is still -1, the loop does not run and the caller
  // gets an empty list.
  for (INDEX i = 0; i < ctFound; i++) auq.push_back(si.Lobbies().GetLobbyByIndex(i));
  return auq;
}

// The game is hosted here: a server interface is current, so the game is
// no local one.
class SteamSession : public testing::Test {
protected:
  std::unique_ptr<CServerInterface> ss_psi;
  CNetworkInterface *ss_pniSaved = nullptr;
  void SetUp(void) override {
    // Whatever interface was current before is kept and put back in TearDown, so these tests leave
    // the global setting as they found it.
    ss_pniSaved = netGetNetworkInterface();
    ss_psi = std::make_unique<CServerInterface>();
    netSetNetworkInterface(ss_psi.get());
  }
  void TearDown(void) override {
    // The old interface goes back before the server interface is destroyed, so the global pointer
    // does not point to a freed object in between.
    netSetNetworkInterface(ss_pniSaved);
    ss_psi.reset();
  }
  // Begins a hosted lobby with the counts and waits until it is made.
  static UQUAD HostLobby(CSessionsInstance &si, std::initializer_list<CSessionsInstance *> apsi, INDEX ctMaxPublic,
                         INDEX ctFullPublic, INDEX ctMaxPrivate, INDEX ctFullPrivate) {
    // The counts come before BeginLobby because the lobby's type is chosen from them.
    si.Session().SetSlotCounts(ctMaxPublic, ctFullPublic, ctMaxPrivate, ctFullPrivate);
    // An empty address with TRUE makes a new lobby. The guests in the tests below pass a lobby's
    // identifier as text with FALSE to join one.
    si.Session().BeginLobby("", TRUE);
    // This holds at once, before the store has answered: it tells who asked for the lobby, while
    // HasValidLobby tells whether it is there.
    EXPECT_TRUE(si.Session().IsCreatedHere());
    // A timeout is not reported here. It shows in the identifier returned, which callers check
    // with stoIsValidID.
    SstPumpUntil(apsi, [&]() { return si.Session().HasValidLobby(); });
    return si.Session().GetLobby();
  }
};

TEST_F(SteamSession, AHostWithoutPublicSlotsMakesAFriendsOnlyLobbyAndWritesItsData) {
  CSessionsInstance host(sst_uwPortTypes, "Host"), guest(sst_uwPortTypes, "Guest");
  // Both properties are set while there is no lobby. The environment keeps them, and they must
  // turn up in the data of every lobby made later.
  host.si_sgei.SetSessionProperty("Level", "Sample");
  host.si_sgei.SetSessionProperty("GameMode", "Cooperative");
  const struct {
    INDEX ctMaxPublic, ctFullPublic, ctMaxPrivate, ctFullPrivate;
    // In these cases a lobby is public when the public slots outnumber the full private ones: 0
    // against 1 is not, 1 against 0 is, 2 against 1 is, and 1 against 1 is not.
    BOOL bPublic;
  } aCases[] = {
    {0, 0, 2, 1, FALSE},
    // The host fills the only public slot: still a public lobby.
    {1, 1, 0, 0, TRUE},
    {2, 0, 1, 1, TRUE},
    // Not more public slots than full private ones.
    {1, 0, 2, 1, FALSE},
  };
  for (const auto &c : aCases) {
    const std::string strCase = std::to_string(c.ctMaxPublic) + " " + std::to_string(c.ctFullPublic) + " " +
                                std::to_string(c.ctMaxPrivate) + " " + std::to_string(c.ctFullPrivate);
    // The collector is made anew for each case and before the lobby is begun, so the line it finds
    // belongs to this round's lobby.
    CLogLines ll;
    const UQUAD uqLobby = HostLobby(host, {&host, &guest}, c.ctMaxPublic, c.ctFullPublic, c.ctMaxPrivate,
                                    c.ctFullPrivate);
    ASSERT_TRUE(stoIsValidID(uqLobby)) << strCase;
    EXPECT_TRUE(ll.Has("Created lobby: " + stoIDToText(uqLobby) + "\n")) << strCase;
    // The guest does the searching, as the question is what another user can see.
    const std::vector<UQUAD> auqFound = SstSearch(guest, {&host, &guest});
    const BOOL bFound = std::find(auqFound.begin(), auqFound.end(), uqLobby) != auqFound.end();
    EXPECT_EQ(bFound, c.bPublic) << strCase;

    // The guest reads the lobby's data.
    BOOL bData = FALSE;
    // The callback is registered before the data is asked for. Joining the results with |= keeps a
    // later update for some other lobby from undoing the match.
    const INDEX iRegistration =
      guest.si_ss.RegisterCallback(SEK_LOBBY_DATA_UPDATE, [&](const SStoreEvent &se) { bData |= se.se_uqID == uqLobby; });
    // The guest asks by identifier and without joining. This must work for the friends-only
    // lobbies too, though its search did not list them.
    ASSERT_TRUE(guest.Lobbies().RequestLobbyData(uqLobby));
    SstPumpUntil({&host, &guest}, [&]() { return bData; });
    // The callback refers to this round's local variables, so it must be gone before they are.
    guest.si_ss.UnregisterCallback(iRegistration);
    const std::vector<std::pair<std::string, std::string>> aExpected = {
      {"Server", "Host"},
      {"HostID", stoIDToText(host.si_ss.GetUserID())},
      {"MaxPublicSlots", std::to_string(c.ctMaxPublic)},
      {"FullPublicSlots", std::to_string(c.ctFullPublic)},
      {"MaxPrivateSlots", std::to_string(c.ctMaxPrivate)},
      {"FullPrivateSlots", std::to_string(c.ctFullPrivate)},
      {"Level", "Sample"},
      {"GameMode", "Cooperative"},
    };
    for (const auto &[strKey, strValue] : aExpected) {
      EXPECT_EQ(guest.Lobbies().GetLobbyData(uqLobby, strKey.c_str()), strValue) << strCase << " " << strKey;
    }
    // Each round begins without a lobby, so the next BeginLobby does not meet the one of this
    // case.
    EXPECT_EQ(host.Session().LeaveLobby(), 0);
  }
}

TEST_F(SteamSession, ASessionPropertyWritesTheLobbyOnlyWhenItsValueChanges) {
  CSessionsInstance host(sst_uwPortProperty, "Host");
  // The environment remembers this value from before the lobby existed, and the later calls are
  // compared with it.
  host.si_sgei.SetSessionProperty("Level", "Sample");
  const UQUAD uqLobby = HostLobby(host, {&host}, 2, 1, 0, 0);
  ASSERT_TRUE(stoIsValidID(uqLobby));
  // Written behind the session's back: an unchanged property writes nothing
  // over it.
  ASSERT_TRUE(host.Lobbies().SetLobbyData(uqLobby, "Level", "Elsewhere"));
  // FALSE means that nothing changed. The comparison is with the environment's own copy, "Sample",
  // and not with the lobby, which holds "Elsewhere" by now; that is how the foreign value
  // survives.
  EXPECT_FALSE(host.si_sgei.SetSessionProperty("Level", "Sample"));
  EXPECT_EQ(host.Lobbies().GetLobbyData(uqLobby, "Level"), "Elsewhere");
  EXPECT_TRUE(host.si_sgei.SetSessionProperty("Level", "Harbour"));
  EXPECT_EQ(host.Lobbies().GetLobbyData(uqLobby, "Level"), "Harbour");
  // The slot counts go in as they change.
  host.si_sgei.SetSlotCounts(3, 2, 1, 0);
  // The counts went from 2, 1, 0, 0 to 3, 2, 1, 0, so the full public slots rise from 1 to 2 and
  // the private ones from 0 to 1.
  EXPECT_EQ(host.Lobbies().GetLobbyData(uqLobby, "FullPublicSlots"), "2");
  EXPECT_EQ(host.Lobbies().GetLobbyData(uqLobby, "MaxPrivateSlots"), "1");

  // A value past the lobby's limit goes in cut; one the lobby refuses (an
  // empty key) is logged.
  host.si_sgei.SetSessionProperty("Long", std::string(1500, 'x').c_str());
  EXPECT_EQ(host.Lobbies().GetLobbyData(uqLobby, "Long"), std::string(STO_LOBBY_DATA_MAX, 'x'));
  CLogLines ll(LL_ERROR);
  host.si_sgei.SetSessionProperty("", "v");
  // The line shows key and value joined by "=", so with an empty key it begins with the sign
  // itself.
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Cannot set lobby data =v\n"}));

  // Without a lobby nothing is written and nothing is logged.
  host.si_sgei.LeaveLobby();
  host.si_sgei.SetSessionProperty("Level", "Moor");
  // The one line is still that of the empty key: neither leaving nor the property set afterwards
  // has added an error.
  EXPECT_EQ(ll.Lines().size(), 1u);
}

TEST_F(SteamSession, AClientJoinsTheLobbyItsAddressNamesAndAcceptsNoPeerToPeerSession) {
  CSessionsInstance host(sst_uwPortJoin, "Host"), guest(sst_uwPortJoin, "Guest");
  const UQUAD uqLobby = HostLobby(host, {&host, &guest}, 2, 1, 0, 0);
  ASSERT_TRUE(stoIsValidID(uqLobby));
  CLogLines ll;
  // The address is the lobby's identifier as text, the same form that a player's connect address
  // takes in the socket test below.
  guest.Session().BeginLobby(stoIDToText(uqLobby).c_str(), FALSE);
  EXPECT_TRUE(SstPumpUntil({&host, &guest}, [&]() { return guest.Session().GetLobby() == uqLobby; }));
  // Joining must not mark the lobby as the guest's own, since that mark sets the host apart from
  // its clients.
  EXPECT_FALSE(guest.Session().IsCreatedHere());
  EXPECT_TRUE(ll.Has("Entered lobby: " + stoIDToText(uqLobby) + "\n"));

  // The host's packet reaches a guest that does not take it.
  const UQUAD uqHost = host.si_ss.GetUserID();
  const UBYTE aub[3] = {7, 8, 9};
  ASSERT_TRUE(host.si_ss.PeerToPeer().SendP2PPacket(guest.si_ss.GetUserID(), aub, sizeof(aub), FALSE));
  ULONG ulSize = 0;
  // The test wants to see that nothing happens, so there is no condition to wait for. It pumps a
  // fixed 40 rounds of 5 ms, at least 200 ms, to give the packet time to arrive.
  for (INDEX i = 0; i < 40; i++) {
    guest.si_ss.RunCallbacks();
    host.si_ss.RunCallbacks();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(guest.si_ss.PeerToPeer().IsSessionOpen(uqHost));
  EXPECT_FALSE(guest.si_ss.PeerToPeer().IsP2PPacketAvailable(ulSize));
  // The host takes the packets of a newcomer.
  CSessionsInstance other(sst_uwPortJoin, "Other");
  // (It knows the host once its registration is answered.)
  ASSERT_TRUE(SstPumpUntil({&host, &guest, &other},
                           [&]() { return other.si_ss.PeerToPeer().SendP2PPacket(uqHost, aub, sizeof(aub), FALSE); }));
  // Nothing in the test accepts this session. The host's own lobby session does it while the
  // callbacks run, which the guest's did not do for the host's packet.
  EXPECT_TRUE(SstPumpUntil({&host, &guest, &other},
                           [&]() { return host.si_ss.PeerToPeer().IsSessionOpen(other.si_ss.GetUserID()); }));
  EXPECT_TRUE(SstPumpUntil({&host, &guest, &other}, [&]() { return host.si_ss.PeerToPeer().IsP2PPacketAvailable(ulSize); }));

  // Leaving clears the lobby; leaving without one answers 0 and changes
  // nothing.
  EXPECT_EQ(guest.Session().LeaveLobby(), 0);
  EXPECT_EQ(guest.Session().GetLobby(), 0u);
  // Without a lobby the counts are merely stored. The four different numbers show that the second
  // LeaveLobby leaves them alone and that none has landed in another's place.
  guest.Session().SetSlotCounts(1, 2, 3, 4);
  EXPECT_EQ(guest.Session().LeaveLobby(), 0);
  EXPECT_EQ(guest.Session().ss_ctMaxPublic, 1);
  EXPECT_EQ(guest.Session().ss_ctFullPrivate, 4);
  EXPECT_FALSE(guest.Session().IsCreatedHere());
  // The guest's leaving concerns the guest alone: the host still holds the lobby.
  EXPECT_EQ(host.Session().GetLobby(), uqLobby);
}

TEST_F(SteamSession, APlayerJoiningIsAnnouncedAndNamedByItsPersona) {
  CSessionsInstance host(sst_uwPortPlayers, "Host"), guest(sst_uwPortPlayers, "Guest");
  const UQUAD uqLobby = HostLobby(host, {&host, &guest}, 2, 1, 0, 0);
  guest.Session().BeginLobby(stoIDToText(uqLobby).c_str(), FALSE);
  ASSERT_TRUE(SstPumpUntil({&host, &guest}, [&]() { return guest.Session().GetLobby() == uqLobby; }));
  const UQUAD uqHost = host.si_ss.GetUserID();

  // The host's own player joins: its entry is local and the clients hear.
  ss_psi->si_ancConnections[3].nc_iState = NCS_CONNECTED;
  // Connection 3 was marked connected by hand and has no client behind it, so the announcement has
  // one receiver and stays in that connection's outgoing list, where the test can read it.
  host.si_sgei.OnPlayerJoined(NET_SERVER_SLOT);
  const CSteamPlayer *psp = host.si_sgei.sgei_pptPlayers->FindByPlayer(NET_SERVER_SLOT);
  ASSERT_NE(psp, nullptr);
  EXPECT_TRUE(psp->sp_bLocal);
  EXPECT_EQ(psp->sp_uqUser, uqHost);
  auto &apnm = ss_psi->si_ancConnections[3].nc_ssSocket.ss_apnmOutgoing;
  // The checks below read the first element, so an empty list must end the test here.
  ASSERT_EQ(apnm.size(), 1u);
  // The type is checked before the cast, which would otherwise read a different message as a
  // player's.
  ASSERT_EQ(apnm.front()->nm_ulType, (ULONG)NMT_PLAYER_ADD);
  EXPECT_EQ(static_cast<const CNMPlayerAdd *>(apnm.front())->nmp_uqUser, uqHost);

  // The guest, a client, learns of the host's player and names it.
  netSetNetworkInterface(nullptr);
  // Both roles are played in one process over global state. For the guest's part the server
  // interface is taken away and a fresh state put in; the saved one returns before the host goes
  // on.
  const SNetworkState nsSaved = netGetState();
  netSetState(SNetworkState{});
  // The host's queued message is handed straight to the guest, so what one side writes is what the
  // other reads, with no connection between them.
  EXPECT_TRUE(guest.si_sgei.HandleNetworkMessage(apnm.front()));
  CString strName;
  guest.si_sgei.GetPlayerName(strName, NET_SERVER_SLOT);
  EXPECT_STREQ(strName.ConstData(), "Host");
  // No player is known in slot 3. The name comes back empty and must replace the "Host" left in
  // the string by the call before.
  guest.si_sgei.GetPlayerName(strName, 3);
  EXPECT_STREQ(strName.ConstData(), "");
  // The host mutes the guest: the guest marks the host's entry.
  CNMVoiceMute nmvm;
  // The user who mutes comes first and the one muted second. As the second is the guest itself, it
  // marks the entry of the first.
  nmvm.SetUsers(uqHost, guest.si_ss.GetUserID());
  EXPECT_TRUE(guest.si_sgei.HandleNetworkMessage(&nmvm));
  EXPECT_TRUE(guest.si_sgei.sgei_pptPlayers->FindByUser(uqHost)->sp_bHasMutedUs);
  CNMVoiceUnmute nmvu;
  nmvu.SetUsers(uqHost, guest.si_ss.GetUserID());
  EXPECT_TRUE(guest.si_sgei.HandleNetworkMessage(&nmvu));
  EXPECT_FALSE(guest.si_sgei.sgei_pptPlayers->FindByUser(uqHost)->sp_bHasMutedUs);
  // Its leaving removes the entry.
  netSetState(nsSaved);
  // The host's role is restored before the player leaves, as the news goes out through the current
  // server interface.
  netSetNetworkInterface(ss_psi.get());
  host.si_sgei.OnPlayerLeft(NET_SERVER_SLOT);
  EXPECT_EQ(host.si_sgei.sgei_pptPlayers->FindByPlayer(NET_SERVER_SLOT), nullptr);
  // The second message tells the clients of the leaving, next to the one from the joining.
  EXPECT_EQ(apnm.size(), 2u);
  // The test deletes the queued messages itself and then empties the list, so no freed pointer
  // stays in the connection.
  for (CNetworkMessage *pnm : apnm) delete pnm;
  apnm.clear();
}

TEST_F(SteamSession, ALobbyAskedForAgainBeforeTheAnswerLeavesTheFirstOneMade) {
  CSessionsInstance host(sst_uwPortAgain, "Host");
  std::vector<UQUAD> auqMade;
  // Both creations are recorded in the order of their answers, so the front is the first lobby and
  // the back the second.
  host.si_ss.RegisterCallback(SEK_LOBBY_CREATED, [&](const SStoreEvent &se) { auqMade.push_back(se.se_uqID); });
  host.Session().SetSlotCounts(2, 1, 0, 0);
  host.Session().BeginLobby("", TRUE);
  // No callbacks have run since the first request, so its answer is still to come when the second
  // one is made.
  host.Session().BeginLobby("", TRUE);
  // A valid lobby alone would not do, for it could be the first one with the second still on its
  // way.
  ASSERT_TRUE(SstPumpUntil({&host}, [&]() { return auqMade.size() == 2 && host.Session().HasValidLobby(); }));
  const UQUAD uqKept = host.Session().GetLobby();
  EXPECT_EQ(uqKept, auqMade.back());
  EXPECT_TRUE(host.Lobbies().IsInLobby(uqKept));
  // The session has left the first lobby by itself; otherwise the host would be a member of two.
  EXPECT_FALSE(host.Lobbies().IsInLobby(auqMade.front()));
  // Its data is the kept lobby's only.
  EXPECT_EQ(host.Lobbies().GetLobbyData(uqKept, "Server"), "Host");
}

TEST_F(SteamSession, AJoinedLobbysAddressLeadsToItsHostUnderTheLobbysText) {
  CSessionsInstance host(sst_uwPortAddress, "Host");
  const UQUAD uqLobby = HostLobby(host, {&host}, 2, 1, 0, 0);
  ASSERT_TRUE(stoIsValidID(uqLobby));
  // The guest is the process's service, which the sockets ask.
  const std::filesystem::path pathGuest =
    std::filesystem::temp_directory_path() / ("vimo-sessions-guest-" + std::to_string(getpid()));
  SStoreSettings sset;
  sset.sset_strFolder = (pathGuest / "Store").string();
  sset.sset_strPersonaName = "Guest";
  sset.sset_uwRendezvousPort = sst_uwPortAddress;
  std::string strError;
  ASSERT_TRUE(stoStartService(sset, strError)) << strError;
  // The reference is to the process's own service and ends with stoStopService.
  CStoreService &ssGuest = *stoGetService();
  {
    // The inner block destroys the session and its environment before the service they use is
    // stopped.
    CGameEnvInterface geiGuest;
    CSteamSession ssnGuest(&geiGuest, &ssGuest);
    ssnGuest.BeginLobby(stoIDToText(uqLobby).c_str(), FALSE);
    // The loop is written out because SstPumpUntil takes instances, and this guest is a bare
    // service.
    const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (ssnGuest.GetLobby() != uqLobby && std::chrono::steady_clock::now() < tmEnd) {
      host.si_ss.RunCallbacks();
      ssGuest.RunCallbacks();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ssnGuest.GetLobby(), uqLobby);
    CSteamSocketsAPI ssa;
    const CString strLobby = stoIDToText(uqLobby).c_str();
    const SNetworkAddress na = ssa.ParseAddress(strLobby, 0);
    // The lobby's identifier went in and the host's comes out, so packets go to a user, while the
    // text keeps naming the lobby.
    EXPECT_EQ(netStoreIDOf(na), host.si_ss.GetUserID());
    EXPECT_STREQ(na.na_strHost, strLobby);
  }
  stoStopService();
  std::error_code ec;
  std::filesystem::remove_all(pathGuest, ec);
}

// The lobby's answers as the log tells them, without a service.
TEST(SteamSessionLog, TheLobbysAnswersAreLoggedByResult) {
  // The results 99 and 0 have no text of their own and stand for the fallback line of each kind of
  // answer.
  const struct {
    StoreEventKind sek;
    INDEX iResult;
    const char *strLine;
  } aCases[] = {
    {SEK_LOBBY_CREATED, STO_RESULT_FAIL, "Cannot start lobby: The server responded, but with an unknown internal error\n"},
    {SEK_LOBBY_CREATED, STO_RESULT_NO_CONNECTION,
     "Cannot start lobby: Your Steam client doesn't have a connection to the back-end\n"},
    {SEK_LOBBY_CREATED, STO_RESULT_ACCESS_DENIED,
     "Cannot start lobby: Your game isn't set to allow lobbies, or your client does haven't rights to play the game.\n"},
    {SEK_LOBBY_CREATED, STO_RESULT_TIMEOUT,
     "Cannot start lobby: You sent the message to the Steam servers, but it didn't respond\n"},
    {SEK_LOBBY_CREATED, STO_RESULT_LIMIT_EXCEEDED, "Cannot start lobby: Your game client has created too many lobbies.\n"},
    {SEK_LOBBY_CREATED, 99, "Cannot start lobby: Unknown error.\n"},
    {SEK_LOBBY_ENTERED, STO_ENTER_DOESNT_EXIST, "Cannot join lobby: Lobby doesn't exist (probably closed).\n"},
    {SEK_LOBBY_ENTERED, STO_ENTER_NOT_ALLOWED,
     "Cannot join lobby: General Denied - You don't have the permissions needed to join the lobby.\n"},
    {SEK_LOBBY_ENTERED, STO_ENTER_FULL, "Cannot join lobby: Lobby has reached its maximum size.\n"},
    {SEK_LOBBY_ENTERED, STO_ENTER_ERROR, "Cannot join lobby: Unexpected Error.\n"},
    {SEK_LOBBY_ENTERED, STO_ENTER_BANNED, "Cannot join lobby: You are banned from this lobby room and may not join.\n"},
    {SEK_LOBBY_ENTERED, 0, "Cannot join lobby: Unknown error.\n"},
  };
  const UQUAD uqLobby = stoMakeLobbyID(0x4321);
  for (const auto &c : aCases) {
    // With neither an environment nor a service, the handling of a refusal must get by without
    // touching either.
    CSteamSession ss(nullptr, nullptr);
    SStoreEvent se;
    se.se_sekKind = c.sek;
    se.se_iResult = c.iResult;
    se.se_uqID = uqLobby;
    CLogLines ll(LL_ERROR);
    if (c.sek == SEK_LOBBY_CREATED) {
      // A handler expects the state that a request leaves behind: this mark for a lobby asked for
      // here, ss_uqJoining for one being joined.
      ss.ss_ubCreated = 1;
      ss.OnLobbyCreated(se);
    } else {
      ss.ss_uqJoining = uqLobby;
      ss.OnLobbyEnter(se);
    }
    EXPECT_EQ(ll.Lines(), (std::vector<std::string>{c.strLine})) << c.iResult;
    // The game goes on without a lobby.
    EXPECT_EQ(ss.GetLobby(), 0u) << c.iResult;
  }
  // An entry into another lobby than the one made here is told.
  CSteamSession ss(nullptr, nullptr);
  // The session is put in the state of a host whose lobby is 0x4321, and the entry that follows
  // names 0x4322.
  ss.ss_ubCreated = 1;
  ss.ss_uqLobby = uqLobby;
  SStoreEvent se;
  se.se_iResult = STO_ENTER_SUCCESS;
  se.se_uqID = stoMakeLobbyID(0x4322);
  CLogLines ll;
  ss.OnLobbyEnter(se);
  EXPECT_TRUE(ll.Has("Entered lobby is different than created one!\n"));
  // The mismatch is told, but the lobby made here is kept.
  EXPECT_EQ(ss.GetLobby(), uqLobby);
  // The session goes back to having no lobby before it is destroyed, as it has no service through
  // which to leave one.
  ss.ss_ubCreated = 0;
  ss.ss_uqLobby = 0;
}

}  // namespace
