// The local player in a world on a floor: the rules create it, its brain
// boots it on the chapter, held forward input walks it, and a turret's ray
// bullets hurt it. The test world has none of the content's player files:
// the player's parameters and a box body are written here and found under
// the content's names through the replace history.

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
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

#define PIW_PARAMS_FILE "Temp/PlayerInWorld/PlayerPuppet.ep"
#define PIW_MODEL_FILE "Temp/PlayerInWorld/Player.mdl"

class PlayerInWorld : public PuppetWorldFixture {
protected:
  CGameInfoEntity *piw_pgie = nullptr;
  CWitChapter *piw_penChapter = nullptr;
  // The written files' resources, held so that the stock keeps them.
  Ptr<CResource> piw_presParams;
  Ptr<CResource> piw_presModel;

  void SetUp(void) override {
    PuppetWorldFixture::SetUp();
    ASSERT_EQ(resGetReplaceHistoryCount(), 0);
    {
      CPlayerPuppetParams *ppp = new (mdTypeOf<CPlayerPuppetParams>()) CPlayerPuppetParams;
      // Shot at the body's centre, where the turret's bullets fly.
      ppp->pp_pbpBody.pbp_vShootTarget = Vector3f(0, 0, 0);
      Ptr<CResource> pres(ppp);
      piw_presParams = tstWriteResourceFile(PIW_PARAMS_FILE, pres);
    }
    {
      Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(1.0f);
      CResource *pmesh = pmc->GetMesh(0);
      CResource *pmth = pmc->mc_pmthMechanisms.Get();
      Ptr<CResource> pres(pmc.Get());
      pmc = nullptr;
      piw_presModel = tstWriteResourceFile(PIW_MODEL_FILE, pres, {pmesh, pmth});
    }
    ASSERT_NE(piw_presParams.Get(), nullptr);
    ASSERT_NE(piw_presModel.Get(), nullptr);
    resAddFileNameReplacement(plr_strParamsFile, PIW_PARAMS_FILE);
    resAddFileNameReplacement((CString(plr_strModelFolder) + plr_strDefaultModel).ConstData(), PIW_MODEL_FILE);

    piw_pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
    wldAddEntity(piw_pgie);
    piw_pgie->OnCreate(nullptr);
    // Above the floor: the player drops onto it.
    piw_penChapter = NewChapter("Start");
    piw_penChapter->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(3, 1.5f, 2)));
    piw_penChapter->en_bAutoFallDown = TRUE;
    piw_penChapter->en_slHealth = 100;
    plf_pwie->en_henFirstChapter = piw_penChapter;
    plf_pwie->en_henCurrentChapter = piw_penChapter;
  }
  void TearDown(void) override {
    piw_presParams = nullptr;
    piw_presModel = nullptr;
    PuppetWorldFixture::TearDown();
    resClearReplaceHistory();
    for (const char *strFile : {PIW_PARAMS_FILE, PIW_MODEL_FILE}) {
      CExceptionContext ec;
      if (filFileExists(strFile)) filDeleteFile_t(ec, strFile);
      EXPECT_FALSE(ec.HasException()) << ec.GetText();
    }
  }
};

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
