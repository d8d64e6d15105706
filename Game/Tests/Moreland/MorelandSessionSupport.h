#pragma once
// Puzzle sessions for the tests: levels drawn as rows of text, a session
// over them in the test world, and a clock that the tests move in steps.
//
// Cells: '#' brick, '.' floor, 'o' packet, '_' store place, '*' packet on a
// store place, '1' to '4' a player's start on the floor.

#include "Game/Fuzz/ChapterSaveFuzzing.h"
#include "Game/Moreland/GameSession.h"
#include "Game/Tests/Moreland/MorelandBoardFiles.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Sound/Tests/SoundTestFiles.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

// Seconds of one test step.
#define MST_TICK 0.05f

inline void mstAddLevel(CLevelPack &lp, const std::vector<std::string> &astrRows) {
  CLevelData &ld = lp.ls_aldLevels.Push();
  ld.ld_ctRows = INDEX(astrRows.size());
  ld.ld_ctColumns = INDEX(astrRows[0].size());
  CPlayerStartLocation apsl[4];
  INDEX ctStarts = 0;
  for (INDEX y = 0; y < ld.ld_ctRows; y++) {
    for (INDEX x = 0; x < ld.ld_ctColumns; x++) {
      const char ch = astrRows[y][x];
      const BOOL bStore = ch == '_' || ch == '*';
      ld.ld_aleStaticElements.Push(ch == '#' ? LET_BRICK : bStore ? LET_STORE_PLACE : LET_NOTHING);
      ld.ld_aleDynamicElements.Push(ch == 'o' || ch == '*' ? LET_PACKET : LET_NOTHING);
      if (ch >= '1' && ch <= '4') {
        apsl[ch - '1'] = {x, y};
        ctStarts = std::max<INDEX>(ctStarts, ch - '0');
      }
    }
  }
  for (INDEX i = 0; i < ctStarts; i++) ld.ld_apslPlayerStartLocation.Push(apsl[i]);
}

// A session in the test world; the clock is the test world's, put back
// when the test ends.
class MorelandSessionTest : public ::testing::Test {
protected:
  SChapterFuzzWorld &mst_cfw = gamFuzzChapterWorld();
  CChapterFuzzScope mst_cfs{mst_cfw};
  CFileTestRoot mst_ftr;
  CSoundTestSigning mst_sts;
  CMorelandBoardFiles mst_mbf;
  Ptr<CLevelPack> mst_plp = new (mdTypeOf<CLevelPack>()) CLevelPack;
  CGameSession mst_gs;
  Time mst_tmSaved = mst_cfw.cfw_psim->sim_tmCurrent;
  FLOAT mst_fTickSaved = mst_cfw.cfw_psim->sim_fLastTickLength;

  void TearDown(void) override {
    mst_gs.Clear();
    mst_cfw.cfw_psim->sim_tmCurrent = mst_tmSaved;
    mst_cfw.cfw_psim->sim_fLastTickLength = mst_fTickSaved;
    mlvReleaseWalkSound();
    resRunPendingResourceTasks();
  }
  // Sets level iLevel of the pack up with players of these abilities and
  // starts it.
  void Begin(std::initializer_list<MorelandPlayerAbility> apa, INDEX iLevel = 0,
             const Ptr<CMorelandSkin> &pbs = nullptr) {
    CSessionSetup ss;
    ss.ss_plpLevelPack = mst_plp;
    ss.ss_bsSkin = pbs;
    ss.ss_iLevel = iLevel;
    for (MorelandPlayerAbility pa : apa) ss.ss_apldPlayers.Push().spd_bpaPlayerAbility = pa;
    mst_gs.Initialize(nullptr, ss);
    mst_gs.Start();
  }
  CSessionPlayer &Player(INDEX i) { return mst_gs.gs_aspPlayers[i]; }
  // One step of the clock, then the session's step.
  void Tick(void) {
    mst_cfw.cfw_psim->sim_tmCurrent = mst_cfw.cfw_psim->sim_tmCurrent + simSecondsToTime(MST_TICK);
    mst_cfw.cfw_psim->sim_fLastTickLength = MST_TICK;
    mst_gs.Step();
  }
  void Ticks(INDEX ct) {
    for (INDEX i = 0; i < ct; i++) Tick();
  }
  // The player holds the controls for one step, lets go and waits until
  // whatever it started is over.
  void Press(ULONG ulControls, INDEX iPlayer = 0) {
    Player(iPlayer).sp_gcControlsState = ulControls;
    Tick();
    if (iPlayer < mst_gs.gs_aspPlayers.Count()) Player(iPlayer).sp_gcControlsState = 0;
    Ticks(6);
  }
  LevelElementType Static(INDEX x, INDEX y) const { return mst_gs.StaticAt(x, y); }
  LevelElementType Dynamic(INDEX x, INDEX y) const { return mst_gs.DynamicAt(x, y); }
  void ExpectAt(INDEX iPlayer, INDEX x, INDEX y) {
    EXPECT_EQ(mst_gs.gs_aspPlayers[iPlayer].sp_iPlayerX, x);
    EXPECT_EQ(mst_gs.gs_aspPlayers[iPlayer].sp_iPlayerY, y);
  }
};
