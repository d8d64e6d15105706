// The program on the test bot's own level with the bot switched on from the
// command line, as a level designer runs it: the bot takes over the player,
// kills the evil hunter ahead, picks up the treasure and the Ra key, waits a
// second on its waiting marker, walks up to the switch and uses it (the
// level's script logs the use), and reaches the last marker of its route
// well within two simulated minutes, with the dummy goal then on top and no
// line saying that it was blocked or ran out of goals. While it uses the
// switch, the switch fills the middle of the player's view.
// The program runs in this process, as Vimo does, on the sample content and
// key of this build, under SDL's offscreen driver, with fixed steps of a
// tenth of a second.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX TBL_WIDTH = 640;
constexpr PIX TBL_HEIGHT = 480;
// Two simulated minutes of world frames.
constexpr INDEX TBL_LAST_FRAME = 1200;

// What the run saw: the frame the bot ran first, the frames its wait goal
// stood on the waiting marker, the frame the dummy goal came on top at the
// end of the route (0: never), and the pictures at the switch and at the end.
INDEX tbl_iFrame = -1;
INDEX tbl_iStartFrame = 0;
INDEX tbl_ctWaitFrames = 0;
INDEX tbl_iDoneFrame = 0;
BOOL tbl_bFollowed = FALSE;
BOOL tbl_bTreasureSeen = FALSE, tbl_bKeySeen = FALSE;
BOOL tbl_bTreasurePicked = FALSE, tbl_bKeyPicked = FALSE;
CString tbl_strLastMarker;
std::vector<ULONG> tbl_aulAtSwitch, tbl_aulDone;

CEntity *TblFindByName(const char *strName) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return nullptr;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *pen = pwo->wo_cenEntities[i];
    if (pen != nullptr && pen->en_strName == strName) return pen;
  }
  return nullptr;
}

// An item seen once counts as picked once it has a picker or is gone.
void TblWatchItem(const char *strName, BOOL &bSeen, BOOL &bPicked) {
  CBaseItemEntity *pen = dynamic_cast<CBaseItemEntity *>(TblFindByName(strName));
  if (pen != nullptr) bSeen = TRUE;
  if (bSeen && (pen == nullptr || pen->GetPicker().Get() != nullptr)) bPicked = TRUE;
}

void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(tbl_iFrame);
  if (iFrame < 0) return;
  TblWatchItem("SampleTreasure", tbl_bTreasureSeen, tbl_bTreasurePicked);
  TblWatchItem("SampleRaKey", tbl_bKeySeen, tbl_bKeyPicked);
  CAutoTestBotEntity *pbot = prjGetAutoTestBot();
  if (iFrame >= TBL_LAST_FRAME) sys_iQuitAfterFrames = 1;
  if (pbot == nullptr || !pbot->IsRunning()) return;
  if (tbl_iStartFrame == 0) tbl_iStartFrame = iFrame;
  CAutoTestBotMarkerEntity *penMarker = pbot->GetCurrentMarker();
  if (penMarker != nullptr) tbl_strLastMarker = penMarker->en_strName;
  CBaseGoalInfo *pgi = pbot->GetTopGoal();
  CPlayerPuppetEntity *ppup = pbot->GetPuppet();
  if (pgi == nullptr || ppup == nullptr) return;
  if (pgi->bgi_gkKind == ATBGK_FOLLOW_PATH_MARKERS) tbl_bFollowed = TRUE;
  // Standing on its marker, the wait goal leads nowhere.
  CEntity *penWait = pgi->bgi_henGoalEntity.Get();
  if (pgi->bgi_gkKind == ATBGK_WAIT && penWait != nullptr && !atbIsDefined(pgi->GetNextGoalPoint())) {
    Vector3f vOff = ppup->GetPlacement().v - penWait->GetPlacement().v;
    vOff.y = 0.0f;
    if (Length(vOff) <= 1.0f) tbl_ctWaitFrames++;
  }
  CPlayerBrainEntity *pbr = pbot->GetBrain();
  CAutoTestBotMarkerEntity *penUseMarker = atbAsMarker(pgi->bgi_henGoalEntity.Get());
  CEntity *penSwitch = penUseMarker != nullptr ? penUseMarker->en_henUse.Get() : nullptr;
  if (tbl_aulAtSwitch.empty() && pgi->bgi_gkKind == ATBGK_USE_ENTITY && pbr != nullptr && penSwitch != nullptr &&
      pbr->en_henEntityHitWithViewRay.Get() == penSwitch) {
    svtTakeScreenShot(tbl_aulAtSwitch);
  }
  if (tbl_iDoneFrame == 0 && tbl_bFollowed && pgi->bgi_gkKind == ATBGK_DUMMY) {
    tbl_iDoneFrame = iFrame;
    svtTakeScreenShot(tbl_aulDone);
  } else if (tbl_iDoneFrame > 0 && iFrame == tbl_iDoneFrame + 2) {
    sys_iQuitAfterFrames = 1;
  }
}

