// The local player in a world on a floor: the rules create it, its brain
// boots it on the chapter, held forward input walks it, and a turret's ray
// bullets hurt it. The test world has none of the content's player files:
// the player's parameters and a box body are written here and found under
// the content's names through the replace history.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Tests/Puppet/Support/ShootingTestPuppet.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/PlayerConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>

namespace {

class PlayerInWorld : public PlayerWorldFixture {};

}  // namespace

TEST_F(PlayerInWorld, TheRulesBootThePlayerOnTheChapterWhereInputWalksItAndATurretHurtsIt) {
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  piw_pgie->AddPlayer(PLAYER_INDEX_LOCAL, "Jorr");
  CPlayerBrainEntity *pbr = piw_pgie->GetPlayerBrain(PLAYER_INDEX_LOCAL);
  ASSERT_NE(pbr, nullptr);
  CPlayerPuppetEntity *ppup = pbr->GetPuppet();
  ASSERT_NE(ppup, nullptr);
  EXPECT_EQ(ppup->en_pmcCurrentPlayerModel.Get(), piw_presModel.Get());
  EXPECT_EQ(ppup->en_pppPuppetParams.Get(), piw_presParams.Get());
  ASSERT_NE(ppup->GetMechanism(), nullptr);
  EXPECT_TRUE(ppup->IsAlive());
  EXPECT_EQ(ppup->GetHealth(), 100);
  // On the chapter's spot, dropped to the floor.
  const QuatVect qvBoot = ppup->GetPlacement();
  EXPECT_NEAR(qvBoot.v.x, 3.0f, 1e-3f);
  EXPECT_NEAR(qvBoot.v.z, 2.0f, 1e-3f);
  EXPECT_NEAR(qvBoot.v.y, 0.0f, 0.1f);

  // Forward, held for 2 s; then let go.
  Ticks(4);
  const Vector3f vStart = ppup->GetPlacement().v;
  const Vector3f vLook = pbr->GetLookAngles();
  for (INDEX iTick = 0; iTick < 40; iTick++) {
    pbr->ApplyActions(0, vLook, Vector3f(0, 0, -1));
    Ticks(1);
  }
  const Vector3f vEnd = ppup->GetPlacement().v;
  // Forward is -z.
  EXPECT_LE(vEnd.z - vStart.z, -5.0f);
  EXPECT_NEAR(vEnd.x, vStart.x, 0.2f);
  for (INDEX iTick = 0; iTick < 20; iTick++) {
    pbr->ApplyActions(0, vLook, Vector3f(0, 0, 0));
    Ticks(1);
  }

  // A turret 6 m to the side fires one round.
  const Vector3f vHere = ppup->GetPlacement().v;
  CPuppetEntity *penTurret = NewTurret(Vector3f(vHere.x + 6.0f, vHere.y, vHere.z), 7);
  Ticks(2);
  const SLONG slHealth = ppup->GetHealth();
  stpAimTurret(penTurret, ppup);
  penTurret->FireButtonPressed(0, FALSE);
  Ticks(20);
  EXPECT_EQ(penTurret->en_ctExecutedShootingAttacks, 1);
  EXPECT_EQ(ppup->GetHealth(), slHealth - 7);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

TEST_F(PlayerInWorld, ContentWithoutThePlayersParameterFileGivesAPlayerWithoutParametersAndNoReport) {
  // Only the model's name leads to a file of the test's.
  resClearReplaceHistory();
  resAddFileNameReplacement((CString(plr_strModelFolder) + plr_strDefaultModel).ConstData(), PIW_MODEL_FILE);
  ASSERT_FALSE(plrIsContentFileAvailable(plr_strParamsFile));
  CLogLines ll(LL_ERROR | LL_WARNING);
  piw_pgie->AddPlayer(PLAYER_INDEX_LOCAL, "Jorr");
  CPlayerPuppetEntity *ppup = piw_pgie->GetPlayerPuppet(PLAYER_INDEX_LOCAL);
  ASSERT_NE(ppup, nullptr);
  EXPECT_EQ(ppup->en_pppPuppetParams.Get(), nullptr);
  EXPECT_EQ(ppup->en_pmcCurrentPlayerModel.Get(), piw_presModel.Get());
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines().front();
}
