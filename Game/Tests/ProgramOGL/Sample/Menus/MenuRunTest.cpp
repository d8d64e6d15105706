// The menu run as a player makes it: the program starts on the sample
// content at 1280 x 720 without a level, with the system options of an
// earlier run (not a first start). After the staged start-up the start
// screen shows its prompt; Enter brings the main menu, whose frame matches
// its reference; Up to "Quit", Enter, then Left to the question's Yes and
// Enter end the main loop, and the program returns 0 with no error line. The
// program runs in this process, as Vimo does, under SDL's offscreen driver
// on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr PIX MRT_WIDTH = 1280, MRT_HEIGHT = 720;

enum EMenuRunStep { MRS_START, MRS_MAIN_MENU, MRS_SHOT, MRS_QUIT_ASKED, MRS_ANSWERED };

struct SMenuRun {
  EMenuRunStep mr_eStep = MRS_START;
  BOOL mr_bPromptSeen = FALSE;
  Time mr_tmStep = Time{0};
  std::string mr_strQuestion;
  INDEX mr_ctFramesAnswered = 0;
  INDEX mr_ctUps = 0;
  std::string mr_strAfterAnswer;
};
SMenuRun mrt_mr;

using prg::PressKey;
using prg::ShowsText;

FLOAT SecondsInStep(void) { return timToSeconds(timGetRealTime() - mrt_mr.mr_tmStep); }

void NextStep(EMenuRunStep eStep) {
  mrt_mr.mr_eStep = eStep;
  mrt_mr.mr_tmStep = timGetRealTime();
}

void OnFrame(void *) {
  CMenuScreen *pms = menGetActiveScreen();
  const std::string strScreen = pms != nullptr ? menGetScreenClassName(pms).ConstData() : "";
  switch (mrt_mr.mr_eStep) {
    case MRS_START:
      if (strScreen != "CStartScreenMenu" || !ShowsText(pms->ms_pwidRoot, "Press any key to start")) return;
      mrt_mr.mr_bPromptSeen = TRUE;
      PressKey(SDL_SCANCODE_RETURN);
      NextStep(MRS_MAIN_MENU);
      return;
    case MRS_MAIN_MENU:
      // The picture once the fade-in has long ended.
      if (strScreen != "CMainMenu" || SecondsInStep() < 2.5f) return;
      gfuTakeScreenShot();
      NextStep(MRS_SHOT);
      return;
    case MRS_SHOT: {
      // Up, a key a few frames, until "Quit" has the focus (the list wraps
      // from its first item to its last); then Enter.
      if (SecondsInStep() < 0.3f) return;
      CWidget *pwidFocused = pms != nullptr ? pms->GetFocusedWidget() : nullptr;
      if (pwidFocused != nullptr && strcmp(pwidFocused->wid_idIdentifier.GetName(), "Quit") == 0) {
        PressKey(SDL_SCANCODE_RETURN);
        NextStep(MRS_QUIT_ASKED);
        return;
      }
      if (++mrt_mr.mr_ctUps > 10) {
        sys_iQuitAfterFrames = 1;
        return;
      }
      PressKey(SDL_SCANCODE_UP);
      mrt_mr.mr_tmStep = timGetRealTime();
      return;
    }
    case MRS_QUIT_ASKED: {
      if (strScreen == "CMainMenu" || SecondsInStep() < 0.3f) return;
      mrt_mr.mr_strQuestion = pms != nullptr ? pms->ms_strMenuName.ConstData() : "";
      // Left until Yes, the box's first button, has the focus; then Enter.
      auto *pmb = dynamic_cast<CMSMessageBox *>(pms);
      CAuxButtonHolder *pabh = pmb != nullptr ? pmb->GetButtonBar() : nullptr;
      CWidget *pwidYes = pabh != nullptr ? pabh->GetButton(0) : nullptr;
      if (pwidYes != nullptr && pms->GetFocusedWidget() == pwidYes) {
        PressKey(SDL_SCANCODE_RETURN);
        NextStep(MRS_ANSWERED);
        return;
      }
      if (++mrt_mr.mr_ctUps > 20) {
        sys_iQuitAfterFrames = 1;
        return;
      }
      PressKey(SDL_SCANCODE_LEFT);
      mrt_mr.mr_tmStep = timGetRealTime();
      return;
    }
    case MRS_ANSWERED:
      if (++mrt_mr.mr_ctFramesAnswered == 30) mrt_mr.mr_strAfterAnswer = strScreen.empty() ? "none" : strScreen;
      return;
  }
}

TEST(ProgramMenuRun, StartScreenThenTheMainMenuAndQuitWithYesEndsTheProgram) {
  char strFolder[] = "/tmp/VimoMenuRunXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  // The options file of an earlier run.
  std::ofstream(std::string(strFolder) + "/BrovikVimo.ini") << "men_bDetectVideoChange=0;\n";
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  mrt_mr = SMenuRun();
  const INDEX iExit = prg::RunProgram(
    strFolder, "MenuRun", "+width 1280 +height 720 +fullscreen 0 +winwidth 1280 +winheight 720 +sys_iQuitAfterFrames 1500",
    OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/MenuRun.log");
  EXPECT_TRUE(mrt_mr.mr_bPromptSeen) << "the start screen never showed its prompt";
  ASSERT_GE(mrt_mr.mr_eStep, MRS_SHOT) << "no main menu opened\n" << strLog;
  EXPECT_EQ(mrt_mr.mr_strQuestion, "Quit");
  EXPECT_EQ(mrt_mr.mr_eStep, MRS_ANSWERED);
  EXPECT_EQ(iExit, 0);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  // The loop ended on the answer, long before its frame limit.
  EXPECT_LT(mrt_mr.mr_ctFramesAnswered, 60) << "on top after the answer: " << mrt_mr.mr_strAfterAnswer;

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, MRT_WIDTH, MRT_HEIGHT, aul));
  EXPECT_GT(prg::DrawnShare(aul), 0.9f);
  EXPECT_LE(prg::ShareDifferentFromReference("program_main_menu.ppm.gz", strFolder, MRT_WIDTH, MRT_HEIGHT, aul,
                                             prg::SPicRegion{0, 0, MRT_WIDTH, MRT_HEIGHT}),
            0.02f);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
