// The program on the sample level without a window, as `make run` starts
// it windowless: no input is captured, yet the single-player game has its
// player, whom the brain boots on the first chapter, "Start", where the
// level's script finds a living puppet standing; the run logs no error and
// no warning. The program runs in this process, as Vimo does, on the sample
// content and key of this build, under SDL's offscreen driver.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {

TEST(ProgramSamplePlayer, AWindowlessRunBootsThePlayerAtTheFirstChaptersStart) {
  char strFolder[] = "/tmp/VimoSamplePlayerXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "SamplePlayer",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +windowless 1 +maxfps 60"
                  " +sys_iQuitAfterFrames 120",
                  nullptr);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SamplePlayer.log");
  const size_t iStart = strLog.find("Start started");
  const size_t iPlayer = strLog.find("Sample level: player at the chapter's start");
  ASSERT_NE(iStart, std::string::npos) << strLog;
  ASSERT_NE(iPlayer, std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
