// The option screens as a player uses them in the running program: it
// starts at 640 x 480 in a window on a 1024 x 768 monitor whose display has
// the modes 640 x 480, 800 x 600 and 1024 x 768. From the main menu the
// player opens Options, then Graphics Options, steps the resolution to
// 800 x 600 and presses Apply: the output restarts with an 800 x 600
// canvas and asks whether to keep it. Left unanswered for 15 seconds, the
// question puts 640 x 480 back with one more restart. Back on the options
// screen the player opens Performance and moves the GPU speed from Medium
// to High, which executes "GPU-QL4.cfg" and logs the quality summary. The
// program runs in this process under SDL's offscreen driver on Mesa's
// software renderer.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/PerformanceStage.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Options/Graphics/GraphicsOptions.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Input/WindowSystem/Monitors.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

enum EOptionsRunStep {
  ORS_START, ORS_MAIN_MENU, ORS_OPTIONS, ORS_GRAPHICS, ORS_CHOSEN, ORS_APPLIED, ORS_KEEP_ASKED, ORS_REVERTED,
  ORS_LEAVE_GRAPHICS, ORS_PERFORMANCE, ORS_DONE
};

struct SOptionsRun {
  EOptionsRunStep or_eStep = ORS_START;
  Time or_tmStep = Time{0};
  std::vector<std::string> or_astrResolutions;
  std::string or_strChosen;
  PIX or_pixChosenWidth = 0, or_pixChosenHeight = 0;
  // The canvas while the question is up, and once it has answered itself.
  Vector2l or_vAskedCanvas = Vector2l(0, 0), or_vRevertedCanvas = Vector2l(0, 0);
  FLOAT or_fLifetime = 0.0f;
  Time or_tmAsked = Time{0};
  FLOAT or_fSecondsToRevert = 0.0f;
  BOOL or_bShotAsked = FALSE;
  prg::CPerformanceStage or_ps;
  std::string or_strStuck;
};
SOptionsRun ort_or;

FLOAT SecondsInStep(void) { return timToSeconds(timGetRealTime() - ort_or.or_tmStep); }

void NextStep(EOptionsRunStep eStep) {
  ort_or.or_eStep = eStep;
  ort_or.or_tmStep = timGetRealTime();
}

Vector2l CanvasSize(void) {
  return gfx_pwcMainCanvas != nullptr ? Vector2l(gfx_pwcMainCanvas->cv_pixWidth, gfx_pwcMainCanvas->cv_pixHeight)
                                      : Vector2l(0, 0);
}

// The link of the tree that opens the screen class.
CWidget *FindLink(CWidget *pwid, const char *strScreen) {
  if (pwid == nullptr) return nullptr;
  auto *plkw = dynamic_cast<CLinkWidget *>(pwid);
  if (plkw != nullptr && plkw->wid_idScreenMenu == IDENT(strScreen)) return plkw;
  for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) {
    if (CWidget *pwidFound = FindLink(pwid->wid_cwidWidgets[i], strScreen)) return pwidFound;
  }
  return nullptr;
}

// The player moves to the widget and presses the key.
void PressOn(CMenuScreen *pms, CWidget *pwid, SDL_Scancode sc) {
  pms->SetFocusedWidget(pwid, FALSE);
  prg::PressKey(sc);
}

