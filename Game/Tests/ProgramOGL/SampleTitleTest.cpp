// The sample level's title as a player sees it at 640 x 480: half a second
// into the level "Sample level" stands across the upper middle of the
// screen in its pink letters (the text-effect entity at the start, through
// its own ".tfx" configuration); two seconds in it has gone. The program
// runs in this process, as Vimo does, on the sample content and key of this
// build, under SDL's offscreen driver on Mesa's software renderer, with
// fixed steps of a tenth of a second.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Engine/Core/Startup/MainLoop.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX STT_WIDTH = 640, STT_HEIGHT = 480;
constexpr INDEX STT_SHOWN_FRAME = 5;   // 0.5 s in: the letters have arrived and turned
constexpr INDEX STT_GONE_FRAME = 20;   // 2 s in

INDEX stt_iFrame = -1;
std::vector<ULONG> stt_aulShown, stt_aulGone;

void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(stt_iFrame);
  if (iFrame == STT_SHOWN_FRAME) svtTakeScreenShot(stt_aulShown);
  if (iFrame == STT_GONE_FRAME) svtTakeScreenShot(stt_aulGone);
  if (iFrame == STT_GONE_FRAME + 2) sys_iQuitAfterFrames = 1;
}

// The title's pink (0xFF50E0): red and blue high, green low; nothing of the
// level shows it.
bool IsTitlePink(ULONG ul) {
  const INDEX r = (INDEX)((ul >> 16) & 0xFF), g = (INDEX)((ul >> 8) & 0xFF), b = (INDEX)(ul & 0xFF);
  return r > 200 && b > 170 && g < 130;
}

INDEX CountPink(const std::vector<ULONG> &aul, const prg::SPicRegion &rg) {
  INDEX ct = 0;
  for (PIX y = rg.pr_y0; y < rg.pr_y1; y++) {
    for (PIX x = rg.pr_x0; x < rg.pr_x1; x++) ct += IsTitlePink(aul[(size_t)y * STT_WIDTH + x]);
  }
  return ct;
}

TEST(ProgramSampleTitle, TheLevelsTitleShowsAtTheStartAndGoes) {
  char strFolder[] = "/tmp/VimoSampleTitleXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, STT_WIDTH, STT_HEIGHT);
  const std::string strSize = "+width " + std::to_string(STT_WIDTH) + " +height " + std::to_string(STT_HEIGHT) +
                              " +winwidth " + std::to_string(STT_WIDTH) + " +winheight " + std::to_string(STT_HEIGHT);
  prg::RunProgram(strFolder, "SampleTitle",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +fullscreen 0 " + strSize +
                    " +sys_iQuitAfterFrames 3000" + prg::PRG_FIXED_STEPS,
                  OnFrame);
  svtReadShots();
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleTitle.log");
  ASSERT_GE(stt_iFrame, STT_GONE_FRAME) << "the main loop ended early; log: " << strFolder;
  ASSERT_EQ(stt_aulShown.size(), (size_t)(STT_WIDTH * STT_HEIGHT)) << "no picture of the title; log: " << strFolder;
  ASSERT_EQ(stt_aulGone.size(), (size_t)(STT_WIDTH * STT_HEIGHT)) << "no picture after it; log: " << strFolder;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  // Twelve letters of the built-in font four times its size, centred on
  // (320, 200): the band they stand in holds many pink pixels, in its left
  // and right halves alike (the whole text has arrived); outside the band,
  // and in the later picture, none.
  const prg::SPicRegion rgLeft{100, 180, 320, 220}, rgRight{320, 180, 540, 220};
  const prg::SPicRegion rgAbove{0, 0, STT_WIDTH, 150}, rgBelow{0, 250, STT_WIDTH, STT_HEIGHT};
  EXPECT_GT(CountPink(stt_aulShown, rgLeft), 300);
  EXPECT_GT(CountPink(stt_aulShown, rgRight), 300);
  EXPECT_LE(CountPink(stt_aulShown, rgAbove) + CountPink(stt_aulShown, rgBelow), 20);
  EXPECT_LE(CountPink(stt_aulGone, rgLeft) + CountPink(stt_aulGone, rgRight), 20);
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
