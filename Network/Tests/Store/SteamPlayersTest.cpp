// The store environment's player table and its player and voice messages:
// what a newcomer learns, removals, and the server's rule that a client
// speaks only for its own player.

#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamPlayerTable.h"
#include "Network/Store/SteamSockets.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/Messages/PlayerMessages.h"
#include "Network/Messages/VoiceMessages.h"
#include "Network/NetworkState.h"
#include "Platform/Store/StoreIDs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const UQUAD spt_uqHost = stoMakeUserID(1000);
const UQUAD spt_uqTwo = stoMakeUserID(1002);
const UQUAD spt_uqFive = stoMakeUserID(1005);
const UQUAD spt_uqNew = stoMakeUserID(1009);

std::string SptText(UQUAD uq) { return stoIDToText(uq); }

// A message as the tests compare them.
std::string SptDescribe(const CNetworkMessage &nm) {
  switch (nm.nm_ulType) {
    case NMT_PLAYER_ADD: {
      const auto &nmp = static_cast<const CNMPlayerAdd &>(nm);
      return "add " + std::to_string(nmp.nmp_iPlayer) + " " + SptText(nmp.nmp_uqUser);
    }
    case NMT_PLAYER_REMOVE: {
      const auto &nmp = static_cast<const CNMPlayerRemove &>(nm);
      return "remove " + std::to_string(nmp.nmp_iPlayer) + " " + SptText(nmp.nmp_uqUser);
    }
    case NMT_USING_VOICE: {
      const auto &nmuv = static_cast<const CNMUsingVoice &>(nm);
      return "voice " + std::to_string(nmuv.nmuv_iPlayer) + " " + SptText(nmuv.nmuv_uqUser) + " " +
             std::to_string(nmuv.nmuv_bUsingVoice);
    }
    case NMT_VOICE_MUTE: return "mute";
    case NMT_VOICE_UNMUTE: return "unmute";
    case NMT_VOICE_DATA: return "data " + std::to_string(static_cast<const CNMVoiceData &>(nm).nmvd_iPlayer);
    default: return "type " + std::to_string(nm.nm_ulType);
  }
}

// A server that is never started: what the environment sends stays in its
// connections' queues.
class SteamPlayers : public testing::Test {
protected:
  CSteamGameEnvInterface sp_sgei;
  std::unique_ptr<CServerInterface> sp_psi;
  CNetworkInterface *sp_pniSaved = nullptr;
  SNetworkState sp_nsSaved;

  void SetUp(void) override {
    sp_pniSaved = netGetNetworkInterface();
    sp_nsSaved = netGetState();
    sp_psi = std::make_unique<CServerInterface>();
    netSetNetworkInterface(sp_psi.get());
    sp_sgei.sgei_pptPlayers = new CSteamPlayerTable;
    dbgRearmCodeGuardSites();
  }
  void TearDown(void) override {
    netSetNetworkInterface(sp_pniSaved);
    netSetState(sp_nsSaved);
    sp_psi.reset();
    delete sp_sgei.sgei_pptPlayers;
    sp_sgei.sgei_pptPlayers = nullptr;
  }
  CSteamPlayerTable &Table(void) { return *sp_sgei.sgei_pptPlayers; }
  // The messages waiting for a connection, taken.
  std::vector<std::string> TakeSent(INDEX iClient) {
    std::vector<std::string> astr;
    auto &apnm = sp_psi->si_ancConnections[iClient].nc_ssSocket.ss_apnmOutgoing;
    for (CNetworkMessage *pnm : apnm) astr.push_back(SptDescribe(*pnm));
    for (CNetworkMessage *pnm : apnm) delete pnm;
    apnm.clear();
    return astr;
  }
  // The table as "index identifier local" lines, in its order.
  std::vector<std::string> Entries(void) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < Table().ppt_cspPlayers.Count(); i++) {
      const CSteamPlayer &sp = *Table().ppt_cspPlayers[i];
      astr.push_back(std::to_string(sp.sp_iPlayer) + " " + SptText(sp.sp_uqUser) + (sp.sp_bLocal ? " local" : ""));
    }
    return astr;
  }
  // A message received from a client's connection.
  BOOL ReceiveFrom(INDEX iClient, CNetworkMessage &nm) {
    sp_psi->si_iCurrentConnection = iClient;
    const BOOL bHandled = sp_sgei.HandleNetworkMessage(&nm);
    sp_psi->si_iCurrentConnection = -1;
    return bHandled;
  }
  // The host's own player and the client of connection 2 (using voice), with
  // client 5 when asked.
  void SeatPlayers(BOOL bFive) {
    Table().AddOrUpdate(NET_SERVER_SLOT, TRUE, spt_uqHost);
    Table().AddOrUpdate(2, FALSE, spt_uqTwo).sp_bUsingVoice = TRUE;
    if (bFive) Table().AddOrUpdate(5, FALSE, spt_uqFive);
    for (INDEX i = 0; i < NET_CONNECTIONS; i++) TakeSent(i);
  }
};

