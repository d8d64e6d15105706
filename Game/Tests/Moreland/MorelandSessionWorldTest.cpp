// The grid-puzzle game entity in a stepping world: a pusher stores the only
// packet of level 0, and the session completes it and starts level 1; an
// editor's board is shown in the world and changes level by hand.

#include "Game/Tests/Moreland/MorelandSessionSupport.h"
#include "Game/Moreland/MorelandGameEntity.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <optional>

namespace {

// The board's content under a test root of its own, written once the
// world has declared the types.
class MorelandSessionWorld : public GameInfoFixture {
protected:
  CFileTestRoot msw_ftr;
  std::optional<CMorelandBoardFiles> msw_mbf;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    msw_mbf.emplace();
  }
  // The sound and the board's files are let go and the pending resource tasks run while the world
  // still exists. The base's tear-down comes last, mirroring the set-up.
  void TearDown(void) override {
    mlvReleaseWalkSound();
    msw_mbf.reset();
    resRunPendingResourceTasks();
    GameInfoFixture::TearDown();
  }
};

// The player starts at (1, 1) with the packet at (2, 1) and the store place at (3, 1), so a single
// push to the right solves level 0. The entity drives the session here; the test only moves the
// world's clock and sets the controls.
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
  // The properties are deleted as soon as OnCreate has returned, so the session started later in
  // OnBoot has to work without them.
  obDeleteObject(pmgp);
  const Time tmTick = simSecondsToTime(0.05f);
  // The step's length is set apart from the clock that StepTo moves, so it has to match tmTick.
  ecf_game.ftg_fStep = 0.05f;
  StepTo(Now() + tmTick);
  pen->OnBoot();
  ASSERT_EQ(pen->en_agsGameSessions.Count(), 1);
  CGameSession &gs = pen->en_agsGameSessions[0];
  ASSERT_EQ(gs.gs_aleStaticElements.Count(), 15);
  // Kept now because starting level 1 begins a new session time, while the solving time below is
  // counted from the start of level 0.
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
  // The fourth step reaches the end of the push at 0.2 s.
  StepTo(Now() + tmTick);
  EXPECT_TRUE(ll.Has("Started level 1\n"));
  // The solution is looked up in the test's own pack, which shows that the session writes to the
  // pack it was given.
  const CLevelData &ld = plp.Get()->ls_aldLevels[0];
  EXPECT_TRUE(ld.ld_bSolved);
  ASSERT_EQ(ld.ld_apaSolutionActions.Count(), 1);
  EXPECT_EQ(ld.ld_apaSolutionActions[0].pa_atActionType, PAT_PUSH);
  EXPECT_EQ(ld.ld_apaSolutionActions[0].pa_adActionDirection, PAD_RIGHT);
  EXPECT_EQ(ld.ld_ctSolvingMoves, 1);
  EXPECT_NEAR(ld.ld_fSolvingTime, timToSeconds(Now() - tmStart), 1e-4f);
  // One step makes the push and four show it, so the time is 5 x 0.05 = 0.25 s.
  EXPECT_NEAR(ld.ld_fSolvingTime, 0.25f, 1e-3f);
  EXPECT_EQ(plp.Get()->rs_uqChangeCounter, 1U);
  EXPECT_EQ(gs.gs_iLevel, 1);
  EXPECT_EQ(gs.gs_aleStaticElements.Count(), 3);
  EXPECT_EQ(gs.gs_ctMoves, 0);
  pen->Delete();
}

// A device that takes the heightmap's upload.
class MorelandBoardWorld : public MorelandSessionWorld {
protected:
  CCurrentDevice mbw_cd;
};

