// The program on the sample level, driven by keys as a player drives it:
// F10 (the invoke-menu command) pauses it into the in-game menu, Down and
// Enter choose "Options", then "Sound Options"; on the master volume
// Right raises sfx_fMasterVolume by a step in the next frame, and Left
// pressed 41 times brings it to 0.5. The pictures show the slider's bar
// drawn, filled to 0.91 before and to 0.5 after. The program runs in this
// process, as Vimo does, on the sample content and key of this build,
// under SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/KeyEvents.h"
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Menus/Screens/InGame/InGameMenu.h"
#include "Game/Menus/Screens/Options/OptionsMenu.h"
#include "Game/Menus/Screens/Start/MainMenu.h"
#include "Game/Menus/Screens/Options/Sound/SoundOptions.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/Saving/GameSaving.h"
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr PIX SSO_WIDTH = 640;
constexpr PIX SSO_HEIGHT = 480;
// Frames a stage may wait before the run gives up.
constexpr INDEX SSO_PATIENCE = 900;
// Frames between a player's keys.
constexpr INDEX SSO_KEY_FRAMES = 4;
constexpr INDEX SSO_LEFT_PRESSES = 41;

enum ESsoStage { SSO_LEVEL, SSO_MENU, SSO_OPTIONS, SSO_SOUND, SSO_RIGHT, SSO_LEFT, SSO_SHOT, SSO_DONE };

struct SSsoRun {
  ESsoStage sr_eStage = SSO_LEVEL;
  INDEX sr_ctStageFrames = 0;
  INDEX sr_ctRunningFrames = 0;
  INDEX sr_ctKeys = 0;
  Time sr_tmStage{0};
  FLOAT sr_fBefore = -1, sr_fAfterRight = -1, sr_fAfterLeft = -1;
  // Frames from Right going down to the variable's change (-1: never).
  INDEX sr_ctFramesToFollow = -1;
  INDEX sr_ctLeftPressed = 0;
  // The bar, and the fill's span along it, in pixels of the screen.
  prg::SPicRegion sr_rgBar{0, 0, 0, 0};
  PIX sr_pixFillLeft = 0, sr_pixFillRight = 0;
  std::vector<ULONG> sr_aulBefore, sr_aulAfter;
  std::string sr_strFailed;
};
SSsoRun sso_sr;

void SsoNextStage(ESsoStage eStage) {
  sso_sr.sr_eStage = eStage;
  sso_sr.sr_ctStageFrames = 0;
  sso_sr.sr_ctKeys = 0;
  sso_sr.sr_tmStage = timGetRealTime();
}

void SsoFail(const std::string &strWhy) {
  sso_sr.sr_strFailed = strWhy;
  SsoNextStage(SSO_DONE);
  sys_iQuitAfterFrames = 1;
}

FLOAT SsoSecondsInStage(void) { return timToSeconds(timGetRealTime() - sso_sr.sr_tmStage); }

// On the screen, shown a second: Down a few frames apart until the focused
// widget is the wanted one, then true.
BOOL SsoFocus(CMenuScreen *pms, const std::function<BOOL(CWidget *)> &bWanted, const char *strWhat) {
  if (pms == nullptr || SsoSecondsInStage() < 1.0f || sso_sr.sr_ctStageFrames % SSO_KEY_FRAMES != 0) return FALSE;
  CWidget *pwid = pms->GetFocusedWidget();
  if (pwid != nullptr && bWanted(pwid)) return TRUE;
  if (++sso_sr.sr_ctKeys > 30) {
    SsoFail(std::string("never focused ") + strWhat);
    return FALSE;
  }
  prg::PressKey(SDL_SCANCODE_DOWN);
  return FALSE;
}

std::function<BOOL(CWidget *)> SsoLinkTo(const char *strScreen) {
  return [strScreen](CWidget *pwid) {
    const CLinkWidget *plkw = dynamic_cast<const CLinkWidget *>(pwid);
    return plkw != nullptr && plkw->wid_idScreenMenu == IDENT(strScreen);
  };
}

