// The puzzle's game entity: the level limits of its setups, the conversion
// of the old level file, one session per setup through initialisation and
// boot, and the sessions' level set-up, step and clearing.

#include "Game/Fuzz/ChapterSaveFuzzing.h"
#include "Game/Moreland/MorelandGameEntity.h"
#include "Game/Tests/Moreland/MorelandBoardFiles.h"
#include "Game/Tests/Moreland/MorelandTestFiles.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/Project/Running/ProjectGame.h"
#include <gtest/gtest.h>

namespace {

// The entity lives in a test world whose simulation gives the time.
class MorelandGameEntity : public ::testing::Test {
protected:
  // A reference to the shared world, not a copy: what a test changes in it outlives the test
  // unless the test puts it back.
  SChapterFuzzWorld &mge_cfw = gamFuzzChapterWorld();
  CChapterFuzzScope mge_cfs{mge_cfw};
  // Declared ahead of mge_mbf, because members are constructed in order and the board files are
  // written under this root. Destruction runs the other way, so the loaded models go before the
  // root does.
  CFileTestRoot mge_ftr;
  CSoundTestSigning mge_sts;
  CMorelandBoardFiles mge_mbf;
  CMorelandGameProperties *mge_pmgp = new (mdTypeOf<CMorelandGameProperties>()) CMorelandGameProperties;
  CMorelandGameEntity *mge_pen = new (mdTypeOf<CMorelandGameEntity>()) CMorelandGameEntity;

  // Runs before the fixture's members are destroyed, so the entity goes while its world and files
  // still exist. OnDelete has to cope with an entity that never had OnCreate, as some tests only
  // use mge_pen as the owner of a session of their own.
  void TearDown(void) override {
    mge_pen->OnDelete();
    obDeleteObject(mge_pen);
    obDeleteObject(mge_pmgp);
    mlvReleaseWalkSound();
    resRunPendingResourceTasks();
  }
  // The 200 levels of an empty file, or none.
  static Ptr<CLevelPack> PackOf(INDEX ctLevels) {
    Ptr<CLevelPack> plp = new (mdTypeOf<CLevelPack>()) CLevelPack;
    // The temporary file object lives until the end of this statement, so its bytes stay valid
    // while they are decoded. A count other than MLV_BIN_LEVELS leaves the pack without levels.
    if (ctLevels == MLV_BIN_LEVELS) plp.Get()->DecodeBinLevels((const UBYTE *)CBinLevelFile().blf_strBytes.data());
    return plp;
  }
  // The reference points into the properties' own array, so a test can read through it what
  // OnCreate writes back. Players and flags must be set through it before OnCreate, which hands
  // the setups on to the entity and its sessions.
  CSessionSetup &AddSetup(const Ptr<CLevelPack> &plp, INDEX iLevel) {
    CSessionSetup &ss = mge_pmgp->ep_assSessionSetup.Push();
    ss.ss_plpLevelPack = plp;
    ss.ss_iLevel = iLevel;
    return ss;
  }
};

}  // namespace

