// The program on the sample level at 640 x 480, as "make run" starts it:
// the console lines "prf_bShowGfxStalls = 1" and "bmkStartBenchmarking(1, 5)"
// show the graphics stall bars and, while the window runs, the benchmark's
// live summary over the level; the window ends by itself six seconds after
// the line and logs its report. The program runs in this process, as Vimo
// does, on the sample content and key of this build, under SDL's offscreen
// driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Debug/Testing/Benchmark.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX SBB_WIDTH = 640, SBB_HEIGHT = 480;

struct SStallBenchmarkRun {
  INDEX sbr_iFrame = -1;
  Time sbr_tmLines = {0};
  BOOL sbr_bLinesRun = FALSE;
  BOOL sbr_bShot = FALSE;
  BOOL sbr_bEnded = FALSE;
  FLOAT sbr_fEndSeconds = 0.0f;
  INDEX sbr_iEndFrame = 0;
};
SStallBenchmarkRun sbb_sbr;

// A line typed into the console: run by the main console as a statement.
void RunConsoleLine(const char *strLine) {
  CScriptInterface *psi = conGetMainConsole();
  ASSERT_NE(psi, nullptr);
  CScriptInterface *psiBefore = conSetCurrentConsole(psi);
  psi->RunChunk(strLine, SCR_RUN_PRINTRESULTS);
  conSetCurrentConsole(psiBefore);
}

void OnFrame(void *) {
  SStallBenchmarkRun &sbr = sbb_sbr;
  const INDEX iFrame = prg::WorldFrame(sbr.sbr_iFrame);
  if (iFrame < 0) return;
  if (!sbr.sbr_bLinesRun && iFrame >= 5) {
    RunConsoleLine("prf_bShowGfxStalls = 1");
    RunConsoleLine("bmkStartBenchmarking(1, 5)");
    sbr.sbr_tmLines = timGetRealTime();
    sbr.sbr_bLinesRun = TRUE;
    return;
  }
  if (!sbr.sbr_bLinesRun) return;
  // A few measured frames in: the summary has its figures.
  if (!sbr.sbr_bShot && bmkIsBenchmarking() && bmkGetMeasures().bm_afFrameSeconds.size() >= 3) {
    gfuTakeScreenShot();
    sbr.sbr_bShot = TRUE;
  }
  if (sbr.sbr_bShot && !sbr.sbr_bEnded && !bmkIsBenchmarking() && !bmkIsBenchmarkPending()) {
    sbr.sbr_bEnded = TRUE;
    sbr.sbr_fEndSeconds = timToSeconds(timGetRealTime() - sbr.sbr_tmLines);
    sbr.sbr_iEndFrame = iFrame;
  }
  if (sbr.sbr_bEnded && iFrame >= sbr.sbr_iEndFrame + 2) sys_iQuitAfterFrames = 1;
  // A run that never ends stops the test.
  if (iFrame > 2000) sys_iQuitAfterFrames = 1;
}

// Pixels of the region in that colour, within a tolerance per channel.
INDEX CountNear(const std::vector<ULONG> &aul, prg::SPicRegion pr, ULONG ulColor, INDEX iTolerance) {
  INDEX ct = 0;
  for (PIX y = pr.pr_y0; y < pr.pr_y1; y++) {
    for (PIX x = pr.pr_x0; x < pr.pr_x1; x++) {
      const ULONG ul = aul[(size_t)y * SBB_WIDTH + x];
      bool bNear = true;
      for (INDEX iShift : {16, 8, 0}) {
        bNear = bNear && std::abs((INDEX)((ul >> iShift) & 0xFF) - (INDEX)((ulColor >> iShift) & 0xFF)) <= iTolerance;
      }
      if (bNear) ct++;
    }
  }
  return ct;
}

TEST(ProgramStallBars, TheStallBarsAndTheBenchmarksSummaryShowOverTheSampleLevel) {
  char strFolder[] = "/tmp/VimoStallBenchmarkXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "StallBenchmark",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480",
                  OnFrame);
  const SStallBenchmarkRun &sbr = sbb_sbr;
  ASSERT_TRUE(sbr.sbr_bShot) << "the window never ran";
  ASSERT_TRUE(sbr.sbr_bEnded) << "the window never ended";
  EXPECT_GE(sbr.sbr_fEndSeconds, 6.0f);
  EXPECT_LT(sbr.sbr_fEndSeconds, 30.0f);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/StallBenchmark.log");
  EXPECT_NE(strLog.find("- benchmark results -\n"), std::string::npos) << strLog;
  EXPECT_NE(strLog.find(" Sections: AI="), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, SBB_WIDTH, SBB_HEIGHT, aul));
  // The stall box's yellow outline at (w - 150, h / 3), 122 x 50.
  const PIX pixX = SBB_WIDTH - 150, pixY = SBB_HEIGHT / 3;
  EXPECT_GE(CountNear(aul, prg::SPicRegion{pixX, pixY, pixX + 122, pixY + 2}, 0xFFFF00, 40), 100);
  EXPECT_GE(CountNear(aul, prg::SPicRegion{pixX, pixY + 47, pixX + 122, pixY + 51}, 0xFFFF00, 40), 50);
  // Its labels in yellow along the bottom.
  EXPECT_GE(CountNear(aul, prg::SPicRegion{pixX + 4, pixY + 36, pixX + 120, pixY + 48}, 0xFFFF00, 70), 20);
  // The live summary's six light green lines at (64, 8).
  EXPECT_GE(CountNear(aul, prg::SPicRegion{64, 8, 160, 100}, 0x7FFF7F, 40), 60);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
