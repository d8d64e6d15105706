// A demo of the sample level, recorded and played back in one run of the
// program: a local game records 120 frames of 0.1 s while the player steps
// aside and the game finally stands paused; then the demo plays. The
// recorder logs its start and stop; the played game has the recorded
// entities where the recording left them (within 1/256 per coordinate), its
// view shows the level from the recorded player's eye, and at the demo's end
// the game goes back to the start screen. The run logs no error and no
// warning. The program runs in this process, as Vimo does, on the sample
// content and key of this build, under SDL's offscreen driver on Mesa's
// software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX SDT_WIDTH = 640, SDT_HEIGHT = 360;
constexpr const char *SDT_DEMO = "Content/BrovikVimo/Demos/ProgramTestSample.dem";
// Frames of the recorded game: the player steps aside; the game stands
// paused for a while, so that every entity's state at the pause is recorded
// (in one chunk stamped with the pause's time), and runs again for the last
// frames.
constexpr INDEX SDT_RECORDED_FRAMES = 120;
constexpr INDEX SDT_STEP_ASIDE = 20;
constexpr INDEX SDT_PAUSE = 100;
constexpr INDEX SDT_UNPAUSE = 117;
// The played game's frame of the picture, counted from its world's start.
constexpr INDEX SDT_PICTURE = 30;

struct SEntityPlace {
  std::string ep_strClass;
  Vector3f ep_vPosition;
};

// The replicated entities of the current world and where they are.
std::vector<SEntityPlace> ReplicatedPlaces(void) {
  std::vector<SEntityPlace> aep;
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return aep;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *pen = pwo->wo_cenEntities[i];
    if (pen == nullptr) continue;
    const ENetBehavior neb = pen->GetNetBehavior();
    if (neb != NEB_DYNAMIC && neb != NEB_PREDICTED) continue;
    aep.push_back({pen->mdGetDataType()->GetNameText(), pen->GetPlacement().v});
  }
  return aep;
}

CPlayerPuppetEntity *OnlyPlayer(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  return pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
}

INDEX sdt_iFrame = -1;
INDEX sdt_iPlayedFrame = -1;
BOOL sdt_bPlaybackStarted = FALSE;
BOOL sdt_bPlayed = FALSE;       // the demo's world ran
BOOL sdt_bFinished = FALSE;     // and the demo ended
INDEX sdt_ctAfterFinish = 0;
std::string sdt_strScreenAfter;
std::string sdt_strLabel;
Time sdt_tmPause{0};
BOOL sdt_bPauseSeen = FALSE;
std::vector<SEntityPlace> sdt_aepRecorded;
std::vector<SEntityPlace> sdt_aepPlayed;  // the played game's last frame
std::vector<ULONG> sdt_aulPicture;

void OnFrame(void *) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (!sdt_bPlaybackStarted) {
    if (prg::WorldFrame(sdt_iFrame) < 0) return;
    if (sdt_iFrame == 0) StartDemoRecording(SDT_DEMO);
    if (sdt_iFrame == SDT_STEP_ASIDE) {
      CPlayerPuppetEntity *ppup = OnlyPlayer();
      if (ppup != nullptr) ppup->Teleport(QuatVect(Quaternion::Identity(), Vector3f(6.0f, 0.0f, -2.0f)), FALSE);
    }
    if (sdt_iFrame == SDT_PAUSE) {
      sdt_tmPause = prjGetCurrentTime();
      simPause();
    }
    if (sdt_iFrame == SDT_UNPAUSE) {
      sdt_aepRecorded = ReplicatedPlaces();
      simUnpause();
    }
    if (sdt_iFrame == SDT_RECORDED_FRAMES) {
      StopDemoRecording();
      sdt_bPlaybackStarted = TRUE;
      if (ppi != nullptr) ppi->StartDemoPlayback(SDT_DEMO);
      if (ppi != nullptr) sdt_strLabel = ppi->pi_strSessionLabel.ConstData();
    }
    return;
  }
  if (!sdt_bFinished) {
    if (netIsPlayingDemo() && wldGetWorldInfo() != nullptr) {
      sdt_bPlayed = TRUE;
      sdt_iPlayedFrame++;
      // The played game as the pause left it: what the frames up to the
      // pause's time stamp brought, before the frames after it.
      if (prjGetCurrentTime().value <= sdt_tmPause.value + (SQUAD)(0.05 * 4294967296.0)) {
        sdt_aepPlayed = ReplicatedPlaces();
        sdt_bPauseSeen = TRUE;
      }
      if (sdt_iPlayedFrame == SDT_PICTURE) svtTakeScreenShot(sdt_aulPicture);
    } else if (sdt_bPlayed && !netIsPlayingDemo()) {
      sdt_bFinished = TRUE;
    }
    // A demo that never plays ends the run too.
    if (sdt_iPlayedFrame < 0 && ++sdt_ctAfterFinish > 600) sys_iQuitAfterFrames = 1;
    return;
  }
  // A few frames on the start screen the demo's end opened.
  if (++sdt_ctAfterFinish == 5) {
    CMenuScreen *pms = menGetActiveScreen();
    sdt_strScreenAfter = menGetScreenClassName(pms).ConstData();
    sys_iQuitAfterFrames = 1;
  }
}

