// A puppet's reset, boot, shut-down and deletion.
#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"

namespace {

class PuppetBoot : public PuppetLifecycleFixture {
protected:
  // Time counts 2^32 units to the second, so 0.5 s is 2147483648. The product is formed in DOUBLE
  // and cut to an integer.
  static Time Seconds(FLOAT f) { return Time{(SQUAD)(f * 4294967296.0)}; }
};

TEST_F(PuppetBoot, ResetReturnsTheSpawnState) {
  CPuppetProperties *ppp = NewProperties();
  ppp->ep_pppPuppetParams = NewParams();
  // Set apart from the other values so the test can tell that the steering radius comes back from
  // the parameters and not from a constant.
  ppp->ep_pppPuppetParams->pp_maMovingAbilities.ma_fInitialSteerRadius = 7.0f;
  CLcpPuppetEntity *pen = Create(ppp);
  // Every member is first moved off its reset value, so a reset that forgets one is caught.
  pen->en_fMinSteerR = 1.0f;
  pen->en_fLast3rdPersonCameraHitDistance = 3.0f;
  pen->en_iCurrentWayToSeat = 5;
  pen->en_fSpeedMultiplier = 0.5f;
  pen->en_fTurningVelocityMultiplier = 0.5f;
  pen->en_fThrustAddingAngleOverride = 30.0f;
  pen->en_pnfNetFlags = 0xFFFFFFFFUL;
  pen->en_plfLocalFlags = 0xFFFFFFFFUL;
  pen->en_psState = PS_MELEE;
  pen->ResetState();
  EXPECT_FLOAT_EQ(pen->en_fMinSteerR, 7.0f);
  EXPECT_FLOAT_EQ(pen->en_fLast3rdPersonCameraHitDistance, 100.0f);
  EXPECT_EQ(pen->en_iCurrentWayToSeat, -1);
  EXPECT_FLOAT_EQ(pen->en_fSpeedMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(pen->en_fMoverMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(pen->en_fTurningVelocityMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(pen->en_fThrustAddingAngleOverride, -1.0f);
  // The reset clears the lower 24 bits and keeps the top 8, so 0xFFFFFFFF becomes 0xFF000000. The
  // two local flags checked below lie in that top byte and therefore survive.
  EXPECT_EQ(pen->en_pnfNetFlags, 0xFF000000UL);
  EXPECT_EQ(pen->en_plfLocalFlags, 0xFF000000UL);
  EXPECT_NE(pen->en_plfLocalFlags & PLF_USES_MOVING_SOUNDS, 0u);
  EXPECT_NE(pen->en_plfLocalFlags & PLF_FINAL_SHUT_DOWN, 0u);
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  // Close to the lowest FLOAT, far below any real contact point.
  EXPECT_EQ(pen->en_vWallContact, Vector3f(0, -3e38f, 0));
  EXPECT_TRUE(pen->en_bRealWallContact);
}

TEST_F(PuppetBoot, InstanceFlockingOverridesOnlyWhenSet) {
  // An instance range of 0 counts as set and replaces the parameters' 2, while an instance cache
  // time of 0 leaves their 3 in place. Negative values override neither.
  const struct {
    FLOAT fInstanceRange, fInstanceCache;
    FLOAT fRange, fCache;
  } acases[] = {
    {0.0f, 0.0f, 0.0f, 3.0f},
    {-1.0f, -1.0f, 2.0f, 3.0f},
    {5.0f, 4.0f, 5.0f, 4.0f},
  };
  for (const auto &c : acases) {
    CPuppetProperties *ppp = NewProperties();
    ppp->ep_pppPuppetParams = NewParams();
    ppp->ep_fFlockingRange = c.fInstanceRange;
    ppp->ep_fFlockingCacheTime = c.fInstanceCache;
    CLcpPuppetEntity *pen = Create(ppp);
    EXPECT_FLOAT_EQ(pen->en_fFlockingRange, c.fRange) << c.fInstanceRange;
    EXPECT_FLOAT_EQ(pen->en_fFlockingCacheTime, c.fCache) << c.fInstanceCache;
  }
}

TEST_F(PuppetBoot, BootMakesThePuppetAliveWithABrain) {
  // Moves the clock off zero, so the birth time cannot match by accident. The simulation's time is
  // then brought level with it before the boot.
  StepTo(Seconds(50.0f));
  plf_sim.sim_tmCurrent = Now();
  CPuppetProperties *ppp = NewProperties(Vector3f(0, 1, 0));
  ppp->ep_pppPuppetParams = NewParams();
  ppp->ep_pppPuppetParams->pp_phpHealth.php_slMaxHealth = 80;
  CLcpPuppetEntity *pen = Create(ppp);
  // Creating the puppet does not make it alive; that is left to OnBoot().
  EXPECT_EQ(pen->en_pnfNetFlags & PNF_ALIVE, 0u);
  pen->OnBoot();
  EXPECT_EQ(pen->en_tmBorn, Seconds(50.0f));
  // One second before the birth, so a new puppet does not count as hurt at this very moment.
  EXPECT_EQ(pen->en_tmLastDamage, Seconds(49.0f));
  EXPECT_NE(pen->en_pnfNetFlags & PNF_ALIVE, 0u);
  EXPECT_EQ(pen->en_slHealth.Get(), 80);
  EXPECT_EQ(pen->en_slHealthMax.Get(), 80);
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(pen->en_henBrain.Get());
  ASSERT_NE(pbr, nullptr);
  EXPECT_EQ(pen->en_henDefaultBrain, pen->en_henBrain);
  // The link runs both ways: the puppet holds the brain and the brain names its puppet.
  EXPECT_EQ(pbr->en_henPuppet.Get(), pen);
  EXPECT_TRUE(plf_pwie->en_cenPuppetsInExisting.Contains(pen));
  EXPECT_TRUE(pen->IsStepping());
}

TEST_F(PuppetBoot, EvilMaximumHealthFollowsTheGameFactorTruncated) {
  CGameInfoEntity *pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  wldAddEntity(pgie);
  // The factor is reached through the world information, so the entity must be entered there
  // before the maximum is asked for.
  plf_pwie->en_henGameInfoEntity = pgie;
  const struct {
    EBrainAligment ba;
    SLONG slParam;
    FLOAT fFactor;
    SLONG slExpected;
  } acases[] = {
    {BA_EVIL, 100, 1.5f, 150},
    {BA_EVIL, 3, 0.5f, 1},
    {BA_GOOD, 100, 1.5f, 100},
  };
  for (const auto &c : acases) {
    // Each row sets its own factor. For the evil puppets 100 * 1.5 gives 150 and 3 * 0.5 = 1.5 is
    // cut to 1; the good one keeps its 100 whatever the factor.
    pgie->en_dpDifficulty.dif_fEnemyHealthMultiplier = c.fFactor;
    CPuppetProperties *ppp = NewProperties();
    ppp->ep_pppPuppetParams = NewParams();
    ppp->ep_pppPuppetParams->pp_phpHealth.php_slMaxHealth = c.slParam;
    CLcpPuppetEntity *pen = Create(ppp);
    pen->en_baAlignment = c.ba;
    EXPECT_EQ(pen->GetMaxHealthFromParams(), c.slExpected);
  }
  // The handle is emptied again, so the shared world information no longer leads to this test's
  // entity.
  plf_pwie->en_henGameInfoEntity = nullptr;
}

TEST_F(PuppetBoot, SpawneeRisesWithTheSpawnersAnimation) {
  CSpawnerEntity *penSpawner = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(penSpawner);
  CPuppetProperties *ppp = NewProperties();
  ppp->ep_pmcInstanceModel = ectNewAnimatedModel();
  ppp->ep_henSpawnerWhoSpawnedMe = penSpawner;
  // The rising state needs this flag and the spawner's animation, both in place before OnBoot().
  ppp->ep_bIsSpawned = TRUE;
  CLcpPuppetEntity *pen = Create(ppp);
  pen->lp_idSpawneeAnimation = IDENT("Wave");
  pen->OnBoot();
  EXPECT_EQ(pen->en_psState, PS_SPAWNEE_RISING);
  ASSERT_NE(pen->en_pre, nullptr);
  const FLOAT fLength = pen->en_pre->GetAnimLength(IDENT("Wave"));
  Time tmThink;
  ASSERT_NE(PendingCall(pen, pen->mdGetDataType(), &tmThink), nullptr);
  // The rise ends one blend time before the animation does: 1 s with a blend of 0.2 s would give
  // 0.8 s. The lower bound keeps the delay above zero when the blend is as long as the animation
  // or longer.
  EXPECT_EQ(tmThink, Now() + ectDelay(std::max(fLength - pen->en_fAnimLerpTime, 0.00001f)));
  // A spawner animation the model lacks: the puppet starts at once.
  CLcpPuppetEntity *penOther = Create(ppp);
  penOther->lp_idSpawneeAnimation = IDENT("Missing");
  penOther->OnBoot();
  EXPECT_EQ(penOther->en_psState, PS_DEFAULT);
}

TEST_F(PuppetBoot, ShutDownRunsOnceAndStopsThePuppet) {
  CLcpPuppetEntity *pen = Create(NewProperties());
  pen->OnBoot();
  CEntity *penBrain = pen->en_henBrain.Get();
  ASSERT_NE(penBrain, nullptr);
  // A handle reads as null once its entity is deleted, so it can show that the brain is gone where
  // the raw pointer could not.
  const Handle<CEntity> henBrain(penBrain);
  pen->OnShutDown();
  EXPECT_EQ(pen->en_psState, PS_SHUT_DOWN);
  EXPECT_EQ(pen->en_pnfNetFlags & PNF_ALIVE, 0u);
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_EQ(pen->en_pmch, nullptr);
  EXPECT_EQ(henBrain.Get(), nullptr);
  EXPECT_EQ(pen->en_ulPuppetExecutionAbilities, 0u);
  // A second shut-down changes nothing.
  pen->en_ulPuppetExecutionAbilities = 5;
  pen->OnShutDown();
  // The 5 written in between survives: the second call does not clear the abilities again.
  EXPECT_EQ(pen->en_ulPuppetExecutionAbilities, 5u);
  pen->Delete();
  // Only the pointer's value is compared here; the deleted puppet is not touched.
  EXPECT_FALSE(plf_pwie->en_cenPuppetsInExisting.Contains(pen));
}

TEST_F(PuppetBoot, ReservedHidingSpotIsForgottenWhenItGoesOrThePuppetEnds) {
  CHidingSpot *phsA = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
  CHidingSpot *phsB = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
  phsA->RegisterWithWorld();
  phsB->RegisterWithWorld();
  CLcpPuppetEntity *pen = Create(NewProperties());
  pen->en_phsReservedHidingSpot = phsA;
  phsA->hs_penReservingPuppet = pen;
  // A different spot is going, so the reservation of phsA must stand.
  pen->OnHidingSpotRemoved(phsB);
  EXPECT_EQ(pen->en_phsReservedHidingSpot, phsA);
  // The test makes no call on the puppet here: deleting a spot registered with the world is enough
  // to clear its pointer.
  obDeleteObject(phsA);
  EXPECT_EQ(pen->en_phsReservedHidingSpot, nullptr);
  // Shut-down gives the spot back.
  pen->en_phsReservedHidingSpot = phsB;
  phsB->hs_penReservingPuppet = pen;
  pen->OnShutDown();
  EXPECT_EQ(pen->en_phsReservedHidingSpot, nullptr);
  EXPECT_EQ(phsB->hs_penReservingPuppet.Get(), nullptr);
  pen->en_phsReservedHidingSpot = phsB;
  phsB->hs_penReservingPuppet = pen;
  // The reservation was set again after the shut-down, so it is now up to Delete() to give the
  // spot back.
  pen->Delete();
  EXPECT_EQ(phsB->hs_penReservingPuppet.Get(), nullptr);
  // Deleted last, when no puppet refers to it any more.
  obDeleteObject(phsB);
}

}  // namespace

namespace {

TEST_F(PuppetBoot, APlacedPuppetLivesStepsAndGoesWithoutACodeGuard) {
  // Taken before anything is created, so reports from the boot, the steps and the deletion all
  // count against the test.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  CPuppetProperties *ppp = NewProperties(Vector3f(0, 1, 0));
  ppp->ep_pppPuppetParams = NewParams();
  CLcpPuppetEntity *pen = Create(ppp);
  const Handle<CEntity> hen(pen);
  pen->OnBoot();
  const Handle<CEntity> henBrain = pen->en_henBrain;
  ASSERT_NE(henBrain.Get(), nullptr);
  // 120 steps of 0.05 s make 6 s of life, with the simulation's time brought up to the clock after
  // each step.
  for (INDEX i = 1; i <= 120; i++) {
    StepTo(Now() + Seconds(0.05f));
    plf_sim.sim_tmCurrent = Now();
  }
  // The handle still leads to the same puppet, so it has not been deleted during the steps and pen
  // may be used.
  ASSERT_EQ(hen.Get(), pen);
  EXPECT_NE(pen->en_pnfNetFlags & PNF_ALIVE, 0u);
  EXPECT_TRUE(pen->IsStepping());
  // Shut down first, then deleted; afterwards the handles to puppet and brain must both be empty.
  pen->OnShutDown();
  pen->Delete();
  EXPECT_EQ(hen.Get(), nullptr);
  EXPECT_EQ(henBrain.Get(), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

}  // namespace
