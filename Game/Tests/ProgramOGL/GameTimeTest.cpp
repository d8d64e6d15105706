// Game time keeps the real clock at any frame rate: the sample level runs a
// minute of wall time at 5 frames a second (the lowest cap there is), then
// again from its start without a cap. In both runs the game time after the
// minute is the minute (the simulation makes up slow frames in several
// ticks), and the level's countdown, which counts every 0.05 s tick that
// fell in a tick of the simulation, reaches zero at the same game time,
// about 58 s in. One program run holds both, to keep the test's minutes
// down. The program runs in this process, as Vimo does, on the sample
// content and key of this build, under SDL's offscreen driver.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Platform/PlatformTime.h"
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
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
};
SRun gtt_arun[2];
INDEX gtt_iRun = 0;

double Now(void) { return (double)pltGetMonotonicNanoseconds() * 1e-9; }

// The level's script logs the countdown's end in the tick that saw it.
void Hear(void *, ULONG, const char *pchLine, INDEX ctLength) {
  if (std::string(pchLine, (size_t)ctLength).find("Sample level: the countdown reached zero") == std::string::npos) {
    return;
  }
  CSimulation *psim = simGetCurrentSimulation();
  SRun &r = gtt_arun[gtt_iRun];
  if (psim != nullptr && r.r_dZero < 0.0) r.r_dZero = timToSeconds(psim->GetCurrentTime());
}

bool gtt_bListening = false;

void OnFrame(void *) {
  // The program's log is up by the first frame.
  if (!gtt_bListening) {
    con_logMain.AddListener(Hear, nullptr);
    gtt_bListening = true;
  }
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  if (gtt_iRun > 1 || psim == nullptr || !psim->IsRunning()) return;
  const double dNow = Now();
  const double dGame = timToSeconds(psim->GetCurrentTime());
  SRun &r = gtt_arun[gtt_iRun];
  if (r.r_dWallFrom == 0.0) {
    if (dGame < GTT_FROM) return;
    r.r_dWallFrom = dNow;
    r.r_dGameFrom = dGame;
  }
  r.r_ctFrames++;
  if (dNow - r.r_dWallFrom < GTT_WALL) return;
  r.r_dWall = dNow - r.r_dWallFrom;
  r.r_dGame = dGame - r.r_dGameFrom;
  if (gtt_iRun == 0) {
    // The level once more from its start, as fast as the frames come.
    gfx_iMaxFPSActive = 10000;
    ppi->StartSinglePlayer(GTT_LEVEL, nullptr);
  } else {
    ppi->RequestQuit();
  }
  gtt_iRun++;
}

TEST(ProgramGameTime, GameTimeKeepsTheRealClockAtFiveFramesASecondAndWithoutACap) {
  char strFolder[] = "/tmp/VimoGameTimeXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const INDEX iMaxSaved = gfx_iMaxFPSActive;
  prg::RunProgram(strFolder, "GameTime",
                  std::string("+level ") + GTT_LEVEL +
                    " +width 320 +height 240 +fullscreen 0 +winwidth 320 +winheight 240 +maxfps 5"
                    " +sys_iQuitAfterFrames 100000",
                  OnFrame);
  con_logMain.RemoveListener(Hear, nullptr);
  gfx_iMaxFPSActive = iMaxSaved;
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/GameTime.log");
  ASSERT_EQ(gtt_iRun, 2) << strLog;
  for (INDEX i = 0; i < 2; i++) {
    const SRun &r = gtt_arun[i];
    SCOPED_TRACE(i == 0 ? "5 frames a second" : "no cap");
    EXPECT_GE(r.r_dWall, GTT_WALL);
    EXPECT_NEAR(r.r_dGame, r.r_dWall, 0.5) << r.r_ctFrames << " frames";
    // About 58 s in (the README's figure).
    EXPECT_NEAR(r.r_dZero, 58.0, 1.5);
  }
  // The cap held: no more frames than 5 a second.
  EXPECT_LE(gtt_arun[0].r_ctFrames, (INDEX)(GTT_WALL * 5.0) + 2);
  // Within one tick of the simulation's, whatever the frames were.
  EXPECT_NEAR(gtt_arun[1].r_dZero, gtt_arun[0].r_dZero, 0.1 + 1e-3);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