// A level number is held between 0 and the count less one: with 200 levels, 250 becomes 199 and -3
// becomes 0. Without levels the upper end is 0 - 1, so even a request for level 0 becomes -1.
TEST_F(MorelandGameEntity, TheLevelIsLimitedToThePack) {
  const Ptr<CLevelPack> plp200 = PackOf(MLV_BIN_LEVELS);
  const Ptr<CLevelPack> plpEmpty = PackOf(0);
  struct SCase {
    const Ptr<CLevelPack> *pplp;
    INDEX iLevel;
    INDEX iLimited;
  };
  // A setup without a pack counts as one without levels and also ends at -1.
  const Ptr<CLevelPack> plpNone;
  const SCase acs[] = {
    {&plp200, 250, 199}, {&plp200, -3, 0}, {&plp200, 7, 7}, {&plp200, 199, 199},
    {&plpEmpty, 0, -1}, {&plpEmpty, 12, -1}, {&plpNone, 3, -1},
  };
  for (const SCase &c : acs) AddSetup(*c.pplp, c.iLevel);
  // The limited number has to arrive in three places: the properties' setup, the entity's copy of
  // it and the setup inside the session. The loop checks each under the same index, so a setup
  // without levels still takes up a session.
  mge_pen->OnCreate(mge_pmgp);
  ASSERT_EQ(mge_pen->en_assSessionSetup.Count(), (INDEX)std::size(acs));
  for (INDEX i = 0; i < (INDEX)std::size(acs); i++) {
    EXPECT_EQ(mge_pmgp->ep_assSessionSetup[i].ss_iLevel, acs[i].iLimited) << i;
    EXPECT_EQ(mge_pen->en_assSessionSetup[i].ss_iLevel, acs[i].iLimited) << i;
    EXPECT_EQ(mge_pen->en_agsGameSessions[i].gs_ss.ss_iLevel, acs[i].iLimited) << i;
  }
  // The sessions share the setups' packs and take the stretch.
  EXPECT_EQ(mge_pen->en_assSessionSetup[0].ss_plpLevelPack.Get(), plp200.Get());
  EXPECT_EQ(mge_pen->en_agsGameSessions[0].gs_fElementStretch, 2.0f);
  EXPECT_EQ(mge_pen->en_agsGameSessions[0].gs_penOwner, mge_pen);
  EXPECT_EQ(mge_pen->en_agsGameSessions[0].gs_iLevel, 199);
  EXPECT_TRUE(mge_pen->IsStepping());
}

TEST_F(MorelandGameEntity, ASetupConvertsTheOldFileOnce) {
  CBinLevelFile blf;
  blf.Set(0, 4, 6, 6);
  blf.Write();
  // The limit must come after the conversion: measured against the null pack 250 would end as -1,
  // against the converted 200 levels it ends as 199.
  CSessionSetup &ss = AddSetup(nullptr, 250);
  ss.ss_bConvertBinLevelPack = TRUE;
  mge_pen->OnCreate(mge_pmgp);
  // The flag is cleared in the properties themselves, which is what keeps a later entity from
  // converting again and replacing the pack.
  EXPECT_FALSE(ss.ss_bConvertBinLevelPack);
  CLevelPack *plp = ss.ss_plpLevelPack.Get();
  ASSERT_NE(plp, nullptr);
  EXPECT_EQ(plp->ls_aldLevels.Count(), MLV_BIN_LEVELS);
  EXPECT_EQ(ss.ss_iLevel, 199);
  EXPECT_EQ(mge_pen->en_assSessionSetup[0].ss_plpLevelPack.Get(), plp);
  // A second entity from the same properties keeps the converted pack.
  CMorelandGameEntity *pen = new (mdTypeOf<CMorelandGameEntity>()) CMorelandGameEntity;
  pen->OnCreate(mge_pmgp);
  // The same address shows that the pack was kept; a second conversion would have put a new object
  // here.
  EXPECT_EQ(ss.ss_plpLevelPack.Get(), plp);
  pen->OnDelete();
  obDeleteObject(pen);
}

TEST_F(MorelandGameEntity, AShortOldFileLeavesAnEmptyPack) {
  // One byte under the full size is enough for the import to be refused as a whole: no level of it
  // is kept.
  CBinLevelFile().Write(MLV_BIN_FILE_BYTES - 1);
  CSessionSetup &ss = AddSetup(nullptr, 5);
  ss.ss_bConvertBinLevelPack = TRUE;
  // Made before OnCreate, so that it is listening when the import fails.
  CLogLines ll(LL_ERROR);
  mge_pen->OnCreate(mge_pmgp);
  EXPECT_TRUE(ll.HasPrefix("Can't import old bin level pack: "));
  // The setup gets a pack object even though the import failed, so the level is limited against
  // zero levels and becomes -1.
  ASSERT_NE(ss.ss_plpLevelPack.Get(), nullptr);
  EXPECT_EQ(ss.ss_plpLevelPack.Get()->ls_aldLevels.Count(), 0);
  EXPECT_EQ(ss.ss_iLevel, -1);
  // Its session gets no level.
  const CGameSession &gs = mge_pen->en_agsGameSessions[0];
  EXPECT_EQ(gs.gs_iLevel, -1);
  EXPECT_EQ(gs.gs_aleStaticElements.Count(), 0);
}