// An editor's session needs a skin for its cells and icons. The test follows the renderables, the
// heightmap and the edit icon from the first level over a switch to the second.
TEST_F(MorelandBoardWorld, AnEditorsBoardIsShownAndChangesLevel) {
  Ptr<CLevelPack> plp = new (mdTypeOf<CLevelPack>()) CLevelPack;
  mstAddLevel(*plp.Get(), {"#####", "#1o_#", "#####"});
  mstAddLevel(*plp.Get(), {"1o_"});
  CMorelandGameProperties *pmgp = new (mdTypeOf<CMorelandGameProperties>()) CMorelandGameProperties;
  CSessionSetup &ss = pmgp->ep_assSessionSetup.Push();
  ss.ss_plpLevelPack = plp;
  ss.ss_bsSkin = mbfNewSkin();
  ss.ss_apldPlayers.Push().spd_bpaPlayerAbility = PA_EDIT;
  CMorelandGameEntity *pen = new (mdTypeOf<CMorelandGameEntity>()) CMorelandGameEntity;
  wldAddEntity(pen);
  pen->OnCreate(pmgp);
  obDeleteObject(pmgp);
  const Time tmTick = simSecondsToTime(0.05f);
  ecf_game.ftg_fStep = 0.05f;
  StepTo(Now() + tmTick);
  pen->OnBoot();
  CGameSession &gs = pen->en_agsGameSessions[0];
  CRenderingDomain *prd = wldGetCurrentWorld()->wo_prdRendering;
  ASSERT_NE(prd, nullptr);
  // One renderable of the entity in the world for each cell and layer.
  const auto ExpectBoard = [&](INDEX ctCells) {
    ASSERT_EQ(gs.gs_aleStaticElements.Count(), ctCells);
    for (INDEX i = 0; i < ctCells; i++) {
      // Empty cells are included: each one must have a renderable in both layers, in the world's
      // rendering domain and owned by the entity.
      for (const CLevelElement *ple : {&gs.gs_aleStaticElements[i], &gs.gs_aleDynamicElements[i]}) {
        ASSERT_NE(ple->le_pmrRenderable, nullptr) << i;
        EXPECT_EQ(ple->le_pmrRenderable->re_prdDomain, prd) << i;
        EXPECT_EQ(ple->le_pmrRenderable->GetOwner(), pen) << i;
      }
    }
  };
  ExpectBoard(15);
  CBaseTexture *ptx = dynamic_cast<CBaseTexture *>(gs.gs_ptxLevelHightmap.Get());
  ASSERT_NE(ptx, nullptr);
  // A texture handle other than zero shows that the heightmap was uploaded to the device.
  EXPECT_NE(ptx->GetGfxTexture(), 0);
  // The first level has five columns, and the heightmap is as wide.
  EXPECT_EQ(ptx->GetWidth(), 5);
  CSessionPlayer *psp = &gs.gs_aspPlayers[0];
  EXPECT_EQ(psp->sp_pmrEditIcon->GetOwner(), pen);
  EXPECT_EQ(mbfModelFile(psp->sp_pmrEditIcon), MLV_EDIT_ICON_FOLDER "EmptySpace.mdl");
  // One press of the editor menu moves the cursor on by one choice, from empty space to brick, and
  // the icon's model follows it.
  psp->sp_gcControlsState = GC_EDITORMENU;
  StepTo(Now() + tmTick);
  psp->sp_gcControlsState = 0;
  EXPECT_EQ(mbfModelFile(psp->sp_pmrEditIcon), MLV_EDIT_ICON_FOLDER "Brick.mdl");
  for (INDEX i = 0; i < 3; i++) StepTo(Now() + tmTick);
  // Opened only now, so that the start of level 0 cannot be among the lines it collects.
  CLogLines ll(LL_INFO);
  psp->sp_gcControlsState = GC_NEXTLEVEL;
  StepTo(Now() + tmTick);
  EXPECT_TRUE(ll.Has("Started level 1\n"));
  EXPECT_EQ(gs.gs_iLevel, 1);
  // The smaller level has 3 x 1 cells, and their renderables must again be in the world and owned
  // by the entity.
  ExpectBoard(3);
  // The old pointer serves only as an address to compare with and is not followed, since its
  // texture need not outlive the switch.
  EXPECT_NE(gs.gs_ptxLevelHightmap.Get(), ptx);
  ASSERT_EQ(gs.gs_aspPlayers.Count(), 1);
  // Taken anew because the level change may have rebuilt the player list. The icon shows empty
  // space again, so the brick chosen before does not carry over.
  psp = &gs.gs_aspPlayers[0];
  EXPECT_EQ(mbfModelFile(psp->sp_pmrEditIcon), MLV_EDIT_ICON_FOLDER "EmptySpace.mdl");
  pen->Delete();
}

}  // namespace