TEST_F(SteamPlayers, ANewcomerLearnsEveryOtherPlayerAndItsVoiceBeforeItsOwnEntryIsStored) {
  SeatPlayers(FALSE);
  CNMPlayerAdd nmpa;
  nmpa.Set(7, spt_uqNew);
  EXPECT_TRUE(ReceiveFrom(7, nmpa));
  // Each player as an add followed by its voice state; none names the
  // newcomer itself, whose entry did not exist yet.
  EXPECT_EQ(TakeSent(7), (std::vector<std::string>{
                           "add 16 " + SptText(spt_uqHost), "voice 16 " + SptText(spt_uqHost) + " 0",
                           "add 2 " + SptText(spt_uqTwo), "voice 2 " + SptText(spt_uqTwo) + " 1",
                         }));
  // The others hear of the newcomer; the host's own player is not sent to.
  EXPECT_EQ(TakeSent(2), (std::vector<std::string>{"add 7 " + SptText(spt_uqNew)}));
  EXPECT_TRUE(TakeSent(NET_SERVER_SLOT).empty());
  EXPECT_EQ(Entries(), (std::vector<std::string>{"16 " + SptText(spt_uqHost) + " local", "2 " + SptText(spt_uqTwo),
                                                 "7 " + SptText(spt_uqNew)}));
}

TEST_F(SteamPlayers, ARemovalTellsTheOtherRemotePlayersAndAnUnknownOneChangesNothing) {
  SeatPlayers(TRUE);
  EXPECT_TRUE(Table().Remove(2));
  EXPECT_EQ(TakeSent(5), (std::vector<std::string>{"remove 2 " + SptText(spt_uqTwo)}));
  EXPECT_TRUE(TakeSent(2).empty());
  EXPECT_FALSE(Table().Remove(2));

  // A client's removal of a player the table does not know.
  const std::vector<std::string> astrBefore = Entries();
  CNMPlayerRemove nmpr;
  nmpr.Set(5, spt_uqFive);
  netSetNetworkInterface(nullptr);
  netSetState(SNetworkState{});
  CNMPlayerRemove nmprUnknown;
  nmprUnknown.Set(9, stoMakeUserID(4444));
  EXPECT_TRUE(sp_sgei.HandleNetworkMessage(&nmprUnknown));
  EXPECT_EQ(Entries(), astrBefore);
  EXPECT_TRUE(sp_sgei.HandleNetworkMessage(&nmpr));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"16 " + SptText(spt_uqHost) + " local"}));
}

TEST_F(SteamPlayers, AClientSpeaksOnlyForItsOwnPlayerAndIsWarnedOfOnce) {
  SeatPlayers(TRUE);
  CLogLines ll(LL_WARNING);
  CNMPlayerAdd nmpaOther, nmpaStolen;
  nmpaOther.Set(5, spt_uqNew);
  nmpaStolen.Set(2, spt_uqFive);
  CNMPlayerRemove nmprOther;
  nmprOther.Set(5, spt_uqFive);
  CNMVoiceMute nmvm;
  nmvm.SetUsers(spt_uqFive, spt_uqHost);
  CNMVoiceUnmute nmvu;
  nmvu.SetUsers(spt_uqFive, spt_uqHost);
  CNMUsingVoice nmuvOther, nmuvWrongUser;
  nmuvOther.Set(5, spt_uqFive, TRUE);
  nmuvWrongUser.Set(2, spt_uqFive, TRUE);
  CNMVoiceData nmvd;
  UBYTE aub[4] = {1, 2, 3, 4};
  nmvd.SetVoiceData(5, 4, aub);
  CNetworkMessage *apnm[] = {&nmpaOther, &nmpaStolen, &nmprOther, &nmvm, &nmvu, &nmuvOther, &nmuvWrongUser, &nmvd};
  for (CNetworkMessage *pnm : apnm) EXPECT_TRUE(ReceiveFrom(2, *pnm)) << SptDescribe(*pnm);
  const std::vector<std::string> astrSeated = {"16 " + SptText(spt_uqHost) + " local", "2 " + SptText(spt_uqTwo),
                                               "5 " + SptText(spt_uqFive)};
  EXPECT_EQ(Entries(), astrSeated);
  EXPECT_FALSE(Table().FindByUser(spt_uqFive)->sp_bUsingVoice);
  EXPECT_TRUE(TakeSent(5).empty());
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Dropped a player message from client 2 in the name of another "
                                                  "player.\n"}));

  // Its own messages pass and go on to the others.
  CNMUsingVoice nmuvOwn;
  nmuvOwn.Set(2, spt_uqTwo, FALSE);
  EXPECT_TRUE(ReceiveFrom(2, nmuvOwn));
  EXPECT_FALSE(Table().FindByPlayer(2)->sp_bUsingVoice);
  EXPECT_EQ(TakeSent(5), (std::vector<std::string>{"voice 2 " + SptText(spt_uqTwo) + " 0"}));
  EXPECT_TRUE(TakeSent(2).empty());
  // A mute goes to every remote player, the muting one too.
  CNMVoiceMute nmvmOwn;
  nmvmOwn.SetUsers(spt_uqTwo, spt_uqFive);
  EXPECT_TRUE(ReceiveFrom(2, nmvmOwn));
  EXPECT_EQ(TakeSent(5), (std::vector<std::string>{"mute"}));
  EXPECT_EQ(TakeSent(2), (std::vector<std::string>{"mute"}));

  // Once its player has left, a new client of the connection is warned of
  // again.
  sp_sgei.OnPlayerLeft(2);
  ll.Take();
  EXPECT_TRUE(ReceiveFrom(2, nmpaOther));
  EXPECT_EQ(ll.Lines().size(), 1u);
}