void OnFrame(void *) {
  CMenuScreen *pms = menGetActiveScreen();
  const std::string strScreen = pms != nullptr ? menGetScreenClassName(pms).ConstData() : "";
  if (ort_or.or_tmStep.value == 0) ort_or.or_tmStep = timGetRealTime();
  // A stage that waits too long ends the run and says which.
  const BOOL bWaitsLong = ort_or.or_eStep == ORS_KEEP_ASKED || ort_or.or_eStep == ORS_PERFORMANCE;
  if (ort_or.or_eStep != ORS_DONE && SecondsInStep() > (bWaitsLong ? 60.0f : 20.0f)) {
    ort_or.or_strStuck = "step " + std::to_string(ort_or.or_eStep) + " on " + strScreen;
    NextStep(ORS_DONE);
    sys_iQuitAfterFrames = 1;
    return;
  }
  switch (ort_or.or_eStep) {
    case ORS_START: {
      // The desktop: one 1024 x 768 monitor (after the start-up read SDL's).
      CStaticStackArray<SMonitor> amon;
      amon.Push() = SMonitor{1, Box2l(0, 0, 1024, 768), Box2l(0, 0, 1024, 768)};
      wndSetMonitors(amon);
      if (strScreen != "CStartScreenMenu" || !prg::ShowsText(pms->ms_pwidRoot, "Press any key to start")) return;
      prg::PressKey(SDL_SCANCODE_RETURN);
      NextStep(ORS_MAIN_MENU);
      return;
    }
    case ORS_MAIN_MENU: {
      if (strScreen != "CMainMenu" || SecondsInStep() < 1.0f) return;
      CWidget *pwid = FindLink(pms->ms_pwidRoot, "CMSOptions");
      if (pwid == nullptr) return;
      PressOn(pms, pwid, SDL_SCANCODE_RETURN);
      NextStep(ORS_OPTIONS);
      return;
    }
    case ORS_OPTIONS: {
      if (strScreen != "CMSOptions" || SecondsInStep() < 0.5f) return;
      CWidget *pwid = FindLink(pms->ms_pwidRoot, "CMSGraphicsOptions");
      if (pwid == nullptr) return;
      PressOn(pms, pwid, SDL_SCANCODE_RETURN);
      NextStep(ORS_GRAPHICS);
      return;
    }
    case ORS_GRAPHICS: {
      auto *pmsGraphics = dynamic_cast<CMSGraphicsOptions *>(pms);
      if (pmsGraphics == nullptr || SecondsInStep() < 0.5f) return;
      auto *pmw = dynamic_cast<CMultichoiceWidget *>(pmsGraphics->ms_hmwResolution.Get());
      if (pmw == nullptr) return;
      for (INDEX i = 0; i < pmw->GetChoiceCount(); i++) {
        ort_or.or_astrResolutions.push_back(pmw->GetChoiceText(i).ConstData());
      }
      // One step right of the current 640 x 480.
      PressOn(pms, pmw, SDL_SCANCODE_RIGHT);
      NextStep(ORS_CHOSEN);
      return;
    }
    case ORS_CHOSEN: {
      auto *pmsGraphics = dynamic_cast<CMSGraphicsOptions *>(pms);
      if (pmsGraphics == nullptr || SecondsInStep() < 0.3f) return;
      auto *pmw = dynamic_cast<CMultichoiceWidget *>(pmsGraphics->ms_hmwResolution.Get());
      ort_or.or_strChosen = pmw != nullptr ? pmw->GetValueText().ConstData() : "";
      ort_or.or_pixChosenWidth = gfx_pixWinWidth;
      ort_or.or_pixChosenHeight = gfx_pixWinHeight;
      CWidget *pwidApply = CWidget::FindChild(pms->ms_pwidRoot, IDENT("Apply"));
      if (pwidApply == nullptr) return;
      PressOn(pms, pwidApply, SDL_SCANCODE_RETURN);
      NextStep(ORS_APPLIED);
      return;
    }
    case ORS_APPLIED: {
      auto *pmb = dynamic_cast<CMSMessageBox *>(pms);
      if (pmb == nullptr || strcmp(pmb->ms_strMenuName, "KeepSettings") != 0) return;
      ort_or.or_fLifetime = pmb->ms_fLifetime;
      ort_or.or_tmAsked = timGetRealTime();
      NextStep(ORS_KEEP_ASKED);
      return;
    }
    case ORS_KEEP_ASKED: {
      // The picture of the new size once the box has settled; then no
      // answer until the box gives its own.
      if (!ort_or.or_bShotAsked && SecondsInStep() > 1.0f) {
        ort_or.or_vAskedCanvas = CanvasSize();
        gfuTakeScreenShot();
        ort_or.or_bShotAsked = TRUE;
      }
      if (strScreen != "CMSGraphicsOptions" || CanvasSize() != Vector2l(640, 480)) {
        if (SecondsInStep() > 40.0f) {
          ort_or.or_strStuck = "no revert, on " + strScreen;
          NextStep(ORS_DONE);
          sys_iQuitAfterFrames = 1;
        }
        return;
      }
      ort_or.or_fSecondsToRevert = timToSeconds(timGetRealTime() - ort_or.or_tmAsked);
      NextStep(ORS_REVERTED);
      return;
    }
    case ORS_REVERTED:
      if (SecondsInStep() < 1.0f) return;
      ort_or.or_vRevertedCanvas = CanvasSize();
      gfuTakeScreenShot();
      NextStep(ORS_LEAVE_GRAPHICS);
      return;
    case ORS_LEAVE_GRAPHICS:
      // Nothing is left to apply: Back goes straight to the options.
      if (SecondsInStep() < 0.5f) return;
      if (strScreen == "CMSOptions") return NextStep(ORS_PERFORMANCE);
      if (strScreen != "CMSGraphicsOptions") {
        ort_or.or_strStuck = "Back from the graphics options opened " + strScreen;
        NextStep(ORS_DONE);
        return;
      }
      prg::PressKey(SDL_SCANCODE_ESCAPE);
      ort_or.or_tmStep = timGetRealTime();
      return;
    case ORS_PERFORMANCE:
      ort_or.or_ps.Step();
      if (ort_or.or_ps.IsOver()) NextStep(ORS_DONE);
      return;
    case ORS_DONE:
      // A few frames for the picture to be written.
      if (SecondsInStep() > 0.5f) sys_iQuitAfterFrames = 1;
      return;
  }
}

