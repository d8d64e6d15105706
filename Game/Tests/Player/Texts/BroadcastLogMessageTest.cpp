// Game notifications broadcast by the game information: each machine puts
// them in the HUD log of its own player, by the log's rule, and the server's
// call reaches every client.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Ann is this machine's player (slot 16), Bob a client's (slot 3).
class BroadcastLogMessage : public GameInfoFixture {
protected:
  CPlayerPuppetEntity *blm_ppupAnn = nullptr;
  CPlayerPuppetEntity *blm_ppupBob = nullptr;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
    blm_ppupAnn = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
    blm_ppupBob = NewPlayer(3, "Bob", Vector3f(10, 0, 0));
  }
  static CHUD *HudOf(CPlayerPuppetEntity *ppup) {
    CHUD *phud = ppup->en_hhudHeadUpDisplay.Get();
    EXPECT_NE(phud, nullptr);
    return phud;
  }
  static std::vector<std::string> LogOf(CPlayerPuppetEntity *ppup) {
    std::vector<std::string> astr;
    CHUD *phud = HudOf(ppup);
    for (INDEX i = 0; phud != nullptr && i < phud->hud_ahllLogLines.Count(); i++) {
      astr.push_back(phud->hud_ahllLogLines[i].hll_strLine.ConstData());
    }
    return astr;
  }
};

}  // namespace

TEST_F(BroadcastLogMessage, EachMachineLogsItForItsOwnPlayerOnlyByTheLogsRule) {
  SetTime(1.0f);
  const Time tmFirst = prjGetCurrentTime();
  gi_pgie->BroadcastLogMessage("RORUTest.Left=Left+%1 more", "3", "", -1, 0);
  EXPECT_EQ(LogOf(blm_ppupAnn), (std::vector<std::string>{"Left+3 more"}));
  // Bob's own machine shows it to him, not this one.
  EXPECT_TRUE(LogOf(blm_ppupBob).empty());
  // The same key refreshes the line: the new text, the first one's added time.
  SetTime(2.5f);
  gi_pgie->BroadcastLogMessage("RORUTest.Left=Left+%1 more", "2", "", -1, 0);
  ASSERT_EQ(LogOf(blm_ppupAnn), (std::vector<std::string>{"Left+2 more"}));
  const CHudLogLine &hll = HudOf(blm_ppupAnn)->hud_ahllLogLines[0];
  EXPECT_EQ(hll.hll_tmAdded.value, tmFirst.value);
  EXPECT_EQ(hll.hll_tmRefreshed.value, prjGetCurrentTime().value);
  // Not to the player it is about.
  gi_pgie->BroadcastLogMessage("RORUTest.Joined=%1 joined", "Ann", "", PLAYER_INDEX_LOCAL, BLM_NOT_TO_PLAYER);
  EXPECT_EQ(LogOf(blm_ppupAnn).size(), 1u);
  gi_pgie->BroadcastLogMessage("RORUTest.Joined=%1 joined", "Bob", "", 3, BLM_NOT_TO_PLAYER);
  EXPECT_EQ(LogOf(blm_ppupAnn), (std::vector<std::string>{"Left+2 more", "Bob joined"}));
}

TEST_F(BroadcastLogMessage, TheServerSendsItOnAndAClientLogsOnlyTheServersCall) {
  CGitNetwork gn;
  netSetNetworkInterface(&gn);
  gi_pgie->BroadcastLogMessage("RORUTest.Hello=Hello %1", "all", "", -1, 0);
  EXPECT_EQ(gn.gn_astrSent, (std::vector<std::string>{"BroadcastLogMessage"}));
  EXPECT_EQ(LogOf(blm_ppupAnn), (std::vector<std::string>{"Hello all"}));
  // On Bob's client its own call does nothing and goes nowhere.
  const SNetworkState nsSaved = netGetState();
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  ns.ns_iLocalClient = 3;
  netSetState(ns);
  gn.gn_bClient = TRUE;
  gi_pgie->BroadcastLogMessage("RORUTest.Own=Own %1", "call", "", -1, 0);
  EXPECT_TRUE(LogOf(blm_ppupBob).empty());
  EXPECT_EQ(gn.gn_astrSent.size(), 1u);
  // The call the server sent runs there, for the client's own player.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  gi_pgie->BroadcastLogMessage("RORUTest.Hello=Hello %1", "client", "", -1, 0);
  netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
  netSetState(nsSaved);
  EXPECT_EQ(LogOf(blm_ppupBob), (std::vector<std::string>{"Hello client"}));
  EXPECT_EQ(LogOf(blm_ppupAnn), (std::vector<std::string>{"Hello all"}));
  EXPECT_EQ(gn.gn_astrSent.size(), 1u);
}
