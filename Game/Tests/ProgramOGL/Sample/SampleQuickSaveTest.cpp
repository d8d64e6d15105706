// The program on the sample level: a quick save asked for after about a
// second of the level's frames, as the quick-save command asks for it,
// saves the game;
// the run logs "Save game created in ... seconds." and the saved game's file
// is in the user's saved games, after the automatic save the loading screen
// made of the level's start. (The player's controller would turn the
// quick-save key into the same request.) The program runs in this process, as Vimo does, on the sample content and key
// of this build, under SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Game/Saving/GameSaving.h"
#include "Engine/World/Simulation/Simulation.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A second at 60 frames a second, counted from the first frame the level's
// simulation runs and the player has gone on from the loading screen: a
// busy machine may still be loading the world at the program's sixtieth
// frame, and a save then has nothing to save.
constexpr int QST_PRESS_FRAME = 60;
constexpr int QST_LAST_FRAME = 600;

int qst_ctRunningFrames = 0;

// Runs on the main thread before each frame's game work.
void OnFrame(void *) {
  CSimulation *psim = simGetCurrentSimulation();
  if (psim == nullptr || !psim->IsRunning() || !psim->HasWorld() || psim->IsLoadingWorld() || prg::LoadingScreenUp()) {
    return;
  }
  qst_ctRunningFrames++;
  if (qst_ctRunningFrames == QST_PRESS_FRAME) prjQueueGameSaving(GetCurrentLevelTitle(), TRUE, nullptr);
}

TEST(ProgramQuickSave, AQuickSaveOfTheSampleLevelIsCreated) {
  char strFolder[] = "/tmp/VimoSampleQuickSaveXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "SampleQuickSave",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +maxfps 60 +sys_iQuitAfterFrames " + std::to_string(QST_LAST_FRAME),
                  OnFrame);
  EXPECT_GE(qst_ctRunningFrames, QST_PRESS_FRAME) << "the level ran too few frames";

  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleQuickSave.log");
  // The automatic save's line comes first, the quick save's after it.
  const size_t iCreated = strLog.find("Save game created in ", strLog.find("Save game created in ") + 1);
  ASSERT_NE(iCreated, std::string::npos) << strLog;
  EXPECT_EQ(strLog.compare(strLog.find('\n', iCreated) - 9, 9, " seconds."), 0) << strLog.substr(iCreated, 60);
  EXPECT_EQ(strLog.find("Failed to create saved game."), std::string::npos);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  // The automatic save and the quick save, both of the quick-save kind and
  // named after the level.
  std::vector<std::filesystem::path> apathSaves;
  std::error_code ec;
  for (const auto &de : std::filesystem::recursive_directory_iterator(strFolder, ec)) {
    if (de.path().extension() == ".sav") apathSaves.push_back(de.path());
  }
  std::sort(apathSaves.begin(), apathSaves.end());
  ASSERT_EQ(apathSaves.size(), 2u) << strLog;
  EXPECT_EQ(apathSaves[0].stem().string(), "0000000000_QuickSave");
  EXPECT_EQ(apathSaves[1].stem().string(), "0000000001_QuickSave");
  for (const std::filesystem::path &pathSave : apathSaves) {
    EXPECT_EQ(pathSave.parent_path().filename().string(), "SavedGames");
    EXPECT_GT(std::filesystem::file_size(pathSave), 0u);
  }
  const std::filesystem::path pathFolder = apathSaves[0].parent_path();
  const std::string strAutoName = prg::ReadFile((pathFolder / "0000000000_QuickSave_Name.nfo").string());
  EXPECT_EQ(strAutoName.rfind("\xEF\xBB\xBF" "Auto Save - ", 0), 0u) << strAutoName;
  const std::string strName = prg::ReadFile((pathFolder / "0000000001_QuickSave_Name.nfo").string());
  EXPECT_EQ(strName.rfind("\xEF\xBB\xBFQuick Save - ", 0), 0u) << strName;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