// Where the master volume's bar and its fill lie on the screen.
void SsoMeasureBar(const CSliderWidget *psw) {
  const Box2l boxWidget = widGetPixelRect(psw);
  const Box2l boxBar = psw->GetBarBox();
  SLONG slLeft, slRight;
  psw->GetFillSpan(slLeft, slRight);
  sso_sr.sr_rgBar = prg::SPicRegion{boxWidget.x0 + boxBar.x0, boxWidget.y0 + boxBar.y0, boxWidget.x0 + boxBar.x1,
                                    boxWidget.y0 + boxBar.y1};
  sso_sr.sr_pixFillLeft = boxWidget.x0 + slLeft;
  sso_sr.sr_pixFillRight = boxWidget.x0 + slRight;
}

// Runs on the main thread before each frame's game work.
void OnFrame(void *) {
  SSsoRun &sr = sso_sr;
  if (sr.sr_eStage == SSO_DONE) return;
  if (++sr.sr_ctStageFrames > SSO_PATIENCE) {
    static const char *const astrStages[] = {"the level", "the menu",      "the options", "the sound options",
                                             "Right",     "Left", "the picture"};
    SsoFail(std::string("a stage waited too long: ") + astrStages[sr.sr_eStage]);
    return;
  }
  CMenuScreen *pmsTop = menGetActiveScreen();
  switch (sr.sr_eStage) {
    case SSO_LEVEL: {
      CSimulation *psim = simGetCurrentSimulation();
      // The player has the level: the loading screen, which takes no F10,
      // has gone and its automatic save is done.
      if (psim == nullptr || !psim->IsRunning() || !psim->HasWorld() || psim->IsLoadingWorld()) return;
      if (pmsTop != nullptr || !prg::PlayersViewShown() || gdmGetJobCount() > 0 || svgIsWorldHeldForSaving()) return;
      if (++sr.sr_ctRunningFrames < 30) return;
      prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_F10);
      SsoNextStage(SSO_MENU);
      return;
    }
    case SSO_MENU: {
      if (sr.sr_ctStageFrames == 2) prg::PushKey(SDL_KEYUP, SDL_SCANCODE_F10);
      auto *pms = dynamic_cast<CMSInGameMenu2 *>(pmsTop);
      if (pms == nullptr || sr.sr_ctStageFrames <= 2) return;
      if (!SsoFocus(pms, SsoLinkTo(MEN_OPTIONS_CLASS), "Options")) return;
      prg::PressKey(SDL_SCANCODE_RETURN);
      SsoNextStage(SSO_OPTIONS);
      return;
    }
    case SSO_OPTIONS: {
      auto *pms = dynamic_cast<CMSOptions *>(pmsTop);
      if (!SsoFocus(pms, SsoLinkTo(MEN_SOUND_OPTIONS_CLASS), "Sound Options")) return;
      prg::PressKey(SDL_SCANCODE_RETURN);
      SsoNextStage(SSO_SOUND);
      return;
    }
    case SSO_SOUND: {
      auto *pms = dynamic_cast<CMSSoundOptions *>(pmsTop);
      auto bMaster = [](CWidget *pwid) { return pwid->wid_idIdentifier == IDENT("MasterVolume"); };
      if (!SsoFocus(pms, bMaster, "the master volume")) return;
      const CSliderWidget *psw = dynamic_cast<const CSliderWidget *>(pms->GetFocusedWidget());
      if (psw == nullptr) return SsoFail("the master volume is no slider");
      SsoMeasureBar(psw);
      sr.sr_fBefore = sfx_fMasterVolume;
      prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
      SsoNextStage(SSO_RIGHT);
      return;
    }
    case SSO_RIGHT: {
      if (sr.sr_ctFramesToFollow < 0 && sfx_fMasterVolume != sr.sr_fBefore) {
        sr.sr_ctFramesToFollow = sr.sr_ctStageFrames;
        sr.sr_fAfterRight = sfx_fMasterVolume;
      }
      if (sr.sr_ctStageFrames == 2) prg::PushKey(SDL_KEYUP, SDL_SCANCODE_RIGHT);
      if (sr.sr_ctStageFrames == 2 * SSO_KEY_FRAMES) svtTakeScreenShot(sr.sr_aulBefore);
      if (sr.sr_ctStageFrames < 3 * SSO_KEY_FRAMES) return;
      SsoNextStage(SSO_LEFT);
      return;
    }
    case SSO_LEFT: {
      const INDEX iPhase = sr.sr_ctStageFrames % SSO_KEY_FRAMES;
      if (iPhase == 0 && sr.sr_ctLeftPressed < SSO_LEFT_PRESSES) {
        prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
        sr.sr_ctLeftPressed++;
      } else if (iPhase == 2 && sr.sr_ctLeftPressed > 0) {
        prg::PushKey(SDL_KEYUP, SDL_SCANCODE_LEFT);
      } else if (iPhase == 0 && sr.sr_ctLeftPressed == SSO_LEFT_PRESSES) {
        sr.sr_fAfterLeft = sfx_fMasterVolume;
        svtTakeScreenShot(sr.sr_aulAfter);
        SsoNextStage(SSO_SHOT);
      }
      return;
    }
    case SSO_SHOT: {
      // The picture is written once its frame is drawn.
      if (sr.sr_ctStageFrames < 2 * SSO_KEY_FRAMES) return;
      SsoNextStage(SSO_DONE);
      sys_iQuitAfterFrames = 1;
      return;
    }
    case SSO_DONE: return;
  }
}

