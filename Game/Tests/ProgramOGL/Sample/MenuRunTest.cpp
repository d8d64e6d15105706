// The menu run as a player makes it: the program starts on the sample
// content at 1280 x 720 without a level, with the system options of an
// earlier run (not a first start). After the staged start-up the start
// screen shows its prompt; Enter brings the main menu, whose frame matches
// its reference; Up to "Quit", Enter, and Enter again on the question's
// Yes end the main loop, and the program returns 0 with no error line. The
// program runs in this process, as Vimo does, under SDL's offscreen driver
// on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/KeyEvents.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>
#include <algorithm>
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
};
SMenuRun mrt_mr;

// Whether a shown label of the screen's tree reads the text.
BOOL ShowsText(CWidget *pwid, const char *strText) {
  if (pwid == nullptr || !pwid->IsVisible()) return FALSE;
  auto *plw = dynamic_cast<CLabelWidget *>(pwid);
  if (plw != nullptr && strcmp(plw->wid_mtxtText.GetDisplayText().ConstData(), strText) == 0) return TRUE;
  for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) {
    if (ShowsText(pwid->wid_cwidWidgets[i], strText)) return TRUE;
  }
  return FALSE;
}

void PressKey(SDL_Scancode sc) {
  prg::PushKey(SDL_KEYDOWN, sc);
  prg::PushKey(SDL_KEYUP, sc);
}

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
    case MRS_SHOT:
      // The list wraps from its first item up to its last, "Quit".
      PressKey(SDL_SCANCODE_UP);
      PressKey(SDL_SCANCODE_RETURN);
      NextStep(MRS_QUIT_ASKED);
      return;
    case MRS_QUIT_ASKED:
      if (strScreen == "CMainMenu" || SecondsInStep() < 0.5f) return;
      mrt_mr.mr_strQuestion = pms != nullptr ? pms->ms_strMenuName.ConstData() : "";
      // Yes is the question's first button, focused when it opens.
      PressKey(SDL_SCANCODE_RETURN);
      NextStep(MRS_ANSWERED);
      return;
    case MRS_ANSWERED: mrt_mr.mr_ctFramesAnswered++; return;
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
    strFolder, "MenuRun", "+width 1280 +height 720 +fullscreen 0 +winwidth 1280 +winheight 720 +sys_iQuitAfterFrames 4000",
    OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/MenuRun.log");
  EXPECT_TRUE(mrt_mr.mr_bPromptSeen) << "the start screen never showed its prompt";
  ASSERT_GE(mrt_mr.mr_eStep, MRS_SHOT) << "no main menu opened\n" << strLog;
  EXPECT_EQ(mrt_mr.mr_strQuestion, "Quit");
  EXPECT_EQ(mrt_mr.mr_eStep, MRS_ANSWERED);
  EXPECT_EQ(iExit, 0);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  // The loop ended on the answer, long before its frame limit.
  EXPECT_LT(mrt_mr.mr_ctFramesAnswered, 60);

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, MRT_WIDTH, MRT_HEIGHT, aul));
  EXPECT_GT(prg::DrawnShare(aul), 0.9f);
  EXPECT_LE(prg::ShareDifferentFromReference("program_main_menu.ppm.gz", strFolder, MRT_WIDTH, MRT_HEIGHT, aul,
                                             prg::SPicRegion{0, 0, MRT_WIDTH, MRT_HEIGHT}),
            0.02f);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
