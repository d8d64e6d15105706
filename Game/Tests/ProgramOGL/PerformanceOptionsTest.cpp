// The performance screen in the program as a player reaches it: the program
// starts on the sample content at 640 x 480 in a window; Enter on the start
// screen, Down to "Options" in the main menu and Enter; then the performance
// stage: GPU speed from Medium to High executes the sample's "GPU-QL4.cfg"
// and logs the summary "Curent quality: ..." with "GPU speed=High", and
// leaving keeps the settings. The program runs in this process under SDL's
// offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/PerformanceStage.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Engine/Core/Startup/MainLoop.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

enum EOptionsRunStep { ORS_START, ORS_MAIN_MENU, ORS_OPTIONS, ORS_PERFORMANCE, ORS_QUIT };

struct SOptionsRun {
  EOptionsRunStep or_eStep = ORS_START;
  Time or_tmStep = Time{0};
  INDEX or_ctDowns = 0;
  std::string or_strFailure;
  std::string or_strLastScreen;
  prg::CPerformanceStage or_ps;
};
SOptionsRun pot_or;

void NextStep(EOptionsRunStep eStep) {
  pot_or.or_eStep = eStep;
  pot_or.or_tmStep = timGetRealTime();
}

void Quit(const char *strWhy) {
  if (strWhy != nullptr && pot_or.or_strFailure.empty()) pot_or.or_strFailure = strWhy;
  NextStep(ORS_QUIT);
  sys_iQuitAfterFrames = 1;
}

void OnFrame(void *) {
  CMenuScreen *pms = menGetActiveScreen();
  const std::string strScreen = pms != nullptr ? menGetScreenClassName(pms).ConstData() : "";
  pot_or.or_strLastScreen = strScreen;
  if (timToSeconds(timGetRealTime() - pot_or.or_tmStep) < 0.3f) return;
  switch (pot_or.or_eStep) {
    case ORS_START:
      if (strScreen != "CStartScreenMenu" || !prg::ShowsText(pms->ms_pwidRoot, "Press any key to start")) return;
      prg::PressKey(SDL_SCANCODE_RETURN);
      return NextStep(ORS_MAIN_MENU);
    case ORS_MAIN_MENU: {
      // The start screen may take its key only once it has come in.
      if (strScreen == "CStartScreenMenu" && timToSeconds(timGetRealTime() - pot_or.or_tmStep) > 1.0f) {
        if (++pot_or.or_ctDowns > 20) return Quit("the start screen never went on");
        prg::PressKey(SDL_SCANCODE_RETURN);
        pot_or.or_tmStep = timGetRealTime();
        return;
      }
      if (strScreen != "CMainMenu") return;
      const CLinkWidget *plkw = dynamic_cast<const CLinkWidget *>(pms->GetFocusedWidget());
      if (plkw != nullptr && plkw->wid_idScreenMenu == IDENT("CMSOptions")) {
        prg::PressKey(SDL_SCANCODE_RETURN);
        pot_or.or_ctDowns = 0;
        return NextStep(ORS_OPTIONS);
      }
      if (++pot_or.or_ctDowns > 20) return Quit("\"Options\" never had the focus");
      prg::PressKey(SDL_SCANCODE_DOWN);
      pot_or.or_tmStep = timGetRealTime();
      return;
    }
    case ORS_OPTIONS:
      if (strScreen != "CMSOptions") return;
      return NextStep(ORS_PERFORMANCE);
    case ORS_PERFORMANCE:
      pot_or.or_ps.Step();
      if (pot_or.or_ps.IsOver()) Quit(nullptr);
      return;
    case ORS_QUIT: return;
  }
}

TEST(ProgramPerformanceOptions, GpuHighExecutesItsPresetAndLogsTheQualitySummary) {
  char strFolder[] = "/tmp/VimoPerformanceXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  // The options file of an earlier run.
  std::ofstream(std::string(strFolder) + "/BrovikVimo.ini") << "men_bDetectVideoChange=0;\n";
  pot_or = SOptionsRun();
  const INDEX iExit = prg::RunProgram(
    strFolder, "Performance", "+width 640 +height 480 +fullscreen 0 +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 1500",
    OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/Performance.log");
  EXPECT_EQ(pot_or.or_strFailure, "") << strLog;
  EXPECT_EQ(pot_or.or_eStep, ORS_QUIT) << "on top at the end: " << pot_or.or_strLastScreen;
  const prg::CPerformanceStage &ps = pot_or.or_ps;
  ASSERT_EQ(ps.ps_eStep, prg::CPerformanceStage::PS_DONE) << ps.ps_strFailure << "\n" << strLog;
  EXPECT_EQ(ps.ps_iGPUSpeed, 3);
  EXPECT_EQ(ps.ps_strGPUChoice, "High");
  // "GPU-QL4.cfg" ran: its shadow size.
  EXPECT_EQ(ps.ps_iShadowSize, 2048);
  EXPECT_EQ(ps.ps_strQuestion, "KeepSettings");
  EXPECT_NE(strLog.find("Curent quality: CPU speed=Medium, GPU speed=High, GPU memory=Medium\n"), std::string::npos)
    << strLog;
  EXPECT_NE(strLog.find("Keep settings quality: CPU speed=Medium, GPU speed=High, GPU memory=Medium\n"),
            std::string::npos);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(iExit, 0);
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(strFolder);
}

}  // namespace