TEST(ProgramSampleSoundOptions, KeysMoveTheMasterVolumeSliderAndTheVariableFollowsAtOnce) {
  char strFolder[] = "/tmp/VimoSampleSoundOptionsXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  sso_sr = SSsoRun();
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, SSO_WIDTH, SSO_HEIGHT);
  const INDEX iExit = prg::RunProgram(strFolder, "SampleSoundOptions",
                                     "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480"
                                     " +fullscreen 0 +winwidth 640 +winheight 480 +maxfps 60"
                                     " +sys_iQuitAfterFrames 6000",
                                     OnFrame);
  svtReadShots();
  const SSsoRun &sr = sso_sr;
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleSoundOptions.log");
  EXPECT_EQ(sr.sr_strFailed, "") << strLog;
  ASSERT_EQ(sr.sr_eStage, SSO_DONE);
  EXPECT_EQ(iExit, 0);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("Code guard"), std::string::npos) << strLog;
  // The declared volume, a step up within a frame or two, then down to 0.5.
  EXPECT_FLOAT_EQ(sr.sr_fBefore, 0.9f);
  EXPECT_NEAR(sr.sr_fAfterRight, 0.91f, 1e-4f);
  EXPECT_GE(sr.sr_ctFramesToFollow, 0);
  EXPECT_LE(sr.sr_ctFramesToFollow, 2);
  EXPECT_NEAR(sr.sr_fAfterLeft, 0.5f, 1e-4f);

  ASSERT_EQ(sr.sr_aulBefore.size(), (size_t)(SSO_WIDTH * SSO_HEIGHT)) << "no picture before; " << strFolder;
  ASSERT_EQ(sr.sr_aulAfter.size(), (size_t)(SSO_WIDTH * SSO_HEIGHT)) << "no picture after; " << strFolder;
  const prg::SPicRegion &rg = sr.sr_rgBar;
  ASSERT_GT(rg.pr_x1 - rg.pr_x0, 40);
  ASSERT_GT(rg.pr_y1 - rg.pr_y0, 4);
  // The bar is drawn: its border and the fill's end show as edges.
  EXPECT_GT(svtEdgeShare(sr.sr_aulBefore, rg, 24), 0.01f) << strFolder;
  // Below 0.45 of the span the fill is there before and after; between 0.55
  // and 0.85 before only.
  const PIX pixSpan = sr.sr_pixFillRight - sr.sr_pixFillLeft;
  ASSERT_GT(pixSpan, 20);
  auto Part = [&](FLOAT f0, FLOAT f1) {
    return prg::SPicRegion{sr.sr_pixFillLeft + (PIX)(f0 * pixSpan), rg.pr_y0 + 2, sr.sr_pixFillLeft + (PIX)(f1 * pixSpan),
                           rg.pr_y1 - 2};
  };
  // The focus pulses, so each picture is compared with itself: the fill's
  // part against the part it left.
  auto Step = [&](const std::vector<ULONG> &aul) {
    return svtLuminance(svtMean(aul, Part(0.05f, 0.45f))) - svtLuminance(svtMean(aul, Part(0.55f, 0.85f)));
  };
  EXPECT_LT(std::abs(Step(sr.sr_aulBefore)), 0.03f) << strFolder;
  EXPECT_GT(std::abs(Step(sr.sr_aulAfter)), 0.15f) << strFolder;
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
