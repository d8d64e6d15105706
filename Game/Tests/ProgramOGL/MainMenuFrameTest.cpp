// The main menu in its frame as a player meets it on the GL device: the
// program starts into its start screen at 640 x 480, a key press opens the
// main menu, which shows over the menu world, in the sample content's
// palette, dark blue-grey bands round a shaded panel with a green grid and
// border, the title and the game's logo in the top band, the build number at
// the top right, the maker's mark at the panel's bottom right and its "Back"
// button at the bottom left; Escape goes back to the start screen. The program runs in
// this process, as Vimo does, on the sample content and key of this build,
// under SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>
#include <algorithm>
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
  INDEX Area(void) const { return (INDEX)((r_x1 - r_x0) * (r_y1 - r_y0)); }
};

// The pixels of the region whose red, green and blue pass the test.
template <class Test>
INDEX CountPixels(const std::vector<ULONG> &aul, const SRegion &rg, Test test) {
  INDEX ct = 0;
  for (PIX y = rg.r_y0; y < rg.r_y1; y++) {
    for (PIX x = rg.r_x0; x < rg.r_x1; x++) {
      const ULONG ul = aul[(size_t)y * MMF_WIDTH + x];
      if (test((INDEX)((ul >> 16) & 0xFF), (INDEX)((ul >> 8) & 0xFF), (INDEX)(ul & 0xFF))) ct++;
    }
  }
  return ct;
}

// The menus' green: green well above red and blue.
INDEX CountGreen(const std::vector<ULONG> &aul, const SRegion &rg) {
  return CountPixels(aul, rg, [](INDEX iR, INDEX iG, INDEX iB) { return iG > 80 && iG > iR + 30 && iG > iB + 30; });
}

// Brighter than the black the screen is cleared to.
INDEX CountLit(const std::vector<ULONG> &aul, const SRegion &rg) {
  return CountPixels(aul, rg, [](INDEX iR, INDEX iG, INDEX iB) { return std::max({iR, iG, iB}) > 24; });
}

// The bands' and the panel's dark blue-grey.
INDEX CountBlueGrey(const std::vector<ULONG> &aul, const SRegion &rg) {
  return CountPixels(aul, rg, [](INDEX iR, INDEX iG, INDEX iB) {
    return iB >= 25 && iB > iR + 8 && std::max({iR, iG, iB}) < 100;
  });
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
  // "Back" in the bar of the bottom band, from the bar's left margin; the
  // rest of the band its blue-grey.
  EXPECT_GT(CountGreen(aul, SRegion{20, 415, 200, 470}), 40);
  const SRegion rgBottomBand{200, 415, 440, 470};
  EXPECT_EQ(CountBlueGrey(aul, rgBottomBand), rgBottomBand.Area());
  // The top band: the title bright, near white, at the left; the game's
  // logo in green in the middle; blue-grey beyond them.
  EXPECT_GT(CountPixels(aul, SRegion{20, 30, 250, 80},
                        [](INDEX iR, INDEX iG, INDEX iB) { return std::min({iR, iG, iB}) > 180; }),
            500);
  EXPECT_GT(CountGreen(aul, SRegion{255, 35, 390, 80}), 500);
  const SRegion rgTopBand{440, 5, 630, 75};
  EXPECT_EQ(CountBlueGrey(aul, rgTopBand), rgTopBand.Area());
  // The build number under the top band, right aligned.
  EXPECT_GT(CountGreen(aul, SRegion{560, 86, 622, 112}), 5);
  // Between them the shaded panel, none of it the clear black, with its
  // grid lines greener than the shade and its border line along the top.
  // The menu world shows through the shade: its brighter spots and the
  // grid lines over them are lighter than the plain blue-grey.
  const SRegion rgPanel{40, 130, 600, 390};
  EXPECT_EQ(CountLit(aul, rgPanel), rgPanel.Area());
  EXPECT_GT(CountBlueGrey(aul, rgPanel), rgPanel.Area() * 95 / 100);
  EXPECT_GT(CountPixels(aul, rgPanel, [](INDEX, INDEX iG, INDEX iB) { return iG > iB + 10; }), 2000);
  EXPECT_GT(CountGreen(aul, SRegion{40, 84, 600, 90}), 300);
  // The maker's mark, faint white, at the panel's bottom right.
  EXPECT_GT(CountPixels(aul, SRegion{605, 372, 638, 398}, [](INDEX iR, INDEX, INDEX) { return iR > 60; }), 50);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
