// The single-player road as a player takes it: the program starts on the
// sample content at 1280 x 720 without a level; Enter on the start screen's
// prompt signs the default player in, and from the main menu the keys go to
// Single Player, the sample level's episode, the sample level and Normal,
// whose Enter starts the game. Each screen is read by its title as the
// player reads it, and the focused level's info panel by its rows; the
// level then starts and draws, and the stored profile, read back from the
// store, holds the difficulty and the level. The program runs in this process
// under SDL's offscreen driver on Mesa's software renderer, with a user
// folder of its own.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileSignIn.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/World/Simulation/Simulation.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr PIX SRT_WIDTH = 1280, SRT_HEIGHT = 720;
#define SRT_LEVEL "Content/BrovikVimo/Levels/Sample/Sample.wld"

enum ESingleRoadStep {
  SRS_START,
  SRS_MAIN_MENU,
  SRS_EPISODES,
  SRS_LEVELS,
  SRS_DIFFICULTY,
  SRS_STARTING,
  SRS_PLAYING,
  SRS_PROFILE_LOAD,
  SRS_DONE,
};
const char *const _astrSteps[] = {"start screen", "main menu",   "episodes",     "levels",
                                  "difficulty",   "starting",    "playing",      "profile load",
                                  "done"};

struct SSingleRoad {
  ESingleRoadStep sr_eStep = SRS_START;
  Time sr_tmStep = Time{0};
  Time sr_tmLastKey = Time{0};
  INDEX sr_ctKeys = 0;
  // The captions the sample level's record gives its episode and itself.
  std::string sr_strEpisodeCaption, sr_strLevelCaption;
  // The titles the player read on the way.
  std::vector<std::string> sr_astrTitles;
  // What each step's screen was, when one stood out.
  std::string sr_strLost;
  std::string sr_strLevelVar;
  // The shown labels of the level screen when its level had the focus.
  std::vector<std::string> sr_astrLevelScreen;
  BOOL sr_bShot = FALSE;
  CGameDataJobID sr_jidProfile;
  BOOL sr_bProfileRead = FALSE;
  INDEX sr_gdStored = -100;
  std::string sr_strStoredLevel;
  std::string sr_strProfileName;
};
SSingleRoad srt_sr;

using prg::PressKey;
using prg::ShowsText;

FLOAT SecondsSince(Time tm) { return timToSeconds(timGetRealTime() - tm); }

void NextStep(ESingleRoadStep eStep) {
  srt_sr.sr_eStep = eStep;
  srt_sr.sr_tmStep = timGetRealTime();
  srt_sr.sr_ctKeys = 0;
}

// Gives up the run (the test then reports where it stood).
void GiveUp(const std::string &strWhy) {
  srt_sr.sr_strLost = std::string(_astrSteps[srt_sr.sr_eStep]) + ": " + strWhy;
  sys_iQuitAfterFrames = 1;
}

std::string ScreenOf(CMenuScreen *pms) { return pms != nullptr ? menGetScreenClassName(pms).ConstData() : ""; }

// The caption of the focused item as the player reads it.
std::string FocusedCaption(CMenuScreen *pms) {
  auto *pbw = dynamic_cast<CButtonWidget *>(pms->GetFocusedWidget());
  return pbw != nullptr ? pbw->GetTitleText().ConstData() : "";
}

// Every shown label of the tree, in tree order: its title (when it has
// one) and its text, as a row of the info panel reads.
void CollectShownTexts(CWidget *pwid, std::vector<std::string> &astr) {
  if (pwid == nullptr || !pwid->IsVisible()) return;
  if (auto *plw = dynamic_cast<CLabelWidget *>(pwid)) {
    const std::string strTitle = plw->GetTitleText().ConstData();
    const std::string strText = plw->wid_mtxtText.GetDisplayText().ConstData();
    astr.emplace_back(strTitle.empty() ? strText : strTitle + " " + strText);
  }
  for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) CollectShownTexts(pwid->wid_cwidWidgets[i], astr);
}

bool AnyContains(const std::vector<std::string> &astr, const char *strPart) {
  for (const std::string &str : astr) {
    if (str.find(strPart) != std::string::npos) return true;
  }
  return false;
}

std::string FocusedIdentifier(CMenuScreen *pms) {
  CWidget *pwid = pms->GetFocusedWidget();
  return pwid != nullptr ? pwid->wid_idIdentifier.GetName() : "";
}

