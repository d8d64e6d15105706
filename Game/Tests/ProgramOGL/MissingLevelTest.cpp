// The program asked for a level that is not there: it tells the player that
// the level cannot be loaded (without a box screen the text goes to the log
// and counts as accepted), and accepting it opens the main menu state on the
// start screen, as an empty menu name does without a running world. The
// program runs in this process, as Vimo does, on the sample content and key
// of this build, under SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {

bool mlt_bMainMenuShown = false;

void OnFrame(void *) {
  CMenuScreen *pms = menGetActiveScreen();
  if (pms != nullptr && menGetScreenClassName(pms) == "CStartScreenMenu") mlt_bMainMenuShown = true;
}

TEST(ProgramMissingLevel, AMissingLevelIsToldAndTheMainMenuFollows) {
  char strFolder[] = "/tmp/VimoMissingLevelXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "MissingLevel",
                  "+level Content/BrovikVimo/Levels/Missing.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +maxfps 60 +sys_iQuitAfterFrames 240",
                  OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/MissingLevel.log");
  const size_t iError = strLog.find("Cannot open world file 'Content/BrovikVimo/Levels/Missing.wld'.\n");
  const size_t iTold = strLog.find("Notification.WorldLoadFailed: Unable to load level.\n");
  ASSERT_NE(iError, std::string::npos) << strLog;
  ASSERT_NE(iTold, std::string::npos) << strLog;
  EXPECT_LT(iError, iTold);
  EXPECT_TRUE(mlt_bMainMenuShown);
  // That error is the only one, and nothing warns.
  const size_t iErrorLine = strLog.find("ERR:");
  EXPECT_LT(iErrorLine, iError);
  EXPECT_EQ(strLog.find("ERR:", iErrorLine + 1), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
