// Closing the window the way a tool or a window manager without the close
// protocol does, by destroying it from another client of the X display: the
// display refuses what the program still draws into the window, which must
// neither end the process (Xlib's own handler exits with 1) nor show as an
// error; the program hears that the window is gone, ends the run as its
// close button would and shuts down in order. The program runs in this
// process, as Vimo does, on the sample content and key of this build, under
// SDL's X11 driver on a virtual X display of the test's own (Xvfb).
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Platform/Tests/Support/TestXServer.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
// Xlib's names would meet the engine's (its "Time" above all).
#define Time X11Time
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#undef Time

namespace {

std::string wdt_strDisplay;
bool wdt_bDestroyed = false;
INDEX wdt_ctFramesAfter = 0;

void OnFrame(void *) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  if (wdt_bDestroyed) {
    // The run must end by itself soon; a hang fails the test here.
    if (++wdt_ctFramesAfter > 300) std::abort();
    return;
  }
  if (psim == nullptr || !psim->IsRunning() || timToSeconds(psim->GetCurrentTime()) < 1.0) return;
  CWindow *pwndMain = wnd_pWindowSystem != nullptr ? wnd_pWindowSystem->GetMainWindow() : nullptr;
  SDL_Window *pw = pwndMain != nullptr ? (SDL_Window *)wnd_pWindowSystem->GetNativeWindow(pwndMain) : nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (pw == nullptr || !SDL_GetWindowWMInfo(pw, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // Another client of the display destroys it.
  Display *pdpy = XOpenDisplay(wdt_strDisplay.c_str());
  if (pdpy == nullptr) return;
  XDestroyWindow(pdpy, info.info.x11.window);
  XSync(pdpy, False);
  XCloseDisplay(pdpy);
  wdt_bDestroyed = true;
}

// The run and its checks, in a child process that ends with 0 when all
// hold (what the drivers keep past their unloading is no leak of ours).
void RunWithTheWindowDestroyed(void) {
  // The X11 driver on the test's display, whatever the test's environment said.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("DISPLAY", wdt_strDisplay.c_str(), 1);
  char strFolder[] = "/tmp/VimoWindowDestroyedXXXXXX";
  if (mkdtemp(strFolder) == nullptr) _exit(2);
  prg::RunProgram(strFolder, "WindowDestroyed",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 320 +height 240 +fullscreen 0"
                  " +winwidth 320 +winheight 240 +maxfps 30 +sfx_iAPI 0 +sys_iQuitAfterFrames 3000",
                  OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/WindowDestroyed.log");
  std::string strWhy;
  if (!wdt_bDestroyed) strWhy += "the window was never destroyed\n";
  if (wdt_ctFramesAfter >= 10) strWhy += "the run went on for " + std::to_string(wdt_ctFramesAfter) + " frames\n";
  for (const char *str : {"Window system: SDL video driver 'x11'.\n", "Window Vimo was destroyed outside the program.\n",
                          "Stopping simulation.\n"}) {
    if (strLog.find(str) == std::string::npos) strWhy += std::string("missing: ") + str;
  }
  for (const char *str : {"Display error", "ERR:", "WRN:"}) {
    if (strLog.find(str) != std::string::npos) strWhy += std::string("logged: ") + str + "\n";
  }
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
  if (!strWhy.empty()) {
    fprintf(stderr, "%s\n%s", strWhy.c_str(), strLog.c_str());
    _exit(1);
  }
  _exit(0);
}

TEST(ProgramWindowDestroyed, AWindowDestroyedByAnotherClientEndsTheRunWithoutADisplayError) {
  CTestXServer xs;
  ASSERT_TRUE(xs.IsRunning()) << xs.txs_strWhy;
  wdt_strDisplay = xs.txs_strDisplay;
  // A plain fork: nothing runs here but the test.
  const std::string strStyle = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(RunWithTheWindowDestroyed(), testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, strStyle);
}

}  // namespace
