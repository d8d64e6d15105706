// The program on the sample level saves and loads through its menus, as the
// player does: once the level has run a second, F10 (the invoke-menu
// command) pauses it into the in-game menu, where "Load Game" already offers
// the automatic save the loading screen made of the level's start; Save
// Game opens the save screen, OK on
// "<save a new one>", a typed name and OK save the game ("Save game created
// in ..."). F10 again opens the menu, whose enumeration finds both; the
// load screen lists the game under that name with the level's
// name first in its info, and OK on it asks "LoadSavedGame" (the player
// lives), whose Yes restores the saved game from its own file: the level's
// clock goes on from the saved time, and the log stays free of errors and
// warnings. The program ends cleanly. It runs
// in this process, as Vimo does, on the sample content and key of this
// build, under SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/KeyEvents.h"
#include "Game/Menus/Screens/InGame/InGameMenu.h"
#include "Game/Menus/Screens/Levels/ChooseEpisode.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Menus/Screens/Saves/SaveGameScreens.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Widgets/SavedGames/SaveGameItem.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/World/Simulation/Simulation.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {

#define SSLS_NAME "Evening at the bridge"

enum ESslsStage {
  SSLS_LEVEL,
  SSLS_MENU,
  SSLS_SAVE_SCREEN,
  SSLS_TYPING,
  SSLS_SAVING,
  SSLS_MENU_AGAIN,
  SSLS_LOAD_SCREEN,
  SSLS_LOADING,
  SSLS_DONE
};

struct SSslsRun {
  ESslsStage sr_eStage = SSLS_LEVEL;
  INDEX sr_ctStageFrames = 0;
  INDEX sr_ctRunningFrames = 0;
  BOOL sr_bMenuOpened = FALSE;
  // "Load Game" once each opening's enumeration ended: before the save and
  // after it (-1 until seen).
  INDEX sr_iLoadBeforeSave = -1;
  INDEX sr_iLoadAfterSave = -1;
  BOOL sr_bNewRowFirst = FALSE;
  BOOL sr_bEditorOpened = FALSE;
  BOOL sr_bListed = FALSE;
  std::string sr_strFirstInfoLine;
  std::string sr_strBox;
  // No screen is left over the loaded game.
  BOOL sr_bMenusClosed = FALSE;
  // The level's clock when the game was saved (the menu holds it) and when
  // the loaded game first ran: a restore goes on from the saved time, a
  // fresh start from zero.
  DOUBLE sr_dSavedSeconds = -1;
  DOUBLE sr_dLoadedSeconds = -1;
  std::string sr_strFailed;
};
SSslsRun ssls_sr;

// Frames a stage may wait before the run gives up.
constexpr INDEX SSLS_PATIENCE = 900;

void SslsNextStage(ESslsStage eStage) {
  ssls_sr.sr_eStage = eStage;
  ssls_sr.sr_ctStageFrames = 0;
}

void SslsFail(const char *strWhy) {
  ssls_sr.sr_strFailed = strWhy;
  SslsNextStage(SSLS_DONE);
  sys_iQuitAfterFrames = 1;
}

BOOL SslsSettled(const CMSSaveGame2 *pms) {
  return !pms->ms_gdjidFreeSpace.IsPending() && !pms->ms_gdjidEnumGames.IsPending() &&
         !pms->ms_gdjidQueryData.IsPending();
}
BOOL SslsSettled(const CMSLoadGame2 *pms) {
  return !pms->ms_gdjidEnumGames.IsPending() && !pms->ms_gdjidQueryData.IsPending();
}

CSaveGameItem *SslsRow(const CListWidget *plw, INDEX i) {
  if (plw == nullptr || i < 0 || i >= plw->wid_cwidWidgets.Count()) return nullptr;
  return dynamic_cast<CSaveGameItem *>(plw->wid_cwidWidgets[i]);
}