// On the screen of the class, once it has shown its title for a moment:
// Down until the focused item is the wanted one, then Enter (and the next
// step). Keys go a few frames apart, as a player's do.
void ChooseOnScreen(CMenuScreen *pms, const char *strScreen, const char *strTitle,
                    const std::function<bool(CMenuScreen *)> &bWanted, ESingleRoadStep eNext) {
  if (ScreenOf(pms) != strScreen) {
    if (SecondsSince(srt_sr.sr_tmStep) > 20.0f) GiveUp("no " + std::string(strScreen) + ", on top: " + ScreenOf(pms));
    return;
  }
  if (SecondsSince(srt_sr.sr_tmStep) < 1.0f || SecondsSince(srt_sr.sr_tmLastKey) < 0.3f) return;
  if (srt_sr.sr_ctKeys == 0) {
    if (!ShowsText(pms->ms_pwidRoot, strTitle)) {
      if (SecondsSince(srt_sr.sr_tmStep) > 10.0f) GiveUp(std::string("no title \"") + strTitle + "\"");
      return;
    }
    srt_sr.sr_astrTitles.emplace_back(strTitle);
  }
  srt_sr.sr_tmLastKey = timGetRealTime();
  if (bWanted(pms)) {
    PressKey(SDL_SCANCODE_RETURN);
    NextStep(eNext);
    return;
  }
  if (++srt_sr.sr_ctKeys > 30) {
    GiveUp("never focused the wanted item; focused \"" + FocusedCaption(pms) + "\"");
    return;
  }
  PressKey(SDL_SCANCODE_DOWN);
}

// A text of the level list as a screen shows it: translation strings
// translated, plain names as they stand.
std::string Shown(const CString &str) {
  return strchr(str.ConstData(), '=') != nullptr ? strTranslate(str.ConstData()) : str.ConstData();
}

// The sample level's captions from the level list, as the screens show them.
void ReadTheLevelRecord(void) {
  const SLevelInfo *pli = gdmFindLevelInfo(SRT_LEVEL);
  if (pli == nullptr) return;
  srt_sr.sr_strEpisodeCaption = Shown(pli->li_strEpisodeName);
  srt_sr.sr_strLevelCaption = Shown(pli->li_strTitle);
}

// The stored profile, read back as a load from the store does.
void ReadTheStoredProfile(void) {
  CGameDataJobResult<CLoadPlayerProfileJob> res(srt_sr.sr_jidProfile);
  CLoadPlayerProfileJob *pjob = res.Get();
  if (pjob == nullptr) return;
  srt_sr.sr_bProfileRead = TRUE;
  if (!pjob->lppj_mpProfile.IsValid()) return;
  const auto *ppp = (const CPlayerProfile *)pjob->lppj_mpProfile.mp_pvObject;
  srt_sr.sr_gdStored = ppp->pp_gdDifficulty;
  // The last level is the index of the level's own record in the profile.
  const INDEX iLast = ppp->pp_iLastLevel;
  if (iLast >= 0 && iLast < ppp->pp_aplsLevelsStats.Count()) {
    srt_sr.sr_strStoredLevel = ppp->pp_aplsLevelsStats[iLast].pls_strLevelPath.ConstData();
  } else {
    srt_sr.sr_strStoredLevel = "(index " + std::to_string(iLast) + ")";
  }
}

