// The program on the sample level: the player looks down at the floor
// before its feet, and the lower half of its view shows the floor, not the
// skin of its own figure, whose eyes sit inside its head. The program runs
// in this process, as Vimo does, on the sample content of this build, under
// SDL's offscreen driver, with fixed steps of a tenth of a second.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Core/Startup/MainLoop.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX SLD_WIDTH = 640;
constexpr PIX SLD_HEIGHT = 480;
// The exposure settles a step a frame; the look is held down from the
// start, so the picture waits for that alone.
constexpr INDEX SLD_SHOT_FRAME = 40;
constexpr FLOAT SLD_PITCH = -0.6f;

INDEX sld_iFrame = -1;
std::vector<ULONG> sld_aulDown;

CPlayerPuppetEntity *SldPlayer(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->en_henGameInfoEntity.Get() : nullptr;
  return pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
}

void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(sld_iFrame);
  if (iFrame < 0) return;
  CPlayerPuppetEntity *ppup = SldPlayer();
  if (ppup == nullptr) return;
  // The look as the mouse leaves it with the player's brain.
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->GetBrain());
  if (pbr != nullptr) pbr->en_vOperatorLookDirEul.y = SLD_PITCH;
  if (iFrame == SLD_SHOT_FRAME) svtTakeScreenShot(sld_aulDown);
  if (iFrame == SLD_SHOT_FRAME + 2) {
    sys_iQuitAfterFrames = 1;
  }
}

// The share of the region's pixels of the figure's skin: a warm peach, red
// well above green and green above blue (neither the yellow post, whose red
// and green are alike, nor the red switch, nor the grey and white floor).
FLOAT SldSkinShare(const std::vector<ULONG> &aul, const prg::SPicRegion &rg) {
  INDEX ct = 0, ctSkin = 0;
  for (PIX y = rg.pr_y0; y < rg.pr_y1; y++) {
    for (PIX x = rg.pr_x0; x < rg.pr_x1; x++) {
      const ULONG ul = aul[(size_t)y * SLD_WIDTH + x];
      const INDEX iR = (ul >> 16) & 0xFF, iG = (ul >> 8) & 0xFF, iB = ul & 0xFF;
      ctSkin += iR > 120 && iR > iG + 35 && iG > iB + 20;
      ct++;
    }
  }
  return ct > 0 ? (FLOAT)ctSkin / ct : 0.0f;
}

TEST(ProgramSampleLookDown, TheFloorFillsTheLowerHalfOfTheViewLookingDown) {
  char strFolder[] = "/tmp/VimoSampleLookDownXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, SLD_WIDTH, SLD_HEIGHT);
  prg::RunProgram(strFolder, "SampleLookDown",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 600" +
                    std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  svtReadShots();
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleLookDown.log");
  ASSERT_NE(strLog.find("Sample level: player at the chapter's start"), std::string::npos) << strLog;
  ASSERT_EQ(sld_aulDown.size(), (size_t)(SLD_WIDTH * SLD_HEIGHT)) << "no picture looking down; " << strFolder;
  // Near the bottom, between the HUD's bars and the colt, below the prompt:
  // the figure's body filled it from the eyes.
  const prg::SPicRegion rgLower{230, 375, 410, 475};
  EXPECT_LT(SldSkinShare(sld_aulDown, rgLower), 0.05f) << strFolder;
  // The floor there is lit.
  EXPECT_GT(svtLuminance(svtMean(sld_aulDown, rgLower)), 0.1f) << strFolder;
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
