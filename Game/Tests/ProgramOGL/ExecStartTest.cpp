// A start script given with "+exec" waits for the project to load and then
// starts the sample level; the run logs no error and no warning. The program
// runs in this process, as Vimo does, on the sample content and key of this
// build, under SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {

TEST(ProgramExecStart, AStartScriptStartsTheSampleLevelOnceTheProjectLoaded) {
  char strFolder[] = "/tmp/VimoExecStartXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "ExecStart",
                  "+exec Content/BrovikVimo/Config/SampleStart.lua +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +maxfps 60 +sys_iQuitAfterFrames 90",
                  nullptr);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/ExecStart.log");
  EXPECT_NE(strLog.find("Started simulation on 'Content/BrovikVimo/Levels/Sample/Sample.wld' "), std::string::npos)
    << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