// F10 as the player presses it: down now, up two frames later.
void SslsPressF10(void) { prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_F10); }
void SslsReleaseF10(void) {
  if (ssls_sr.sr_ctStageFrames == 2) prg::PushKey(SDL_KEYUP, SDL_SCANCODE_F10);
}

// The in-game menu on top once its enumeration of the saved games ended.
CMSInGameMenu2 *SslsSettledInGameMenu(CMenuScreen *pmsTop) {
  CMSInGameMenu2 *pms = dynamic_cast<CMSInGameMenu2 *>(pmsTop);
  if (pms == nullptr || pms->ms_bEnumSavedGames || gdjIsPending(pms->ms_gdjidEnumGames)) return nullptr;
  return pms->GetLoadEntry() != nullptr ? pms : nullptr;
}

// The menu's link that opens the screen; null when it has none.
CLinkWidget *SslsFindLink(CWidget *pwid, const char *strScreen) {
  if (pwid == nullptr) return nullptr;
  CLinkWidget *plkw = dynamic_cast<CLinkWidget *>(pwid);
  if (plkw != nullptr && plkw->wid_idScreenMenu == IDENT(strScreen)) return plkw;
  for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) {
    if (CLinkWidget *plkwChild = SslsFindLink(pwid->wid_cwidWidgets[i], strScreen)) return plkwChild;
  }
  return nullptr;
}

// OK on the menu's link to the screen, as the player chooses it.
BOOL SslsChooseLink(CMenuScreen *pms, const char *strScreen) {
  CLinkWidget *plkw = SslsFindLink(pms->ms_pwidRoot, strScreen);
  if (plkw == nullptr || !plkw->IsVisible() || !plkw->IsEnabled()) return FALSE;
  pms->SetFocusedWidget(plkw, FALSE);
  pms->DispatchEvent(MC_OK, 0);
  return TRUE;
}

