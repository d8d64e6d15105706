// The program on the sample level without a window: the player steps onto
// the Ra key floating 3 m ahead of the start and picks it, the locked door
// controller opens the Ra door ("Sample level: the Ra door opens"), and the
// level runs on without the key: nothing it left behind is touched any more
// (the player stays where the key was). The items show the sample's items'
// model, whose mechanism they need to be picked; no start logs that a model
// lacks it. The program runs in this process, as Vimo does, on the sample
// content and key of this build.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {

int spk_ctPlayerFrames = 0;

CPlayerPuppetEntity *OnlyPlayer(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->en_henGameInfoEntity.Get() : nullptr;
  return pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
}

// Ten frames after the player is there (and has gone on from the loading
// screen), it stands where the key floats.
void OnFrame(void *) {
  CPlayerPuppetEntity *ppup = OnlyPlayer();
  if (ppup == nullptr || prg::LoadingScreenUp()) return;
  if (++spk_ctPlayerFrames == 10) ppup->Teleport(QuatVect(Quaternion::Identity(), Vector3f(1.0f, 0.0f, -3.0f)), FALSE);
}

TEST(ProgramSamplePick, ThePlayerPicksTheRaKeyAndTheLevelRunsOn) {
  char strFolder[] = "/tmp/VimoSamplePickXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "SamplePick",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +windowless 1 +maxfps 60"
                  " +sys_iQuitAfterFrames 480",
                  OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SamplePick.log");
  EXPECT_GT(spk_ctPlayerFrames, 100);
  EXPECT_NE(strLog.find("Sample level: the Ra door opens"), std::string::npos) << strLog;
  EXPECT_NE(strLog.find("Sample level: an item appeared"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("doesn't have required mechanism"), std::string::npos) << strLog;
  EXPECT_NE(strLog.find("Core is shutting down"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
