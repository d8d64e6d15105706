// The main menu in its frame as a player meets it on the GL device: the
// program starts into its start screen at 640 x 480, a key press opens the
// main menu, which shows its "Back" button at the bottom left and the build
// number at the top right (the sample content has no stored palette, so the
// bands and the title keep the palette's empty colours); Escape goes back to
// the start screen. The program runs in this process, as Vimo does, on the
// sample content and key of this build, under SDL's offscreen driver on
// Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX MMF_WIDTH = 640, MMF_HEIGHT = 480;
// Escape in the engine's key table.
constexpr ULONG MMF_KEY_ESCAPE = 96;

BOOL mmf_bPressed = FALSE;
BOOL mmf_bShown = FALSE;
Time mmf_tmShown = Time{0};
BOOL mmf_bShot = FALSE;
BOOL mmf_bBack = FALSE;
std::string mmf_strAfterBack;

void OnFrame(void *) {
  CMenuScreen *pms = menGetActiveScreen();
  const std::string strScreen = pms != nullptr ? menGetScreenClassName(pms).ConstData() : "";
  // Any key on the start screen goes on to the main menu.
  if (!mmf_bPressed && strScreen == "CStartScreenMenu") {
    menOnKeyPressed(1, 0);
    mmf_bPressed = TRUE;
    return;
  }
  if (!mmf_bShown && strScreen == "CMainMenu") {
    mmf_bShown = TRUE;
    mmf_tmShown = timGetRealTime();
    return;
  }
  // The picture once the fade-in has long ended.
  if (mmf_bShown && !mmf_bShot && timToSeconds(timGetRealTime() - mmf_tmShown) > 2.0f) {
    gfuTakeScreenShot();
    mmf_bShot = TRUE;
    return;
  }
  if (mmf_bShot && !mmf_bBack) {
    menOnKeyPressed(MMF_KEY_ESCAPE, 0);
    mmf_bBack = TRUE;
    return;
  }
  if (mmf_bBack && mmf_strAfterBack.empty()) {
    mmf_strAfterBack = strScreen.empty() ? "none" : strScreen;
    sys_iQuitAfterFrames = 1;
  }
}

struct SRegion {
  PIX r_x0, r_y0, r_x1, r_y1;
};

// The pixels of the region drawn in the menus' green (green well above red
// and blue).
INDEX CountGreen(const std::vector<ULONG> &aul, const SRegion &rg) {
  INDEX ct = 0;
  for (PIX y = rg.r_y0; y < rg.r_y1; y++) {
    for (PIX x = rg.r_x0; x < rg.r_x1; x++) {
      const ULONG ul = aul[(size_t)y * MMF_WIDTH + x];
      const INDEX iR = (ul >> 16) & 0xFF, iG = (ul >> 8) & 0xFF, iB = ul & 0xFF;
      if (iG > 80 && iG > iR + 30 && iG > iB + 30) ct++;
    }
  }
  return ct;
}

// The pixels of the region brighter than the black of an empty menu.
INDEX CountLit(const std::vector<ULONG> &aul, const SRegion &rg) {
  INDEX ct = 0;
  for (PIX y = rg.r_y0; y < rg.r_y1; y++) {
    for (PIX x = rg.r_x0; x < rg.r_x1; x++) {
      const ULONG ul = aul[(size_t)y * MMF_WIDTH + x];
      for (INDEX iShift : {0, 8, 16}) {
        if (((ul >> iShift) & 0xFF) > 24) {
          ct++;
          break;
        }
      }
    }
  }
  return ct;
}

TEST(ProgramMainMenuFrame, TheMainMenuShowsItsBackButtonAndEscapeGoesBack) {
  char strFolder[] = "/tmp/VimoMainMenuFrameXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "MainMenuFrame",
                  "+width 640 +height 480 +fullscreen 0 +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 3000",
                  OnFrame);
  ASSERT_TRUE(mmf_bShown) << "no main menu opened";
  ASSERT_TRUE(mmf_bShot) << "the main loop ended early";
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/MainMenuFrame.log");
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  EXPECT_EQ(mmf_strAfterBack, "CStartScreenMenu");

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, MMF_WIDTH, MMF_HEIGHT, aul));
  // "Back" in the bar of the bottom band, from the bar's left margin.
  EXPECT_GT(CountGreen(aul, SRegion{20, 415, 200, 470}), 40);
  EXPECT_EQ(CountLit(aul, SRegion{200, 415, 440, 470}), 0);
  // The build number under the top band, right aligned.
  EXPECT_GT(CountGreen(aul, SRegion{560, 86, 622, 112}), 5);
  // Between them the empty panel.
  EXPECT_EQ(CountLit(aul, SRegion{40, 130, 600, 390}), 0);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