// The run's screenshots in the order taken, with their sizes.
std::vector<Vector2l> ShotSizes(const std::filesystem::path &pathShots, std::vector<std::vector<ULONG>> &aaul) {
  std::vector<std::filesystem::path> apath;
  std::error_code ec;
  for (const auto &de : std::filesystem::directory_iterator(pathShots, ec)) apath.push_back(de.path());
  std::sort(apath.begin(), apath.end());
  std::vector<Vector2l> av;
  for (const auto &path : apath) {
    PIX pixW = 0, pixH = 0;
    std::vector<ULONG> aul;
    if (!gfxTestReadTGA(path.string(), pixW, pixH, aul)) continue;
    av.emplace_back(pixW, pixH);
    aaul.push_back(std::move(aul));
  }
  return av;
}

INDEX CountLines(const std::string &strLog, const std::string &strLine) {
  INDEX ct = 0;
  for (size_t i = strLog.find(strLine); i != std::string::npos; i = strLog.find(strLine, i + 1)) ct++;
  return ct;
}

TEST(ProgramOptionsScreens, ANewWindowSizeLeftUnansweredComesBackAfter15SecondsAndGpuHighRunsItsPreset) {
  char strFolder[] = "/tmp/VimoOptionsScreensXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  std::ofstream(std::string(strFolder) + "/BrovikVimo.ini") << "men_bDetectVideoChange=0;\n";
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  CStaticStackArray<SMonitor> amonWas;
  wndGetMonitors(amonWas);
  CStaticStackArray<SDisplayMode> adm;
  for (const Vector2l &v : {Vector2l(1024, 768), Vector2l(640, 480), Vector2l(800, 600)}) {
    adm.Push() = SDisplayMode{v.x, v.y, 60, 32};
  }
  wndOverrideDisplayModes(&adm);
  ort_or = SOptionsRun();
  const INDEX iExit = prg::RunProgram(strFolder, "OptionsScreens",
                                      "+fullscreen 0 +winwidth 640 +winheight 480 +width 1024 +height 768 "
                                      "+sys_iQuitAfterFrames 20000",
                                      OnFrame);
  wndOverrideDisplayModes(nullptr);
  wndSetMonitors(amonWas);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/OptionsScreens.log");
  EXPECT_EQ(ort_or.or_strStuck, "") << strLog;
  EXPECT_EQ(iExit, 0);
  // The window's list: the display's modes within the monitor, by width.
  const std::vector<std::string> astrListed = {"640x480 (4:3)", "800x600 (4:3)", "1024x768 (4:3)"};
  EXPECT_EQ(ort_or.or_astrResolutions, astrListed);
  EXPECT_EQ(ort_or.or_strChosen, "800x600 (4:3)");
  EXPECT_EQ(ort_or.or_pixChosenWidth, 800);
  EXPECT_EQ(ort_or.or_pixChosenHeight, 600);
  EXPECT_FLOAT_EQ(ort_or.or_fLifetime, 15.0f);
  EXPECT_EQ(ort_or.or_vAskedCanvas, Vector2l(800, 600));
  EXPECT_EQ(ort_or.or_vRevertedCanvas, Vector2l(640, 480));
  EXPECT_GE(ort_or.or_fSecondsToRevert, 14.0f);
  EXPECT_LT(ort_or.or_fSecondsToRevert, 25.0f);
  // The start, the applied size, the size put back: three modes set.
  EXPECT_EQ(CountLines(strLog, "Trying to set display mode"), 3) << strLog;
  EXPECT_EQ(CountLines(strLog, "Trying to set display mode 800x600(window)"), 1) << strLog;
  EXPECT_EQ(CountLines(strLog, "Trying to set display mode 640x480(window)"), 2) << strLog;
  // GPU High executed its preset and the summary names it.
  const prg::CPerformanceStage &ps = ort_or.or_ps;
  EXPECT_EQ(ps.ps_eStep, prg::CPerformanceStage::PS_DONE) << ps.ps_strFailure;
  EXPECT_EQ(ps.ps_iGPUSpeed, 3);
  EXPECT_EQ(ps.ps_strGPUChoice, "High");
  EXPECT_EQ(ps.ps_iShadowSize, 2048);
  EXPECT_NE(strLog.find("Curent quality: CPU speed=Medium, GPU speed=High, GPU memory=Medium\n"), std::string::npos)
    << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  // The pictures: the menu drawn at each size.
  std::vector<std::vector<ULONG>> aaul;
  const std::vector<Vector2l> avShots = ShotSizes(pathShots, aaul);
  ASSERT_EQ(avShots.size(), 2u);
  EXPECT_EQ(avShots[0], Vector2l(800, 600));
  EXPECT_EQ(avShots[1], Vector2l(640, 480));
  for (const auto &aul : aaul) EXPECT_GT(prg::DrawnShare(aul), 0.5f);
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
