// The credits as a player reaches them in the menu run: the program starts
// on the sample content at 1280 x 720 without a level; Enter on the start
// screen, Down to "Extras" and Enter, Down to "Credits" and Enter. The
// sample credits roll: two screenshots three seconds apart show their lines
// in the credits' box, the first line higher in the later one. Escape goes
// back to the extras, Escape again to the main menu, and the program ends
// with no error line. The program runs in this process under SDL's
// offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Menus/CreditsScreen.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Widgets/Text/CreditsWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr PIX CRT_WIDTH = 1280, CRT_HEIGHT = 720;

enum ECreditsRunStep {
  CRS_START,
  CRS_MAIN_MENU,
  CRS_EXTRAS,
  CRS_CREDITS,
  CRS_FIRST_SHOT,
  CRS_SECOND_SHOT,
  CRS_BACK_TO_EXTRAS,
  CRS_BACK_TO_MAIN_MENU,
  CRS_DONE,
};

struct SCreditsRun {
  ECreditsRunStep cr_eStep = CRS_START;
  Time cr_tmStep = Time{0};
  INDEX cr_ctKeys = 0;
  std::string cr_strCreditsText;
  prg::SPicRegion cr_rgCredits = {0, 0, 0, 0};
  BOOL cr_bRollingAtSecondShot = FALSE;
};
SCreditsRun crt_cr;

FLOAT CreditsRunSeconds(void) { return timToSeconds(timGetRealTime() - crt_cr.cr_tmStep); }

void CreditsRunNext(ECreditsRunStep eStep) {
  crt_cr.cr_eStep = eStep;
  crt_cr.cr_tmStep = timGetRealTime();
  crt_cr.cr_ctKeys = 0;
}

// Down, a key a few frames, until the link to the screen has the focus; then
// Enter. Gives up (ending the run) after a dozen keys.
void CreditsRunFocusLink(CMenuScreen *pms, const char *strScreen, ECreditsRunStep eNext) {
  if (CreditsRunSeconds() < 0.3f) return;
  auto *plkw = dynamic_cast<CLinkWidget *>(pms->GetFocusedWidget());
  if (plkw != nullptr && strcmp(plkw->wid_idScreenMenu.GetName(), strScreen) == 0) {
    prg::PressKey(SDL_SCANCODE_RETURN);
    CreditsRunNext(eNext);
    return;
  }
  if (++crt_cr.cr_ctKeys > 12) {
    sys_iQuitAfterFrames = 1;
    return;
  }
  prg::PressKey(SDL_SCANCODE_DOWN);
  crt_cr.cr_tmStep = timGetRealTime();
}

void CreditsRunOnFrame(void *) {
  CMenuScreen *pms = menGetActiveScreen();
  const std::string strScreen = pms != nullptr ? menGetScreenClassName(pms).ConstData() : "";
  switch (crt_cr.cr_eStep) {
    case CRS_START:
      if (strScreen != "CStartScreenMenu" || !prg::ShowsText(pms->ms_pwidRoot, "Press any key to start")) return;
      prg::PressKey(SDL_SCANCODE_RETURN);
      CreditsRunNext(CRS_MAIN_MENU);
      return;
    case CRS_MAIN_MENU:
      if (strScreen != "CMainMenu" || CreditsRunSeconds() < 1.0f) return;
      CreditsRunFocusLink(pms, "CMSExtras", CRS_EXTRAS);
      return;
    case CRS_EXTRAS:
      if (strScreen != "CMSExtras") return;
      CreditsRunFocusLink(pms, "CMSCredits", CRS_CREDITS);
      return;
    case CRS_CREDITS: {
      auto *pmsCredits = dynamic_cast<CMSCredits *>(pms);
      if (pmsCredits == nullptr || pmsCredits->ms_pcwCredits == nullptr || CreditsRunSeconds() < 2.0f) return;
      CCreditsWidget *pcw = pmsCredits->ms_pcwCredits;
      if (pcw->wid_ptrScrollText != nullptr) crt_cr.cr_strCreditsText = pcw->wid_ptrScrollText->tr_str.ConstData();
      const Box2l &box = pcw->wid_boxAbsolute;
      crt_cr.cr_rgCredits = prg::SPicRegion{box.x0, box.y0, box.x1, box.y1};
      gfuTakeScreenShot();
      CreditsRunNext(CRS_FIRST_SHOT);
      return;
    }
    case CRS_FIRST_SHOT: {
      if (CreditsRunSeconds() < 3.0f) return;
      auto *pmsCredits = dynamic_cast<CMSCredits *>(pms);
      crt_cr.cr_bRollingAtSecondShot = pmsCredits != nullptr && !pmsCredits->ms_pcwCredits->wid_bDone;
      gfuTakeScreenShot();
      CreditsRunNext(CRS_SECOND_SHOT);
      return;
    }
    case CRS_SECOND_SHOT:
      if (CreditsRunSeconds() < 0.3f) return;
      prg::PressKey(SDL_SCANCODE_ESCAPE);
      CreditsRunNext(CRS_BACK_TO_EXTRAS);
      return;
    case CRS_BACK_TO_EXTRAS:
      if (strScreen != "CMSExtras" || CreditsRunSeconds() < 0.5f) return;
      prg::PressKey(SDL_SCANCODE_ESCAPE);
      CreditsRunNext(CRS_BACK_TO_MAIN_MENU);
      return;
    case CRS_BACK_TO_MAIN_MENU:
      if (strScreen != "CMainMenu") return;
      CreditsRunNext(CRS_DONE);
      sys_iQuitAfterFrames = 1;
      return;
    case CRS_DONE:
      return;
  }
}

