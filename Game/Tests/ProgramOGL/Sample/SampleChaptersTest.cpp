// The program on the sample level: the level's first chapter, "Start",
// starts with it, and after two seconds of simulation time the level's
// script moves the game on to "Middle"; the world information's counter
// finishes at one second, before the chapter change, and its timer after
// it; a second into "Middle" the script kills the level's puppet and hears
// its "Died" event once; the level's walker starts its patrol and its
// hunter takes the player as its foe and, close to it, runs its action
// list, whose macro event the script hears; the run logs
// no error and no warning. The program
// runs in this process, as Vimo does, on the sample content and key of this
// build, under SDL's offscreen driver on Mesa's software renderer, at 60
// frames a second, for eight seconds of game time (the hunter reaches the
// player in about three), or 360 frames when those come first.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/World/Simulation/Simulation.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {

// The position of the text in the log, npos when it is not there.
size_t Find(const std::string &strLog, const char *strText) { return strLog.find(strText); }

void OnFrame(void *) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  if (psim != nullptr && psim->IsRunning() && timToSeconds(psim->GetCurrentTime()) >= 8.0f) ppi->RequestQuit();
}

TEST(ProgramChapters, TheSampleLevelStartsItsFirstChapterAndMovesOnAfterTwoSeconds) {
  char strFolder[] = "/tmp/VimoSampleChaptersXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "SampleChapters",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +maxfps 60 +sys_iQuitAfterFrames 360",
                  OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleChapters.log");
  const size_t iStart = Find(strLog, "Start started");
  const size_t iOneSecond = Find(strLog, "Sample level: 1 s");
  const size_t iChapter = Find(strLog, "Started chapter: Middle (");
  const size_t iMiddle = Find(strLog, "Middle started");
  ASSERT_NE(iStart, std::string::npos) << strLog;
  ASSERT_NE(iChapter, std::string::npos) << strLog;
  ASSERT_NE(iMiddle, std::string::npos) << strLog;
  EXPECT_LT(iStart, iOneSecond);
  EXPECT_LT(iOneSecond, iChapter);
  EXPECT_EQ(Find(strLog, "End started"), std::string::npos);
  const size_t iCounter = Find(strLog, "CounterFinished");
  const size_t iTimer = Find(strLog, "TimerFinished");
  ASSERT_NE(iCounter, std::string::npos) << strLog;
  ASSERT_NE(iTimer, std::string::npos) << strLog;
  EXPECT_LT(iStart, iCounter);
  EXPECT_LT(iCounter, iChapter);
  EXPECT_LT(iMiddle, iTimer);
  const size_t iRounds = Find(strLog, "Sample level: puppet has 3 rounds");
  const size_t iTeleported = Find(strLog, "Sample level: puppet teleported to x = 2.5");
  const size_t iDied = Find(strLog, "Sample level: puppet died");
  ASSERT_NE(iRounds, std::string::npos) << strLog;
  ASSERT_NE(iTeleported, std::string::npos) << strLog;
  ASSERT_NE(iDied, std::string::npos) << strLog;
  EXPECT_LT(iRounds, iChapter);
  EXPECT_LT(iChapter, iTeleported);
  EXPECT_LT(iTeleported, iDied);
  EXPECT_EQ(strLog.find("Sample level: puppet died", iDied + 1), std::string::npos) << strLog;
  // The walker leaves its first marker on its patrol.
  EXPECT_NE(Find(strLog, "Sample level: the walker patrols"), std::string::npos) << strLog;
  // The hunter's foe manager takes the player as its foe, once.
  const size_t iHunts = Find(strLog, "Sample level: the hunter hunts the player");
  EXPECT_NE(iHunts, std::string::npos) << strLog;
  if (iHunts != std::string::npos) {
    EXPECT_EQ(strLog.find("Sample level: the hunter hunts the player", iHunts + 1), std::string::npos) << strLog;
  }
  // Close to the player, the hunter's periodic decision runs its action
  // list; the script logs the list's macro event once.
  const size_t iList = Find(strLog, "Sample level: the hunter runs its action list");
  EXPECT_NE(iList, std::string::npos) << strLog;
  if (iList != std::string::npos) {
    EXPECT_EQ(strLog.find("Sample level: the hunter runs its action list", iList + 1), std::string::npos) << strLog;
    if (iHunts != std::string::npos) {
      EXPECT_LT(iHunts, iList);
    }
  }
  // The level carries its navigation mesh, and the straight way from the
  // mesh's seed to the hunter is open over it, once at the start.
  const size_t iMesh = Find(strLog, "Sample level: the navigation mesh is ready");
  const size_t iWay = Find(strLog, "Sample level: the way to the hunter is open");
  EXPECT_NE(iMesh, std::string::npos) << strLog;
  EXPECT_NE(iWay, std::string::npos) << strLog;
  if (iMesh != std::string::npos && iWay != std::string::npos) {
    EXPECT_LT(iMesh, iWay);
    EXPECT_LT(iWay, iChapter);
    EXPECT_EQ(strLog.find("Sample level: the navigation mesh is ready", iMesh + 1), std::string::npos) << strLog;
  }
  EXPECT_EQ(Find(strLog, "ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(Find(strLog, "WRN:"), std::string::npos) << strLog;
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
