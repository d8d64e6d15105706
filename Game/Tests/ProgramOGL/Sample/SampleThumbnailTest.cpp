// The program on the sample level at 640 x 480: a quick save asked for once
// the player stands at the chapter's start goes through the saving jobs, and
// the saved game's picture is the player's own view (not a dummy, not the
// window), drawn as a 2 : 1 strip into the picture's top half, and matches
// its reference picture (VIMO_WRITE_REFERENCE=1 writes a new one). The program runs in this
// process, as Vimo does, on the sample content and key of this build, under
// SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/GameData/SavedGameFiles.h"
#include "Game/Saving/GameSaving.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Engine/Core/Startup/MainLoop.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Two seconds in: the player has spawned and the view has settled.
constexpr INDEX SGT_SAVE_FRAME = 20;
// Bounds the run should the save never come.
constexpr INDEX SGT_LAST_FRAME = 200;
// The size the game data sizes give saved-game pictures.
constexpr PIX SGT_SIDE = 256;

INDEX sgt_iFrame = -1;
BOOL sgt_bSaveQueued = FALSE;
std::string sgt_strFolder;
int sgt_iFilesFrame = 0;  // the frame that found the saved game's files

std::filesystem::path TheSavedGameFile(const char *strFolder, const std::string &strSuffix);

// The save waits for the player too. The run ends once the saved game's files are
// there (the frame count only bounds it).
void OnFrame(void *) {
  if (prg::WorldFrame(sgt_iFrame) < 0) return;
  if (sgt_iFrame == SGT_LAST_FRAME) sys_iQuitAfterFrames = 1;
  IProjectInstance *ppi = sysGetCurrentInstance();
  if (sgt_bSaveQueued) {
    // A few frames more for the saving job to finish its report.
    if (sgt_iFilesFrame == 0 && !TheSavedGameFile(sgt_strFolder.c_str(), SAV_SUFFIX_INFO).empty() &&
        !TheSavedGameFile(sgt_strFolder.c_str(), SAV_SUFFIX_THUMBNAIL).empty()) {
      sgt_iFilesFrame = sgt_iFrame;
    }
    if (ppi != nullptr && sgt_iFilesFrame > 0 && sgt_iFrame > sgt_iFilesFrame + 30) ppi->RequestQuit();
    return;
  }
  if (sgt_iFrame < SGT_SAVE_FRAME) return;
  if (ppi == nullptr || ppi->GetPlayerPuppet() == nullptr) return;
  prjQueueGameSaving(GetCurrentLevelTitle(), TRUE, nullptr);
  sgt_bSaveQueued = TRUE;
}

// The file of the test's own saved game whose name ends with the suffix: the
// newer of the two there are once it is written (the loading screen's
// automatic save of the level's start is the older).
std::filesystem::path TheSavedGameFile(const char *strFolder, const std::string &strSuffix) {
  std::vector<std::filesystem::path> apath;
  std::error_code ec;
  for (const auto &de : std::filesystem::recursive_directory_iterator(strFolder, ec)) {
    const std::string strName = de.path().filename().string();
    if (strName.size() >= strSuffix.size() && strName.compare(strName.size() - strSuffix.size(), strSuffix.size(),
                                                               strSuffix) == 0) {
      apath.push_back(de.path());
    }
  }
  std::sort(apath.begin(), apath.end());
  return apath.size() == 2 ? apath[1] : std::filesystem::path();
}

TEST(ProgramPicture, ASavedGamesPictureIsThePlayersView) {
  char strFolder[] = "/tmp/VimoSampleThumbnailXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  sgt_strFolder = strFolder;
  prg::RunProgram(strFolder, "SampleThumbnail",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480" + std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  ASSERT_GE(sgt_iFrame, SGT_SAVE_FRAME) << "the main loop ended early";
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleThumbnail.log");
  ASSERT_NE(strLog.find("Save game created in "), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;

  const std::filesystem::path pathInfo = TheSavedGameFile(strFolder, SAV_SUFFIX_INFO);
  ASSERT_FALSE(pathInfo.empty()) << strLog;
  EXPECT_NE(prg::ReadFile(pathInfo.string()).find("SaveParam.DummyThumbnail;=FALSE;"), std::string::npos);

  const std::filesystem::path pathPicture = TheSavedGameFile(strFolder, SAV_SUFFIX_THUMBNAIL);
  ASSERT_FALSE(pathPicture.empty()) << strLog;
  PIX pixWidth = 0, pixHeight = 0;
  std::vector<ULONG> aul;
  ASSERT_TRUE(gfxTestReadTGA(pathPicture.string(), pixWidth, pixHeight, aul)) << pathPicture;
  ASSERT_EQ(pixWidth, SGT_SIDE);
  ASSERT_EQ(pixHeight, SGT_SIDE);
  // The view is drawn into the top half (a 2 : 1 strip), all of it, and the
  // rest stays cleared.
  const std::vector<ULONG> aulTop(aul.begin(), aul.begin() + SGT_SIDE * SGT_SIDE / 2);
  EXPECT_GE(prg::DrawnShare(aulTop), 0.99f);
  INDEX ctLitBottom = 0;
  for (PIX i = SGT_SIDE * SGT_SIDE / 2; i < SGT_SIDE * SGT_SIDE; i++) ctLitBottom += (aul[i] & 0x00FFFFFFUL) != 0;
  EXPECT_EQ(ctLitBottom, 0);
  EXPECT_LE(prg::ShareDifferentFromReference("program_saved_game_thumbnail.ppm.gz", strFolder, SGT_SIDE, SGT_SIDE, aul,
                                             prg::SPicRegion{0, 0, SGT_SIDE, SGT_SIDE}),
            0.1f);
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
