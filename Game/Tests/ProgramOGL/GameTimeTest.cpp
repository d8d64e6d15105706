// Game time keeps the real clock at any frame rate: the sample level runs a
// minute of wall time at 5 frames a second (the lowest cap there is) and,
// at the same time in a second process, without a cap. In both runs the
// game time after the minute is the minute (the simulation makes up slow
// frames in several ticks), and the level's countdown, which counts every
// 0.05 s tick that fell in a tick of the simulation, reaches zero at the
// same game time, about 58 s in. A machine that cannot make a frame within
// the simulation's catch-up limit drops the lead beyond it (a stall is not
// run in one burst): the game time and what was dropped keep the minute,
// and the countdown is compared only in runs whose game reached it. The
// two runs side by side keep the test's minutes down; each runs in an application folder of its own (its own
// Temp/) over the build's content. The program runs as Vimo does, on the
// sample content and key of this build, under SDL's offscreen driver.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Platform/PlatformTime.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char *GTT_LEVEL = "Content/BrovikVimo/Levels/Sample/Sample.wld";
constexpr double GTT_WALL = 60.0;
// The clocks are compared from this game time on, past the first frames'
// work (programs made, textures sent).
constexpr double GTT_FROM = 1.0;

struct SRun {
  double r_dWallFrom = 0.0;   // monotonic seconds at GTT_FROM
  double r_dGameFrom = 0.0;
  double r_dWall = -1.0;      // wall seconds from there to the measure
  double r_dGame = -1.0;      // game seconds over the same frames
  double r_dZero = -1.0;      // game time of the countdown's end
  INDEX r_ctFrames = 0;       // frames from GTT_FROM to the measure
  // The test's own clock and the program's real clock, read together at both
  // ends (a slow frame between a step and its reading then counts on both).
  double r_dMonotonicFrom = 0.0;
  double r_dMonotonic = -1.0;
  double r_dRealFrom = 0.0;
  double r_dReal = -1.0;
  double r_dDroppedFrom = 0.0;  // lead the simulation had dropped at GTT_FROM
  double r_dDropped = -1.0;     // lead dropped from there to the measure
};
SRun gtt_run;
bool gtt_bListening = false;

double Now(void) { return (double)pltGetMonotonicNanoseconds() * 1e-9; }
double Seconds(const Time &tm) { return (double)tm.value / 4294967296.0; }

// The level's script logs the countdown's end in the tick that saw it.
void Hear(void *, ULONG, const char *pchLine, INDEX ctLength) {
  if (std::string(pchLine, (size_t)ctLength).find("Sample level: the countdown reached zero") == std::string::npos) {
    return;
  }
  CSimulation *psim = simGetCurrentSimulation();
  if (psim != nullptr && gtt_run.r_dZero < 0.0) gtt_run.r_dZero = timToSeconds(psim->GetCurrentTime());
}

void OnFrame(void *) {
  // The program's log is up by the first frame.
  if (!gtt_bListening) {
    con_logMain.AddListener(Hear, nullptr);
    gtt_bListening = true;
  }
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  if (gtt_run.r_dWall >= 0.0 || psim == nullptr || !psim->IsRunning()) return;
  // The game time against the real clock's reading when the step that made
  // it ran (a long frame after it, the first frames' above all, would
  // otherwise count against the game).
  const double dNow = Seconds(psim->sim_tmLastReal);
  const double dGame = Seconds(psim->GetCurrentTime());
  SRun &r = gtt_run;
  if (r.r_dWallFrom == 0.0) {
    if (dGame < GTT_FROM) return;
    r.r_dWallFrom = dNow;
    r.r_dGameFrom = dGame;
    r.r_dMonotonicFrom = Now();
    r.r_dRealFrom = Seconds(timGetRealTime());
    r.r_dDroppedFrom = psim->sim_dDroppedSeconds;
  }
  r.r_ctFrames++;
  if (dNow - r.r_dWallFrom < GTT_WALL) return;
  r.r_dWall = dNow - r.r_dWallFrom;
  r.r_dGame = dGame - r.r_dGameFrom;
  r.r_dDropped = psim->sim_dDroppedSeconds - r.r_dDroppedFrom;
  r.r_dMonotonic = Now() - r.r_dMonotonicFrom;
  r.r_dReal = Seconds(timGetRealTime()) - r.r_dRealFrom;
  ppi->RequestQuit();
}

