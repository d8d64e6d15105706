// A session's solved test, the completion of a solved level, the change of
// levels by hand, and the values a saved session may not keep.

#include "Game/Tests/Moreland/MorelandSessionSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"

namespace {

// The player pushes the upper packet onto (2, 0), walks back to (0, 0), walks down to (0, 1) and
// pushes the lower packet onto (2, 1). That makes four moves, which the pack must hold as the
// solution afterwards.
TEST_F(MorelandSessionTest, ALevelIsSolvedOnTheStepAfterItsLastPacketIsStored) {
  mstAddLevel(*mst_plp.Get(), {"1o_", ".o_"});
  mstAddLevel(*mst_plp.Get(), {"1.."});
  Begin({PA_PUSH});
  Press(GC_RIGHT);
  EXPECT_FALSE(mst_gs.IsSolved());
  Press(GC_LEFT);
  Press(GC_DOWN);
  // The last push is not made with Press, because its six waiting steps would run past the
  // completion that is checked step by step below.
  Player(0).sp_gcControlsState = GC_RIGHT;
  Tick();
  Player(0).sp_gcControlsState = 0;
  // Both packets are stored; the push is still being shown.
  EXPECT_TRUE(mst_gs.IsSolved());
  CLogLines ll(LL_INFO);
  // A push lasts 0.2 s, which is four steps of 0.05 s. After three of them level 0 is still
  // played, and the fourth ends the push and completes the level.
  Ticks(3);
  EXPECT_EQ(mst_gs.gs_iLevel, 0);
  Tick();
  EXPECT_TRUE(ll.Has("Started level 1\n"));
  EXPECT_EQ(mst_gs.gs_iLevel, 1);
  const CLevelData &ld = mst_plp.Get()->ls_aldLevels[0];
  EXPECT_TRUE(ld.ld_bSolved);
  EXPECT_EQ(ld.ld_apaSolutionActions.Count(), 4);
  EXPECT_EQ(ld.ld_ctSolvingMoves, 4);
}

TEST_F(MorelandSessionTest, TheSolvedTestWantsEveryPacketStored) {
  struct SCase {
    std::vector<std::string> astrRows;
    BOOL bSolved;
  };
  // A solved board has at least one packet, no packet off a store place and no store place left
  // empty. "1*o" fails on the loose packet, "1*_" on the empty place, and "1.." and "1#" have
  // nothing to store.
  const SCase acs[] = {
    {{"1*"}, TRUE},       {{"1**."}, TRUE},   {{"1.."}, FALSE},  {{"1o_"}, FALSE},
    {{"1*o"}, FALSE},     {{"1*_"}, FALSE},   {{"1#"}, FALSE},
  };
  for (const SCase &c : acs) {
    // The pack is emptied for each case so that the new level has index 0, the one Begin starts by
    // default.
    mst_plp.Get()->ls_aldLevels.Clear();
    mstAddLevel(*mst_plp.Get(), c.astrRows);
    mst_gs.Clear();
    Begin({PA_PUSH});
    EXPECT_EQ(mst_gs.IsSolved(), c.bSolved) << c.astrRows[0];
  }
  // Without store places a level is never solved, however long it plays.
  mst_plp.Get()->ls_aldLevels.Clear();
  mstAddLevel(*mst_plp.Get(), {"1.o."});
  mst_gs.Clear();
  Begin({PA_PUSH});
  Press(GC_RIGHT);
  Press(GC_RIGHT);
  Ticks(10);
  EXPECT_FALSE(mst_plp.Get()->ls_aldLevels[0].ld_bSolved);
  // The counter still at zero shows that the pack was not marked as changed; completing a level
  // would raise it.
  EXPECT_EQ(mst_plp.Get()->rs_uqChangeCounter, 0U);
}

TEST_F(MorelandSessionTest, LevelsChangeByHandWithinThePack) {
  for (INDEX i = 0; i < 3; i++) mstAddLevel(*mst_plp.Get(), {"1o.."});
  Begin({PA_PUSH});
  // This push leaves a history entry and a moved packet, so the switch below has something to
  // throw away.
  Press(GC_RIGHT);
  CLogLines ll(LL_INFO);
  Press(GC_PREVIOUSLEVEL);
  EXPECT_EQ(mst_gs.gs_iLevel, 0);
  EXPECT_EQ(ll.Count(LL_INFO, "Started level "), 0);
  // Past the first, a switch wins over the moves held with it.
  Press(GC_NEXTLEVEL | GC_RIGHT);
  EXPECT_TRUE(ll.Has("Started level 1\n"));
  EXPECT_EQ(mst_gs.gs_iLevel, 1);
  ExpectAt(0, 0, 0);
  EXPECT_EQ(mst_gs.gs_apaActions.Count(), 0);
  EXPECT_EQ(mst_gs.gs_ctMoves, 0);
  Press(GC_NEXTLEVEL);
  // The pack's last level is 2, so the second press changes nothing.
  Press(GC_NEXTLEVEL);
  EXPECT_EQ(mst_gs.gs_iLevel, 2);
  // With both held the previous level wins, which leads from 2 to 1.
  Press(GC_PREVIOUSLEVEL | GC_NEXTLEVEL);
  EXPECT_EQ(mst_gs.gs_iLevel, 1);
  // Switching stores nothing.
  EXPECT_FALSE(mst_plp.Get()->ls_aldLevels[0].ld_bSolved);
  EXPECT_EQ(mst_plp.Get()->ls_aldLevels[0].ld_apaSolutionActions.Count(), 0);
}

// Press is long enough to hold the push and the completion that follows it. With no next level to
// go to, level 0 is set up again, which puts the packet back on (1, 0).
TEST_F(MorelandSessionTest, SolvingTheLastLevelPlaysItAgain) {
  mstAddLevel(*mst_plp.Get(), {"1o_"});
  Begin({PA_PUSH});
  CLogLines ll(LL_INFO);
  Press(GC_RIGHT);
  EXPECT_TRUE(ll.Has("Started level 0\n"));
  EXPECT_TRUE(mst_plp.Get()->ls_aldLevels[0].ld_bSolved);
  EXPECT_EQ(Dynamic(1, 0), LET_PACKET);
}

TEST_F(MorelandSessionTest, ARefusedLevelIsNotStarted) {
  mstAddLevel(*mst_plp.Get(), {"1o_"});
  // Two dynamic elements remain for a grid of 3 x 1 cells, so the level's counts no longer agree.
  mst_plp.Get()->ls_aldLevels[0].ld_aleDynamicElements.Pop();
  CLogLines ll;
  Begin({PA_PUSH});
  EXPECT_TRUE(ll.HasPrefix("Level 0 of the level pack has no grid of 3 x 1 cells"));
  EXPECT_EQ(ll.Count(LL_INFO, "Started level "), 0);
  // Stepping a session whose level was refused must be harmless and must not start the level after
  // all.
  Ticks(3);
  EXPECT_EQ(mst_gs.GetPlayedLevel(), nullptr);
}

TEST_F(MorelandSessionTest, SavedValuesOutsideTheirRangeAreRepaired) {
  for (INDEX i = 0; i < 3; i++) mstAddLevel(*mst_plp.Get(), {"1.."});
  Begin({PA_EDIT, PA_PUSH});
  // A repair is reported once per member until the reports are forgotten, so earlier reports would
  // upset the count of warnings below.
  gmForgetValueRepairReports();
  struct SCase {
    INDEX iLevel;
    INDEX iLimited;
  };
  // The level is limited to the pack's three levels: 7 becomes 2, -4 becomes 0, and 1 is kept.
  for (const SCase &c : {SCase{7, 2}, SCase{-4, 0}, SCase{1, 1}}) {
    mst_gs.gs_iLevel = c.iLevel;
    mst_gs.mdPostRead();
    EXPECT_EQ(mst_gs.gs_iLevel, c.iLimited);
  }
  struct SCursorCase {
    INDEX iStored;
    EditCursorType ect;
  };
  CLogLines ll(LL_WARNING);
  // Unlike the level, the cursor is not limited to the nearest end but wraps around by nine: 13
  // becomes 4, 23 becomes 5 and -1 becomes 8, while 8 is in range and stays.
  for (const SCursorCase &c : {SCursorCase{9, ECT_NOTHING}, SCursorCase{23, ECT_PLAYER_1}, SCursorCase{13, ECT_STORED_PACKET},
                              SCursorCase{-1, ECT_PLAYER_4}, SCursorCase{8, ECT_PLAYER_4}}) {
    Player(0).sp_ectCursor = EditCursorType(c.iStored);
    Player(0).mdPostRead();
    EXPECT_EQ(Player(0).sp_ectCursor, c.ect) << c.iStored;
  }
  EXPECT_EQ(ll.Count(LL_WARNING, "Member sp_ectCursor of CSessionPlayer"), 1);
  // The reader repairs what it reads.
  CSessionPlayer spWritten;
  // The bad value goes through written bytes here, and the test does not call mdPostRead itself,
  // so the repair must come from reading. 31 wraps to 4, as 13 did above.
  spWritten.sp_ectCursor = EditCursorType(31);
  const std::string strBytes = filFuzzObjectBytes(mdTypeOf<CSessionPlayer>(), &spWritten);
  ASSERT_FALSE(strBytes.empty());
  CSessionPlayer *psp = filFuzzReadObject<CSessionPlayer>((const uint8_t *)strBytes.data(), strBytes.size());
  ASSERT_NE(psp, nullptr);
  EXPECT_EQ(psp->sp_ectCursor, ECT_STORED_PACKET);
  // The object that was read belongs to the test, which has to delete it.
  mdDeleteObject(mdTypeOf<CSessionPlayer>(), psp);
  gmForgetValueRepairReports();
}

}  // namespace