// Runs on the main thread before each frame's game work.
void OnFrame(void *) {
  SSslsRun &sr = ssls_sr;
  if (sr.sr_eStage == SSLS_DONE) return;
  if (++sr.sr_ctStageFrames > SSLS_PATIENCE) {
    static const char *const astrStages[] = {"the level", "the menu", "the save screen", "typing",
                                             "saving", "the menu again", "the load screen", "loading"};
    SslsFail((std::string("a stage waited too long: ") + astrStages[sr.sr_eStage]).c_str());
    return;
  }
  CMenuScreen *pmsTop = menGetActiveScreen();
  switch (sr.sr_eStage) {
    case SSLS_LEVEL: {
      CSimulation *psim = simGetCurrentSimulation();
      // The player has the level: the loading screen, which takes no F10,
      // has gone and its automatic save is done.
      if (psim == nullptr || !psim->IsRunning() || !psim->HasWorld() || psim->IsLoadingWorld()) return;
      if (pmsTop != nullptr || !prg::PlayersViewShown() || gdmGetJobCount() > 0 || svgIsWorldHeldForSaving()) return;
      if (++sr.sr_ctRunningFrames < 60) return;
      SslsPressF10();
      SslsNextStage(SSLS_MENU);
      return;
    }
    case SSLS_MENU: {
      SslsReleaseF10();
      CMSInGameMenu2 *pms = SslsSettledInGameMenu(pmsTop);
      if (pms == nullptr || sr.sr_ctStageFrames <= 2) return;
      sr.sr_bMenuOpened = TRUE;
      sr.sr_iLoadBeforeSave = pms->GetLoadEntry()->IsEnabled();
      if (!SslsChooseLink(pms, MEN_SAVE_GAME_CLASS)) return SslsFail("no Save Game in the in-game menu");
      SslsNextStage(SSLS_SAVE_SCREEN);
      return;
    }
    case SSLS_SAVE_SCREEN: {
      CMSSaveGame2 *pms = dynamic_cast<CMSSaveGame2 *>(pmsTop);
      if (pms == nullptr || !SslsSettled(pms) || pms->GetSavedGamesList() == nullptr) return;
      CSaveGameItem *psgi = SslsRow(pms->GetSavedGamesList(), 0);
      const CSavedGameMenuData *psgmd = menGetSavedGameMenuData(psgi);
      sr.sr_bNewRowFirst = psgmd != nullptr && psgmd->sgmd_bNewGameMarker;
      if (!sr.sr_bNewRowFirst) return SslsFail("no new-game row");
      pms->SetFocusedWidget(psgi, FALSE);
      pms->DispatchEvent(MC_OK, 0);
      SslsNextStage(SSLS_TYPING);
      return;
    }
    case SSLS_TYPING: {
      CMSStringInputMenu *psim = dynamic_cast<CMSStringInputMenu *>(pmsTop);
      if (psim == nullptr || psim->GetInput() == nullptr) return;
      sr.sr_bEditorOpened = TRUE;
      if (CSimulation *psimGame = simGetCurrentSimulation()) {
        sr.sr_dSavedSeconds = (DOUBLE)psimGame->GetCurrentTime().value / 4294967296.0;
      }
      psim->GetInput()->SetText(SSLS_NAME);
      psim->DispatchEvent(MC_OK, 0);
      SslsNextStage(SSLS_SAVING);
      return;
    }
    case SSLS_SAVING: {
      // The game runs again and the saving's jobs are done.
      CSimulation *psim = simGetCurrentSimulation();
      if (pmsTop != nullptr || psim == nullptr || !psim->IsRunning()) return;
      if (sr.sr_ctStageFrames < 120 || gdmGetJobCount() > 0 || svgIsWorldHeldForSaving()) return;
      SslsPressF10();
      SslsNextStage(SSLS_MENU_AGAIN);
      return;
    }
    case SSLS_MENU_AGAIN: {
      SslsReleaseF10();
      CMSInGameMenu2 *pms = SslsSettledInGameMenu(pmsTop);
      if (pms == nullptr || sr.sr_ctStageFrames <= 2) return;
      sr.sr_iLoadAfterSave = pms->GetLoadEntry()->IsEnabled();
      if (!SslsChooseLink(pms, MEN_LOAD_GAME_CLASS)) return SslsFail("Load Game cannot be chosen after the save");
      SslsNextStage(SSLS_LOAD_SCREEN);
      return;
    }
    case SSLS_LOAD_SCREEN: {
      CMSLoadGame2 *pms = dynamic_cast<CMSLoadGame2 *>(pmsTop);
      if (pms == nullptr || !SslsSettled(pms)) return;
      const CListWidget *plw = pms->GetSavedGamesList();
      CSaveGameItem *psgiSaved = nullptr;
      for (INDEX i = 0; plw != nullptr && i < plw->wid_cwidWidgets.Count(); i++) {
        CSaveGameItem *psgi = SslsRow(plw, i);
        if (psgi != nullptr && psgi->wid_plwName->wid_mtxtText.GetText(TRUE) == SSLS_NAME) psgiSaved = psgi;
      }
      sr.sr_bListed = psgiSaved != nullptr;
      if (psgiSaved == nullptr) return SslsFail("the saved game is not listed");
      if (psgiSaved->wid_pwiInfo != nullptr && psgiSaved->wid_pwiInfo->wi_awitlTextLines.Count() > 0) {
        sr.sr_strFirstInfoLine = psgiSaved->wid_pwiInfo->wi_awitlTextLines[0].strTitle.ConstData();
      }
      pms->MarkWidget(psgiSaved);
      pms->SetFocusedWidget(psgiSaved, FALSE);
      pms->DispatchEvent(MC_OK, 0);
      CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
      if (pmb == nullptr || pmb->GetButtonBar() == nullptr) return SslsFail("no question before loading");
      sr.sr_strBox = pmb->ms_strMenuName.ConstData();
      pmb->AnswerWith(pmb->GetButtonBar()->GetButton(0), 0);
      SslsNextStage(SSLS_LOADING);
      return;
    }
    case SSLS_LOADING: {
      CSimulation *psim = simGetCurrentSimulation();
      if (psim == nullptr || !psim->IsRunning() || psim->IsLoadingWorld()) return;
      if (sr.sr_dLoadedSeconds < 0) sr.sr_dLoadedSeconds = (DOUBLE)psim->GetCurrentTime().value / 4294967296.0;
      if (sr.sr_ctStageFrames < 60) return;
      sr.sr_bMenusClosed = menGetActiveScreen() == nullptr;
      SslsNextStage(SSLS_DONE);
      sys_iQuitAfterFrames = 1;
      return;
    }
    case SSLS_DONE: return;
  }
}