// The share of the region's pixels in the switch's colours: its yellow post,
// lit or in shade (green far above blue, red not far above green), and its
// red button.
FLOAT TblSwitchShare(const std::vector<ULONG> &aul, const prg::SPicRegion &rg) {
  INDEX ct = 0, ctYellow = 0;
  for (PIX y = rg.pr_y0; y < rg.pr_y1; y++) {
    for (PIX x = rg.pr_x0; x < rg.pr_x1; x++) {
      const ULONG ul = aul[(size_t)y * TBL_WIDTH + x];
      const INDEX iR = (ul >> 16) & 0xFF, iG = (ul >> 8) & 0xFF, iB = ul & 0xFF;
      const BOOL bYellow = iG > 30 && iG * 2 > iB * 5 && iR * 2 < iG * 3 && iR * 3 > iG * 2;
      const BOOL bRed = iR > iG + 100 && iR > iB + 100;
      ctYellow += bYellow || bRed;
      ct++;
    }
  }
  return ct > 0 ? (FLOAT)ctYellow / ct : 0.0f;
}

// Runs the bot on the level; the log's text, and the folder the run keeps
// on a failure.
std::string TblRunTheBot(const char *strLevel, const char *strLogName, std::string &strFolderKept) {
  tbl_iFrame = -1;
  tbl_iStartFrame = tbl_ctWaitFrames = tbl_iDoneFrame = 0;
  tbl_bFollowed = tbl_bTreasureSeen = tbl_bKeySeen = tbl_bTreasurePicked = tbl_bKeyPicked = FALSE;
  tbl_strLastMarker = "";
  tbl_aulAtSwitch.clear();
  tbl_aulDone.clear();
  char strFolder[] = "/tmp/VimoTestBotLevelXXXXXX";
  if (mkdtemp(strFolder) == nullptr) return std::string();
  strFolderKept = strFolder;
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, TBL_WIDTH, TBL_HEIGHT);
  prg::RunProgram(strFolder, strLogName,
                  std::string("+level ") + strLevel +
                    " +width 640 +height 480 +fullscreen 0 +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 2000"
                    " +cht_bEnableCheats 2 +cht_iAutoTestBot 1" + prg::PRG_FIXED_STEPS,
                  OnFrame);
  svtReadShots();
  return prg::ReadFile(strFolderKept + "/" + strLogName + ".log");
}

// What both levels show: the wait, the route's end on its last marker
// without a blocked or out-of-goals line, the switch in the middle of the
// view while it is used and the lit floor at the end.
void TblExpectTheRoute(const std::string &strLog, const std::string &strFolder) {
  // A second of waiting is ten frames, with the frames of arrival and of
  // leaving, which the tenths of the game clock may each make one more.
  EXPECT_GE(tbl_ctWaitFrames, 10);
  EXPECT_LE(tbl_ctWaitFrames, 13);
  ASSERT_GT(tbl_iDoneFrame, 0) << "the route never ended; last marker " << tbl_strLastMarker.ConstData() << "\n"
                               << strLog;
  EXPECT_EQ(tbl_strLastMarker, "BotLast");
  EXPECT_LE(tbl_iDoneFrame - tbl_iStartFrame, TBL_LAST_FRAME);
  EXPECT_EQ(strLog.find("considered blocked"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("run out of goals"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  ASSERT_EQ(tbl_aulAtSwitch.size(), (size_t)(TBL_WIDTH * TBL_HEIGHT)) << "no picture at the switch; " << strFolder;
  ASSERT_EQ(tbl_aulDone.size(), (size_t)(TBL_WIDTH * TBL_HEIGHT)) << "no picture at the end; " << strFolder;
  // The switch the bot looks down at stands large in the middle of the view
  // (the bot walks up to beneath the point it uses, and keeps turning
  // within the frame of the picture).
  EXPECT_GT(TblSwitchShare(tbl_aulAtSwitch, prg::SPicRegion{160, 120, 480, 360}), 0.15f) << strFolder;
  // At the end the lit floor fills the lower part of the view.
  const Color3f colFloor = svtMean(tbl_aulDone, prg::SPicRegion{0, 360, 640, 470});
  EXPECT_GT(colFloor.r + colFloor.g + colFloor.b, 0.3f) << strFolder;
}

TEST(ProgramTestBotLevel, TheBotFightsCollectsWaitsUsesTheSwitchAndReachesItsLastMarker) {
  std::string strFolder;
  const std::string strLog = TblRunTheBot("Content/BrovikVimo/Levels/Tests/TestBot.wld", "TestBotLevel", strFolder);
  ASSERT_NE(strLog.find("Auto test bot started on world"), std::string::npos) << strLog;
  EXPECT_GT(tbl_iStartFrame, 0);
  EXPECT_NE(strLog.find("Test bot level: the hunter died"), std::string::npos) << strLog;
  EXPECT_TRUE(tbl_bTreasurePicked);
  EXPECT_TRUE(tbl_bKeyPicked);
  EXPECT_NE(strLog.find("Test bot level: the switch was used"), std::string::npos) << strLog;
  TblExpectTheRoute(strLog, strFolder);
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(prg::EmptyTheScreenshots(), strFolder.c_str());
}

// The README's run: the sample level's route over its start, with the
// switch used on the way.
TEST(ProgramTestBotLevel, OnTheSampleLevelTheBotUsesTheSwitchAndEndsOnItsLastMarker) {
  std::string strFolder;
  const std::string strLog = TblRunTheBot("Content/BrovikVimo/Levels/Sample/Sample.wld", "TestBotSample", strFolder);
  ASSERT_NE(strLog.find("Auto test bot started on world"), std::string::npos) << strLog;
  EXPECT_NE(strLog.find("Sample level: switch used"), std::string::npos) << strLog;
  TblExpectTheRoute(strLog, strFolder);
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(prg::EmptyTheScreenshots(), strFolder.c_str());
}

}  // namespace