// One run in a child process: its results in "<folder>/Result.txt", its log
// in "<folder>/GameTime.log".
pid_t StartRun(const std::string &strFolder, const char *strMaxFPS) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const std::string strRoot = strFolder + "/Root";
  std::error_code ec;
  std::filesystem::create_directories(strRoot, ec);
  std::filesystem::create_directory_symlink(std::string(VIMO_TEST_CONTENT_ROOT) + "/Content", strRoot + "/Content", ec);
  prg::RunProgram(strFolder.c_str(), "GameTime",
                  std::string("+level ") + GTT_LEVEL +
                    " +width 320 +height 240 +fullscreen 0 +winwidth 320 +winheight 240 +maxfps " + strMaxFPS +
                    " +sys_iQuitAfterFrames 100000",
                  OnFrame, strRoot);
  std::ofstream os(strFolder + "/Result.txt");
  os << gtt_run.r_dWall << " " << gtt_run.r_dGame << " " << gtt_run.r_dZero << " " << gtt_run.r_ctFrames << " "
     << gtt_run.r_dMonotonic << " " << gtt_run.r_dDropped << " " << gtt_run.r_dReal << "\n";
  os.close();
  _exit(0);
}

TEST(ProgramGameTime, GameTimeKeepsTheRealClockAtFiveFramesASecondAndWithoutACap) {
  const char *astrCases[2] = {"5 frames a second", "no cap"};
  const char *astrMaxFPS[2] = {"5", "10000"};
  std::string astrFolder[2];
  pid_t apid[2];
  for (INDEX i = 0; i < 2; i++) {
    char strFolder[] = "/tmp/VimoGameTimeXXXXXX";
    ASSERT_NE(mkdtemp(strFolder), nullptr);
    astrFolder[i] = strFolder;
  }
  for (INDEX i = 0; i < 2; i++) {
    apid[i] = StartRun(astrFolder[i], astrMaxFPS[i]);
    ASSERT_GT(apid[i], 0);
  }
  SRun arun[2];
  for (INDEX i = 0; i < 2; i++) {
    SCOPED_TRACE(astrCases[i]);
    int iStatus = -1;
    ASSERT_EQ(waitpid(apid[i], &iStatus, 0), apid[i]);
    const std::string strLog = prg::ReadFile(astrFolder[i] + "/GameTime.log");
    ASSERT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0) << strLog;
    std::ifstream is(astrFolder[i] + "/Result.txt");
    SRun &r = arun[i];
    is >> r.r_dWall >> r.r_dGame >> r.r_dZero >> r.r_ctFrames >> r.r_dMonotonic >> r.r_dDropped >> r.r_dReal;
    std::printf("%s: %d frames, %.2f s of game time in %.2f s of wall time (%.2f s dropped by stalls), the "
                "countdown at zero at %.2f s\n",
                astrCases[i], (int)r.r_ctFrames, r.r_dGame, r.r_dWall, r.r_dDropped, r.r_dZero);
    EXPECT_GE(r.r_dWall, GTT_WALL) << strLog;
    EXPECT_GE(r.r_dDropped, 0.0);
    // The steps' clock runs at the test's.
    EXPECT_NEAR(r.r_dReal, r.r_dMonotonic, 0.1);
    EXPECT_NEAR(r.r_dGame + r.r_dDropped, r.r_dWall, 0.5) << r.r_ctFrames << " frames";
    // About 58 s in (the README's figure), where the game got there.
    if (r.r_dDropped == 0.0) {
      EXPECT_NEAR(r.r_dZero, 58.0, 1.5);
    }
    EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  }
  // The cap held: no more frames than 5 a second.
  EXPECT_LE(arun[0].r_ctFrames, (INDEX)(arun[0].r_dWall * 5.0) + 2);
  // Whatever the frames were, the same count of the countdown's ticks: the
  // runs differ only by where their simulation ticks (at most the maximum
  // tick each) met the countdown's start and the moment that saw its end.
  if (arun[0].r_dDropped == 0.0 && arun[1].r_dDropped == 0.0) {
    EXPECT_NEAR(arun[1].r_dZero, arun[0].r_dZero, 2.0 * sim_fMaximumTick + 1e-3);
  }
  for (const std::string &str : astrFolder) {
    std::error_code ec;
    std::filesystem::remove_all(str, ec);
  }
}

}  // namespace
