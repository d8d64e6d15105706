// The tooltip line of the main menu as a player meets it on the GL device:
// the program starts into its start screen at 640 x 480, a key (once the
// screen asks for one) opens the main menu, which is given a tooltip of
// several lines, taller than its line
// in the bottom band. A second after, the text stands at the line's top; a
// few seconds on it has crawled up by more than a line, while the rest of the
// band and the top band stay as they were. The program runs in this process,
// as Vimo does, on the sample content and key of this build, under SDL's
// offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Menus/MenuFramework.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX STC_WIDTH = 640, STC_HEIGHT = 480;
// Within the tooltip line, right of the "Back" button over its left part.
constexpr PIX STC_X0 = 210, STC_X1 = 600, STC_Y0 = 393, STC_Y1 = 466;

std::filesystem::path stc_pathShots;
BOOL stc_bPressed = FALSE;
BOOL stc_bTooltip = FALSE;
Time stc_tmTooltip = Time{0};
INDEX stc_iShot = 0;
INDEX stc_ctWaited = 0;
BOOL stc_bFirstRead = FALSE;
std::vector<ULONG> stc_aulFirst;

void OnFrame(void *) {
  CMenuScreen *pms = menGetActiveScreen();
  const std::string strScreen = pms != nullptr ? menGetScreenClassName(pms).ConstData() : "";
  // A key once the start screen asks for one, after the staged start-up.
  if (!stc_bPressed && strScreen == "CStartScreenMenu" && prg::ShowsText(pms->ms_pwidRoot, "Press any key to start")) {
    prg::PressKey(SDL_SCANCODE_RETURN);
    stc_bPressed = TRUE;
    return;
  }
  if (!stc_bTooltip && strScreen == "CMainMenu") {
    std::string strTip;
    for (INDEX i = 0; i < 10; i++) strTip += "Starts a new game on the sample level from its first room. ";
    pms->SetTooltipDescription(strTip.c_str());
    stc_bTooltip = TRUE;
    stc_tmTooltip = timGetRealTime();
    return;
  }
  if (!stc_bTooltip) return;
  const FLOAT fSince = timToSeconds(timGetRealTime() - stc_tmTooltip);
  // Within the start wait of 2 s, the main menu's fade-in over.
  if (stc_iShot == 0 && fSince > 1.2f) {
    gfuTakeScreenShot();
    stc_iShot = 1;
    return;
  }
  // The first picture is kept aside, so that the second is the only one.
  if (stc_iShot == 1 && !stc_bFirstRead) {
    PIX pixW = 0, pixH = 0;
    if (!prg::ReadTheScreenshot(stc_pathShots, pixW, pixH, stc_aulFirst)) return;
    std::error_code ec;
    std::filesystem::remove_all(stc_pathShots, ec);
    stc_bFirstRead = pixW == STC_WIDTH && pixH == STC_HEIGHT;
    if (!stc_bFirstRead) sys_iQuitAfterFrames = 1;
    return;
  }
  // A line and a half up: two steps of 2 s after the wait, less a half.
  if (stc_iShot == 1 && fSince > 5.0f) {
    gfuTakeScreenShot();
    stc_iShot = 2;
    return;
  }
  // Once the second picture is there (a frame may go by without one).
  if (stc_iShot == 2) {
    std::error_code ec;
    if (std::filesystem::is_empty(stc_pathShots, ec) && ++stc_ctWaited < 100) return;
    stc_iShot = 3;
    sys_iQuitAfterFrames = 1;
  }
}

// How many pixels of each row of the tooltip region are lit (the text, light
// on the band's dark blue-grey).
std::vector<INDEX> LitRows(const std::vector<ULONG> &aul) {
  std::vector<INDEX> act;
  for (PIX y = STC_Y0; y < STC_Y1; y++) {
    INDEX ct = 0;
    for (PIX x = STC_X0; x < STC_X1; x++) {
      const ULONG ul = aul[(size_t)y * STC_WIDTH + x];
      if (std::max({(ul >> 16) & 0xFF, (ul >> 8) & 0xFF, ul & 0xFF}) > 110) ct++;
    }
    act.push_back(ct);
  }
  return act;
}

// The upward shift (in pixels) that brings the first rows onto the second
// best: the least sum of differences over the rows both cover.
PIX BestUpwardShift(const std::vector<INDEX> &actFirst, const std::vector<INDEX> &actSecond, PIX pixMost) {
  PIX pixBest = 0;
  double dBest = 1e30;
  for (PIX s = 0; s <= pixMost; s++) {
    double dSum = 0;
    INDEX ctRows = 0;
    for (size_t y = 0; y + (size_t)s < actFirst.size(); y++) {
      dSum += std::abs(actSecond[y] - actFirst[y + (size_t)s]);
      ctRows++;
    }
    if (ctRows > 0 && dSum / ctRows < dBest) dBest = dSum / ctRows, pixBest = s;
  }
  return pixBest;
}

TEST(ProgramSampleTooltipCrawl, ATooltipTallerThanItsLineCrawlsUp) {
  char strFolder[] = "/tmp/VimoSampleTooltipCrawlXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  stc_pathShots = prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "SampleTooltipCrawl",
                  "+width 640 +height 480 +fullscreen 0 +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 6000",
                  OnFrame);
  ASSERT_TRUE(stc_bTooltip) << "no main menu opened";
  ASSERT_TRUE(stc_bFirstRead) << "no first picture";
  ASSERT_EQ(stc_iShot, 3) << "the main loop ended early";
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleTooltipCrawl.log");
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  std::vector<ULONG> aulSecond;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(stc_pathShots, strFolder, STC_WIDTH, STC_HEIGHT, aulSecond));
  // Text in the line in both pictures, from the line's top in the first.
  const std::vector<INDEX> actFirst = LitRows(stc_aulFirst), actSecond = LitRows(aulSecond);
  INDEX ctFirst = 0, ctSecond = 0;
  for (size_t y = 0; y < actFirst.size(); y++) ctFirst += actFirst[y], ctSecond += actSecond[y];
  EXPECT_GT(ctFirst, 1000);
  EXPECT_GT(ctSecond, 1000);
  EXPECT_GT(*std::max_element(actFirst.begin(), actFirst.begin() + 12), 20);
  // The second is the first moved up by more than a line (the small font's
  // line is some 20 pixels) and less than three.
  const PIX pixShift = BestUpwardShift(actFirst, actSecond, 60);
  EXPECT_GE(pixShift, 20) << "the text did not crawl";
  EXPECT_LE(pixShift, 50);
  // The top band and the rest of the screen's frame are as they were.
  EXPECT_LT(prg::DifferentShare(stc_aulFirst, aulSecond, STC_WIDTH, prg::SPicRegion{440, 5, 630, 75}, 8), 0.01f);
  prg::RemoveThePictureRun(stc_pathShots, strFolder);
}

}  // namespace
