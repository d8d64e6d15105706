// A windowless run of the sample level (the dedicated server's way) sleeps
// between its frames: over 30 s of wall time the process uses less than a
// fifth of one processor, while the level's clock keeps the real one. The
// idle workers sleep on their events and the frames keep the pace of a run
// without a window. The program runs in this process, as Vimo does, on the
// sample content and key of this build.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Platform/PlatformTime.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

constexpr double WIT_WALL = 30.0;
// Measured from this game time on, past the start-up and the load.
constexpr double WIT_FROM = 1.0;

double wit_dWallFrom = 0.0;
double wit_dCpuFrom = 0.0;
double wit_dGameFrom = 0.0;
double wit_dWall = -1.0;
double wit_dCpu = -1.0;
double wit_dGame = -1.0;

double Now(void) { return (double)pltGetMonotonicNanoseconds() * 1e-9; }

// The whole process's processor time: every thread's.
double ProcessCpu(void) {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

void OnFrame(void *) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  if (psim == nullptr || !psim->IsRunning() || wit_dWall >= 0.0) return;
  const double dGame = timToSeconds(psim->GetCurrentTime());
  if (wit_dWallFrom == 0.0) {
    if (dGame < WIT_FROM) return;
    wit_dWallFrom = Now();
    wit_dCpuFrom = ProcessCpu();
    wit_dGameFrom = dGame;
    return;
  }
  if (Now() - wit_dWallFrom < WIT_WALL) return;
  wit_dWall = Now() - wit_dWallFrom;
  wit_dCpu = ProcessCpu() - wit_dCpuFrom;
  wit_dGame = dGame - wit_dGameFrom;
  ppi->RequestQuit();
}

TEST(ProgramWindowlessIdle, AWindowlessRunSleepsBetweenItsFramesAndUsesAFifthOfAProcessorAtMost) {
  char strFolder[] = "/tmp/VimoWindowlessIdleXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "WindowlessIdle",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +windowless 1 +sys_iQuitAfterFrames 100000",
                  OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/WindowlessIdle.log");
  ASSERT_GE(wit_dWall, WIT_WALL) << strLog;
  std::printf("Windowless run: %.2f s of processor time in %.1f s of wall time\n", wit_dCpu, wit_dWall);
  EXPECT_LT(wit_dCpu, 0.2 * wit_dWall) << wit_dCpu << " s of processor time in " << wit_dWall << " s";
  EXPECT_NEAR(wit_dGame, wit_dWall, 0.5);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
