// A session player's moves: walking, pushing and pulling packets, the
// directions that are refused and the order in which held ones are tried.

#include "Game/Tests/Moreland/MorelandSessionSupport.h"

namespace {

struct SMoveCase {
  const char *mc_strName;
  std::vector<std::string> mc_astrRows;
  MorelandPlayerAbility mc_pa;
  ULONG mc_ulControls;
  INDEX mc_iX, mc_iY;                     // where the player ends
  std::vector<std::pair<INDEX, INDEX>> mc_aPackets;  // where the packets are
  PlayerActionType mc_at;                 // the action recorded, or nothing
};

// A board of pullers only plays the level backwards: their packets are
// drawn as store places ('_').
const SMoveCase _amcMoves[] = {
  {"PacketBeforeBrick", {"1o#"}, PA_PUSH, GC_RIGHT, 0, 0, {{1, 0}}, PAT_NOTHING},
  {"PacketBeforeFloor", {"1o.."}, PA_PUSH, GC_RIGHT, 1, 0, {{2, 0}}, PAT_PUSH},
  {"PacketAtTheEdge", {"1o"}, PA_PUSH, GC_RIGHT, 0, 0, {{1, 0}}, PAT_NOTHING},
  {"TwoPackets", {"1oo."}, PA_PUSH, GC_RIGHT, 0, 0, {{1, 0}, {2, 0}}, PAT_NOTHING},
  {"IntoABrick", {"1#."}, PA_PUSH, GC_RIGHT, 0, 0, {}, PAT_NOTHING},
  {"OffTheGrid", {"1."}, PA_PUSH, GC_LEFT | GC_UP, 0, 0, {}, PAT_NOTHING},
  {"PushDown", {"1", "o", "."}, PA_PUSH, GC_DOWN, 0, 1, {{0, 2}}, PAT_PUSH},
  {"BlockedLeftThenRight", {"#1."}, PA_PUSH, GC_LEFT | GC_RIGHT, 2, 0, {}, PAT_WALK},
  {"LeftBeforeDown", {".1", ".."}, PA_PUSH, GC_DOWN | GC_LEFT, 0, 0, {}, PAT_WALK},
  {"PullerDrags", {"_1.."}, PA_PULL, GC_RIGHT | GC_DRAG, 2, 0, {{1, 0}}, PAT_PULL},
  {"PullerWalksAlone", {"_1.."}, PA_PULL, GC_RIGHT, 2, 0, {{0, 0}}, PAT_WALK},
  {"PullerAgainstAPacket", {"1_."}, PA_PULL, GC_RIGHT | GC_DRAG, 0, 0, {{1, 0}}, PAT_NOTHING},
  {"PullerFromTheEdge", {"1.."}, PA_PULL, GC_RIGHT | GC_DRAG, 1, 0, {}, PAT_WALK},
  {"PullerUp", {".", "1", "_"}, PA_PULL, GC_UP | GC_DRAG, 0, 0, {{0, 1}}, PAT_PULL},
};

class MorelandSessionMoves : public MorelandSessionTest, public ::testing::WithParamInterface<SMoveCase> {};

TEST_P(MorelandSessionMoves, ThePlayerMovesAsTheCellsAllow) {
  const SMoveCase &mc = GetParam();
  mstAddLevel(*mst_plp.Get(), mc.mc_astrRows);
  Begin({mc.mc_pa});
  ASSERT_EQ(mst_gs.gs_aspPlayers.Count(), 1);
  Player(0).sp_gcControlsState = mc.mc_ulControls;
  Tick();
  const Time tmStart = mst_cfw.cfw_psim->sim_tmCurrent;
  Player(0).sp_gcControlsState = 0;
  if (mc.mc_at == PAT_NOTHING) {
    EXPECT_EQ(mst_gs.gs_apaActions.Count(), 0);
    EXPECT_EQ(Player(0).sp_tmLastActionEnd, Time{0});
  } else {
    ASSERT_EQ(mst_gs.gs_apaActions.Count(), 1);
    EXPECT_EQ(mst_gs.gs_apaActions[0].pa_atActionType, mc.mc_at);
    EXPECT_EQ(mst_gs.gs_apaActions[0].pa_iPlayer, 0);
    EXPECT_EQ(Player(0).sp_tmLastActionStart, tmStart);
    EXPECT_EQ(Player(0).sp_tmLastActionEnd, tmStart + simSecondsToTime(0.2f));
    EXPECT_EQ(Player(0).sp_paTickAction.pa_atActionType, mc.mc_at);
    EXPECT_EQ(mst_gs.gs_ctMoves, 1);
  }
  Ticks(6);
  ExpectAt(0, mc.mc_iX, mc.mc_iY);
  INDEX ctPackets = 0;
  for (INDEX y = 0; y < INDEX(mc.mc_astrRows.size()); y++) {
    for (INDEX x = 0; x < INDEX(mc.mc_astrRows[0].size()); x++) ctPackets += Dynamic(x, y) == LET_PACKET;
  }
  EXPECT_EQ(ctPackets, INDEX(mc.mc_aPackets.size()));
  for (const auto &[x, y] : mc.mc_aPackets) EXPECT_EQ(Dynamic(x, y), LET_PACKET) << x << "," << y;
  // The shown action is over.
  EXPECT_EQ(Player(0).sp_paTickAction.pa_atActionType, PAT_NOTHING);
}

INSTANTIATE_TEST_SUITE_P(Cases, MorelandSessionMoves, ::testing::ValuesIn(_amcMoves),
                         [](const ::testing::TestParamInfo<SMoveCase> &tpi) { return tpi.param.mc_strName; });

TEST_F(MorelandSessionTest, AHeldDirectionWaitsForTheRunningMove) {
  mstAddLevel(*mst_plp.Get(), {"1...."});
  Begin({PA_PUSH});
  Player(0).sp_gcControlsState = GC_RIGHT;
  // Moves of 0.2 s: a new one starts on the step in which the last ended.
  Ticks(4);
  ExpectAt(0, 1, 0);
  Tick();
  ExpectAt(0, 2, 0);
  EXPECT_EQ(mst_gs.gs_apaActions.Count(), 2);
  EXPECT_EQ(Player(0).sp_ctMoves, 2);
}

}  // namespace