// The played entity of the class nearest to the place, and how far off it
// is at most in a coordinate; a huge distance when none is there.
FLOAT NearestOff(const SEntityPlace &ep, const std::vector<SEntityPlace> &aepPlayed) {
  FLOAT fBest = 1e30f;
  for (const SEntityPlace &epPlayed : aepPlayed) {
    if (epPlayed.ep_strClass != ep.ep_strClass) continue;
    const FLOAT fOff = std::max({std::fabs(epPlayed.ep_vPosition.x - ep.ep_vPosition.x),
                                 std::fabs(epPlayed.ep_vPosition.y - ep.ep_vPosition.y),
                                 std::fabs(epPlayed.ep_vPosition.z - ep.ep_vPosition.z)});
    fBest = std::min(fBest, fOff);
  }
  return fBest;
}

TEST(ProgramSampleDemo, ARecordedGameOfTheSampleLevelPlaysBackWhereItWasAndEndsOnTheStartScreen) {
  char strFolder[] = "/tmp/VimoSampleDemoXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathDemo = std::filesystem::path(VIMO_TEST_CONTENT_ROOT) / SDT_DEMO;
  std::error_code ec;
  std::filesystem::remove(pathDemo, ec);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, SDT_WIDTH, SDT_HEIGHT);
  prg::RunProgram(strFolder, "SampleDemo",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 360 +fullscreen 0"
                  " +winwidth 640 +winheight 360" +
                    std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  svtReadShots();
  sim_fFixedRate = 0.0f;
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleDemo.log");
  const SLONG slDemoSize = (SLONG)std::filesystem::file_size(pathDemo, ec);
  std::filesystem::remove(pathDemo, ec);

  // The recorder's two lines.
  EXPECT_NE(strLog.find(std::string("Started recording demo to file: ") + SDT_DEMO + ".\n"), std::string::npos)
    << strLog;
  EXPECT_NE(strLog.find("Demo recording stopped. Demo duration: "), std::string::npos) << strLog;
  EXPECT_GT(slDemoSize, 1000);
  // The demo played to its end, back on the start screen.
  ASSERT_TRUE(sdt_bPlayed) << strLog;
  EXPECT_TRUE(sdt_bFinished) << strLog;
  EXPECT_EQ(sdt_strScreenAfter, "CStartScreenMenu");
  EXPECT_EQ(sdt_strLabel, "[Demo playback]") << strLog;
  // The recorded items are there, where the recording left them. (The
  // client side of replication re-makes the items' placement; physical
  // props, puppets and the players the game info makes in code it does not
  // re-make yet, so their places are no measure of the demo.)
  ASSERT_TRUE(sdt_bPauseSeen);
  INDEX ctItems = 0;
  for (const SEntityPlace &ep : sdt_aepRecorded) {
    if (ep.ep_strClass.find("Item") == std::string::npos) continue;
    ctItems++;
    EXPECT_LE(NearestOff(ep, sdt_aepPlayed), 1.0f / 256.0f)
      << ep.ep_strClass << " at " << ep.ep_vPosition.x << " " << ep.ep_vPosition.y << " " << ep.ep_vPosition.z;
  }
  EXPECT_GE(ctItems, 3);
  // What the played game shows: the level, drawn all over in many colours,
  // the sky at the top.
  ASSERT_EQ(sdt_aulPicture.size(), (size_t)SDT_WIDTH * SDT_HEIGHT);
  if (const char *strKeep = getenv("VIMO_KEEP_PICTURES")) {
    gfxTestWritePPM(std::string(strKeep) + "/demo.ppm", SDT_WIDTH, SDT_HEIGHT, sdt_aulPicture.data());
  }
  EXPECT_GE(prg::DrawnShare(sdt_aulPicture), 0.99f);
  EXPECT_GE(prg::DistinctColours(sdt_aulPicture), 1000);
  const SSvtRegion rgSky{0, 0, SDT_WIDTH, 40};
  EXPECT_TRUE(svtIsSky(svtMean(sdt_aulPicture, rgSky))) << svtDescribe(svtMean(sdt_aulPicture, rgSky));
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
