// The time-left notice as the host of a deathmatch sees it at 1280 x 720:
// the sample level started as a server of a deathmatch with a 10-minute
// time limit shows "10 min left" in amber letters across the upper middle
// of the screen a second into the level, and five seconds in the notice has
// gone. The program runs in this process, as Vimo does, on the sample
// content and key of this build, under SDL's offscreen driver on Mesa's
// software renderer, with fixed steps of a tenth of a second.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/ProjectParams.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX SMN_WIDTH = 1280, SMN_HEIGHT = 720;
constexpr const char *SMN_LEVEL = "Content/BrovikVimo/Levels/Sample/Sample.wld";
constexpr INDEX SMN_SHOWN_FRAME = 10;  // 1 s in: the notice has dropped in and stays
constexpr INDEX SMN_GONE_FRAME = 50;   // 5 s in: its 3.8 s are over

INDEX smn_iFrame = -1;
BOOL smn_bStarted = FALSE;
BOOL smn_bDeathmatch = FALSE;
INDEX smn_iTimeLimit = -1;
std::vector<ULONG> smn_aulShown, smn_aulGone;

void OnFrame(void *) {
  CProjectInstance *ppi = prjGetProjectInstance();
  // Once the program has loaded, the host starts the match as its menu's
  // start would.
  if (!smn_bStarted) {
    if (ppi == nullptr || !ppi->pi_miMenus.mi_bInitialized) return;
    menCloseAllScreens();
    CProjectParams pp;
    pp.sgp_esgaStartAs = START_SERVER;
    pp.sgp_gtGameType = GT_DEATHMATCH;
    pp.sgp_ctTimeLimit = 10;
    pp.sgp_strLevel = SMN_LEVEL;
    ppi->StartFromMenu(&pp);
    smn_bStarted = TRUE;
    return;
  }
  const INDEX iFrame = prg::WorldFrame(smn_iFrame);
  if (iFrame == 0) {
    smn_bDeathmatch = prjIsDeathmatch();
    CGameInfoEntity *pgie = wldGetGameInfo();
    smn_iTimeLimit = pgie != nullptr ? pgie->en_gamGameParams.sgp_ctTimeLimit : -1;
  }
  if (iFrame == SMN_SHOWN_FRAME) svtTakeScreenShot(smn_aulShown);
  if (iFrame == SMN_GONE_FRAME) svtTakeScreenShot(smn_aulGone);
  if (iFrame == SMN_GONE_FRAME + 2) sys_iQuitAfterFrames = 1;
}

// The notice's amber (0xFFC020): red high, green between, blue low; nothing
// of the level at the start shows it.
bool IsNoticeAmber(ULONG ul) {
  const INDEX r = (INDEX)((ul >> 16) & 0xFF), g = (INDEX)((ul >> 8) & 0xFF), b = (INDEX)(ul & 0xFF);
  return r > 200 && g > 140 && g < 225 && b < 100;
}

INDEX CountAmber(const std::vector<ULONG> &aul, const prg::SPicRegion &rg) {
  INDEX ct = 0;
  for (PIX y = rg.pr_y0; y < rg.pr_y1; y++) {
    for (PIX x = rg.pr_x0; x < rg.pr_x1; x++) ct += IsNoticeAmber(aul[(size_t)y * SMN_WIDTH + x]);
  }
  return ct;
}

TEST(ProgramSampleMatchNotices, TheHostOfADeathmatchSeesTheTimeLeftAtTheStartAndItGoes) {
  char strFolder[] = "/tmp/VimoSampleMatchNoticesXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, SMN_WIDTH, SMN_HEIGHT);
  const std::string strSize = "+width " + std::to_string(SMN_WIDTH) + " +height " + std::to_string(SMN_HEIGHT) +
                              " +winwidth " + std::to_string(SMN_WIDTH) + " +winheight " + std::to_string(SMN_HEIGHT);
  prg::RunProgram(strFolder, "SampleMatchNotices",
                  "+sfx_iAPI 0 +fullscreen 0 " + strSize + " +sys_iQuitAfterFrames 3000" + prg::PRG_FIXED_STEPS,
                  OnFrame);
  svtReadShots();
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleMatchNotices.log");
  ASSERT_GE(smn_iFrame, SMN_GONE_FRAME) << "the main loop ended early; log: " << strFolder;
  EXPECT_TRUE(smn_bDeathmatch);
  EXPECT_EQ(smn_iTimeLimit, 10);
  ASSERT_EQ(smn_aulShown.size(), (size_t)(SMN_WIDTH * SMN_HEIGHT)) << "no picture of the notice; log: " << strFolder;
  ASSERT_EQ(smn_aulGone.size(), (size_t)(SMN_WIDTH * SMN_HEIGHT)) << "no picture after it; log: " << strFolder;
  // The deathmatch's weapons read their own variants of the sample's files.
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  // "10 min left" in the built-in font at twice its size, centred on (320,
  // 150) of the 640 x 480 text space, (640, 225) here: its band holds amber
  // pixels in its left and right halves alike; above and below it (down to
  // the gauges, whose health bar is yellow), and in the later picture, next
  // to none.
  const prg::SPicRegion rgLeft{440, 200, 640, 250}, rgRight{640, 200, 840, 250};
  const prg::SPicRegion rgAbove{0, 0, SMN_WIDTH, 170}, rgBelow{0, 290, SMN_WIDTH, 560};
  EXPECT_GT(CountAmber(smn_aulShown, rgLeft), 150);
  EXPECT_GT(CountAmber(smn_aulShown, rgRight), 150);
  EXPECT_LE(CountAmber(smn_aulShown, rgAbove) + CountAmber(smn_aulShown, rgBelow), 40);
  EXPECT_LE(CountAmber(smn_aulGone, rgLeft) + CountAmber(smn_aulGone, rgRight), 20);
  // A failed run keeps the picture beside its log.
  if (::testing::Test::HasFailure()) {
    gfxTestWritePPM(std::string(strFolder) + "/Shown.ppm", SMN_WIDTH, SMN_HEIGHT, smn_aulShown.data());
  }
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
