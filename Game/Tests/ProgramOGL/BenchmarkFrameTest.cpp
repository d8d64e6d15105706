// The program on the sample level at 640 x 480 with the rendering resolution
// shown and the sample benchmark script given with "+exec": three seconds
// of game time into the level the frame shows the world and the read-out
// beginning with "640x480" at (160, 20) in cyan over its black shadow, and
// matches its reference picture; the script's two second benchmark ends by
// itself and logs its report. The program runs in
// this process, as Vimo does, on the sample content and key of this build,
// under SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr INDEX BFT_SHOT_FRAME = 30;
// Six seconds in: the run of two seconds has ended well before.
constexpr INDEX BFT_LAST_FRAME = 60;
constexpr PIX BFT_WIDTH = 640, BFT_HEIGHT = 480;

INDEX bft_iFrame = -1;

void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(bft_iFrame);
  if (iFrame == BFT_SHOT_FRAME) gfuTakeScreenShot();
  if (iFrame == BFT_LAST_FRAME) sys_iQuitAfterFrames = 1;
}

// Cyan: red low, green and blue high (the pixels are 0xAARRGGBB).
bool IsCyan(ULONG ul) {
  const ULONG ulR = (ul >> 16) & 0xFF, ulG = (ul >> 8) & 0xFF, ulB = ul & 0xFF;
  return ulR < 64 && ulG > 192 && ulB > 192;
}

TEST(ProgramPicture, TheBenchmarkRunShowsTheRenderingResolutionAndLogsItsReport) {
  char strFolder[] = "/tmp/VimoBenchmarkFrameXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "BenchmarkFrame",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +hud_bShowRenderingResolution 1"
                  " +exec Content/BrovikVimo/Config/SampleBenchmark.lua +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480" + std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  ASSERT_GE(bft_iFrame, BFT_SHOT_FRAME) << "the main loop ended early";
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/BenchmarkFrame.log");
  EXPECT_NE(strLog.find("INF:   - benchmark results -\n"), std::string::npos) << strLog;
  EXPECT_NE(strLog.find("INF:    Duration: "), std::string::npos) << strLog;
  EXPECT_NE(strLog.find("INF:    Sections: AI="), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, BFT_WIDTH, BFT_HEIGHT, aul));
  // A stroke of the read-out's first "6", at its left edge.
  EXPECT_TRUE(IsCyan(aul[(size_t)29 * BFT_WIDTH + 160])) << std::hex << aul[(size_t)29 * BFT_WIDTH + 160];
  // The world drawn all over, the read-out as the reference shows it, and
  // the world about the same.
  EXPECT_GE(prg::DrawnShare(aul), 0.99f);
  EXPECT_LE(prg::ShareDifferentFromReference("program_benchmark_frame.ppm.gz", strFolder, BFT_WIDTH, BFT_HEIGHT, aul,
                                             prg::SPicRegion{150, 15, 390, 40}),
            0.05f);
  EXPECT_LE(prg::ShareDifferentFromReference("program_benchmark_frame.ppm.gz", strFolder, BFT_WIDTH, BFT_HEIGHT, aul,
                                             prg::SPicRegion{0, 0, BFT_WIDTH, BFT_HEIGHT}),
            0.1f);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