TEST_F(SteamPlayers, AClientCannotClaimAnotherIdentifierThanItsPacketsComeFrom) {
  SeatPlayers(FALSE);
  // The connection's peer sends as spt_uqNew over the store's sockets.
  SPeerSlot &ps = sp_psi->si_ciComm.ci_apsSlots[7];
  ps.ps_bInUse = TRUE;
  ps.ps_naAddress = netMakeStoreAddress(spt_uqNew);
  CLogLines ll(LL_WARNING);
  CNMPlayerAdd nmpa;
  nmpa.Set(7, stoMakeUserID(5555));
  EXPECT_TRUE(ReceiveFrom(7, nmpa));
  EXPECT_EQ(Table().FindByPlayer(7), nullptr);
  EXPECT_EQ(ll.Lines().size(), 1u);
  nmpa.Set(7, spt_uqNew);
  EXPECT_TRUE(ReceiveFrom(7, nmpa));
  ASSERT_NE(Table().FindByPlayer(7), nullptr);
  EXPECT_EQ(Table().FindByPlayer(7)->sp_uqUser, spt_uqNew);
  ps.ps_bInUse = FALSE;
  ps.ps_naAddress = SNetworkAddress();
}

TEST_F(SteamPlayers, IndicesOutsideTheGameAndInvalidIdentifiersAreDroppedSilently) {
  SeatPlayers(FALSE);
  CLogLines ll(LL_WARNING | LL_ERROR);
  const struct {
    INDEX iPlayer;
    UQUAD uqUser;
  } aCases[] = {
    {17, spt_uqNew}, {-1, spt_uqNew}, {127, spt_uqNew}, {3, 0}, {3, stoMakeID(5, 0, STO_ACCOUNT_INDIVIDUAL, 1)},
    {3, stoMakeID(5, 1, 11, 1)},
  };
  for (const auto &c : aCases) {
    CNMPlayerAdd nmpa;
    nmpa.Set(c.iPlayer, c.uqUser);
    EXPECT_TRUE(ReceiveFrom(3, nmpa)) << c.iPlayer << " " << SptText(c.uqUser);
    CNMUsingVoice nmuv;
    nmuv.Set(c.iPlayer, c.uqUser, TRUE);
    EXPECT_TRUE(sp_sgei.HandleNetworkMessage(&nmuv)) << c.iPlayer << " " << SptText(c.uqUser);
  }
  CNMVoiceData nmvd;
  nmvd.nmvd_iPlayer = 200;
  EXPECT_TRUE(ReceiveFrom(2, nmvd));
  EXPECT_EQ(Entries().size(), 2u);
  EXPECT_TRUE(TakeSent(2).empty());
  EXPECT_TRUE(TakeSent(3).empty());
  EXPECT_TRUE(ll.Lines().empty());
  // Kinds that are not the environment's are not handled.
  CNMPlayerAdd nmOther;
  nmOther.nm_ulType = 31;
  EXPECT_FALSE(sp_sgei.HandleNetworkMessage(&nmOther));
}

TEST_F(SteamPlayers, AClientTakesTheServersPlayersAndAStaleEntryOfAnIndexGoes) {
  netSetNetworkInterface(nullptr);
  netSetState(SNetworkState{});
  CNMPlayerAdd nmpa;
  nmpa.Set(4, spt_uqTwo);
  EXPECT_TRUE(sp_sgei.HandleNetworkMessage(&nmpa));
  // Player 4 left unheard-of and another took its index.
  nmpa.Set(4, spt_uqFive);
  EXPECT_TRUE(sp_sgei.HandleNetworkMessage(&nmpa));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"4 " + SptText(spt_uqFive)}));
  CString str;
  sp_sgei.GetPlayerIDText(str, 4);
  EXPECT_EQ(std::string(str.ConstData()), SptText(spt_uqFive));
  sp_sgei.GetPlayerIDText(str, 9);
  EXPECT_STREQ(str.ConstData(), "");
  EXPECT_EQ(sp_sgei.GetPlayerAvatar(4), nullptr);
}

}  // namespace
