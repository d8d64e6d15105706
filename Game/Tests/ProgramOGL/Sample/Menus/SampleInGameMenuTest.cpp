// The program on the sample level in its window: the player presses F10 (the
// invoke-menu command), the game pauses into the in-game menu, whose list
// the picture shows where the level was before, and the game time stands
// still while it is open; Escape (Resume Game, the menu's back command)
// closes it and the game runs on. Without a saved game "Load Game" is grayed
// (the automatic save the loading screen made of the level's start is
// deleted first, as the load screen deletes one); after a quick save the menu opened again enumerates it
// and ungrays "Load Game". The program runs in this process, as Vimo
// does, on the sample content of this build, under SDL's offscreen driver
// on Mesa's software renderer, with fixed steps of a tenth of a second.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/KeyEvents.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Screens/InGame/InGameMenu.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Saving/GameSaving.h"
#include "Engine/Core/Startup/MainLoop.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX SIGM_WIDTH = 640;
constexpr PIX SIGM_HEIGHT = 480;
// The world frames before the player presses F10: the player has landed.
constexpr INDEX SIGM_PRESS_FRAME = 20;
// The menu's picture is taken this long after it opened (its fade-in is a
// quarter of a second), and at least this many frames.
constexpr FLOAT SIGM_SETTLED_SECONDS = 1.0f;
constexpr INDEX SIGM_SETTLED_FRAMES = 4;
// The frames the game runs after the menu closed.
constexpr INDEX SIGM_RUN_ON_FRAMES = 10;

INDEX sigm_iFrame = -1;
INDEX sigm_iOpenFrame = -1;
Time sigm_tmOpened{0};
INDEX sigm_iShotFrame = -1;
INDEX sigm_iClosedFrame = -1;
INDEX sigm_iLastFrame = -1;
Time sigm_tmGameAtOpen{0}, sigm_tmGameAtShot{0}, sigm_tmGameAtClose{0}, sigm_tmGameAtEnd{0};
std::vector<std::string> sigm_astrEntries;
// "Load Game" once the first opening's enumeration ended, and once the
// second's ended after the quick save.
INDEX sigm_iLoadBeforeSave = -1, sigm_iLoadAfterSave = -1;
INDEX sigm_iSaveFrame = -1, sigm_iReopenFrame = -1, sigm_iReopenedFrame = -1, sigm_iDoneFrame = -1;
prg::SPicRegion sigm_rgList{0, 0, 0, 0};
std::vector<ULONG> sigm_aulLevel, sigm_aulMenu;

Time GameTime(void) {
  CSimulation *psim = simGetCurrentSimulation();
  return psim != nullptr ? psim->GetCurrentTime() : Time{0};
}

CListWidget *MenuList(CMenuScreen *pms) {
  CWidget *pwidPanel = CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel"));
  for (INDEX i = 0; pwidPanel != nullptr && i < pwidPanel->wid_cwidWidgets.Count(); i++) {
    if (auto *plw = dynamic_cast<CListWidget *>(pwidPanel->wid_cwidWidgets[i])) return plw;
  }
  return nullptr;
}

// The player's saved games are deleted, as the load screen deletes them:
// listed by a job, then a job for each.
CGameDataJobID sigm_jidListSaves;
BOOL sigm_bListingSaves = FALSE, sigm_bSavesDeleted = FALSE;
void DeleteTheSavedGames(void) {
  if (sigm_bSavesDeleted) return;
  if (!sigm_bListingSaves) {
    gdjInitJobId(sigm_jidListSaves);
    gdjStartEnumerateSavedGames(sigm_jidListSaves);
    sigm_bListingSaves = TRUE;
    return;
  }
  CSavedGameList apsg;
  if (!gdjTakeSavedGames(sigm_jidListSaves, apsg)) return;
  for (INDEX i = 0; i < apsg.Count(); i++) StartDeleteSavedGameJob(apsg[i]);
  sigm_bSavesDeleted = TRUE;
}

