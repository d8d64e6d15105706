// What a death and an explosion set going: the spawners told, the world
// information and hiding spot left, the living puppet's pieces stopped, the
// light removed and the range damage around an exploding puppet.
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Puppet/Health/BurnOutMixing.h"
#include "Game/Puppet/Params/PuppetEffectParams.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Game/Projectiles/RangeDamage.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Environment/Sounds/SoundEffectEntity.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Worlds/World.h"
#include "Network/NetworkState.h"
#include <string>
#include <vector>

// A spawner that notes what the puppets it serves tell it.
class CDeathTestSpawner : public CSpawnerEntity {
public:
  // Notes in the order of the calls. Comparing the whole vector with a single entry also proves
  // that nothing else was told to this spawner.
  std::vector<std::string> dts_astrNotes;
  Vector3f dts_vSpawnedAt = Vector3f(0, 0, 0);
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDeathTestSpawner>(); }
  void SpawnAtPlacement(const QuatVect &qv) override {
    dts_astrNotes.push_back("spawn");
    // Keeps the position only; the rotation of the placement goes unrecorded.
    dts_vSpawnedAt = qv.v;
  }
  void OnSpawnSourceDied(void) override { dts_astrNotes.push_back("source died"); }
  void OnSpawneeKilled(CEntity *) override { dts_astrNotes.push_back("spawnee killed"); }
};

