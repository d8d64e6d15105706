// What a player sees of the sample level on the GL device, in one run of
// the program at 640 x 360 whose frames each advance the game by a fixed
// 0.2 s: from the start, a smooth sky above the floor and the colt held low
// and right; a shot shows the muzzle flash in its frame and leaves its hole
// where it hits; from fixed places of the free camera, the floor under the
// spot light is brighter than floor far from any light, and the sun casts a
// crate's shadow on the floor; and a frame 20 s in is drawn as fully as one
// 3 s in. The program runs in this process, as Vimo does, on the sample
// content and key of this build, under SDL's offscreen driver on Mesa's
// software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX SVT_WIDTH = 640, SVT_HEIGHT = 360;
// Each frame is this much game time (two of the simulation's ticks).
constexpr FLOAT SVT_FRAME_SECONDS = 0.2f;
// Once the looks from the free camera are taken (7 s in), frames of 0.5 s
// bring the game to 20 s in fewer frames.
constexpr INDEX SVT_LONG_FRAMES_FROM = 36;
constexpr FLOAT SVT_LONG_FRAME_SECONDS = 0.5f;

// The moments of the run, in frames since the world started.
enum SvtShot : INDEX {
  SVT_START = 0,        // 3 s in: the player's view from the start
  SVT_NO_WEAPON,        // the same with the weapon's drawing off
  SVT_BEFORE_SHOT,      // the frame before the shot
  SVT_SHOT,             // the frame of the shot: its muzzle flash
  SVT_UNHIT,            // the free camera where the player's eye is, before the shot
  SVT_MARK,             // the same a second after the shot: its hole without flash or trail
  SVT_SPOT_POOL,        // the free camera over the spot light's pool
  SVT_FAR_FLOOR,        // the same height over floor far from any light
  SVT_SUN_SHADOW,       // the free camera over a crate in the sun
  SVT_LATER,            // 20 s in: the player's view again
  SVT_COUNT,
};

struct SSvtMoment {
  INDEX sm_iFrame;
  SvtShot sm_svt;
};
// Frames since the world started (3 s is frame 15); the shot comes before
// the hunter runs up to the player. The level moves the player a little at
// 3 s: its hole is looked at from where the eye was when it fired.
constexpr SSvtMoment svt_asm[] = {
  {9, SVT_UNHIT}, {10, SVT_BEFORE_SHOT}, {12, SVT_SHOT}, {15, SVT_START}, {16, SVT_NO_WEAPON},
  {18, SVT_MARK},
  {28, SVT_SPOT_POOL}, {31, SVT_FAR_FLOOR}, {34, SVT_SUN_SHADOW}, {61, SVT_LATER},
};

INDEX svt_iFrame = -1;
std::vector<ULONG> svt_aaul[SVT_COUNT];
// The player's eye before the shot.
Vector3f svt_vEye(0, 0, 0), svt_vEyeAngles(0, 0, 0);

void OnFrame(void *) {
  if (prg::WorldFrame(svt_iFrame) < 0) return;
  // What each frame draws is set before its game work.
  hud_bShowWeapon = svt_iFrame != 16;
  if (svt_iFrame <= 7) svtPlayerEye(svt_vEye, svt_vEyeAngles);
  if ((svt_iFrame >= 8 && svt_iFrame < 10) || (svt_iFrame >= 17 && svt_iFrame < 19)) {
    svtLookFrom(svt_vEye, svt_vEyeAngles);
  }
  if (svt_iFrame == 10 || svt_iFrame == 19) inp_mcManualCamera.mc_bOn = FALSE;
  if (svt_iFrame == 11) svtPressFire(TRUE);
  if (svt_iFrame == 13) svtPressFire(FALSE);
  if (svt_iFrame >= 26 && svt_iFrame < 29) svtLookFrom(svt_vSpotPoolEye, svt_vLookDown);
  if (svt_iFrame >= 29 && svt_iFrame < 32) svtLookFrom(svt_vFarFloorEye, svt_vLookDown);
  if (svt_iFrame >= 32 && svt_iFrame < 35) svtLookFrom(svt_vSunShadowEye, svt_vLookDown);
  if (svt_iFrame == 35) inp_mcManualCamera.mc_bOn = FALSE;
  if (svt_iFrame == SVT_LONG_FRAMES_FROM) sim_fFixedRate = 1.0f / SVT_LONG_FRAME_SECONDS;
  for (const SSvtMoment &sm : svt_asm) {
    if (sm.sm_iFrame == svt_iFrame) svtTakeScreenShot(svt_aaul[sm.sm_svt]);
  }
  if (svt_iFrame > svt_asm[SVT_COUNT - 1].sm_iFrame + 1) sys_iQuitAfterFrames = 1;
}

