/*
 * Builds a world in which the rules can boot a local player without the content's own files, and
 * takes it down again. SetUp swaps in an empty power-up database, writes the parameters and the
 * model to files, maps the content's names to them, then makes the rules and the start chapter.
 * AddLocalPlayer relies on all of that and so comes after SetUp. The replace history, the database
 * and the files are shared by the whole process, so TearDown has to undo each of them.
 */
#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Tests/PuppetKinds/Legged/Locomotion/LeggedTestModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Player/PlayerConstants.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>

void PlayerWorldFixture::SetUp(void) {
  PuppetWorldFixture::SetUp();
  piw_puedSaved = Ptr<CPowerUpEffectDatabase>(gamGetPowerUpEffectDatabase());
  piw_puedEmpty = Ptr<CPowerUpEffectDatabase>(new (mdTypeOf<CPowerUpEffectDatabase>()) CPowerUpEffectDatabase);
  gamSetPowerUpEffectDatabase(piw_puedEmpty.Get());
  // TearDown clears the whole history, so names another test left here would be lost. The fixture
  // insists on starting from none.
  ASSERT_EQ(resGetReplaceHistoryCount(), 0);
  {
    CPlayerPuppetParams *ppp = new (mdTypeOf<CPlayerPuppetParams>()) CPlayerPuppetParams;
    // Shot at the body's centre, where the turret's bullets fly.
    ppp->pp_pbpBody.pbp_vShootTarget = Vector3f(0, 0, 0);
    Ptr<CResource> pres(ppp);
    piw_presParams = tstWriteResourceFile(PIW_PARAMS_FILE, pres);
  }
  {
    Ptr<CModelConfiguration> pmc = NewPlayerModel();
    CResource *pmesh = pmc->GetMesh(0);
    CResource *pmth = pmc->mc_pmthMechanisms.Get();
    Ptr<CResource> pres(pmc.Get());
    // pres took its hold first, so the model outlives this and the mesh and mechanism taken from
    // it can still be handed on.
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

void PlayerWorldFixture::TearDown(void) {
  gamSetPowerUpEffectDatabase(piw_puedSaved.Get());
  piw_puedSaved = nullptr;
  piw_puedEmpty = nullptr;
  piw_presParams = nullptr;
  piw_presModel = nullptr;
  PuppetWorldFixture::TearDown();
  resClearReplaceHistory();
  for (const char *strFile : {PIW_PARAMS_FILE, PIW_MODEL_FILE}) {
    CExceptionContext ec;
    // SetUp may have stopped at an assertion before writing a file, and TearDown runs even then,
    // so a file that is not there is no failure.
    if (filFileExists(strFile)) filDeleteFile_t(ec, strFile);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
  }
}

Ptr<CModelConfiguration> PlayerWorldFixture::NewPlayerModel(void) { return tstLeggedBoxModel(1.0f); }

CPlayerPuppetEntity *PlayerWorldFixture::AddLocalPlayer(void) {
  piw_pgie->AddPlayer(PLAYER_INDEX_LOCAL, "Jorr");
  return piw_pgie->GetPlayerPuppet(PLAYER_INDEX_LOCAL);
}
