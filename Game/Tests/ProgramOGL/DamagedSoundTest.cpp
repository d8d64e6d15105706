// The sample level whose sound "Hum.wav" is damaged (its data chunk claims
// 2^31 - 1 samples, far past the file's end): the world depends on the
// sound's file, and a file a world depends on that cannot be read fails the
// world's read. The loading screen tells the player that the level cannot
// be loaded in a box, as a missing level is told; its OK brings the start
// screen, within a few seconds of the load's start. The program runs in this process, as
// Vimo does, on the sample content packed with the damaged sound and signed
// with the build's key, under SDL's offscreen driver.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Platform/PlatformTime.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {

// Monotonic seconds when the load was first seen and when the start screen
// was (0: not yet).
double dst_dLoadSeen = 0.0;
double dst_dStartScreenSeen = 0.0;
bool dst_bWorldRan = false;
// The boxes that told of the failure, and the text of the first.
int dst_ctBoxes = 0;
std::string dst_strBoxText;
const CMSMessageBox *dst_pmbLast = nullptr;

double Now(void) { return (double)pltGetMonotonicNanoseconds() * 1e-9; }

void OnFrame(void *) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  if (psim != nullptr && psim->IsLoadingWorld() && dst_dLoadSeen == 0.0) dst_dLoadSeen = Now();
  if (psim != nullptr && psim->IsRunning()) dst_bWorldRan = true;
  CMenuScreen *pms = menGetActiveScreen();
  CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(pms);
  if (pmb != nullptr && pmb->ms_strMenuName == "Notification.WorldLoadFailed") {
    if (pmb != dst_pmbLast) {
      dst_ctBoxes++;
      if (dst_ctBoxes == 1) dst_strBoxText = pmb->ms_strMessage.ConstData();
      dst_pmbLast = pmb;
    }
    prg::PressFirstButton(pmb);
    return;
  }
  if (pms != nullptr && menGetScreenClassName(pms) == "CStartScreenMenu" && dst_dLoadSeen > 0.0 &&
      dst_dStartScreenSeen == 0.0) {
    dst_dStartScreenSeen = Now();
  }
}

TEST(ProgramDamagedSound, ALevelWhoseSoundCannotBeReadIsToldAsFailedWithinFiveSeconds) {
  char strFolder[] = "/tmp/VimoDamagedSoundXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "DamagedSound",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 320 +height 240 +fullscreen 0"
                  " +winwidth 320 +winheight 240 +maxfps 30 +sys_iQuitAfterFrames 200",
                  OnFrame, VIMO_TEST_DAMAGED_SOUND_ROOT);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/DamagedSound.log");
  const size_t iLoading = strLog.find("Started loading world Content/BrovikVimo/Levels/Sample/Sample.wld\n");
  const size_t iError = strLog.find("Reading past end of file. (Content/BrovikVimo/Sounds/Sample/Hum.wav)\n");
  ASSERT_NE(iLoading, std::string::npos) << strLog;
  ASSERT_NE(iError, std::string::npos) << strLog;
  EXPECT_LT(iLoading, iError);
  // Told once, and the level not started (the menus' own worlds are).
  EXPECT_EQ(dst_ctBoxes, 1);
  EXPECT_EQ(dst_strBoxText, "Unable to load level.");
  EXPECT_EQ(strLog.find("Started simulation on 'Content/BrovikVimo/Levels/Sample/"), std::string::npos) << strLog;
  EXPECT_FALSE(dst_bWorldRan);
  ASSERT_GT(dst_dLoadSeen, 0.0);
  ASSERT_GT(dst_dStartScreenSeen, 0.0);
  EXPECT_LT(dst_dStartScreenSeen - dst_dLoadSeen, 5.0);
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