// The topmost row of the region with a bright pixel (text), the region's
// bottom when there is none.
PIX CreditsRunTopTextRow(const std::vector<ULONG> &aul, const prg::SPicRegion &rg) {
  for (PIX y = rg.pr_y0; y < rg.pr_y1; y++) {
    for (PIX x = rg.pr_x0; x < rg.pr_x1; x++) {
      const ULONG ul = aul[(size_t)y * CRT_WIDTH + x];
      if (((ul >> 16) & 0xFF) > 200 && ((ul >> 8) & 0xFF) > 200 && (ul & 0xFF) > 200) return y;
    }
  }
  return rg.pr_y1;
}

TEST(ProgramCreditsRun, ExtrasAndCreditsRollTheSampleCreditsAndBackReturnsToTheMainMenu) {
  char strFolder[] = "/tmp/VimoCreditsRunXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  // The options file of an earlier run.
  std::ofstream(std::string(strFolder) + "/BrovikVimo.ini") << "men_bDetectVideoChange=0;\n";
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  crt_cr = SCreditsRun();
  const INDEX iExit = prg::RunProgram(
    strFolder, "CreditsRun",
    "+width 1280 +height 720 +fullscreen 0 +winwidth 1280 +winheight 720 +sys_iQuitAfterFrames 3000",
    CreditsRunOnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/CreditsRun.log");
  ASSERT_GE(crt_cr.cr_eStep, CRS_EXTRAS) << "no extras opened\n" << strLog;
  ASSERT_GE(crt_cr.cr_eStep, CRS_FIRST_SHOT) << "no credits opened\n" << strLog;
  EXPECT_EQ(crt_cr.cr_eStep, CRS_DONE) << "Back did not lead to the main menu";
  EXPECT_EQ(iExit, 0);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  // The sample's credits file.
  EXPECT_NE(crt_cr.cr_strCreditsText.find("Sample Credits"), std::string::npos) << crt_cr.cr_strCreditsText;
  EXPECT_TRUE(crt_cr.cr_bRollingAtSecondShot);

  std::vector<std::filesystem::path> apath;
  std::error_code ec;
  for (const auto &de : std::filesystem::directory_iterator(pathShots, ec)) apath.push_back(de.path());
  std::sort(apath.begin(), apath.end());
  ASSERT_EQ(apath.size(), 2u) << "log: " << strFolder;
  std::vector<ULONG> aulFirst, aulSecond;
  PIX pixW = 0, pixH = 0;
  ASSERT_TRUE(gfxTestReadTGA(apath[0].string(), pixW, pixH, aulFirst));
  ASSERT_TRUE(pixW == CRT_WIDTH && pixH == CRT_HEIGHT);
  ASSERT_TRUE(gfxTestReadTGA(apath[1].string(), pixW, pixH, aulSecond));
  ASSERT_TRUE(pixW == CRT_WIDTH && pixH == CRT_HEIGHT);
  const prg::SPicRegion &rg = crt_cr.cr_rgCredits;
  ASSERT_TRUE(rg.pr_x0 >= 0 && rg.pr_y0 >= 0 && rg.pr_x1 <= CRT_WIDTH && rg.pr_y1 <= CRT_HEIGHT && rg.pr_y1 > rg.pr_y0 + 100);
  // White lines in the box in both; the roll moved them up.
  const PIX pixTopFirst = CreditsRunTopTextRow(aulFirst, rg), pixTopSecond = CreditsRunTopTextRow(aulSecond, rg);
  EXPECT_LT(pixTopFirst, rg.pr_y1);
  EXPECT_LT(pixTopSecond, pixTopFirst);
  EXPECT_GT(prg::DifferentShare(aulFirst, aulSecond, CRT_WIDTH, rg, 16), 0.005f);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
