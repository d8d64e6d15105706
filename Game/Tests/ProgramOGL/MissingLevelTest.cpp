// The program asked for a level that is not there: a box tells the player
// that the level cannot be loaded, and its OK opens the main menu state on
// the start screen, as an empty menu name does without a running world. The
// program runs in this process, as Vimo does, on the sample content and key
// of this build, under SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {

bool mlt_bMainMenuShown = false;
std::string mlt_strBoxText;

void OnFrame(void *) {
  CMenuScreen *pms = menGetActiveScreen();
  if (pms != nullptr && menGetScreenClassName(pms) == "CStartScreenMenu") mlt_bMainMenuShown = true;
  // The player reads the box and presses its OK.
  CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(pms);
  if (pmb == nullptr || pmb->ms_strMenuName != "Notification.WorldLoadFailed") return;
  mlt_strBoxText = pmb->ms_strMessage.ConstData();
  prg::PressFirstButton(pmb);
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
  ASSERT_NE(iError, std::string::npos) << strLog;
  EXPECT_EQ(mlt_strBoxText, "Unable to load level.");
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
