// The level seen behind a menu screen is drawn dimmed: the program on the
// sample level takes the background dimming of a palette built in code
// from the sample content's files (every file there: the log tells of none
// missing), a message box opens over the running level (a screen that
// leaves the game's view to be seen; the in-game menu itself shows the
// menu world instead), and the picture with the box open is darker than
// the same box over the level drawn without the dimming. The
// program runs in this process on the sample content of this build, under
// SDL's offscreen driver on Mesa's software renderer, with fixed steps.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Engine/Core/Startup/MainLoop.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX SMD_WIDTH = 640;
constexpr PIX SMD_HEIGHT = 480;
// The world frames before the box opens: the player has landed.
constexpr INDEX SMD_PRESS_FRAME = 20;
// The box's picture is taken this long after it opened, and at least this
// many frames.
constexpr FLOAT SMD_SETTLED_SECONDS = 1.0f;
constexpr INDEX SMD_SETTLED_FRAMES = 4;
// The frames between taking the dimming away and the picture without it.
constexpr INDEX SMD_UNDIMMED_FRAMES = 3;

INDEX smd_iFrame = -1;
INDEX smd_iOpenFrame = -1;
Time smd_tmOpened{0};
INDEX smd_iDimmedFrame = -1, smd_iUndimmedFrame = -1, smd_iDoneFrame = -1;
Ptr<CMenuPalette> smd_pmpBuiltIn;
Ptr<CPostProcessingPreset> smd_ppppKept;
std::string smd_strDimmingFile;
BOOL smd_bBuiltInFull = FALSE;
std::vector<ULONG> smd_aulDimmed, smd_aulUndimmed;

void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(smd_iFrame);
  if (iFrame < 0) return;
  CMenuPalette *pmp = menGetMenuPalette();
  if (iFrame == 0 && pmp != nullptr) {
    // A palette built in code from the content's files; the game's palette
    // takes its dimming.
    smd_pmpBuiltIn = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    smd_pmpBuiltIn->LoadDefaultResources();
    CMenuPalette &mp = *smd_pmpBuiltIn.Get();
    smd_bBuiltInFull = mp.mp_pimWidgetBorder.Get() != nullptr && mp.mp_ptxGamepad.Get() != nullptr &&
                       mp.mp_pimDialogFrame.Get() != nullptr && mp.mp_ppppDefaultPostprocess.Get() != nullptr;
    if (mp.mp_ppppBackgroundLevelDimming.Get() != nullptr) {
      smd_strDimmingFile = mp.mp_ppppBackgroundLevelDimming->GetFileName().ConstData();
    }
    pmp->mp_ppppBackgroundLevelDimming = mp.mp_ppppBackgroundLevelDimming.Get();
  }
  if (iFrame == SMD_PRESS_FRAME) menShowMessageBox("MenuDimming", "Dimmed", WMBT_OK, TRUE, nullptr, 0);
  auto *pms = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  if (pms != nullptr && smd_iOpenFrame < 0) {
    smd_iOpenFrame = iFrame;
    smd_tmOpened = timGetRealTime();
  }
  if (pms != nullptr && smd_iDimmedFrame < 0 && iFrame >= smd_iOpenFrame + SMD_SETTLED_FRAMES &&
      timToSeconds(timGetRealTime() - smd_tmOpened) > SMD_SETTLED_SECONDS) {
    smd_iDimmedFrame = iFrame;
    svtTakeScreenShot(smd_aulDimmed);
  } else if (smd_iDimmedFrame >= 0 && iFrame == smd_iDimmedFrame + 1 && pmp != nullptr) {
    // The same menu over the level without the dimming.
    smd_ppppKept = pmp->mp_ppppBackgroundLevelDimming.Get();
    pmp->mp_ppppBackgroundLevelDimming = nullptr;
  } else if (smd_iDimmedFrame >= 0 && iFrame == smd_iDimmedFrame + 1 + SMD_UNDIMMED_FRAMES) {
    smd_iUndimmedFrame = iFrame;
    svtTakeScreenShot(smd_aulUndimmed);
  } else if (smd_iUndimmedFrame >= 0 && iFrame == smd_iUndimmedFrame + 2 && pmp != nullptr) {
    pmp->mp_ppppBackgroundLevelDimming = smd_ppppKept.Get();
    smd_ppppKept = nullptr;
    if (pms != nullptr) pms->Close(0);
    smd_pmpBuiltIn = nullptr;
    smd_iDoneFrame = iFrame;
    sys_iQuitAfterFrames = 2;
  }
}

TEST(ProgramSampleMenuDimming, TheLevelBehindAMenuScreenIsDrawnDimmed) {
  char strFolder[] = "/tmp/VimoSampleMenuDimmingXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, SMD_WIDTH, SMD_HEIGHT);
  prg::RunProgram(strFolder, "SampleMenuDimming",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 600" +
                    std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  svtReadShots();
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleMenuDimming.log");
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  EXPECT_TRUE(smd_bBuiltInFull);
  EXPECT_EQ(smd_strDimmingFile, "Content/BrovikVimo/Presets/PostProcessing/Menu.rsc");
  ASSERT_GE(smd_iOpenFrame, SMD_PRESS_FRAME) << "no message box opened; " << strLog;
  ASSERT_GT(smd_iDoneFrame, smd_iUndimmedFrame) << strLog;
  ASSERT_EQ(smd_aulDimmed.size(), (size_t)(SMD_WIDTH * SMD_HEIGHT)) << "no dimmed picture; " << strFolder;
  ASSERT_EQ(smd_aulUndimmed.size(), (size_t)(SMD_WIDTH * SMD_HEIGHT)) << "no undimmed picture; " << strFolder;
  const SSvtRegion rgAll{0, 0, SMD_WIDTH, SMD_HEIGHT};
  const FLOAT fDimmed = svtLuminance(svtMean(smd_aulDimmed, rgAll));
  const FLOAT fUndimmed = svtLuminance(svtMean(smd_aulUndimmed, rgAll));
  EXPECT_LT(fDimmed, 0.9f * fUndimmed) << fDimmed << " vs " << fUndimmed << "; " << strFolder;
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
