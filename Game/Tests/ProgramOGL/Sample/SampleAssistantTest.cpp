// The program on the sample level in its window, as a player starts it: the
// loading screen "CMSLoading2" shows with its bar while the world loads (the
// bar full at its end); once loaded the game saves the level's start
// automatically ("Save game created in ...", a quick save named after the
// level) and only then does OK (Return, pressed all along) leave the
// screen. In the level the player asks for the assistant as the assistant
// command does, the browser "CMSOrvanta2" slides in over the level and opens
// on the message the level's info file names, the frame after the slide-in
// is the reference's, and Escape slides it out again, after which the
// game's view fades back in. The program runs in this process, as Vimo
// does, on the sample content of this build, under SDL's offscreen driver on
// Mesa's software renderer, with fixed steps of a tenth of a second.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Screens/Assistant/OrvantaHolderAccess.h"
#include "Game/Menus/Screens/Assistant/LoadingScreen.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Core/Startup/MainLoop.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

#define SAT_LEVEL "Content/BrovikVimo/Levels/Sample/Sample.wld"
constexpr PIX SAT_WIDTH = 640;
constexpr PIX SAT_HEIGHT = 480;
// The world frames before the player asks: the player has landed.
constexpr INDEX SAT_ASK_FRAME = 20;
// The browser's picture is taken this long (of real time, and at least two
// frames) after it has slid in: the message's text is set as the slide ends,
// its lines have appeared one after another and their glow has faded, however
// slowly a loaded machine draws the frames.
constexpr FLOAT SAT_SETTLED_SECONDS = 1.5f;
constexpr INDEX SAT_SETTLED_FRAMES = 2;

// What the test saw: the frame the browser opened in, whether it opened on
// what the holder asks for, the frame it slid in by and out by, and the
// game view's fade-in after it.
INDEX sat_iFrame = -1;
INDEX sat_iOpenFrame = -1;
INDEX sat_iSlidInFrame = -1;
Time sat_tmSlidIn{0};
INDEX sat_iInFrame = -1;
INDEX sat_iClosedFrame = -1;
OrvantaTheme sat_ntShown = NT_NONE;
OrvantaTheme sat_ntExpected = NT_NONE;
INDEX sat_iShownMessage = -1, sat_iExpectedMessage = -1;
BOOL sat_bFadedIn = FALSE;
Time sat_tmAsked{0};
std::vector<ULONG> sat_aulIn;

// The loading screen as it went: the frames it showed while the world
// loaded (a quick load may end before the first), with the bar shown and
// "Loading..." on it, the bar at its end, "Autosaving...", the presses of
// Return before the automatic save was written, and whether the screen let
// the player go or began to leave before that.
struct SSatLoading {
  BOOL sl_bShown = FALSE;
  INDEX sl_ctLoadingFrames = 0, sl_ctBarFrames = 0, sl_ctLoadingTextFrames = 0;
  FLOAT sl_fBarValue = 0.0f;
  BOOL sl_bAutosavingText = FALSE;
  BOOL sl_bSaved = FALSE;
  INDEX sl_ctPressesBeforeSaved = 0;
  BOOL sl_bGoOnBeforeSaved = FALSE, sl_bLeftBeforeSaved = FALSE, sl_bLeft = FALSE;
  Time sl_tmLastPress{0};
};
SSatLoading sat_sl;

void OnLoadingScreen(CMSLoading2 *pms) {
  sat_sl.sl_bShown = TRUE;
  CProjectInstance *ppi = prjGetProjectInstance();
  // "Save game created in ..." is logged as the saving notes the end.
  if (ppi != nullptr && ppi->pi_siSaving.si_tmStoreDone != TIME_NEVER) sat_sl.sl_bSaved = TRUE;
  if (CSliderWidget *pswBar = pms->ms_pswProgressBar) {
    sat_sl.sl_fBarValue = pswBar->wid_fValue;
    if (pms->ms_pfrProgressState == PFR_RUNNING) {
      sat_sl.sl_ctLoadingFrames++;
      sat_sl.sl_ctBarFrames += pswBar->IsVisible();
      sat_sl.sl_ctLoadingTextFrames += prg::ShowsText(pms->ms_pwidRoot, "Loading...");
    }
  }
  if (prg::ShowsText(pms->ms_pwidRoot, "Autosaving...")) sat_sl.sl_bAutosavingText = TRUE;
  if (pms->ms_bIsExitEnabled && !sat_sl.sl_bSaved) sat_sl.sl_bGoOnBeforeSaved = TRUE;
  if (pms->ms_bExitOrvanta) {
    sat_sl.sl_bLeft = TRUE;
    if (!sat_sl.sl_bSaved) sat_sl.sl_bLeftBeforeSaved = TRUE;
    return;
  }
  // The player presses Return (OK) every tenth of a second from the start.
  if (timToSeconds(timGetRealTime() - sat_sl.sl_tmLastPress) < 0.1f) return;
  sat_sl.sl_tmLastPress = timGetRealTime();
  prg::PressKey(SDL_SCANCODE_RETURN);
  if (!sat_sl.sl_bSaved) sat_sl.sl_ctPressesBeforeSaved++;
}

