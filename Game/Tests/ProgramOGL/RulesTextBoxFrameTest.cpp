// The program on the sample level at 640 x 480 with the free camera on,
// debugging allowed and the debug categories "World info" and "Existing
// chapters" active: after the level's script moved the game on to "Middle",
// the frame shows the rules' text box at the right edge with the current
// chapter and the level's three chapters, and matches its reference
// picture. The program runs in this process, as Vimo does, on the sample
// content and key of this build, under SDL's offscreen driver on Mesa's
// software renderer, at 60 frames a second.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/World/WorldConstants.h"
#include "Debug/DebugConfig.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Well after the change to "Middle" at two seconds of simulation time.
constexpr int RTB_SHOT_FRAME = 200;
constexpr PIX RTB_WIDTH = 640, RTB_HEIGHT = 480;

int rtb_iFrame = 0;

void OnFrame(void *) {
  rtb_iFrame++;
  if (rtb_iFrame == 1) {
    inp_mcManualCamera.mc_bOn = TRUE;
    CDebugConfig *pdc = dbgGetDebugConfig();
    if (pdc != nullptr) {
      pdc->dc_bDebuggingAllowed = TRUE;
      dbgSetCategoryActive(dbg_idWorldInfo, TRUE);
      dbgSetCategoryActive(dbg_idExistingChapters, TRUE);
    }
  }
  if (rtb_iFrame == RTB_SHOT_FRAME) gfuTakeScreenShot();
}

TEST(ProgramPicture, TheRulesTextBoxShowsTheCurrentChapterAndTheChapters) {
  char strFolder[] = "/tmp/VimoRulesTextBoxXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "RulesTextBox",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +maxfps 60 +sys_iQuitAfterFrames " +
                    std::to_string(RTB_SHOT_FRAME + 2),
                  OnFrame);
  ASSERT_GE(rtb_iFrame, RTB_SHOT_FRAME) << "the main loop ended early";
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/RulesTextBox.log");
  ASSERT_NE(strLog.find("Started chapter: Middle ("), std::string::npos) << strLog;

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, RTB_WIDTH, RTB_HEIGHT, aul));
  // The box's half-black background at the top right, the view elsewhere.
  EXPECT_LE(prg::CountDifferencesFromReference("program_rules_text_box.ppm.gz", strFolder, RTB_WIDTH, RTB_HEIGHT, aul),
            64);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
