// The grid-puzzle game entity in a stepping world: a pusher stores the only
// packet of level 0, and the session completes it and starts level 1.

#include "Game/Tests/Moreland/MorelandSessionSupport.h"
#include "Game/Moreland/MorelandGameEntity.h"
#include "Game/Tests/Rules/GameInfoSupport.h"

namespace {

class MorelandSessionWorld : public GameInfoFixture {
protected:
  void TearDown(void) override {
    mlvReleaseWalkSound();
    resRunPendingResourceTasks();
    GameInfoFixture::TearDown();
  }
};

TEST_F(MorelandSessionWorld, StoringThePacketCompletesTheLevel) {
  Ptr<CLevelPack> plp = new (mdTypeOf<CLevelPack>()) CLevelPack;
  mstAddLevel(*plp.Get(), {".....", ".1o_.", "....."});
  mstAddLevel(*plp.Get(), {"1o_"});
  CMorelandGameProperties *pmgp = new (mdTypeOf<CMorelandGameProperties>()) CMorelandGameProperties;
  CSessionSetup &ss = pmgp->ep_assSessionSetup.Push();
  ss.ss_plpLevelPack = plp;
  ss.ss_apldPlayers.Push().spd_bpaPlayerAbility = PA_PUSH;
  CMorelandGameEntity *pen = new (mdTypeOf<CMorelandGameEntity>()) CMorelandGameEntity;
  wldAddEntity(pen);
  pen->OnCreate(pmgp);
  obDeleteObject(pmgp);
  const Time tmTick = simSecondsToTime(0.05f);
  ecf_game.ftg_fStep = 0.05f;
  StepTo(Now() + tmTick);
  pen->OnBoot();
  ASSERT_EQ(pen->en_agsGameSessions.Count(), 1);
  CGameSession &gs = pen->en_agsGameSessions[0];
  ASSERT_EQ(gs.gs_aleStaticElements.Count(), 15);
  const Time tmStart = gs.gs_tmSessionStart;
  gs.gs_aspPlayers[0].sp_gcControlsState = GC_RIGHT;
  StepTo(Now() + tmTick);
  gs.gs_aspPlayers[0].sp_gcControlsState = 0;
  EXPECT_EQ(gs.gs_aspPlayers[0].sp_iPlayerX, 2);
  EXPECT_EQ(gs.DynamicAt(3, 1), LET_PACKET);
  EXPECT_EQ(gs.gs_aspPlayers[0].sp_tmLastActionEnd, Now() + simSecondsToTime(0.2f));
  CLogLines ll(LL_INFO);
  // The push is shown for 0.2 s; the step that ends it completes the level.
  for (INDEX i = 0; i < 3; i++) StepTo(Now() + tmTick);
  EXPECT_EQ(gs.gs_iLevel, 0);
  EXPECT_EQ(plp.Get()->rs_uqChangeCounter, 0U);
  EXPECT_FALSE(ll.Has("Started level 1\n"));
  StepTo(Now() + tmTick);
  EXPECT_TRUE(ll.Has("Started level 1\n"));
  const CLevelData &ld = plp.Get()->ls_aldLevels[0];
  EXPECT_TRUE(ld.ld_bSolved);
  ASSERT_EQ(ld.ld_apaSolutionActions.Count(), 1);
  EXPECT_EQ(ld.ld_apaSolutionActions[0].pa_atActionType, PAT_PUSH);
  EXPECT_EQ(ld.ld_apaSolutionActions[0].pa_adActionDirection, PAD_RIGHT);
  EXPECT_EQ(ld.ld_ctSolvingMoves, 1);
  EXPECT_NEAR(ld.ld_fSolvingTime, timToSeconds(Now() - tmStart), 1e-4f);
  EXPECT_NEAR(ld.ld_fSolvingTime, 0.25f, 1e-3f);
  EXPECT_EQ(plp.Get()->rs_uqChangeCounter, 1U);
  EXPECT_EQ(gs.gs_iLevel, 1);
  EXPECT_EQ(gs.gs_aleStaticElements.Count(), 3);
  EXPECT_EQ(gs.gs_ctMoves, 0);
  pen->Delete();
}

}  // namespace