void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(sigm_iFrame);
  if (iFrame < 0) return;
  if (iFrame < SIGM_PRESS_FRAME) DeleteTheSavedGames();
  if (iFrame == SIGM_PRESS_FRAME - 2) svtTakeScreenShot(sigm_aulLevel);
  if (iFrame == SIGM_PRESS_FRAME) prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_F10);
  if (iFrame == SIGM_PRESS_FRAME + 2) prg::PushKey(SDL_KEYUP, SDL_SCANCODE_F10);
  auto *pms = dynamic_cast<CMSInGameMenu2 *>(menGetActiveScreen());
  if (pms != nullptr && sigm_iOpenFrame < 0) {
    sigm_iOpenFrame = iFrame;
    sigm_tmOpened = timGetRealTime();
    sigm_tmGameAtOpen = GameTime();
  }
  if (pms != nullptr && sigm_iShotFrame < 0 && iFrame >= sigm_iOpenFrame + SIGM_SETTLED_FRAMES &&
      timToSeconds(timGetRealTime() - sigm_tmOpened) > SIGM_SETTLED_SECONDS) {
    sigm_iShotFrame = iFrame;
    sigm_tmGameAtShot = GameTime();
    CListWidget *plw = MenuList(pms);
    for (INDEX i = 0; plw != nullptr && i < plw->wid_cwidWidgets.Count(); i++) {
      auto *pbw = dynamic_cast<CButtonWidget *>(plw->wid_cwidWidgets[i]);
      if (pbw != nullptr && pbw->IsVisible()) sigm_astrEntries.emplace_back(pbw->GetTitleText().ConstData());
    }
    if (!pms->ms_bEnumSavedGames && !gdjIsPending(pms->ms_gdjidEnumGames) && pms->GetLoadEntry() != nullptr) {
      sigm_iLoadBeforeSave = pms->GetLoadEntry()->IsEnabled();
    }
    if (plw != nullptr) {
      const Box2l &box = plw->wid_boxAbsolute;
      sigm_rgList = prg::SPicRegion{box.x0, box.y0, box.x1, box.y1};
    }
    svtTakeScreenShot(sigm_aulMenu);
  } else if (sigm_iShotFrame >= 0 && iFrame == sigm_iShotFrame + 2) {
    prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  } else if (sigm_iShotFrame >= 0 && iFrame == sigm_iShotFrame + 4) {
    prg::PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
  }
  if (sigm_iShotFrame >= 0 && sigm_iClosedFrame < 0 && !menIsAnyScreenOpen()) {
    sigm_iClosedFrame = iFrame;
    sigm_tmGameAtClose = GameTime();
  }
  if (sigm_iClosedFrame >= 0 && sigm_iLastFrame < 0 && iFrame >= sigm_iClosedFrame + SIGM_RUN_ON_FRAMES) {
    sigm_iLastFrame = iFrame;
    sigm_tmGameAtEnd = GameTime();
    // The quick save, as the quick-save command asks for it.
    sigm_iSaveFrame = iFrame;
    prjQueueGameSaving(GetCurrentLevelTitle(), TRUE, nullptr);
  }
  // The save written, the player opens the menu again.
  if (sigm_iSaveFrame >= 0 && sigm_iReopenFrame < 0 && iFrame > sigm_iSaveFrame + 5 && prjIsSaveFinished()) {
    sigm_iReopenFrame = iFrame;
    prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_F10);
  } else if (sigm_iReopenFrame >= 0 && iFrame == sigm_iReopenFrame + 2) {
    prg::PushKey(SDL_KEYUP, SDL_SCANCODE_F10);
  }
  if (sigm_iReopenFrame >= 0 && sigm_iReopenedFrame < 0 && pms != nullptr && !pms->ms_bEnumSavedGames &&
      !gdjIsPending(pms->ms_gdjidEnumGames) && pms->GetLoadEntry() != nullptr) {
    sigm_iReopenedFrame = iFrame;
    sigm_iLoadAfterSave = pms->GetLoadEntry()->IsEnabled();
    prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  } else if (sigm_iReopenedFrame >= 0 && iFrame == sigm_iReopenedFrame + 2) {
    prg::PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
  }
  if (sigm_iReopenedFrame >= 0 && sigm_iDoneFrame < 0 && iFrame > sigm_iReopenedFrame + 2 && !menIsAnyScreenOpen()) {
    sigm_iDoneFrame = iFrame;
    sys_iQuitAfterFrames = 2;
  }
}

