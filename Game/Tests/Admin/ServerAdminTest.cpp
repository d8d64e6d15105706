// Administration functions on a server: client slot checks, bans by the
// server's own address records, the disabled vote types, map changes and
// the rules queries of game scripts.

#include "Game/Tests/Voting/VotingSupport.h"
#include "Game/Admin/AdminFunctions.h"
#include "Game/Admin/ServerAdmin.h"
#include "Network/Interfaces/BanList.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

class ServerAdmin : public VotingFixture {};

TEST_F(ServerAdmin, ClientSlotsOutsideTheClientsAreRefused) {
  CLogLines ll;
  // Slot 16 is the first one past the range these functions take, although it can hold a player:
  // the player list test below shows the local player there. -1 and 17 check both sides of the
  // range.
  for (INDEX iSlot : {16, -1, 17}) {
    jorrBanClient(iSlot);
    jorrUnBanClient(iSlot);
    jorrTimeBanClient(iSlot, 5);
    jorrVoteKickClient(iSlot);
  }
  // Three slots times four calls make 12, so each refused call logs the message exactly once.
  EXPECT_EQ(ll.Count(LL_ALL, "Invalid client index.\n"), 12);
  EXPECT_TRUE(ser_strBanList.IsEmpty());
  EXPECT_FALSE(vf_pvie->IsVoteInProgress());
}

TEST_F(ServerAdmin, BansTakeTheAddressFromTheServersClientRecord) {
  NewPlayer(3, "Bob", Vector3f(0, 0, 0));
  // The lower-case name still finds "Bob", so the match ignores case. The list entry ends with a
  // semicolon, even when it is the only one.
  jorrBanPlayer("bob");
  EXPECT_STREQ(ser_strBanList.ConstData(), "10.0.0.3;");
  EXPECT_TRUE(serIsBanned("10.0.0.3"));
  EXPECT_FALSE(serIsTemporarilyBanned("10.0.0.3"));
  // The permanent ban has to go first, so that the timed ban below starts from an address that is
  // not banned.
  jorrUnBanClient(3);
  EXPECT_FALSE(serIsBanned("10.0.0.3"));
  jorrTimeBanPlayer("Bob", 10);
  EXPECT_TRUE(serIsTemporarilyBanned("10.0.0.3"));
  jorrKickPlayer("Bob");
  EXPECT_EQ(vf_net.vn_aiKicked, std::vector<INDEX>{3});
  // Nobody of the name: a warning and nothing else.
  CLogLines ll(LL_WARNING);
  jorrKickPlayer("Zed");
  EXPECT_TRUE(ll.Has("There is no player with that name.\n"));
  // The one entry is Bob's kick from above; the failed call adds none.
  EXPECT_EQ(vf_net.vn_aiKicked.size(), 1u);
}

TEST_F(ServerAdmin, AClientCannotBan) {
  vf_net.gn_bClient = TRUE;
  jorrBanClient(3);
  jorrTimeBanClient(3, 5);
  EXPECT_TRUE(ser_strBanList.IsEmpty());
}

TEST_F(ServerAdmin, DisablingAVoteTypeTwiceListsItOnce) {
  jorrVoteDisable("kick");
  jorrVoteDisable("kick");
  // An empty type is ignored: the list below has no empty entry between "kick" and "restart".
  jorrVoteDisable("");
  jorrVoteDisable("restart");
  EXPECT_STREQ(prj_strDisabledVoteTypes.ConstData(), "kick;restart");
  // The voting entity's own copy answers while it exists.
  EXPECT_TRUE(jorrVoteIsEnabled("kick"));
  // Without the entity the same question is answered from prj_strDisabledVoteTypes, so "kick"
  // turns from enabled to disabled.
  gi_pgie->en_henVotingInfoEntity = nullptr;
  EXPECT_FALSE(jorrVoteIsEnabled("kick"));
  EXPECT_TRUE(jorrVoteIsEnabled("nextmap"));
  CLogLines ll;
  jorrVoteShowDisabled();
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Disabled vote types:\n", "  kick\n", "  restart\n"}));
}

TEST_F(ServerAdmin, AMissingOrUnsafeMapChangesNothing) {
  CSimulation *psim = ecf_game.GetSimulation();
  const CString strRunning = psim->sim_strWorldName;
  for (const char *strWorld : {"Content/NoSuchLevel.wld", "../outside.wld", "/etc/passwd", ""}) {
    CLogLines ll;
    jorrChangeMap(strWorld);
    // The path appears in the message as given, so the empty one reads "Error changing to map !
    // Map file not found."
    EXPECT_TRUE(ll.Has(std::string("Error changing to map ") + strWorld + "! Map file not found.\n")) << strWorld;
  }
  EXPECT_STREQ(psim->sim_strWorldName.ConstData(), strRunning.ConstData());
}

TEST_F(ServerAdmin, TheClosestPlayerQueryTakesANegativeDistanceAsNoLimit) {
  CPlayerPuppetEntity *ppup = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(1000, 0, 0));
  // Ann is 1000 m away: -1 finds her, while a limit of 10 gives null.
  EXPECT_EQ(jorrGetClosestPlayer(Vector3f(0, 0, 0), -1.0f).Get(), ppup);
  EXPECT_EQ(jorrGetClosestPlayer(Vector3f(0, 0, 0), 10.0f).Get(), nullptr);
  EXPECT_FLOAT_EQ(jorrGetDistanceToClosestPlayer(Vector3f(0, 0, 0)), 1000.0f);
  EXPECT_EQ(jorrGetGameInfoEntity().Get(), gi_pgie);
}

TEST_F(ServerAdmin, ThePlayerListNamesEveryOccupiedSlot) {
  NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  NewPlayer(2, "Bob", Vector3f(5, 0, 0));
  CLogLines ll;
  jorrListPlayers();
  // The order is by slot, not by arrival: Ann came first but is listed last. Empty slots give no
  // line.
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Players currently in the game:\n", "2:  Bob\n", "16:  Ann\n"}));
}

TEST_F(ServerAdmin, PausingTogglesTheSimulation) {
  CSimulation *psim = ecf_game.GetSimulation();
  const BOOL bWas = psim->sim_bPaused;
  // Starting from a known state makes the first call pause and the second resume; the earlier
  // value is put back at the end.
  psim->sim_bPaused = FALSE;
  jorrPauseGame();
  EXPECT_TRUE(psim->sim_bPaused);
  jorrPauseGame();
  EXPECT_FALSE(psim->sim_bPaused);
  psim->sim_bPaused = bWas;
}

}  // namespace
