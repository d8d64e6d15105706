// A windowed start whose window loses the input focus before the level
// loads (the player switched away): no loading screen opens in the
// background, so the simulation step takes the finished load itself, and
// the level starts and plays; its clock runs on (the background frame rate
// holds the frames apart). The program runs in this process, as Vimo does,
// on the sample content and key of this build, under SDL's offscreen driver.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowSystemImp.h"
#include "Engine/World/Simulation/Simulation.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {

bool ust_bDeactivated = false;
bool ust_bLoadSeen = false;
bool ust_bActiveWhileLoading = false;
double ust_dGameSeconds = 0.0;

void OnFrame(void *) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr) return;
  if (!ust_bDeactivated) {
    // Focus lost: the platform layer tells the window system, whose event
    // the main loop hands to the instance (here at once, before this
    // frame's step starts the level).
    CStdWndSystem *psws = dynamic_cast<CStdWndSystem *>(wnd_pWindowSystem);
    CWindow *pwndMain = wnd_pWindowSystem != nullptr ? wnd_pWindowSystem->GetMainWindow() : nullptr;
    if (psws == nullptr || psws->sws_pwsi == nullptr || pwndMain == nullptr) return;
    psws->sws_pwsi->SendEvent(pwndMain, wndMakeEvent(WET_APP_DEACTIVATED));
    sysDispatchQueuedWindowEvents();
    ust_bDeactivated = true;
  }
  CSimulation *psim = ppi->pi_psimSimulation;
  if (psim == nullptr) return;
  if (psim->IsLoadingWorld()) {
    ust_bLoadSeen = true;
    if (ppi->pi_bAppActive || wnd_pWindowSystem->IsApplicationActive()) ust_bActiveWhileLoading = true;
  }
  if (psim->IsRunning()) {
    ust_dGameSeconds = timToSeconds(psim->GetCurrentTime());
    if (ust_dGameSeconds > 3.0) ppi->RequestQuit();
  }
}

TEST(ProgramUnfocusedStart, AWindowWithoutTheFocusLoadsTheLevelAndPlays) {
  char strFolder[] = "/tmp/VimoUnfocusedStartXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "UnfocusedStart",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 320 +height 240 +fullscreen 0"
                  " +winwidth 320 +winheight 240 +sys_iQuitAfterFrames 1200",
                  OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/UnfocusedStart.log");
  EXPECT_TRUE(ust_bDeactivated);
  EXPECT_TRUE(ust_bLoadSeen);
  EXPECT_FALSE(ust_bActiveWhileLoading);
  EXPECT_NE(strLog.find("Started simulation on 'Content/BrovikVimo/Levels/Sample/Sample.wld' "), std::string::npos)
    << strLog;
  // The level plays: its script counts its seconds, and its clock went on.
  EXPECT_NE(strLog.find("Sample level: 2 s\n"), std::string::npos) << strLog;
  EXPECT_GT(ust_dGameSeconds, 3.0);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