TEST_F(MorelandGameEntity, InitialisingThenBootingKeepsOneSessionPerSetup) {
  const Ptr<CLevelPack> plp = PackOf(MLV_BIN_LEVELS);
  AddSetup(plp, 3);
  AddSetup(nullptr, 0);
  AddSetup(plp, 8);
  mge_pen->OnCreate(mge_pmgp);
  ASSERT_EQ(mge_pen->en_agsGameSessions.Count(), 3);
  // A mark on a session made by OnCreate: it has to be back at 0 after the boot, which shows that
  // the session was started afresh.
  mge_pen->en_agsGameSessions[0].gs_ctMoves = 9;
  // Opened after OnCreate, so the three lines counted below come from OnBoot. The setup without a
  // pack is started and logged as well.
  CLogLines ll(LL_INFO);
  mge_pen->OnBoot();
  ASSERT_EQ(mge_pen->en_agsGameSessions.Count(), 3);
  EXPECT_EQ(ll.Count(LL_INFO, "Started level "), 3);
  EXPECT_TRUE(ll.Has("Started level 3\n"));
  EXPECT_TRUE(ll.Has("Started level 8\n"));
  // No step runs between the boot and this call, so the time read here is the one the sessions
  // took as their start.
  const Time tmNow = prjGetCurrentTime();
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_EQ(mge_pen->en_agsGameSessions[i].gs_tmSessionStart, tmNow);
    EXPECT_EQ(mge_pen->en_agsGameSessions[i].gs_ctMoves, 0);
  }
  // Booting again starts the same sessions.
  mge_pen->OnBoot();
  EXPECT_EQ(mge_pen->en_agsGameSessions.Count(), 3);
  // Without an initialisation, boot makes the sessions.
  CMorelandGameEntity *pen = new (mdTypeOf<CMorelandGameEntity>()) CMorelandGameEntity;
  // Copying the setups straight into the entity passes over OnCreate, so it has no sessions when
  // OnBoot is called. The levels were already limited by the first entity's OnCreate.
  pen->en_assSessionSetup = mge_pmgp->ep_assSessionSetup;
  pen->OnBoot();
  EXPECT_EQ(pen->en_agsGameSessions.Count(), 3);
  pen->OnDelete();
  EXPECT_EQ(pen->en_agsGameSessions.Count(), 0);
  EXPECT_EQ(pen->en_assSessionSetup.Count(), 0);
  obDeleteObject(pen);
}