CPlayerBrainEntity *OnlyBrain(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->en_henGameInfoEntity.Get() : nullptr;
  CPlayerPuppetEntity *ppup = pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
  return ppup != nullptr ? dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get()) : nullptr;
}

void PushEscape(Uint32 ulType) {
  SDL_Window *pwnd = SDL_GL_GetCurrentWindow();
  SDL_Event e = {};
  e.type = ulType;
  e.key.windowID = pwnd != nullptr ? SDL_GetWindowID(pwnd) : 0;
  e.key.state = ulType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
}

void OnFrame(void *) {
  if (CMSLoading2 *pmsLoading = dynamic_cast<CMSLoading2 *>(menGetActiveScreen())) OnLoadingScreen(pmsLoading);
  const INDEX iFrame = prg::WorldFrame(sat_iFrame);
  if (iFrame < 0) return;
  CPlayerBrainEntity *penBrain = OnlyBrain();
  if (iFrame == SAT_ASK_FRAME && penBrain != nullptr) {
    sat_tmAsked = timGetRealTime();
    penBrain->SetAssistantRequestTime(sat_tmAsked);
  }
  CMSOrvanta2 *pms = dynamic_cast<CMSOrvanta2 *>(menGetActiveScreen());
  if (pms != nullptr && sat_iOpenFrame < 0) {
    sat_iOpenFrame = iFrame;
    // The holder names the level's message once the browser has added it.
    const COrvantaMessageHolder *pnmh = pms->GetMessageHolder();
    if (pnmh != nullptr && orvMessageAt(*pnmh, orvPathTheme(pnmh->nmh_nmpLevelMessage),
                                        orvPathMessage(pnmh->nmh_nmpLevelMessage)) != nullptr) {
      sat_ntExpected = (OrvantaTheme)orvPathTheme(pnmh->nmh_nmpLevelMessage);
      sat_iExpectedMessage = orvPathMessage(pnmh->nmh_nmpLevelMessage);
    } else {
      sat_ntExpected = NT_STATISTICS;
    }
  }
  if (pms != nullptr && sat_iSlidInFrame < 0 && pms->ms_fSlideProgress >= 1.0f && !pms->ms_bExitOrvanta) {
    sat_iSlidInFrame = iFrame;
    sat_tmSlidIn = timGetRealTime();
  }
  // Slid in, and its text all shown: the lines appear one after another.
  if (pms != nullptr && sat_iInFrame < 0 && sat_iSlidInFrame >= 0 && !pms->ms_bExitOrvanta &&
      iFrame >= sat_iSlidInFrame + SAT_SETTLED_FRAMES &&
      timToSeconds(timGetRealTime() - sat_tmSlidIn) > SAT_SETTLED_SECONDS) {
    sat_iInFrame = iFrame;
    sat_ntShown = pms->GetSelectedTheme();
    sat_iShownMessage = pms->GetSelectedMessageIndex();
    svtTakeScreenShot(sat_aulIn);
  } else if (sat_iInFrame >= 0 && iFrame == sat_iInFrame + 2) {
    PushEscape(SDL_KEYDOWN);
  } else if (sat_iInFrame >= 0 && iFrame == sat_iInFrame + 4) {
    PushEscape(SDL_KEYUP);
  }
  if (sat_iOpenFrame >= 0 && sat_iClosedFrame < 0 && pms == nullptr && sat_iInFrame >= 0) {
    sat_iClosedFrame = iFrame;
    sat_bFadedIn = penBrain != nullptr && penBrain->en_tmStartFadein > sat_tmAsked;
    sys_iQuitAfterFrames = 2;
  }
}

