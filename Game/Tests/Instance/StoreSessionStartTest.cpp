// A game's start and end on the store environment: a hosted game publishes
// its properties into a new lobby, a client joins the lobby it connects
// through, and the session's end leaves it.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamPlayerTable.h"
#include "Network/Store/SteamSession.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/StoreService.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <unistd.h>

namespace pit {
namespace {

// This file's own rendezvous port.
const UWORD ssst_uwPort = 25776;

class StoreSessionStart : public InstanceFixture {
protected:
  std::filesystem::path ssst_pathFolder;
  CStoreService ssst_ss;
  CSteamGameEnvInterface ssst_sgei;
  std::unique_ptr<CServerInterface> ssst_psi;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    ssst_pathFolder = std::filesystem::temp_directory_path() / ("vimo-store-start-" + std::to_string(getpid()));
    std::filesystem::remove_all(ssst_pathFolder);
    SStoreSettings sset;
    sset.sset_strFolder = (ssst_pathFolder / "Store").string();
    sset.sset_strPersonaName = "Host";
    sset.sset_uwRendezvousPort = ssst_uwPort;
    std::string strError;
    ASSERT_TRUE(ssst_ss.Start(sset, strError)) << strError;
    ssst_sgei.sgei_pssSession = new CSteamSession(&ssst_sgei, &ssst_ss);
    ssst_sgei.sgei_pptPlayers = new CSteamPlayerTable;
    genvSetCurrent(&ssst_sgei);
    ssst_psi = std::make_unique<CServerInterface>();
    netSetNetworkInterface(ssst_psi.get());
  }
  void TearDown(void) override {
    netSetNetworkInterface(nullptr);
    InstanceFixture::TearDown();
    ssst_psi.reset();
    genvSetCurrent(nullptr);
    delete ssst_sgei.sgei_pptPlayers;
    ssst_sgei.sgei_pptPlayers = nullptr;
    delete ssst_sgei.sgei_pssSession;
    ssst_sgei.sgei_pssSession = nullptr;
    ssst_ss.Stop();
    std::error_code ec;
    std::filesystem::remove_all(ssst_pathFolder, ec);
  }
  BOOL PumpUntil(const std::function<bool(void)> &fDone) {
    const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < tmEnd && !fDone()) {
      ssst_ss.RunCallbacks();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return fDone();
  }
};

TEST_F(StoreSessionStart, AHostedGamesLobbyHoldsItsPropertiesUntilTheSessionEnds) {
  // A stale entry of an earlier game goes with the start.
  ssst_sgei.sgei_pptPlayers->AddOrUpdate(4, FALSE, stoMakeUserID(77));
  ssst_sgei.SetSlotCounts(3, 1, 1, 0);
  ssst_sgei.OnServerStarted();
  EXPECT_TRUE(ssst_sgei.IsInPlatformSession());
  EXPECT_EQ(ssst_sgei.sgei_pptPlayers->ppt_cspPlayers.Count(), 0);
  CSteamSession &ss = *ssst_sgei.sgei_pssSession;
  ASSERT_TRUE(PumpUntil([&]() { return ss.HasValidLobby(); }));
  // No world runs: the game is in the menus.
  EXPECT_EQ(ssst_ss.Lobbies().GetLobbyData(ss.GetLobby(), "Presence"), "InMenus");
  EXPECT_EQ(ssst_ss.Lobbies().GetLobbyData(ss.GetLobby(), "MaxPublicSlots"), "3");
  EXPECT_EQ(ssst_ss.Lobbies().GetLobbyData(ss.GetLobby(), "Server"), "Host");

  // The host's own player joins as the game's player 16.
  ssst_sgei.OnPlayerJoined(16);
  CString strName;
  ssst_sgei.GetPlayerName(strName, 16);
  EXPECT_STREQ(strName.ConstData(), "Host");

  const UQUAD uqLobby = ss.GetLobby();
  ssst_sgei.OnSessionEnded();
  EXPECT_FALSE(ssst_sgei.IsInPlatformSession());
  EXPECT_FALSE(ss.HasValidLobby());
  EXPECT_FALSE(ss.IsCreatedHere());
  EXPECT_EQ(ssst_sgei.sgei_pptPlayers->ppt_cspPlayers.Count(), 0);
  EXPECT_FALSE(ssst_ss.Lobbies().IsInLobby(uqLobby));
}

TEST_F(StoreSessionStart, AClientThroughALobbyJoinsItAndALocalGameHasNoLobby) {
  // Another instance hosts the lobby.
  CStoreService ssOther;
  SStoreSettings sset;
  sset.sset_strFolder = (ssst_pathFolder / "Other").string();
  sset.sset_strPersonaName = "Other";
  sset.sset_uwRendezvousPort = ssst_uwPort;
  std::string strError;
  ASSERT_TRUE(ssOther.Start(sset, strError)) << strError;
  UQUAD uqLobby = 0;
  const UQUAD uqCall = ssOther.Lobbies().CreateLobby(STO_LOBBY_PUBLIC, 4);
  ssOther.RegisterCallResult(uqCall, [&](const SStoreEvent &se) { uqLobby = se.se_uqID; });
  auto fPumpBoth = [&](const std::function<bool(void)> &fDone) {
    return PumpUntil([&]() {
      ssOther.RunCallbacks();
      return fDone();
    });
  };
  ASSERT_TRUE(fPumpBoth([&]() { return uqLobby != 0; }));

  CSteamSession &ss = *ssst_sgei.sgei_pssSession;
  ssst_sgei.OnClientStarted(stoIDToText(uqLobby).c_str());
  EXPECT_TRUE(ssst_sgei.IsInPlatformSession());
  EXPECT_TRUE(fPumpBoth([&]() { return ss.GetLobby() == uqLobby; }));
  EXPECT_FALSE(ss.IsCreatedHere());

  ssst_sgei.OnSessionEnded();
  EXPECT_FALSE(ssst_ss.Lobbies().IsInLobby(uqLobby));
  // A client that connects by another address (an IP address, a user) has
  // no lobby of its own.
  for (const std::string &strAddress : {std::string("127.0.0.1"), stoIDToText(ssOther.GetUserID())}) {
    ssst_sgei.OnClientStarted(strAddress.c_str());
    EXPECT_FALSE(ss.IsCreatedHere()) << strAddress;
    EXPECT_EQ(ss.ss_uqJoining, 0u) << strAddress;
    ssst_sgei.OnSessionEnded();
  }

  // A local game: no lobby is begun.
  netSetNetworkInterface(nullptr);
  ssst_sgei.OnServerStarted();
  EXPECT_FALSE(ss.IsCreatedHere());
  EXPECT_EQ(ss.ss_uqJoining, 0u);
  ssOther.Stop();
}

}  // namespace
}  // namespace pit