TEST_F(MorelandGameEntity, ALevelSetsUpItsCellsAndPlayers) {
  CBinLevelFile blf;
  blf.Wall(0);
  blf.Set(0, 5, 5, 2);   // packet
  blf.Set(0, 6, 5, 4);   // store place
  blf.Set(0, 7, 7, 6);   // start
  const Ptr<CLevelPack> plp = new (mdTypeOf<CLevelPack>()) CLevelPack;
  plp.Get()->DecodeBinLevels((const UBYTE *)blf.blf_strBytes.data());
  // Four start locations; a fifth player stands in the middle.
  CSessionSetup ss;
  // The one start cell of the file, 7, 7, also serves the fourth player. The fifth gets half the
  // grid's size, 20 / 2 = 10 and 16 / 2 = 8.
  ss.ss_plpLevelPack = plp;
  for (MorelandPlayerAbility pa : {PA_PUSH, PA_EDIT, PA_PUSH, PA_PLAY_SOLUTION, PA_PUSH}) {
    ss.ss_apldPlayers.Push().spd_bpaPlayerAbility = pa;
  }
  plp.Get()->ls_aldLevels[0].ld_apaSolutionActions.Push().pa_iPlayer = 1;
  CGameSession gs;
  gs.Initialize(mge_pen, ss);
  ASSERT_EQ(gs.gs_iLevel, 0);
  ASSERT_EQ(gs.gs_aleStaticElements.Count(), 320);
  // Cells lie row by row, 20 to a row, so x 5 in row 5 is index 5 * 20 + 5 = 105 of 320.
  EXPECT_EQ(gs.gs_aleDynamicElements[5 * 20 + 5].le_letType, LET_PACKET);
  EXPECT_EQ(gs.gs_aleStaticElements[5 * 20 + 6].le_letType, LET_STORE_PLACE);
  EXPECT_EQ(gs.gs_aleStaticElements[0].le_letType, LET_BRICK);
  ASSERT_EQ(gs.gs_aspPlayers.Count(), 5);
  EXPECT_EQ(gs.gs_aspPlayers[3].sp_iPlayerX, 7);
  EXPECT_EQ(gs.gs_aspPlayers[3].sp_iPlayerY, 7);
  EXPECT_EQ(gs.gs_aspPlayers[4].sp_iPlayerX, 10);
  EXPECT_EQ(gs.gs_aspPlayers[4].sp_iPlayerY, 8);
  // The editor's cursor begins at its player's start, x 7, while the pusher's cursor stays at the
  // middle, x 10.
  EXPECT_EQ(gs.gs_aspPlayers[1].sp_iEditCursorX, 7);
  EXPECT_EQ(gs.gs_aspPlayers[0].sp_iEditCursorX, 10);
  // The level's one solution action is already in the history of this session, which has a
  // PA_PLAY_SOLUTION player.
  ASSERT_EQ(gs.gs_apaActions.Count(), 1);
  // Pullers play the level backwards: packets and store places change.
  CSessionSetup ssPull = ss;
  ssPull.ss_apldPlayers.Clear();
  ssPull.ss_apldPlayers.Push().spd_bpaPlayerAbility = PA_PULL;
  CGameSession gsPull;
  gsPull.Initialize(mge_pen, ssPull);
  // The packet at 5, 5 turns into a store place and the store place at 6, 5 into a packet, so both
  // layers of both cells change.
  EXPECT_EQ(gsPull.gs_aleStaticElements[5 * 20 + 5].le_letType, LET_STORE_PLACE);
  EXPECT_EQ(gsPull.gs_aleDynamicElements[5 * 20 + 5].le_letType, LET_NOTHING);
  EXPECT_EQ(gsPull.gs_aleStaticElements[5 * 20 + 6].le_letType, LET_NOTHING);
  EXPECT_EQ(gsPull.gs_aleDynamicElements[5 * 20 + 6].le_letType, LET_PACKET);
  // Clearing empties the players and history but keeps the cells.
  gs.gs_iNextActionNo = 1;
  gs.Clear();
  EXPECT_EQ(gs.gs_aspPlayers.Count(), 0);
  EXPECT_EQ(gs.gs_apaActions.Count(), 0);
  EXPECT_EQ(gs.gs_iNextActionNo, 0);
  EXPECT_EQ(gs.gs_aleStaticElements.Count(), 320);
  EXPECT_EQ(gs.gs_iLevel, 0);
}

TEST_F(MorelandGameEntity, AStepEndsTheActionsWhoseTimeHasCome) {
  const Ptr<CLevelPack> plp = PackOf(MLV_BIN_LEVELS);
  CSessionSetup &ss = AddSetup(plp, 0);
  ss.ss_apldPlayers.Push();
  ss.ss_apldPlayers.Push();
  mge_pen->OnCreate(mge_pmgp);
  CGameSession &gs = mge_pen->en_agsGameSessions[0];
  ASSERT_EQ(gs.gs_aspPlayers.Count(), 2);
  const FLOAT fTickSaved = mge_cfw.cfw_psim->sim_fLastTickLength;
  // The step looks back over 0.05 seconds. An end 0.01 seconds ago falls within that span and is
  // handled now; an end one second ahead is left alone.
  mge_cfw.cfw_psim->sim_fLastTickLength = 0.05f;
  const Time tmNow = prjGetCurrentTime();
  // Time is a fixed-point number with the whole seconds in its upper 32 bits.
  const Time tmSecond = {SQUAD(1) << 32};
  // One action ended during the last step, one ends a second later.
  for (INDEX i = 0; i < 2; i++) {
    CSessionPlayer &sp = gs.gs_aspPlayers[i];
    sp.sp_paTickAction.pa_atActionType = PAT_PULL;
    sp.sp_tmLastActionStart = tmNow - tmSecond;
    sp.sp_tmLastActionEnd = i == 0 ? tmNow - timFromSeconds(0.01f) : tmNow + tmSecond;
  }
  mge_pen->OnStep();
  mge_cfw.cfw_psim->sim_fLastTickLength = fTickSaved;
  EXPECT_EQ(gs.gs_aspPlayers[0].sp_paTickAction.pa_atActionType, PAT_NOTHING);
  EXPECT_EQ(gs.gs_aspPlayers[1].sp_paTickAction.pa_atActionType, PAT_PULL);
}