TEST(ProgramSampleInGameMenu, F10PausesTheLevelIntoTheInGameMenuAndEscapeResumes) {
  char strFolder[] = "/tmp/VimoSampleInGameMenuXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, SIGM_WIDTH, SIGM_HEIGHT);
  prg::RunProgram(strFolder, "SampleInGameMenu",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 1500" +
                    std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  svtReadShots();
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleInGameMenu.log");
  EXPECT_EQ(strLog.find("doesn't exist"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  ASSERT_GE(sigm_iOpenFrame, SIGM_PRESS_FRAME) << "F10 opened no in-game menu; " << strLog;
  ASSERT_GT(sigm_iShotFrame, sigm_iOpenFrame);
  EXPECT_EQ(sigm_astrEntries, (std::vector<std::string>{"Load Game", "Save Game", "Options", "How to Play", "Stop Game"}));
  // Paused: the frames went by and the game time stood still.
  EXPECT_EQ(sigm_tmGameAtShot.value, sigm_tmGameAtOpen.value);
  ASSERT_GT(sigm_iClosedFrame, sigm_iShotFrame) << "Escape did not close the menu";
  EXPECT_EQ(sigm_tmGameAtClose.value, sigm_tmGameAtOpen.value);
  ASSERT_GT(sigm_iLastFrame, sigm_iClosedFrame);
  EXPECT_GT(sigm_tmGameAtEnd.value, sigm_tmGameAtClose.value) << "the game did not run on";
  EXPECT_TRUE(sigm_bSavesDeleted) << "the automatic save was not deleted";
  EXPECT_EQ(sigm_iLoadBeforeSave, 0) << "Load Game before any save";
  ASSERT_GT(sigm_iReopenFrame, sigm_iSaveFrame) << "the quick save never ended; " << strLog;
  EXPECT_NE(strLog.find("Save game created in "), std::string::npos) << strLog;
  ASSERT_GT(sigm_iReopenedFrame, sigm_iReopenFrame) << "F10 did not open the menu again";
  EXPECT_EQ(sigm_iLoadAfterSave, 1) << "Load Game after the quick save";
  EXPECT_GT(sigm_iDoneFrame, sigm_iReopenedFrame) << "Escape did not close the menu again";

  ASSERT_EQ(sigm_aulLevel.size(), (size_t)(SIGM_WIDTH * SIGM_HEIGHT)) << "no picture of the level; " << strFolder;
  ASSERT_EQ(sigm_aulMenu.size(), (size_t)(SIGM_WIDTH * SIGM_HEIGHT)) << "no picture of the menu; " << strFolder;
  // Where the list stands the picture shows its captions' strokes, and not
  // the level it showed before.
  ASSERT_GT(sigm_rgList.pr_x1 - sigm_rgList.pr_x0, 40);
  ASSERT_GT(sigm_rgList.pr_y1 - sigm_rgList.pr_y0, 40);
  EXPECT_GT(svtEdgeShare(sigm_aulMenu, sigm_rgList, 24), 0.01f) << strFolder;
  EXPECT_GT(svtDifferentShare(sigm_aulMenu, sigm_aulLevel, sigm_rgList), 0.3f) << strFolder;
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
