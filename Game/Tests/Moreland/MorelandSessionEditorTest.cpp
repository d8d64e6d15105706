// A session's editor: the cursor kept on the grid, the cursor types in
// turn, and cells set through the history into the level.

#include "Game/Tests/Moreland/MorelandSessionSupport.h"

namespace {

TEST_F(MorelandSessionTest, TheEditCursorStaysOnTheGrid) {
  mstAddLevel(*mst_plp.Get(), {"1..", "..."});
  Begin({PA_EDIT});
  const struct {
    ULONG ulControls;
    INDEX iX, iY;
  } aSteps[] = {
    {GC_LEFT, 0, 0}, {GC_UP, 0, 0}, {GC_RIGHT, 1, 0}, {GC_RIGHT | GC_LEFT, 2, 0}, {GC_RIGHT, 2, 0},
    {GC_DOWN | GC_UP, 2, 1}, {GC_DOWN, 2, 1}, {GC_LEFT | GC_UP, 1, 0},
  };
  for (const auto &s : aSteps) {
    Player(0).sp_gcControlsState = s.ulControls;
    Tick();
    EXPECT_EQ(Player(0).sp_tmLastActionEnd - Player(0).sp_tmLastActionStart, simSecondsToTime(0.1f));
    Player(0).sp_gcControlsState = 0;
    Ticks(3);
    EXPECT_EQ(Player(0).sp_iEditCursorX, s.iX) << s.ulControls;
    EXPECT_EQ(Player(0).sp_iEditCursorY, s.iY) << s.ulControls;
  }
  // The cursor moves, the player does not, and nothing is recorded.
  ExpectAt(0, 0, 0);
  EXPECT_EQ(mst_gs.gs_apaActions.Count(), 0);
}

TEST_F(MorelandSessionTest, CyclingTheCursorTypeWraps) {
  mstAddLevel(*mst_plp.Get(), {"1.."});
  Begin({PA_EDIT});
  for (INDEX i = 1; i <= 9; i++) {
    Press(GC_EDITORMENU);
    EXPECT_EQ(Player(0).sp_ectCursor, EditCursorType(i % 9)) << i;
  }
  // A direction held with it moves the cursor instead.
  Press(GC_EDITORMENU | GC_RIGHT);
  EXPECT_EQ(Player(0).sp_ectCursor, ECT_NOTHING);
  EXPECT_EQ(Player(0).sp_iEditCursorX, 1);
}

TEST_F(MorelandSessionTest, SettingACellGoesIntoTheLevel) {
  mstAddLevel(*mst_plp.Get(), {"1.."});
  CLevelData &ld = mst_plp.Get()->ls_aldLevels[0];
  ld.ld_apaSolutionActions.Push();
  Begin({PA_EDIT});
  Press(GC_RIGHT);
  // The cell holds what the cursor sets: nothing is recorded.
  const Time tmEnd = Player(0).sp_tmLastActionEnd;
  Press(GC_SETEDITELEMENT);
  EXPECT_EQ(Player(0).sp_tmLastActionEnd, tmEnd);
  EXPECT_EQ(mst_gs.gs_apaActions.Count(), 0);
  EXPECT_EQ(mst_plp.Get()->rs_uqChangeCounter, 0U);
  struct SCase {
    EditCursorType ect;
    LevelElementType letStatic, letDynamic;
  };
  const SCase acs[] = {
    {ECT_STORED_PACKET, LET_STORE_PLACE, LET_PACKET}, {ECT_BRICK, LET_BRICK, LET_NOTHING},
    {ECT_PACKET, LET_NOTHING, LET_PACKET}, {ECT_STORE_PLACE, LET_STORE_PLACE, LET_NOTHING},
    {ECT_PLAYER_2, LET_NOTHING, LET_NOTHING},
  };
  for (const SCase &c : acs) {
    const INDEX ctActions = mst_gs.gs_apaActions.Count();
    Player(0).sp_ectCursor = c.ect;
    Press(GC_SETEDITELEMENT);
    ASSERT_EQ(mst_gs.gs_apaActions.Count(), ctActions + 1) << c.ect;
    const CPlayerAction &pa = mst_gs.gs_apaActions[ctActions];
    EXPECT_EQ(pa.pa_atActionType, PAT_EDIT_SET_ELEMENT);
    EXPECT_EQ(pa.pa_iEditCursorX, 1);
    EXPECT_EQ(pa.pa_letNewStaticElement, c.letStatic);
    EXPECT_EQ(pa.pa_letNewDynamicElement, c.letDynamic);
    EXPECT_EQ(Static(1, 0), c.letStatic);
    EXPECT_EQ(Dynamic(1, 0), c.letDynamic);
    EXPECT_EQ(ld.ld_aleStaticElements[1], c.letStatic);
    EXPECT_EQ(ld.ld_aleDynamicElements[1], c.letDynamic);
  }
  EXPECT_EQ(mst_plp.Get()->rs_uqChangeCounter, UQUAD(std::size(acs)));
  EXPECT_EQ(ld.ld_apaSolutionActions.Count(), 0);
  // Undo walks the cell back through what it held.
  Press(GC_UNDO);
  EXPECT_EQ(Static(1, 0), LET_STORE_PLACE);
  EXPECT_EQ(ld.ld_aleStaticElements[1], LET_STORE_PLACE);
  for (INDEX i = 1; i < INDEX(std::size(acs)); i++) Press(GC_UNDO);
  EXPECT_EQ(Static(1, 0), LET_NOTHING);
  EXPECT_EQ(Dynamic(1, 0), LET_NOTHING);
  ExpectAt(0, 0, 0);
  // An editor's step never completes the level, even one that is solved.
  EXPECT_FALSE(ld.ld_bSolved);
}

}  // namespace