TEST_F(MorelandGameEntity, ADamagedLevelGetsNoBoard) {
  const Ptr<CLevelPack> plp = PackOf(MLV_BIN_LEVELS);
  CLevelData &ld = plp.Get()->ls_aldLevels[4];
  // The last cell of the 20 x 16 grid, still a valid start.
  ld.ld_apslPlayerStartLocation[2] = {19, 15};
  CSessionSetup ss;
  ss.ss_plpLevelPack = plp;
  ss.ss_iLevel = 4;
  for (INDEX i = 0; i < 3; i++) ss.ss_apldPlayers.Push();
  CGameSession gs;
  gs.Initialize(mge_pen, ss);
  ASSERT_EQ(gs.gs_aspPlayers.Count(), 3);
  EXPECT_EQ(gs.gs_aspPlayers[2].sp_iPlayerX, 19);
  EXPECT_EQ(gs.gs_aspPlayers[2].sp_iPlayerY, 15);
  // A player's start off the grid refuses the level, with an error.
  for (const CPlayerStartLocation &psl : {CPlayerStartLocation{20, 3}, CPlayerStartLocation{-1, 3},
                                         CPlayerStartLocation{0, 16}, CPlayerStartLocation{0, -1}}) {
    // Each case breaks one bound by one: x 20 and -1, y 16 and -1.
    ld.ld_apslPlayerStartLocation[1] = psl;
    // Takes away the players of the set-up before, so that a count of 0 means the refused level
    // added none.
    gs.Clear();
    CLogLines ll(LL_ERROR);
    gs.SetUpLevel(4);
    EXPECT_TRUE(ll.Has("Level 4 of the level pack starts player 1 outside its grid\n")) << psl.psl_iPlayerStartX;
    EXPECT_EQ(gs.gs_aspPlayers.Count(), 0);
    EXPECT_EQ(gs.GetPlayedLevel(), nullptr);
  }
  // A start that no player takes is not looked at.
  ld.ld_apslPlayerStartLocation[1] = {0, 0};
  // Three players take the start locations 0 to 2, so this one, far off the grid, does not stop
  // the level.
  ld.ld_apslPlayerStartLocation[3] = {99, 99};
  gs.Clear();
  gs.SetUpLevel(4);
  EXPECT_EQ(gs.gs_aspPlayers.Count(), 3);
  // Sizes that the cell arrays do not fill, or that overflow, build nothing.
  struct SCase {
    INDEX ctColumns;
    INDEX ctRows;
  };
  // 21 * 16 = 336 does not match the 320 cells. -20 * -16 does give 320, so the product alone
  // cannot decide and the signs matter. 0x10000 squared is 2 to the power of 32, which wraps to 0
  // in 32 bits.
  for (const SCase &c : {SCase{21, 16}, SCase{0, 16}, SCase{-20, -16}, SCase{0x10000, 0x10000}}) {
    ld.ld_ctColumns = c.ctColumns;
    ld.ld_ctRows = c.ctRows;
    gs.Clear();
    CLogLines ll(LL_ERROR);
    gs.SetUpLevel(4);
    EXPECT_TRUE(ll.HasPrefix("Level 4 of the level pack has no grid of ")) << c.ctColumns;
    EXPECT_EQ(gs.gs_aleStaticElements.Count(), 0);
    EXPECT_EQ(gs.gs_aspPlayers.Count(), 0);
    // The number is kept though nothing was built, so gs_iLevel alone does not tell whether there
    // is a board.
    EXPECT_EQ(gs.gs_iLevel, 4);
  }
}