void OnFrame(void *) {
  CMenuScreen *pms = menGetActiveScreen();
  CProjectInstance *ppi = prjGetProjectInstance();
  switch (srt_sr.sr_eStep) {
    case SRS_START:
      if (ScreenOf(pms) != "CStartScreenMenu" || !ShowsText(pms->ms_pwidRoot, "Press any key to start")) return;
      srt_sr.sr_astrTitles.emplace_back("Press any key to start");
      PressKey(SDL_SCANCODE_RETURN);
      NextStep(SRS_MAIN_MENU);
      return;
    case SRS_MAIN_MENU:
      ChooseOnScreen(pms, "CMainMenu", "Brovik Jorr HD",
                     [](CMenuScreen *pmsOn) { return FocusedIdentifier(pmsOn) == "SinglePlayer"; }, SRS_EPISODES);
      return;
    case SRS_EPISODES:
      if (srt_sr.sr_strEpisodeCaption.empty()) ReadTheLevelRecord();
      if (srt_sr.sr_strEpisodeCaption.empty()) {
        GiveUp("the level list has no record of " SRT_LEVEL " with an episode");
        return;
      }
      ChooseOnScreen(pms, "CMSChooseEpisode", "Single Player",
                     [](CMenuScreen *pmsOn) { return FocusedCaption(pmsOn) == srt_sr.sr_strEpisodeCaption; },
                     SRS_LEVELS);
      return;
    case SRS_LEVELS:
      ChooseOnScreen(pms, "CMSEpisodeLevels", "Episode Levels",
                     [](CMenuScreen *pmsOn) {
                       if (FocusedCaption(pmsOn) != srt_sr.sr_strLevelCaption) return false;
                       CollectShownTexts(pmsOn->ms_pwidRoot, srt_sr.sr_astrLevelScreen);
                       return true;
                     },
                     SRS_DIFFICULTY);
      return;
    case SRS_DIFFICULTY:
      ChooseOnScreen(pms, "CMSChooseDifficulty", "Choose Difficulty",
                     [](CMenuScreen *pmsOn) { return FocusedIdentifier(pmsOn) == "NormalDifficulty"; },
                     SRS_STARTING);
      return;
    case SRS_STARTING: {
      CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
      if (psim != nullptr && psim->IsRunning()) {
        srt_sr.sr_strLevelVar = gam_strLevel.ConstData();
        NextStep(SRS_PLAYING);
      } else if (SecondsSince(srt_sr.sr_tmStep) > 60.0f) {
        GiveUp("no level running; on top: " + ScreenOf(pms));
      }
      return;
    }
    case SRS_PLAYING: {
      // Two seconds of the level's own time: the picture is the level's.
      CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
      if (psim == nullptr || !psim->IsRunning()) {
        GiveUp("the level stopped");
        return;
      }
      if (timToSeconds(psim->GetCurrentTime()) < 2.0 || !ScreenOf(pms).empty()) {
        if (SecondsSince(srt_sr.sr_tmStep) > 60.0f) GiveUp("a screen over the level: " + ScreenOf(pms));
        return;
      }
      if (!srt_sr.sr_bShot) {
        gfuTakeScreenShot();
        srt_sr.sr_bShot = TRUE;
        return;
      }
      // The profile's save was queued before the level started; the load
      // runs behind it.
      StartLoadPlayerProfileJob(srt_sr.sr_jidProfile);
      CPlayerProfile *ppp = prjGetSignedInProfile();
      srt_sr.sr_strProfileName = ppp != nullptr ? ppp->pp_strName.ConstData() : "(none)";
      NextStep(SRS_PROFILE_LOAD);
      return;
    }
    case SRS_PROFILE_LOAD:
      ReadTheStoredProfile();
      if (srt_sr.sr_bProfileRead) {
        NextStep(SRS_DONE);
        if (ppi != nullptr) ppi->RequestQuit();
      } else if (SecondsSince(srt_sr.sr_tmStep) > 20.0f) {
        GiveUp("the stored profile never loaded");
      }
      return;
    case SRS_DONE: return;
  }
}

TEST(ProgramSingleRoad, MainMenuThroughTheEpisodeLevelAndNormalStartsTheSampleLevel) {
  char strFolder[] = "/tmp/VimoSingleRoadXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  // The options file of an earlier run: no first-start questions.
  std::ofstream(std::string(strFolder) + "/BrovikVimo.ini") << "men_bDetectVideoChange=0;\n";
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  srt_sr = SSingleRoad();
  const CString strLevelWas = gam_strLevel;
  const INDEX iExit = prg::RunProgram(
    strFolder, "SingleRoad", "+width 1280 +height 720 +fullscreen 0 +winwidth 1280 +winheight 720 +sys_iQuitAfterFrames 6000",
    OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SingleRoad.log");
  gam_strLevel = strLevelWas;
  ASSERT_EQ(srt_sr.sr_eStep, SRS_DONE) << "stopped at the " << _astrSteps[srt_sr.sr_eStep] << " ("
                                       << srt_sr.sr_strLost << ")\n"
                                       << strLog;
  EXPECT_EQ(iExit, 0);
  // Each screen read as the player reads it, in the road's order.
  EXPECT_EQ(srt_sr.sr_astrTitles, (std::vector<std::string>{"Press any key to start", "Brovik Jorr HD", "Single Player",
                                                             "Episode Levels", "Choose Difficulty"}));
  // The focused level's info: its episode, and no statistics before it
  // was ever played.
  const std::vector<std::string> &astrShown = srt_sr.sr_astrLevelScreen;
  EXPECT_NE(std::find(astrShown.begin(), astrShown.end(), "Episode: " + srt_sr.sr_strEpisodeCaption), astrShown.end())
    << ::testing::PrintToString(astrShown);
  EXPECT_FALSE(AnyContains(astrShown, "My High Score")) << ::testing::PrintToString(astrShown);
  EXPECT_EQ(srt_sr.sr_strLevelVar, SRT_LEVEL);
  EXPECT_NE(strLog.find("Started simulation on '" SRT_LEVEL "'"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  // The sample episode's plain name is shown as it stands, with no warning.
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  // The signed-in player's stored profile: Normal on the sample level.
  EXPECT_EQ(srt_sr.sr_strProfileName, PRJ_DEFAULT_PROFILE_NAME);
  EXPECT_EQ(srt_sr.sr_gdStored, 3);
  EXPECT_EQ(srt_sr.sr_strStoredLevel, SRT_LEVEL);

  // The level's first seconds as the player sees them: drawn, not black.
  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, SRT_WIDTH, SRT_HEIGHT, aul));
  EXPECT_GT(prg::DrawnShare(aul), 0.9f);
  EXPECT_GT(prg::DistinctColours(aul), 100);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
