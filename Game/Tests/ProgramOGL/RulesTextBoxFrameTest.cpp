// The program on the sample level at 640 x 480 with the free camera on,
// debugging allowed and the debug categories "World info" and "Existing
// chapters" active: after the level's script moved the game on to "Middle",
// the frame shows the rules' text box at the right edge with the current
// chapter and the level's three chapters, and matches its reference
// picture. The program runs in this process, as Vimo does, on the sample
// content and key of this build, under SDL's offscreen driver on Mesa's
// software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/World/WorldConstants.h"
#include "Debug/Config/DebugConfig.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Well after the change to "Middle" at two seconds of simulation time.
constexpr INDEX RTB_SHOT_FRAME = 40;
constexpr PIX RTB_WIDTH = 640, RTB_HEIGHT = 480;
// Where the box lies, its left edge and its bottom.
constexpr PIX RTB_BOX_X0 = 120, RTB_BOX_Y1 = 290;

INDEX rtb_iFrame = -1;

void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(rtb_iFrame);
  if (iFrame == 0) {
    inp_mcManualCamera.mc_bOn = TRUE;
    CDebugConfig *pdc = dbgGetDebugConfig();
    if (pdc != nullptr) {
      pdc->dc_bDebuggingAllowed = TRUE;
      dbgSetCategoryActive(dbg_idWorldInfo, TRUE);
      dbgSetCategoryActive(dbg_idExistingChapters, TRUE);
    }
  }
  if (iFrame == RTB_SHOT_FRAME) gfuTakeScreenShot();
  if (iFrame == RTB_SHOT_FRAME + 1) sys_iQuitAfterFrames = 1;
}

TEST(ProgramPicture, TheRulesTextBoxShowsTheCurrentChapterAndTheChapters) {
  char strFolder[] = "/tmp/VimoRulesTextBoxXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "RulesTextBox",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480" + std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  ASSERT_GE(rtb_iFrame, RTB_SHOT_FRAME) << "the main loop ended early";
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/RulesTextBox.log");
  ASSERT_NE(strLog.find("Started chapter: Middle ("), std::string::npos) << strLog;

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, RTB_WIDTH, RTB_HEIGHT, aul));
  // The world drawn all over below the box, the box's half-black
  // background at the top right as the reference shows it, and the world
  // about the same.
  const std::vector<ULONG> aulBelow(aul.begin() + RTB_BOX_Y1 * RTB_WIDTH, aul.end());
  EXPECT_GE(prg::DrawnShare(aulBelow), 0.99f);
  EXPECT_LE(prg::ShareDifferentFromReference("program_rules_text_box.ppm.gz", strFolder, RTB_WIDTH, RTB_HEIGHT, aul,
                                             prg::SPicRegion{RTB_BOX_X0, 0, RTB_WIDTH, RTB_BOX_Y1}),
            0.05f);
  EXPECT_LE(prg::ShareDifferentFromReference("program_rules_text_box.ppm.gz", strFolder, RTB_WIDTH, RTB_HEIGHT, aul,
                                             prg::SPicRegion{0, 0, RTB_WIDTH, RTB_HEIGHT}),
            0.1f);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