TEST(ProgramSaveLoadScreens, TheSampleLevelIsSavedFromTheInGameMenuUnderATypedNameAndLoadedFromTheList) {
  char strFolder[] = "/tmp/VimoSampleSaveLoadXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  ssls_sr = SSslsRun();
  const INDEX iExit = prg::RunProgram(strFolder, "SampleSaveLoad",
                                     "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480"
                                     " +fullscreen 0 +winwidth 640 +winheight 480 +maxfps 60"
                                     " +sys_iQuitAfterFrames 6000",
                                     OnFrame);
  const SSslsRun &sr = ssls_sr;
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleSaveLoad.log");
  EXPECT_EQ(sr.sr_strFailed, "") << strLog;
  EXPECT_EQ(sr.sr_eStage, SSLS_DONE);
  EXPECT_TRUE(sr.sr_bMenuOpened);
  // The automatic save of the level's start.
  EXPECT_EQ(sr.sr_iLoadBeforeSave, 1);
  EXPECT_EQ(sr.sr_iLoadAfterSave, 1);
  EXPECT_TRUE(sr.sr_bNewRowFirst);
  EXPECT_TRUE(sr.sr_bEditorOpened);
  EXPECT_TRUE(sr.sr_bListed);
  EXPECT_EQ(sr.sr_strFirstInfoLine, "Sample Level");
  EXPECT_EQ(sr.sr_strBox, "LoadSavedGame");
  EXPECT_TRUE(sr.sr_bMenusClosed);
  // The level ran more than half a second of its own time before it was
  // saved; the loaded game starts at the saved time (within a frame), not
  // at zero.
  EXPECT_GT(sr.sr_dSavedSeconds, 0.5);
  EXPECT_NEAR(sr.sr_dLoadedSeconds, sr.sr_dSavedSeconds, 0.2);

  const size_t iCreated = strLog.find("Save game created in ");
  ASSERT_NE(iCreated, std::string::npos) << strLog;
  // The level's start, then the start on the saved game.
  const size_t iLoaded = strLog.find("Started simulation on", iCreated);
  EXPECT_NE(iLoaded, std::string::npos) << strLog.substr(iCreated);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("Code guard"), std::string::npos) << strLog;
  // The load read the saved game's own file (the first one is the automatic
  // save of the level's start).
  EXPECT_NE(strLog.find("Started loading world save:/SavedGames/0000000001_Save.sav", iCreated), std::string::npos)
    << strLog.substr(iCreated);
  // The stop before the load freed the running world, and the program ended
  // on its own.
  EXPECT_EQ(strLog.find("couldn't be freed from memory"), std::string::npos) << strLog.substr(iCreated);
  EXPECT_EQ(iExit, 0);

  // The typed name is the game's name text; its files are numbered after
  // the automatic save's.
  std::error_code ec;
  BOOL bNamed = FALSE;
  for (const auto &de : std::filesystem::recursive_directory_iterator(strFolder, ec)) {
    const std::string strFile = de.path().filename().string();
    if (strFile.size() > 14 && strFile.compare(strFile.size() - 14, 14, "_Save_Name.nfo") == 0) {
      bNamed = bNamed || prg::ReadFile(de.path().string()) == "\xEF\xBB\xBF" SSLS_NAME;
      EXPECT_EQ(strFile, "0000000001_Save_Name.nfo");
    }
  }
  EXPECT_TRUE(bNamed);
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
