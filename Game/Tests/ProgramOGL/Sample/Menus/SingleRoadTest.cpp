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
#include "Game/Menus/Screens/Levels/EpisodeLevels.h"
#include "Game/Menus/Widgets/Images/InfoWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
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
  // The level screen's picture once its level had the focus: asked for,
  // then moved out of the screenshots' folder; where its thumbnail and its
  // focused row were on the screen.
  BOOL sr_bLevelsShotAsked = FALSE, sr_bLevelsShotKept = FALSE;
  std::string sr_strLevelsShot;
  Box2l sr_boxThumbnail, sr_boxFocusedRow;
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

// The level screen's picture with the sample level focused and its
// thumbnail faded in; true once it is kept (or the screen is not there).
bool TakeTheLevelScreensPicture(CMenuScreen *pms) {
  if (srt_sr.sr_bLevelsShotKept) return true;
  auto *pmsLevels = dynamic_cast<CMSEpisodeLevels *>(pms);
  if (pmsLevels == nullptr || FocusedCaption(pms) != srt_sr.sr_strLevelCaption) return true;
  if (!srt_sr.sr_bLevelsShotAsked) {
    // The picture fades in over a second once the row has the focus.
    if (SecondsSince(srt_sr.sr_tmLastKey) < 2.0f) return false;
    srt_sr.sr_boxThumbnail = widGetScreenBox(pmsLevels->ms_piwInfoWidget->wid_piwImage);
    srt_sr.sr_boxFocusedRow = widGetScreenBox(pms->GetFocusedWidget());
    gfuTakeScreenShot();
    srt_sr.sr_bLevelsShotAsked = TRUE;
    srt_sr.sr_tmLastKey = timGetRealTime();
    return false;
  }
  std::error_code ec;
  const std::filesystem::path pathShots = std::filesystem::path(VIMO_TEST_CONTENT_ROOT) / "Temp" / "ScreenShots";
  for (const auto &de : std::filesystem::directory_iterator(pathShots, ec)) {
    std::filesystem::rename(de.path(), srt_sr.sr_strLevelsShot, ec);
    srt_sr.sr_bLevelsShotKept = !ec;
    if (ec) GiveUp("the level screen's picture could not be moved: " + ec.message());
    return srt_sr.sr_bLevelsShotKept;
  }
  if (SecondsSince(srt_sr.sr_tmLastKey) > 10.0f) GiveUp("the level screen's picture never came");
  return false;
}

// The share of the box's pixels (0xAARRGGBB) that the test takes.
FLOAT ShareInBox(const std::vector<ULONG> &aul, PIX pixWidth, const Box2l &box,
                 const std::function<bool(ULONG, ULONG, ULONG)> &bTake) {
  size_t ct = 0, ctTaken = 0;
  for (SLONG y = box.y0; y < box.y1; y++) {
    for (SLONG x = box.x0; x < box.x1; x++) {
      const ULONG ul = aul[(size_t)y * (size_t)pixWidth + (size_t)x];
      ct++;
      ctTaken += bTake((ul >> 16) & 0xFF, (ul >> 8) & 0xFF, ul & 0xFF) ? 1 : 0;
    }
  }
  return ct > 0 ? (FLOAT)ctTaken / (FLOAT)ct : 0.0f;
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
      if (!TakeTheLevelScreensPicture(pms)) return;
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
  srt_sr.sr_strLevelsShot = std::string(strFolder) + "/Levels.tga";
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

  // The level screen as the player saw it: the default thumbnail's sky
  // above its green hills beside the list, and the focused row's caption
  // drawn in the menus' green.
  PIX pixW = 0, pixH = 0;
  std::vector<ULONG> aulLevels;
  ASSERT_TRUE(srt_sr.sr_bLevelsShotKept);
  ASSERT_TRUE(gfxTestReadTGA(srt_sr.sr_strLevelsShot, pixW, pixH, aulLevels));
  ASSERT_EQ(pixW, SRT_WIDTH);
  ASSERT_EQ(pixH, SRT_HEIGHT);
  const Box2l boxPicture = srt_sr.sr_boxThumbnail;
  ASSERT_TRUE(boxPicture.x0 >= 0 && boxPicture.y0 >= 0 && boxPicture.x1 <= pixW && boxPicture.y1 <= pixH &&
              boxPicture.x1 - boxPicture.x0 > 40 && boxPicture.y1 - boxPicture.y0 > 40);
  const SLONG slQuarter = (boxPicture.y1 - boxPicture.y0) / 4;
  const Box2l boxSky(boxPicture.x0 + 4, boxPicture.y0 + 4, boxPicture.x1 - 4, boxPicture.y0 + slQuarter);
  const Box2l boxHills(boxPicture.x0 + 4, boxPicture.y1 - slQuarter, boxPicture.x1 - 4, boxPicture.y1 - 4);
  EXPECT_GT(ShareInBox(aulLevels, pixW, boxSky, [](ULONG r, ULONG g, ULONG b) { return b > r + 30 && b > 60; }), 0.6f);
  EXPECT_GT(ShareInBox(aulLevels, pixW, boxHills, [](ULONG r, ULONG g, ULONG b) { return g > r + 50 && g > b + 20; }),
            0.6f);
  const Box2l boxRow = srt_sr.sr_boxFocusedRow;
  ASSERT_TRUE(boxRow.x0 >= 0 && boxRow.y0 >= 0 && boxRow.x1 <= pixW && boxRow.y1 <= pixH && boxRow.x1 > boxRow.x0);
  EXPECT_GT(ShareInBox(aulLevels, pixW, boxRow, [](ULONG r, ULONG g, ULONG b) { return g > 150 && g > r + 60; }), 0.02f);
  EXPECT_GT(prg::DistinctColours(aul), 100);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