TEST(ProgramSampleViews, ThePlayerSeesTheLitLevelUnderTheSkyWithTheColtItsShotAndItsMark) {
  char strFolder[] = "/tmp/VimoSampleViewsXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, SVT_WIDTH, SVT_HEIGHT);
  prg::RunProgram(strFolder, "SampleViews",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 360 +fullscreen 0"
                  " +winwidth 640 +winheight 360 +maxfps 0 +sim_fFixedRate " +
                    std::to_string(1.0f / SVT_FRAME_SECONDS),
                  OnFrame);
  svtReadShots();
  hud_bShowWeapon = TRUE;
  svt_iFrame = -1;
  sim_fFixedRate = 0.0f;
  inp_mcManualCamera = SManualCamera();
  for (INDEX i = 0; i < SVT_COUNT; i++) ASSERT_EQ(svt_aaul[i].size(), (size_t)SVT_WIDTH * SVT_HEIGHT) << i;
  // VIMO_KEEP_PICTURES=<folder> keeps the pictures to look at.
  if (const char *strKeep = getenv("VIMO_KEEP_PICTURES")) {
    for (INDEX i = 0; i < SVT_COUNT; i++) {
      gfxTestWritePPM(std::string(strKeep) + "/view" + std::to_string(i) + ".ppm", SVT_WIDTH, SVT_HEIGHT,
                      svt_aaul[i].data());
    }
  }
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleViews.log");
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  // From the start: drawn all over, in many colours, the sky at the top.
  const std::vector<ULONG> &aulStart = svt_aaul[SVT_START];
  EXPECT_GE(prg::DrawnShare(aulStart), 0.99f);
  EXPECT_GE(prg::DistinctColours(aulStart), 2000);
  const SSvtRegion rgSky{0, 0, SVT_WIDTH, 40};
  EXPECT_TRUE(svtIsSky(svtMean(aulStart, rgSky))) << svtDescribe(svtMean(aulStart, rgSky));
  // A smooth sky: no squares or bands of another shade over it.
  EXPECT_LT(svtEdgeShare(aulStart, rgSky, 2), 0.002f);
  // The colt, low and right: the region changes when the weapon is not drawn.
  const SSvtRegion rgWeapon{SVT_WIDTH * 55 / 100, SVT_HEIGHT * 62 / 100, SVT_WIDTH * 85 / 100, SVT_HEIGHT};
  EXPECT_GT(svtDifferentShare(aulStart, svt_aaul[SVT_NO_WEAPON], rgWeapon), 0.15f);

  // The shot: its flash at the muzzle in its own frame, over a floor that
  // is bright already: the region brightens and much of it changes.
  const SSvtRegion rgMuzzle = svtMuzzleRegion(SVT_WIDTH, SVT_HEIGHT);
  const Color3f colBefore = svtMean(svt_aaul[SVT_BEFORE_SHOT], rgMuzzle);
  const Color3f colShot = svtMean(svt_aaul[SVT_SHOT], rgMuzzle);
  EXPECT_GT(svtLuminance(colShot), svtLuminance(colBefore) + 0.02f)
    << svtDescribe(colBefore) << " -> " << svtDescribe(colShot);
  // (about 15 % of it; a little less where the floor below is sampled
  // without anisotropy and shows less grain to change)
  EXPECT_GT(svtDifferentShare(svt_aaul[SVT_BEFORE_SHOT], svt_aaul[SVT_SHOT], rgMuzzle), 0.12f);
  // Where it hits, the view's centre, the shot changes much of the picture;
  // a second later, its flash and trail gone, its hole is still there, seen
  // from where the eye was: the region is changed, and darker.
  const SSvtRegion rgHit = svtHitRegion(SVT_WIDTH, SVT_HEIGHT);
  // The free camera stood at the player's eye, above the floor.
  EXPECT_GT(svt_vEye.y, 1.0f) << svt_vEye.x << " " << svt_vEye.y << " " << svt_vEye.z;
  EXPECT_GT(svtDifferentShare(svt_aaul[SVT_BEFORE_SHOT], svt_aaul[SVT_SHOT], rgHit), 0.3f);
  EXPECT_GT(svtDifferentShare(svt_aaul[SVT_UNHIT], svt_aaul[SVT_MARK], rgHit), 0.5f);
  const Color3f colUnhit = svtMean(svt_aaul[SVT_UNHIT], rgHit);
  const Color3f colMark = svtMean(svt_aaul[SVT_MARK], rgHit);
  EXPECT_LT(svtLuminance(colMark), svtLuminance(colUnhit) * 0.7f)
    << svtDescribe(colUnhit) << " -> " << svtDescribe(colMark);

  // Light: the spot's pool is brighter than floor far from every light,
  // seen from the same height and angle.
  const FLOAT fPool = svtLuminance(svtMean(svt_aaul[SVT_SPOT_POOL], svtFloorRegion(svt_vSpotPoolFloor, svt_vSpotPoolEye)));
  const FLOAT fFar = svtLuminance(svtMean(svt_aaul[SVT_FAR_FLOOR], svtFloorRegion(svt_vFarFloor, svt_vFarFloorEye)));
  EXPECT_GT(fPool, fFar * 1.3f) << fPool << " against " << fFar;
  // The sun: the crate's shadow side of the floor is darker than its lit side.
  const FLOAT fShadow =
    svtLuminance(svtMean(svt_aaul[SVT_SUN_SHADOW], svtFloorRegion(svt_vShadowFloor, svt_vSunShadowEye)));
  const FLOAT fLit = svtLuminance(svtMean(svt_aaul[SVT_SUN_SHADOW], svtFloorRegion(svt_vLitFloor, svt_vSunShadowEye)));
  EXPECT_LT(fShadow, fLit * 0.8f) << fShadow << " against " << fLit;

  // 20 s in the view is drawn as fully as at 3 s.
  EXPECT_GE(prg::DrawnShare(svt_aaul[SVT_LATER]), prg::DrawnShare(aulStart) - 0.005f);
  EXPECT_GE(prg::DistinctColours(svt_aaul[SVT_LATER]), 2000);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
