// A multi-spawner in a world: its embedded spawner spawns characters from
// the copies of its templates, in the order of their counts.
#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/LevelLogic/Spawning/MultiSpawnerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <vector>

namespace {

// Gives a puppet world the game info entity its world info points to, makes template characters,
// and collects the characters that stand in the world. The test links properties, entity and
// embedded spawner, starts the spawner, steps time on, and then reads the outcome from the world's
// entities.
class MultiSpawnerWorld : public PuppetLifecycleFixture {
protected:
  CGameInfoEntity *mw_pgie = nullptr;
  void SetUp(void) override {
    PuppetLifecycleFixture::SetUp();
    RegisterClass("CLcpPuppetEntity", "CPuppetProperties", 9201);
    mw_pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
    plf_pwie->en_henGameInfoEntity = mw_pgie;
  }
  // The handle is cleared before its entity is deleted, and the base comes last because plf_pwie
  // is still needed here.
  void TearDown(void) override {
    plf_pwie->en_henGameInfoEntity = nullptr;
    obDeleteObject(mw_pgie);
    PuppetLifecycleFixture::TearDown();
  }
  // The stretch serves as a mark: it tells later which template a spawned character was copied
  // from.
  CPuppetProperties *NewTemplate(FLOAT fStretch) {
    CPuppetProperties *ppp = NewProperties(Vector3f(0, 0, 0));
    ppp->ep_bMultiSpawnerTemplate = TRUE;
    ppp->ep_fStretch = fStretch;
    return ppp;
  }
  // Keeps the order of the world's entity container, which the test reads as the order of
  // spawning.
  std::vector<CLcpPuppetEntity *> Puppets(void) const {
    std::vector<CLcpPuppetEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (auto *pen = dynamic_cast<CLcpPuppetEntity *>(ecf_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
};

TEST_F(MultiSpawnerWorld, ItsSpawnerSpawnsTheTemplatesCharactersByTheirCounts) {
  CMultiSpawnerProperties *pmsp = new (mdTypeOf<CMultiSpawnerProperties>()) CMultiSpawnerProperties;
  pmsp->ep_qvPlacement.v = Vector3f(5, 0, -3);
  pmsp->ep_bRandomizeTemplateOrder = FALSE;
  CSpawnerProperties *psp = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  // One more than the counts 2 and 1 add up to, so the fourth spawn shows that the templates start
  // over: stretches 1, 1, 2, then 1 again.
  psp->ep_ctTotal = 4;
  psp->ep_fDelayGroup = 0.5f;
  psp->ep_bSpawnEffect = FALSE;
  pmsp->ep_hspSpawner = psp;
  pmsp->ep_hstpTemplateProvider = new (mdTypeOf<CSpawnTemplateProvider>()) CSpawnTemplateProvider;
  const FLOAT afStretch[] = {1.0f, 2.0f};
  const INDEX actSpawns[] = {2, 1};
  for (INDEX i = 0; i < 2; i++) {
    CWeightedSpawnTemplate *pwst = new (mdTypeOf<CWeightedSpawnTemplate>()) CWeightedSpawnTemplate;
    pwst->wst_hepTemplate = NewTemplate(afStretch[i]);
    pwst->wst_ctSpawnCount = actSpawns[i];
    pmsp->ep_hstpTemplateProvider->stp_cwstTemplates.Push(pwst);
  }
  CMultiSpawnerEntity *pen = new (mdTypeOf<CMultiSpawnerEntity>()) CMultiSpawnerEntity;
  wldAddEntity(pen);
  pmsp->ep_penEntity = pen;
  pen->OnCreate(pmsp);
  pen->OnUpdateProperties(pmsp);
  CSpawnerEntity *pspn = pen->en_henSpawner.Get();
  ASSERT_NE(pspn, nullptr);
  // A trigger's link to the multi-spawner reaches the spawner.
  ASSERT_EQ(pmsp->GetEntity(), pspn);
  pspn->SpawnSimple();
  // The fixture's simulation keeps the time the world's thinks are due by.
  for (INDEX iStep = 1; iStep <= 60; iStep++) {
    // Sixty steps of 0.05 s make about 3 s, while four group delays of 0.5 s take 2 s.
    const Time tm = Now() + ectDelay(0.05f);
    plf_sim.sim_tmCurrent = tm;
    StepTo(tm);
  }
  Time tm{0};
  // Looked up for the failure message alone: it tells whether the spawner still had a call
  // waiting, and when.
  const FFunctionThunk pf = PendingCall(pspn, pspn->mdGetDataType(), &tm);
  EXPECT_EQ(pspn->en_ctSpawned, 4) << pspn->en_ssState << " " << (pf != nullptr) << " " << timToSeconds(tm - Now());

  const std::vector<CLcpPuppetEntity *> apen = Puppets();
  ASSERT_EQ(apen.size(), 4u);
  const FLOAT afExpected[] = {1.0f, 1.0f, 2.0f, 1.0f};
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_FLOAT_EQ(apen[i]->en_fStretch, afExpected[i]) << i;
    // The copies must lose the template mark that NewTemplate set.
    EXPECT_FALSE(apen[i]->en_bMultiSpawnerTemplate) << i;
    EXPECT_EQ(apen[i]->en_henSpawnerWhoSpawnedMe.Get(), pspn) << i;
    EXPECT_NEAR(apen[i]->en_qvOriginalPlacement.v.x, 5.0f, 1e-4f) << i;
  }
  EXPECT_EQ(pspn->en_ctSpawned, 4);
  // The list holds its own pointers, so deleting characters cannot disturb this loop.
  for (CLcpPuppetEntity *penPuppet : apen) penPuppet->Delete();
  // Unlinked first, so the properties do not keep a pointer to the deleted entity.
  pmsp->ep_penEntity = nullptr;
  pen->Delete();
  obDeleteObject(pmsp);
}

}  // namespace