namespace {
// The spawner needs its own reflection record, because mdTypeOf<CDeathTestSpawner>() supplies the
// type it is allocated with and the type it reports.
constexpr SDeclRecord _adrPuppetDeathTest[] = {
  mdStruct<CDeathTestSpawner>("CDeathTestSpawner").Base("CSpawnerEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("PuppetDeathTest", "PuppetDeathTest", _adrPuppetDeathTest);

// Adds to the damage fixture what a death can reach: spawners that take notes, hulls at chosen
// places and a collision grid to find them in.
class PuppetDeathEffectsFixture : public PuppetDamageFixture {
protected:
  void SetUp(void) override {
    PuppetDamageFixture::SetUp();
    // SetUp() runs before each test, but the module may already exist from an earlier one. It is
    // then not declared a second time, only its blocks are.
    if (modFindModule("PuppetDeathTest") == nullptr) {
      mdDeclareModule("PuppetDeathTest");
    } else {
      mdDeclareModuleBlocks("PuppetDeathTest");
    }
  }
  CDeathTestSpawner *NewSpawner(void) {
    CDeathTestSpawner *pspn = new (mdTypeOf<CDeathTestSpawner>()) CDeathTestSpawner;
    wldAddEntity(pspn);
    return pspn;
  }
  // A hull of the entity at the position, in the current world's grid.
  CHull *NewHullAt(CEntity *pen, const Vector3f &v) {
    CHull *phu = NewHullOf(pen);
    // Both placements are written before Activate(), so the hull is already at its final position
    // when it becomes active.
    phu->as_qvRelPlacement = QuatVect(Quaternion::Identity(), v);
    phu->as_qvAbsPlacement = phu->as_qvRelPlacement;
    phu->Activate();
    return phu;
  }
  // Called ahead of the first NewHullAt() in the tests that use it, so the grid is ready when
  // hulls are activated. It returns void because ASSERT_NE needs that.
  void SetUpCollisionGrid(void) {
    CCollisionDomain *pcd = ecf_pwo->wo_pcdCollision;
    ASSERT_NE(pcd, nullptr);
    pcd->cd_pcgCollisionGrid->Setup(4, 64.0f);
  }
};

TEST_F(PuppetDeathEffectsFixture, DeathTellsSpawnersAndLeavesWorldInfoAndHidingSpot) {
  // Three separate spawners, one for each link the puppet holds, so that a message sent along the
  // wrong link shows up in the wrong list.
  CDeathTestSpawner *pspnDeath = NewSpawner();
  CDeathTestSpawner *pspnUser = NewSpawner();
  CDeathTestSpawner *pspnParent = NewSpawner();
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  pen->dtp_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(3, 0, 4));
  pen->en_henDeathSpawner = pspnDeath;
  pen->en_henSpawnerThatUsesUs = pspnUser;
  pen->en_henSpawnerWhoSpawnedMe = pspnParent;
  // Registered here and checked at once; otherwise the missing entry after the death would prove
  // nothing.
  pen->RegisterWithWorldInfo();
  ASSERT_GE(gi_pwie->en_cenPuppetsInExisting.IndexOf(pen), 0);
  CHidingSpot *phs = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
  // A reservation is held from both ends, the spot naming the puppet and the puppet naming the
  // spot. The death has to clear both.
  phs->hs_penReservingPuppet = pen;
  pen->en_phsReservedHidingSpot = phs;
  CDmgTestPuppet *penTarget = NewPuppet(100, 0);
  pen->SetLookTarget(penTarget);
  // Any value other than 0 will do, so that the clearing can be seen.
  pen->en_maMoveAbilities = 0xFF;

  // 500 points against a health of 100: one hit is enough to kill.
  Hit(pen, 500);
  EXPECT_FALSE(pen->IsAlive());
  EXPECT_EQ(pspnDeath->dts_astrNotes, std::vector<std::string>{"spawn"});
  // Without a model the target point is the placement's position.
  EXPECT_EQ(pspnDeath->dts_vSpawnedAt, Vector3f(3, 0, 4));
  EXPECT_EQ(pspnUser->dts_astrNotes, std::vector<std::string>{"source died"});
  EXPECT_EQ(pspnParent->dts_astrNotes, std::vector<std::string>{"spawnee killed"});
  EXPECT_LT(gi_pwie->en_cenPuppetsInExisting.IndexOf(pen), 0);
  EXPECT_EQ(pen->en_phsReservedHidingSpot, nullptr);
  EXPECT_EQ(phs->hs_penReservingPuppet.Get(), nullptr);
  // penTarget is still alive and in the world, so the handle is empty because the death cleared it
  // and not because its entity went away.
  EXPECT_EQ(pen->en_henLookTarget.Get(), nullptr);
  EXPECT_EQ(pen->en_maMoveAbilities, 0u);
  // The clock has not been stepped since the hit, so Now() is still the moment of death.
  EXPECT_EQ(pen->en_tmDeath, Now());
  // The test made the spot itself and deletes it only after both ends of the reservation have been
  // checked.
  obDeleteObject(phs);
}

TEST_F(PuppetDeathEffectsFixture, ExplosionRemovesTheLightAndHurtsWhatIsInRange) {
  SetUpCollisionGrid();
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  // A component has to be present before the hit, or the null check after the explosion would pass
  // without any removal.
  pen->en_ppflcFastLightComponent = memNewTypedObject<CPuppetFastLightComponent>(mdTypeOf<CPuppetFastLightComponent>());
  CPuppetDeathParams &pdp = pen->dtp_ppp->pp_pdpDeath;
  // With a value of 0 the killing hit is expected to blow the puppet up instead of leaving a
  // corpse.
  pdp.pdp_slBlowUpDamage = 0;
  pdp.pdp_fExplosionDamage = 40.0f;
  pdp.pdp_fExplosionHotSpot = 2.0f;
  pdp.pdp_fExplosionFallOff = 10.0f;
  NewHullAt(pen, Vector3f(0, 0, 0));
  // Inside the hot spot, half-way to the fall-off, and beyond it.
  struct SCase {
    FLOAT fDistance;
    SLONG slHealthAfter;
  };
  // Damage is 40 times (10 - distance) / (10 - 2), held at the full 40 inside the hot spot. At 1 m
  // that leaves 100 - 40 = 60; at 6 m the ratio is 0.5, so 20 points go and 80 remain; at 9 m it
  // is 1/8, so 5 points go and 95 remain; 12 m lies outside.
  const SCase acases[] = {{1.0f, 60}, {6.0f, 80}, {9.0f, 95}, {12.0f, 100}};
  // Kept in the order of acases, as the loop after the explosion pairs the two by index.
  std::vector<CDmgTestPuppet *> apenNear;
  for (const SCase &c : acases) {
    CDmgTestPuppet *penNear = NewPuppet(100, 0);
    // The puppet's own placement and its hull are put at the same point, so the distance is the
    // same whichever of them it is measured to.
    penNear->dtp_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(c.fDistance, 0, 0));
    NewHullAt(penNear, Vector3f(c.fDistance, 0, 0));
    apenNear.push_back(penNear);
  }
  Hit(pen, 500);
  EXPECT_NE(pen->en_plfLocalFlags & PLF_EXPLODED, 0u);
  EXPECT_EQ(pen->en_ppflcFastLightComponent, nullptr);
  // Dying and exploding in the same hit still shuts the puppet down only once.
  EXPECT_EQ(pen->dtp_ctShutDowns, 1);
  for (size_t i = 0; i < apenNear.size(); i++) {
    EXPECT_EQ(apenNear[i]->en_slHealth.Get(), acases[i].slHealthAfter) << acases[i].fDistance;
  }
}

TEST_F(PuppetDeathEffectsFixture, AClientExplodesWithoutRangeDamage) {
  SetUpCollisionGrid();
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  pen->dtp_ppp->pp_pdpDeath.pdp_fExplosionDamage = 40.0f;
  CDmgTestPuppet *penNear = NewPuppet(100, 0);
  NewHullAt(penNear, Vector3f(1, 0, 0));
  // The network state is global, so it is saved and put back straight after the explosion. Keep
  // ASSERT macros out of this stretch: a failing one returns from the test and would leave the
  // client state set for whatever runs next.
  const SNetworkState nsSaved = netGetState();
  SNetworkState nsClient;
  nsClient.ns_bInterface = TRUE;
  nsClient.ns_bConnectedClient = TRUE;
  netSetState(nsClient);
  // Called directly, without a killing hit first, so the explosion itself is all that runs in the
  // client state.
  pen->Explode();
  netSetState(nsSaved);
  EXPECT_NE(pen->en_plfLocalFlags & PLF_EXPLODED, 0u);
  // The explosion is marked on the client, yet the neighbour loses none of its health.
  EXPECT_EQ(penNear->en_slHealth.Get(), 100);
}

TEST(RangeDamageRatio, FallsLinearlyFromTheHotSpotToTheFallOff) {
  struct SCase {
    FLOAT fDistance, fHotSpot, fFallOff, fRatio;
  };
  // Between the radii the ratio is (fall-off - distance) / (fall-off - hot spot), for example (10
  // - 6) / (10 - 2) = 0.5. Equal radii would make that divisor 0, so they need an answer of their
  // own. With a fall-off of 1e30 the 7 and the 2 vanish in FLOAT rounding, and the quotient is
  // exactly 1.
  const SCase acases[] = {
    {0.0f, 2.0f, 10.0f, 1.0f}, {2.0f, 2.0f, 10.0f, 1.0f}, {6.0f, 2.0f, 10.0f, 0.5f}, {10.0f, 2.0f, 10.0f, 0.0f},
    {3.0f, 5.0f, 5.0f, 1.0f},  // equal radii: full everywhere in range
    {3.0f, 8.0f, 5.0f, 0.0f},  // hot spot beyond the fall-off: nothing
    {7.0f, 2.0f, 1e30f, 1.0f},
  };
  for (const SCase &c : acases) {
    EXPECT_FLOAT_EQ(dmgRangeDamageRatio(c.fDistance, c.fHotSpot, c.fFallOff), c.fRatio)
      << c.fDistance << " " << c.fHotSpot << " " << c.fFallOff;
  }
}

TEST_F(PuppetDeathEffectsFixture, BurningCorpseSwapsItsMaterialsAndPower) {
  CGlobalGameJorrParams ggp;
  // The IDs are all the mixer look-ups need; they must differ, or the two parts could not be told
  // apart.
  ggp.ggp_mcBurnOutPart1.mc_iUniqueID = 11;
  ggp.ggp_mcBurnOutPart2.mc_iUniqueID = 12;
  ggp.ggp_fBurnOutPart1Duration = 1.0f;
  ggp.ggp_fBurnOutPart2Duration = 3.0f;
  prjSetGlobalGameJorrParams(&ggp);
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  // Without a model the step does nothing.
  pen->en_pnfNetFlags |= PNF_BURNING_OUT;
  // PNF_BURNING_OUT requests the burn-out, while PLF_BURNING_OUT marks it as begun on this side.
  // The second stays clear until a step finds a model to work on.
  pen->StepBurnOut();
  EXPECT_EQ(pen->en_plfLocalFlags & PLF_BURNING_OUT, 0u);

  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  Ptr<CModelConfiguration> pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
  pmr->SetModelConfiguration(pmc);
  pen->en_pre = pmr;
  // A freezing modifier gives way to the burn-out one.
  pen->en_hcsmFrozenPercentageModifier = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
  // The first case steps to this same moment, so the burn-out begins at tmStart and the later
  // cases measure from it.
  const Time tmStart = Now();
  struct SCase {
    FLOAT fAt;       // seconds after the start
    FLOAT fValue;    // of "burn out power"
    BOOL bPart1, bPart2;
  };
  // Part 1 lasts 1 s and part 2 lasts 3 s. At 0.5 s the power is 1 - 0.5 / 1 = 0.5, and at 2.5 s
  // it is (2.5 - 1) / 3 = 0.5 again, now on the way up. After 4 s in all it stays at 1, as the
  // case at 9 s shows.
  const SCase acases[] = {{0.0f, 1.0f, TRUE, FALSE}, {0.5f, 0.5f, TRUE, FALSE}, {1.0f, 0.0f, FALSE, TRUE},
                          {2.5f, 0.5f, FALSE, TRUE}, {4.0f, 1.0f, FALSE, TRUE}, {9.0f, 1.0f, FALSE, TRUE}};
  for (const SCase &c : acases) {
    // Each time is counted from tmStart and not from the case before, so rounding errors do not
    // add up.
    StepTo(Time{tmStart.value + ectDelay(c.fAt).value});
    pen->StepBurnOut();
    ASSERT_NE(pen->en_mmMaterialMixer, nullptr);
    // Read from the puppet anew in each round. This is the member that held the freezing modifier,
    // so the destination ID checked below tells which of the two is in place.
    CConstantShaderModifier *pcsm = dynamic_cast<CConstantShaderModifier *>(pen->en_hcsmFrozenPercentageModifier);
    ASSERT_NE(pcsm, nullptr);
    EXPECT_EQ(pcsm->csm_idDst, IDENT("burn out power"));
    CShaderArgValFLOAT *psav = dynamic_cast<CShaderArgValFLOAT *>(pcsm->csm_psav);
    ASSERT_NE(psav, nullptr);
    EXPECT_NEAR(psav->value, c.fValue, 1e-4f) << c.fAt;
    EXPECT_EQ(matMixerContains(*pen->en_mmMaterialMixer, ggp.ggp_mcBurnOutPart1), c.bPart1) << c.fAt;
    EXPECT_EQ(matMixerContains(*pen->en_mmMaterialMixer, ggp.ggp_mcBurnOutPart2), c.bPart2) << c.fAt;
  }
  EXPECT_NE(pen->en_plfLocalFlags & PLF_BURNING_OUT, 0u);
  // The later steps have not moved the start time, otherwise the power would begin again from 1.
  EXPECT_EQ(pen->en_tmBurnOut, tmStart);
  // The puppet lets go of the renderable before it is deleted, so it is not left pointing at freed
  // memory.
  pen->en_pre = nullptr;
  pmr->DeleteSubtree();
}

TEST_F(PuppetDeathEffectsFixture, ExplosionLeavesItsSoundAndEffectWhereThePuppetWas) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  pen->dtp_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(5, 1, -2));
  // No range damage here, and no collision grid is set up: only the sound and the effect are of
  // interest.
  pen->dtp_ppp->pp_pdpDeath.pdp_fExplosionDamage = 0.0f;
  Ptr<CModelConfiguration> pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
  CJorrCustomModelData *pcmd = mdlNewCustomModelData();
  pmc->mc_pcmdScheme = pcmd;
  pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
  CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
  // The sound and the particle effect are each entered in their scheme under the same name,
  // "Explode". Each scheme holds a single weighted entry, so there is only one possible pick.
  sis.sis_idName = IDENT("Explode");
  CWeightedSound &ws = sis.sis_awsWeightedSounds.Push();
  // The test keeps its own reference, which it later compares with the sound the entity plays.
  Ptr<CStaticSound> pss = sndtestStaticSound(1.0f);
  ws.ws_pbsSound = pss.Get();
  ws.ws_fVolume = 0.75f;
  pcmd->jcmd_ppsParticleScheme = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
  CPFXInScheme &pfxis = pcmd->jcmd_ppsParticleScheme->ps_apfxisPFX.Push();
  pfxis.pfxis_idName = IDENT("Explode");
  pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect = new (mdTypeOf<CEffect>()) CEffect;
  pen->en_pmcInstanceModel = pmc;
  // The effect entities' classes, for this test only.
  CResourceFile *prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  // Both classes have to be registered before Explode(), which creates the entities.
  CEntityClass::RegisterInModule(new (mdTypeOf<CEntityClass>()) CEntityClass("CSoundEffectEntity", "CSoundEffectProperties"),
                                 prfModule, 1);
  CEntityClass::RegisterInModule(
    new (mdTypeOf<CEntityClass>()) CEntityClass("CParticleEffectEntity", "CParticleEffectProperties"), prfModule, 2);

  pen->Explode();
  CSoundEffectEntity *penSound = nullptr;
  CParticleEffectEntity *penEffect = nullptr;
  // The test gets no pointer to the new entities, so it searches the world's list for them by
  // type.
  for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
    if (auto *pen1 = dynamic_cast<CSoundEffectEntity *>(ecf_pwo->wo_cenEntities[i])) penSound = pen1;
    if (auto *pen2 = dynamic_cast<CParticleEffectEntity *>(ecf_pwo->wo_cenEntities[i])) penEffect = pen2;
  }
  // EXPECT and not ASSERT, because an early return here would skip the clean-up. The branch below
  // deletes whichever entity does exist, then the module, and leaves before a null pointer is
  // used.
  EXPECT_NE(penSound, nullptr);
  EXPECT_NE(penEffect, nullptr);
  if (penSound == nullptr || penEffect == nullptr) {
    if (penSound != nullptr) penSound->Delete();
    if (penEffect != nullptr) penEffect->Delete();
    obDeleteObject(prfModule);
    return;
  }
  EXPECT_EQ(penSound->en_pbs.Get(), pss.Get());
  EXPECT_EQ(static_cast<CEntity *>(penSound)->GetPlacement().v, Vector3f(5, 1, -2));
  EXPECT_EQ(static_cast<CEntity *>(penEffect)->GetPlacement().v, Vector3f(5, 1, -2));
  // The entities go before the module their classes were registered in.
  penSound->Delete();
  penEffect->Delete();
  obDeleteObject(prfModule);
}
