// A session's history: undo and redo of pushes and pulls, redo entries
// forgotten by a new move, and a stored solution played back.

#include "Game/Tests/Moreland/MorelandSessionSupport.h"

namespace {

TEST_F(MorelandSessionTest, UndoTakesAPushBackAndRedoMakesItAgain) {
  mstAddLevel(*mst_plp.Get(), {"1o.."});
  Begin({PA_PUSH});
  Press(GC_RIGHT);
  ExpectAt(0, 1, 0);
  EXPECT_EQ(Dynamic(2, 0), LET_PACKET);
  Player(0).sp_gcControlsState = GC_UNDO;
  Tick();
  Player(0).sp_gcControlsState = 0;
  // Undo lasts 0.1 s.
  EXPECT_EQ(Player(0).sp_tmLastActionEnd - Player(0).sp_tmLastActionStart, simSecondsToTime(0.1f));
  Ticks(3);
  ExpectAt(0, 0, 0);
  EXPECT_EQ(Dynamic(1, 0), LET_PACKET);
  EXPECT_EQ(Dynamic(2, 0), LET_NOTHING);
  EXPECT_EQ(mst_gs.gs_iNextActionNo, 0);
  EXPECT_EQ(mst_gs.gs_apaActions.Count(), 1);
  // At the start of the history undo does nothing and starts nothing.
  const Time tmEnd = Player(0).sp_tmLastActionEnd;
  Press(GC_UNDO);
  EXPECT_EQ(Player(0).sp_tmLastActionEnd, tmEnd);
  Press(GC_REDO);
  ExpectAt(0, 1, 0);
  EXPECT_EQ(Dynamic(2, 0), LET_PACKET);
  EXPECT_EQ(Dynamic(1, 0), LET_NOTHING);
  EXPECT_EQ(mst_gs.gs_iNextActionNo, 1);
  EXPECT_FALSE(mst_gs.Redo());
}

TEST_F(MorelandSessionTest, UndoTakesAPullBack) {
  mstAddLevel(*mst_plp.Get(), {"_1.."});
  Begin({PA_PULL});
  Press(GC_RIGHT | GC_DRAG);
  ExpectAt(0, 2, 0);
  EXPECT_EQ(Dynamic(1, 0), LET_PACKET);
  Press(GC_UNDO);
  ExpectAt(0, 1, 0);
  EXPECT_EQ(Dynamic(0, 0), LET_PACKET);
  EXPECT_EQ(Dynamic(1, 0), LET_NOTHING);
}

TEST_F(MorelandSessionTest, ANewMoveForgetsTheUndoneEntries) {
  mstAddLevel(*mst_plp.Get(), {"1o..", "...."});
  Begin({PA_PUSH});
  Press(GC_RIGHT);
  Press(GC_RIGHT);
  Press(GC_UNDO);
  Press(GC_UNDO);
  ASSERT_EQ(mst_gs.gs_apaActions.Count(), 2);
  Press(GC_DOWN);
  ExpectAt(0, 0, 1);
  ASSERT_EQ(mst_gs.gs_apaActions.Count(), 1);
  EXPECT_EQ(mst_gs.gs_apaActions[0].pa_atActionType, PAT_WALK);
  EXPECT_EQ(mst_gs.gs_iNextActionNo, 1);
  Press(GC_REDO);
  ExpectAt(0, 0, 1);
  EXPECT_EQ(Dynamic(1, 0), LET_PACKET);
}

TEST_F(MorelandSessionTest, ASolutionPlaysBackOneActionEveryTenthOfASecond) {
  mstAddLevel(*mst_plp.Get(), {"1.o_"});
  for (INDEX i = 0; i < 2; i++) {
    CPlayerAction &pa = mst_plp.Get()->ls_aldLevels[0].ld_apaSolutionActions.Push();
    pa.pa_iPlayer = 0;
    pa.pa_atActionType = i == 0 ? PAT_WALK : PAT_PUSH;
    pa.pa_adActionDirection = PAD_RIGHT;
  }
  mstAddLevel(*mst_plp.Get(), {"1.."});
  Begin({PA_PLAY_SOLUTION});
  ASSERT_EQ(mst_gs.gs_apaActions.Count(), 2);
  Tick();
  ExpectAt(0, 1, 0);
  Tick();
  ExpectAt(0, 1, 0);
  Tick();
  ExpectAt(0, 2, 0);
  EXPECT_EQ(Dynamic(3, 0), LET_PACKET);
  EXPECT_EQ(mst_gs.gs_iNextActionNo, 2);
  // The pack gets the played solution back when the level is solved.
  CLogLines ll(LL_INFO);
  Ticks(2);
  EXPECT_TRUE(ll.Has("Started level 1\n"));
  EXPECT_TRUE(mst_plp.Get()->ls_aldLevels[0].ld_bSolved);
}

TEST_F(MorelandSessionTest, EntriesThatReachOffTheBoardChangeNothing) {
  mstAddLevel(*mst_plp.Get(), {"1o"});
  Begin({PA_PUSH});
  const struct {
    INDEX iPlayer;
    INDEX at;
    INDEX ad;
  } aEntries[] = {{0, PAT_PUSH, PAD_RIGHT}, {0, PAT_PULL, PAD_RIGHT}, {0, PAT_WALK, PAD_LEFT}, {5, PAT_WALK, PAD_RIGHT},
                  {-1, PAT_WALK, PAD_RIGHT}, {0, 77, PAD_RIGHT}, {0, PAT_WALK, 99}, {0, PAT_EDIT_SET_ELEMENT, PAD_NONE}};
  for (const auto &e : aEntries) {
    CPlayerAction &pa = mst_gs.gs_apaActions.Push();
    pa.pa_iPlayer = e.iPlayer;
    pa.pa_atActionType = PlayerActionType(e.at);
    pa.pa_adActionDirection = PlayerActionDirection(e.ad);
    pa.pa_iEditCursorX = 7;
  }
  // Whichever way the history is walked, the player stays on the board and
  // the packet is neither lost nor doubled.
  const auto ExpectSane = [&]() {
    EXPECT_TRUE(mst_gs.IsInGrid(Player(0).sp_iPlayerX, Player(0).sp_iPlayerY));
    EXPECT_EQ((Dynamic(0, 0) == LET_PACKET) + (Dynamic(1, 0) == LET_PACKET), 1);
    EXPECT_EQ(Static(0, 0), LET_NOTHING);
    EXPECT_EQ(Static(1, 0), LET_NOTHING);
  };
  while (mst_gs.Redo()) ExpectSane();
  while (mst_gs.Undo()) ExpectSane();
  EXPECT_EQ(mst_gs.gs_iNextActionNo, 0);
  // A history position beyond the entries is taken back from the last.
  mst_gs.gs_iNextActionNo = 50;
  EXPECT_TRUE(mst_gs.Undo());
  EXPECT_EQ(mst_gs.gs_iNextActionNo, INDEX(std::size(aEntries)) - 1);
}

}  // namespace

namespace {

TEST(MorelandSessionRecords, NewRecordsStartIdle) {
  const CPlayerAction pa;
  EXPECT_EQ(pa.pa_iPlayer, -1);
  EXPECT_EQ(pa.pa_atActionType, PAT_NOTHING);
  EXPECT_EQ(pa.pa_adActionDirection, PAD_NONE);
  EXPECT_EQ(pa.pa_letNewDynamicElement, LET_NOTHING);
  const CSessionPlayer sp;
  EXPECT_EQ(sp.sp_ctMoves, 0);
  EXPECT_EQ(sp.sp_iEditCursorX, 10);
  EXPECT_EQ(sp.sp_iEditCursorY, 8);
  EXPECT_EQ(sp.sp_ectCursor, ECT_NOTHING);
  EXPECT_EQ(sp.sp_gcControlsState, 0U);
  // The first animation update plays, whatever is desired.
  EXPECT_EQ(sp.sp_patDesiredAnimation, PAT_NOTHING);
  EXPECT_EQ(sp.sp_patLastPlayedAnimation, PAT_EDIT_SET_ELEMENT);
  EXPECT_EQ(sp.sp_paTickAction.pa_iPlayer, -1);
}

}  // namespace
