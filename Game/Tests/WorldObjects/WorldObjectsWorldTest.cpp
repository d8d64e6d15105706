// World objects together in a stepping test world of a cooperative game: a
// placed model of two destruction phases, each throwing stones, is kicked
// past its health and breaks through both at once; its debris fly under
// physics and land on a solid floor while the world information holds them
// to the cooperative budget on every step; thrown stones fall asleep on the
// floor and stay asleep. A placed Autoplay sound plays
// from its start, stops with the world's shutdown and plays again within
// its delay of the boot. Sounds play on a recording (silent) back end.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/Environment/Sounds/StaticSoundEntity.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Destruction/DFXDebris.h"
#include "Engine/Effects/Destruction/DFXDistribution.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/DestructionConfig.h"
#include "Engine/Model/Resources/Configurations/DestructionHolder.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/World.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr FLOAT WOW_STEP = 1.0f / 30.0f;
constexpr INDEX WOW_STONES_PER_PHASE = 15;
// The seed of the sleeping stones' throws.
constexpr ULONG WOW_THROWS_SEED = 1000;

class WorldObjectsWorld : public EntityCommandsFixture {
protected:
  CTestWorldInfo wow_wi;
  CGlobalGameJorrParams wow_ggp;
  CGlobalGameJorrParams *wow_pggpSaved = nullptr;
  SNetworkState wow_nsSaved = netGetState();
  INDEX wow_ctMaxCoop = prj_ctMaxDebrisCoop, wow_ctMaxMovingCoop = prj_ctMaxMovingDebrisCoop;
  INDEX wow_iRandomOffset = mthGetRandomTableOffset();
  BOOL wow_bTableFilled = mthIsRandomVectorTableFilled();
  SRandomState wow_rsSaved = mth_rsRandom;
  std::unique_ptr<CRecordingSoundSystem> wow_prss;
  CEntityClass *wow_pecModel = nullptr;
  CEntityClass *wow_pecSound = nullptr;
  CBaseEntity *wow_penFloorOwner = nullptr;
  CPrimitiveHull *wow_phuFloor = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    prjRegisterCollisionCategories();
    phyRegisterPairHandlers();
    mthInitRandomVectorTable();
    // The launches draw from the global generator: the same throws whatever
    // ran before.
    mthSetRandomSeed(0x2545F491u, 0x9E3779B9u);
    mthSetRandomTableOffset(0);
    netSetState(SNetworkState());
    wow_pecModel = RegisterClass("CStaticModelEntity", "CStaticModelProperties", 0xA);
    RegisterClass("CDebrisEntity", "CDebrisProperties", 0x16013);
    wow_pecSound = RegisterClass("CStaticSoundEntity", "CStaticSoundProperties", 0x19002);
    wow_prss = std::make_unique<CRecordingSoundSystem>(Now());
    wow_pggpSaved = prjGetGlobalGameJorrParams();
    prjSetGlobalGameJorrParams(&wow_ggp);
    wldSetWorldInfo(&wow_wi);
    ecf_game.pi_pppParams->sgp_gtGameType = GT_COOPERATIVE;
    ecf_game.ftg_fStep = WOW_STEP;
    prj_ctMaxDebrisCoop = 20;
    prj_ctMaxMovingDebrisCoop = 20;
    // A solid floor with its top at y = 0.
    wow_penFloorOwner = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
    wow_phuFloor = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    wow_phuFloor->SetShape(CPrimitiveDesc(PRT_BOX, 100, 1, 100));
    wow_phuFloor->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, -0.5f, 0)));
    wow_phuFloor->SetCollisionType(CCollisionCategory("solid"));
    wow_phuFloor->as_penOwner = wow_penFloorOwner;
    wow_phuFloor->Activate();
  }
  void TearDown(void) override {
    for (CEntity *pen : Entities<CEntity>()) pen->Delete();
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
    wow_phuFloor->DeleteSubtree();
    wow_penFloorOwner->Delete();
    wow_prss.reset();
    wldSetWorldInfo(nullptr);
    prjSetGlobalGameJorrParams(wow_pggpSaved);
    prj_ctMaxDebrisCoop = wow_ctMaxCoop;
    prj_ctMaxMovingDebrisCoop = wow_ctMaxMovingCoop;
    netSetState(wow_nsSaved);
    if (!wow_bTableFilled) mthClearRandomVectorTable();
    mthSetRandomTableOffset(wow_iRandomOffset);
    mth_rsRandom = wow_rsSaved;
    EntityCommandsFixture::TearDown();
  }
  // One step of the game as the simulation runs it: entities, physics,
  // their steps after physics, then the deletions they scheduled.
  void StepWorld(void) {
    StepTo(Now() + simSecondsToTime(WOW_STEP));
    ecf_pwo->wo_ppdPhysics->Step();
    ecf_pwo->wo_psdScripting->PostPhysicsStep();
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  }
  template<class E>
  std::vector<E *> Entities(void) {
    std::vector<E *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (E *pen = dynamic_cast<E *>(ecf_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
  // A model whose one destruction configuration leads to the next model
  // (none: the model vanishes), health 50, and throws stones that collide
  // with solids and last longer than the test.
  static Ptr<CModelConfiguration> NewPhaseModel(CModelConfiguration *pmcNext, CModelConfiguration *pmcStone) {
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    pmc->AddMesh(CMesh::CreateObject());
    pmc->mc_pdhDestructions = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
    CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
    pmc->mc_pdhDestructions->dh_cdcConfigs.Add(pdc);
    pdc->dc_pmcModel = pmcNext;
    CModelDestructionCustomData *pmdcd = new (mdTypeOf<CModelDestructionCustomData>()) CModelDestructionCustomData;
    pmdcd->mdcd_slHealth = 50;
    pdc->dc_pdcCustomData = pmdcd;
    CDFXDebris *pdfx = new (mdTypeOf<CDFXDebris>()) CDFXDebris;
    CDFXDistributionBox *pddb = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
    pddb->dfxdb_vSize = Vector3f(2, 1, 2);
    pddb->dfxdb_ctPlacements = WOW_STONES_PER_PHASE;
    pdfx->bde_pdepDistribution = pddb;
    CWeightedModel &wm = pdfx->dfxd_awmWeightedModels.Push();
    wm.wm_iWeight = 1;
    wm.wm_pmcModelConfiguration = pmcStone;
    wm.wm_fStretchMin = wm.wm_fStretchMax = 1.0f;
    wm.wm_fMinVelocity = 2.0f;
    wm.wm_fMaxVelocity = 4.0f;
    wm.wm_fMinRotation = wm.wm_fMaxRotation = 90.0f;
    wm.wm_fLifeMin = wm.wm_fLifeMax = 10.0f;
    wm.wm_dcCollision = DC_COLLIDE_WITH_SOLIDS;
    wm.wm_dtDebrisToughness = DT_NEVER_BREAKS;
    pdc->dc_cdeEffects.Add(pdfx);
    return pmc;
  }
  // A destruction effect seeds its throws with its own serial plus its
  // renderable's, and serials grow with every object the process made
  // before: pinned to one sum, the model's stones fly the same whatever ran
  // first.
  static void PinThrows(CModelConfiguration *pmc, CStaticModelEntity *pen, ULONG ulSeed) {
    const CModelRenderable *pmr = pen->GetModelRenderable();
    const ULONG ulRenderable = pmr != nullptr ? pmr->re_ulSerial : 0;
    CDestructionHolder *pdh = pmc->mc_pdhDestructions;
    for (INDEX iConfig = 0; pdh != nullptr && iConfig < pdh->dh_cdcConfigs.Count(); iConfig++) {
      CDestructionConfig *pdc = pdh->dh_cdcConfigs[iConfig];
      for (INDEX iEffect = 0; iEffect < pdc->dc_cdeEffects.Count(); iEffect++) {
        CBaseDFX *pdfx = pdc->dc_cdeEffects[iEffect];
        if (pdfx != nullptr) pdfx->bde_ulSerial = ulSeed - ulRenderable;
      }
    }
  }
  CStaticModelEntity *PlaceModel(CModelConfiguration *pmc, const Vector3f &vPosition) {
    CStaticModelProperties *pep = static_cast<CStaticModelProperties *>(wow_pecModel->CreateProperties());
    pep->ep_pmcModel = pmc;
    pep->ep_cltCollisionType = CT_NO_COLLISION;
    pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
    return Place(pep);
  }
};

}  // namespace

TEST_F(WorldObjectsWorld, AKickBreaksBothPhasesAndTheDebrisLandWithinTheCooperativeBudget) {
  const Ptr<CModelConfiguration> pmcStone = tstBoxMechanismModel(0.3f);
  const Ptr<CModelConfiguration> pmcBroken = NewPhaseModel(nullptr, pmcStone.Get());
  const Ptr<CModelConfiguration> pmcWhole = NewPhaseModel(pmcBroken.Get(), pmcStone.Get());
  CStaticModelEntity *pen = PlaceModel(pmcWhole.Get(), Vector3f(0, 2, 0));
  ASSERT_NE(pen, nullptr);
  pen->OnBoot();
  ASSERT_EQ(pen->GetCountOfDestructionPhases(), 2);
  EXPECT_FALSE(pen->IsDestroyed());

  CDamage dmg;
  dmg.dmg_eType = DMT_KICKING;
  dmg.dmg_slAmount = 1000;
  pen->OnReceiveDamage(dmg);
  // Both phases in the one call: the last one leaves no model.
  EXPECT_TRUE(pen->IsDestroyed());
  EXPECT_TRUE(pen->GetModelRenderable() == nullptr || pen->GetModelRenderable()->IsHidden());
  std::vector<Vector3f> avLaunched;
  for (CDebrisEntity *penDebris : Entities<CDebrisEntity>()) {
    if (const CBody *pbo = penDebris->en_hbo.Get()) avLaunched.push_back(pbo->GetAbsolutePlacement().v);
  }
  EXPECT_FALSE(avLaunched.empty());
  EXPECT_LE(wow_wi.en_cenLiveDebris.Count(), 20);

  // Three seconds of flight, the budget holding on every step.
  for (INDEX iStep = 0; iStep < 90; iStep++) {
    StepWorld();
    ASSERT_LE(wow_wi.en_cenLiveDebris.Count(), 20) << iStep;
  }
  const std::vector<CDebrisEntity *> apenDebris = Entities<CDebrisEntity>();
  EXPECT_EQ(wow_wi.en_cenLiveDebris.Count(), (INDEX)apenDebris.size());
  ASSERT_FALSE(apenDebris.empty());
  // Each flew off and rests on the floor; a stone thrown almost straight up
  // lands near its start, but the throw spreads them.
  ASSERT_EQ(apenDebris.size(), avLaunched.size());
  FLOAT fFarthestSideways = 0.0f;
  for (size_t i = 0; i < apenDebris.size(); i++) {
    const CBody *pbo = apenDebris[i]->en_hbo.Get();
    ASSERT_NE(pbo, nullptr);
    const Vector3f v = pbo->GetAbsolutePlacement().v;
    fFarthestSideways = std::max(fFarthestSideways, Length(Vector3f(v.x - avLaunched[i].x, 0, v.z - avLaunched[i].z)));
    EXPECT_GT(Length(v - avLaunched[i]), 0.5f) << i;
    EXPECT_GT(v.y, 0.0f) << i;
    EXPECT_LT(v.y, 0.5f) << i;
    EXPECT_LT(Length(pbo->GetLinearVelocity()), 0.5f) << i;
  }
  EXPECT_GT(fFarthestSideways, 0.5f);
}

TEST_F(WorldObjectsWorld, ThrownStonesFallAsleepOnTheFloorAndStayAsleep) {
  // Their touches, budget and disappearance timers must leave the bodies be.
  const Ptr<CModelConfiguration> pmcStone = tstBoxMechanismModel(0.3f);
  const Ptr<CModelConfiguration> pmcBroken = NewPhaseModel(nullptr, pmcStone.Get());
  CStaticModelEntity *pen = PlaceModel(pmcBroken.Get(), Vector3f(0, 2, 0));
  ASSERT_NE(pen, nullptr);
  pen->OnBoot();
  PinThrows(pmcBroken.Get(), pen, WOW_THROWS_SEED);
  CDamage dmg;
  dmg.dmg_eType = DMT_KICKING;
  dmg.dmg_slAmount = 1000;
  pen->OnReceiveDamage(dmg);
  const std::vector<CDebrisEntity *> apenDebris = Entities<CDebrisEntity>();
  ASSERT_EQ((INDEX)apenDebris.size(), WOW_STONES_PER_PHASE);
  auto CountAwake = [&]() {
    INDEX ct = 0;
    for (CDebrisEntity *penDebris : apenDebris) {
      const CBody *pbo = penDebris->en_hbo.Get();
      ct += pbo == nullptr || (pbo->as_ulFlags & ASF_ACTIVE) != 0;
    }
    return ct;
  };
  // Thrown at most 4 m/s from 2.5 m: landed and asleep within 8 s, well
  // before their first disappearance check.
  INDEX iAllAsleep = -1;
  for (INDEX iStep = 0; iStep < 240 && iAllAsleep < 0; iStep++) {
    StepWorld();
    if (CountAwake() == 0) iAllAsleep = iStep;
  }
  ASSERT_GE(iAllAsleep, 0);
  for (INDEX iStep = 0; iStep < 30; iStep++) {
    StepWorld();
    ASSERT_EQ(CountAwake(), 0) << iStep;
  }
  for (CDebrisEntity *penDebris : apenDebris) {
    const FLOAT fY = penDebris->en_hbo->GetAbsolutePlacement().v.y;
    // On the floor, sunk no deeper than the contacts allow.
    EXPECT_GT(fY, 0.15f - 0.02f);
    EXPECT_LT(fY, 0.5f);
  }
}

TEST_F(WorldObjectsWorld, AnAutoplaySoundPlaysFromItsStartAndAgainWithinItsDelayOfTheBoot) {
  CStaticSoundProperties *pssp = static_cast<CStaticSoundProperties *>(wow_pecSound->CreateProperties());
  pssp->ep_pbsSound = Ptr<CBaseSound>(sndtestStaticSound(2.0f).Get());
  pssp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  pssp->ep_fDelayPlay = 0.5f;
  pssp->CEntityProperties::CreateEntity();
  CStaticSoundEntity *pen = dynamic_cast<CStaticSoundEntity *>(pssp->ep_penEntity);
  ASSERT_NE(pen, nullptr);
  ASSERT_TRUE(pen->en_bAutoPlay);
  ASSERT_NE(pen->GetChannel(), nullptr);
  EXPECT_TRUE(pen->GetChannel()->IsPlaying());

  // The world shuts down and boots again, as a loaded level does.
  pen->OnShutDown();
  EXPECT_FALSE(pen->GetChannel()->IsPlaying());
  const Time tmBoot = Now();
  pen->OnBoot();
  DOUBLE dStarted = -1.0;
  while (dStarted < 0.0 && timToSeconds(Now() - tmBoot) < 1.0) {
    StepWorld();
    if (pen->GetChannel()->IsPlaying()) dStarted = timToSeconds(Now() - tmBoot);
  }
  EXPECT_GE(dStarted, 0.0);
  EXPECT_LE(dStarted, 0.5 + WOW_STEP);
  EXPECT_EQ(pen->GetChannel()->sc_ulFlags, (ULONG)(SCF_LOOPING | SCF_3D));
}