TEST(ProgramSampleAssistant, TheLoadingScreenSavesBeforeTheLevelAndTheAssistantSlidesInOverItAndOutOnEscape) {
  char strFolder[] = "/tmp/VimoSampleAssistantXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, SAT_WIDTH, SAT_HEIGHT);
  // The test is the player on the loading screen.
  prg::prg_bGoOnFromLoadingScreens = false;
  prg::RunProgram(strFolder, "SampleAssistant",
                  "+level " SAT_LEVEL " +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 3000" +
                    std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  svtReadShots();
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleAssistant.log");
  EXPECT_EQ(strLog.find("doesn't exist"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  // The loading screen: its bar while the world loaded, then the automatic
  // save; Return was pressed all along and left only once the save was
  // written.
  ASSERT_TRUE(sat_sl.sl_bShown) << "no loading screen; " << strLog;
  EXPECT_EQ(sat_sl.sl_fBarValue, 100.0f);
  EXPECT_EQ(sat_sl.sl_ctBarFrames, sat_sl.sl_ctLoadingFrames);
  EXPECT_EQ(sat_sl.sl_ctLoadingTextFrames, sat_sl.sl_ctLoadingFrames);
  EXPECT_TRUE(sat_sl.sl_bAutosavingText);
  EXPECT_GT(sat_sl.sl_ctPressesBeforeSaved, 0);
  EXPECT_TRUE(sat_sl.sl_bSaved);
  EXPECT_TRUE(sat_sl.sl_bLeft);
  EXPECT_FALSE(sat_sl.sl_bGoOnBeforeSaved);
  EXPECT_FALSE(sat_sl.sl_bLeftBeforeSaved);
  const size_t iCreated = strLog.find("Save game created in ");
  ASSERT_NE(iCreated, std::string::npos) << strLog;
  EXPECT_LT(strLog.find("Started simulation on '" SAT_LEVEL "'"), iCreated) << strLog;
  std::vector<std::filesystem::path> apathSaves;
  std::error_code ec;
  for (const auto &de : std::filesystem::recursive_directory_iterator(strFolder, ec)) {
    if (de.path().extension() == ".sav") apathSaves.push_back(de.path());
  }
  ASSERT_EQ(apathSaves.size(), 1u) << strLog;
  EXPECT_EQ(apathSaves[0].stem().string(), "0000000000_QuickSave");
  EXPECT_EQ(prg::ReadFile((apathSaves[0].parent_path() / "0000000000_QuickSave_Name.nfo").string()),
            "\xEF\xBB\xBF" "Auto Save - Sample Level");

  // In the level, the assistant.
  ASSERT_GT(sat_iOpenFrame, SAT_ASK_FRAME) << "the browser never opened; " << strLog;
  ASSERT_GT(sat_iInFrame, sat_iOpenFrame) << "the browser never slid in";
  EXPECT_EQ(sat_ntShown, sat_ntExpected);
  EXPECT_EQ(sat_iShownMessage, sat_iExpectedMessage);
  ASSERT_GT(sat_iClosedFrame, sat_iInFrame) << "Escape did not close the browser";
  EXPECT_TRUE(sat_bFadedIn);
  ASSERT_EQ(sat_aulIn.size(), (size_t)(SAT_WIDTH * SAT_HEIGHT)) << "no picture of the browser; " << strFolder;
  // The band over the top is black right of the screen's name; the panels
  // below show the tabs' and the frames' lines.
  EXPECT_LT(svtLuminance(svtMean(sat_aulIn, prg::SPicRegion{330, 0, SAT_WIDTH, 14})), 0.02f) << strFolder;
  EXPECT_GT(svtEdgeShare(sat_aulIn, prg::SPicRegion{20, 40, 300, 200}, 24), 0.01f) << strFolder;
  // The frame after the slide-in as the reference has it: the tabs, the
  // picture's panel and the message's title and text. The message list
  // beside the tabs is left out, where the focused entry pulses with the
  // real time.
  for (const prg::SPicRegion &rg : {prg::SPicRegion{0, 0, 206, SAT_HEIGHT}, prg::SPicRegion{0, 202, 322, SAT_HEIGHT},
                                    prg::SPicRegion{322, 0, SAT_WIDTH, SAT_HEIGHT}}) {
    EXPECT_LE(prg::ShareDifferentFromReference("program_sample_assistant.ppm.gz", strFolder, SAT_WIDTH, SAT_HEIGHT,
                                               sat_aulIn, rg),
              0.01f)
      << rg.pr_x0 << "," << rg.pr_y0 << " " << strFolder;
  }
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
