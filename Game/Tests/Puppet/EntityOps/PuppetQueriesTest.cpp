// What the entity framework asks of a puppet, with and without parameters:
// usage, piercing, auto aim, damage pushes, velocities, destruction, the
// spawner that uses it, its cameras and the entities that act for it.
#include "Engine/Reflection/Types/DataType.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Tests/Environment/CameraControls/CameraDatabaseScope.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Entities/RelatedEntities.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Extends the damage fixture with a way to take a puppet's parameters away, so that the same query
// can be asked with them and with its fallback.
class PuppetQueries : public PuppetDamageFixture {
protected:
  // The puppet without its parameters (the fixture's puppets have them).
  static void DropParams(CDmgTestPuppet *pen) { pen->en_pppPuppetParams = nullptr; }
};

TEST_F(PuppetQueries, ParametersOrTheirFallbacksAnswerTheQueries) {
  // Resilience is health, at least 0, plus armor, times the multiplier: (40 + 10) x 2 = 100, and
  // (0 + 10) x 0.5 = 5 for a health of -30. Without parameters the multiplier counts as 1, which
  // gives 40 + 10 = 50 and 0 + 0 = 0.
  struct SCase {
    BOOL bParams;
    SLONG slHealth, slArmor;
    FLOAT fResilienceMultiplier, fImpulseMultiplier;
    BOOL bForcesExplosion, bAutoAimable;
    FLOAT fResilience, fImpulse;
    BOOL bExplodes, bAimable;
  };
  const SCase acases[] = {
    {TRUE, 40, 10, 2.0f, 3.0f, TRUE, FALSE, 100.0f, 3.0f, TRUE, FALSE},
    {TRUE, -30, 10, 0.5f, 0.0f, FALSE, TRUE, 5.0f, 0.0f, FALSE, TRUE},  // health below 0 counts as 0
    {FALSE, 40, 10, 2.0f, 3.0f, TRUE, FALSE, 50.0f, 1.0f, FALSE, TRUE},
    {FALSE, -30, 0, 2.0f, 3.0f, TRUE, FALSE, 0.0f, 1.0f, FALSE, TRUE},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "params " << c.bParams << " health " << c.slHealth);
    CDmgTestPuppet *pen = NewPuppet(100, c.slArmor);
    pen->en_slHealth.Set(c.slHealth);
    // Needed for the aim checks: a puppet that is not evil is no target, and the auto-aim
    // parameter could then not show its effect.
    pen->en_baAlignment = BA_EVIL;
    // Filled in even for the cases that drop the parameters afterwards. Those values are the
    // opposite of the fallbacks, so an answer that still read them would fail.
    CPuppetBodyParams &pbp = pen->dtp_ppp->pp_pbpBody;
    pbp.pbp_fPiercingProjectileResilianceMultiplier = c.fResilienceMultiplier;
    pbp.pbp_fDamageImpulseMultiplier = c.fImpulseMultiplier;
    pbp.pbp_bForcesPiercingProjectileToExplode = c.bForcesExplosion;
    pbp.pbp_bAutoAimable = c.bAutoAimable;
    if (!c.bParams) DropParams(pen);
    EXPECT_FLOAT_EQ(pen->GetPiercingProjectileResilience(), c.fResilience);
    EXPECT_FLOAT_EQ(pen->GetDamageImpulseMultiplier(), c.fImpulse);
    EXPECT_EQ(pen->ForcesPiercingProjectileToExplode(), c.bExplodes);
    EXPECT_EQ(pen->IsAutoAimable(), c.bAimable);
    EXPECT_EQ(pen->IsAimable(), c.bAimable);
  }
}

TEST_F(PuppetQueries, OnlyLivingVulnerableEvilPuppetsAreAimedAt) {
  struct SCase {
    EBrainAligment ba;
    BOOL bAlive, bInvulnerable, bAimable;
  };
  const SCase acases[] = {
    {BA_EVIL, TRUE, FALSE, TRUE},   {BA_GOOD, TRUE, FALSE, FALSE},   {BA_NEUTRAL, TRUE, FALSE, FALSE},
    {BA_EVIL, FALSE, FALSE, FALSE}, {BA_EVIL, TRUE, TRUE, FALSE},
  };
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  // The fallback for missing parameters is "aimable", which leaves alignment and flags to decide
  // alone.
  DropParams(pen);
  for (const SCase &c : acases) {
    pen->en_baAlignment = c.ba;
    // Assigns the whole flag word instead of adding bits, so nothing from the case before remains.
    // A dead puppet is one without PNF_ALIVE.
    pen->en_pnfNetFlags = (c.bAlive ? (ULONG)PNF_ALIVE : 0UL) | (c.bInvulnerable ? (ULONG)PNF_INVULNERABILITY : 0UL);
    EXPECT_EQ(pen->IsAutoAimable(), c.bAimable) << c.ba << " alive " << c.bAlive << " invulnerable " << c.bInvulnerable;
  }
}

TEST_F(PuppetQueries, UsageFollowsItsFlagAndReachesThePlayersUse) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  EXPECT_EQ(pen->GetUsageFlags(), 0UL);
  pen->EnableUsage();
  EXPECT_NE(pen->en_pnfNetFlags & PNF_CAN_BE_USED, 0UL);
  // While the usage flag is set, GetUsageFlags returns the same value as GetManipulationFlags;
  // otherwise it returns 0.
  EXPECT_EQ(pen->GetManipulationFlags(), 9UL);
  EXPECT_EQ(pen->GetUsageFlags(), 9UL);
  pen->DisableUsage();
  EXPECT_EQ(pen->en_pnfNetFlags & PNF_CAN_BE_USED, 0UL);
  EXPECT_EQ(pen->GetUsageFlags(), 0UL);
}

TEST_F(PuppetQueries, OnlySpawnersUseThePuppetAsTheirSource) {
  CSpawnerEntity *pspn = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(pspn);
  CDmgTestPuppet *penOther = NewPuppet(100, 0);
  CDmgTestPuppet *pen = NewPuppet(100, 0);

  // Setting the source directly stores the spawner but does not count as a request.
  pen->SetSpawnSource(pspn);
  EXPECT_EQ(pen->en_henSpawnerThatUsesUs.Get(), pspn);
  EXPECT_EQ(pen->en_ctSpawnSourceRequests, 0);
  // An entity that is not a spawner is not merely ignored: it clears the spawner stored before.
  pen->SetSpawnSource(penOther);
  EXPECT_EQ(pen->en_henSpawnerThatUsesUs.Get(), nullptr);

  // Requests from a non-spawner or from null change neither the handle nor the count.
  pen->RequestSpawnSource(penOther);
  pen->RequestSpawnSource(nullptr);
  EXPECT_EQ(pen->en_henSpawnerThatUsesUs.Get(), nullptr);
  EXPECT_EQ(pen->en_ctSpawnSourceRequests, 0);
  // Requests are counted, not spawners: the same one asking twice makes 2.
  pen->RequestSpawnSource(pspn);
  pen->RequestSpawnSource(pspn);
  EXPECT_EQ(pen->en_henSpawnerThatUsesUs.Get(), pspn);
  EXPECT_EQ(pen->en_ctSpawnSourceRequests, 2);
}

TEST_F(PuppetQueries, DestroyedMeansExplodedHere) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  EXPECT_FALSE(pen->IsDestroyed());
  pen->en_pnfNetFlags |= PNF_EXPLODED;  // the synchronised flag alone is not enough
  EXPECT_FALSE(pen->IsDestroyed());
  // The local flag tips the answer. Both flags are set from here on.
  pen->en_plfLocalFlags |= PLF_EXPLODED;
  EXPECT_TRUE(pen->IsDestroyed());
}

TEST_F(PuppetQueries, AKillFromOutsideIsAPiercingOneBlamedOnItsSource) {
  CDmgTestPuppet *penSource = NewPuppet(100, 0);
  CDmgTestPuppet *pen = NewPuppet(100, 50);
  // The first three arguments are the direction, which must come back unchanged as the last damage
  // direction. One call has to kill despite full health and 50 armor.
  pen->KillFromDirection(0, 0, 1, IDENT("Crossbow"), penSource);
  EXPECT_EQ(pen->en_pnfNetFlags & PNF_ALIVE, 0UL);
  EXPECT_EQ(pen->en_dmtDeathDamageType, DMT_PIERCING);
  EXPECT_EQ(pen->en_henLastDamager.Get(), penSource);
  EXPECT_EQ(pen->en_vLastDamageDirectionAbs, Vector3f(0, 0, 1));
}

TEST_F(PuppetQueries, RelatedEntitiesAreFilteredByClass) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  CDmgTestBrain *pbr = new (mdTypeOf<CDmgTestBrain>()) CDmgTestBrain;
  wldAddEntity(pbr);
  CFoeManagerEntity *pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
  wldAddEntity(pfm);
  CBehaviorEntity *penBehavior = new (mdTypeOf<CBehaviorEntity>()) CBehaviorEntity;
  wldAddEntity(penBehavior);
  // The brain already knows the puppet, but the puppet does not know the brain yet. The first
  // check below relies on this: gathering follows the puppet's own handle, not the one pointing
  // back at it.
  pbr->en_henPuppet = pen;
  pbr->en_henFoeManager = pfm;
  pbr->en_henBehavior = penBehavior;

  // Returns the gathered entities in the order found, so the comparisons check the order too:
  // puppet, brain, foe manager, behavior.
  const auto Gather = [&](CDataType *pdt) {
    CRelatedEntities re(pdt);
    pen->GatherRelatedEntities(re);
    std::vector<CEntity *> apen;
    for (INDEX i = 0; i < re.re_cenEntities.Count(); i++) apen.push_back(re.re_cenEntities[i]);
    return apen;
  };
  // Without a brain the puppet stands alone.
  EXPECT_EQ(Gather(nullptr), std::vector<CEntity *>({pen}));
  pen->en_henBrain = pbr;
  struct SCase {
    CDataType *pdt;
    std::vector<CEntity *> apen;
  };
  // Null means no filter. A type also lets its derived classes through: the base entity type
  // admits all four, and CPuppetEntity admits the test's own puppet class. A type that nothing
  // matches gives an empty list, not an error.
  const SCase acases[] = {
    {nullptr, {pen, pbr, pfm, penBehavior}},
    {mdTypeOf<SBaseEntity>(), {pen, pbr, pfm, penBehavior}},
    {mdTypeOf<CPuppetEntity>(), {pen}},
    {mdTypeOf<CBrainEntity>(), {pbr}},
    {mdTypeOf<CFoeManagerEntity>(), {pfm}},
    {mdTypeOf<CSpawnerEntity>(), {}},
  };
  for (const SCase &c : acases) {
    EXPECT_EQ(Gather(c.pdt), c.apen) << (c.pdt != nullptr ? c.pdt->GetNameText() : "any");
  }
  // A foe manager that is gone is skipped.
  pfm->Delete();
  // The brain's handle to the deleted manager no longer yields an entity; the behavior after it
  // must still be reached.
  EXPECT_EQ(Gather(nullptr), std::vector<CEntity *>({pen, pbr, penBehavior}));
  pen->en_henBrain = Handle<CEntity>();
}

// Adds a loose dynamic body, not attached to any puppet. A test that lends it to a puppet through
// en_pbo must take it back before TearDown, which disposes of the body first and the world
// afterwards.
class PuppetBodyQueries : public PuppetQueries {
protected:
  CDynamicBody *pbq_pbo = nullptr;
  void SetUp(void) override {
    PuppetQueries::SetUp();
    pbq_pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  }
  void TearDown(void) override {
    pbq_pbo->DeleteSubtree();
    PuppetQueries::TearDown();
  }
};

TEST_F(PuppetBodyQueries, VelocitiesAreTheBodysAndSettingOneLaunches) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  // Filled with 9s to prove that the getters write a zero when there is no body, instead of
  // leaving the argument alone.
  Vector3f v(9, 9, 9);
  pen->GetLinearVelocity(v);
  EXPECT_EQ(v, Vector3f(0, 0, 0));
  pen->GetAngularVelocity(v);
  EXPECT_EQ(v, Vector3f(0, 0, 0));
  // Without a body the puppet still counts as launched.
  pen->SetLinearVelocity(1, 2, 3);
  pen->SetAngularVelocity(1, 2, 3);
  EXPECT_NE(pen->en_pnfNetFlags & PNF_LAUNCHED, 0UL);

  // Cleared so that the check after the next calls sees a flag set with a body present, not the
  // one from above.
  pen->en_pnfNetFlags &= ~(ULONG)PNF_LAUNCHED;
  pen->en_pbo = pbq_pbo;
  pen->SetLinearVelocity(1, 2, 3);
  pen->SetAngularVelocity(0, 4, 0);
  EXPECT_NE(pen->en_pnfNetFlags & PNF_LAUNCHED, 0UL);
  pen->GetLinearVelocity(v);
  EXPECT_EQ(v, Vector3f(1, 2, 3));
  pen->GetAngularVelocity(v);
  EXPECT_EQ(v, Vector3f(0, 4, 0));
  // The angular velocity does not launch.
  pen->en_pnfNetFlags &= ~(ULONG)PNF_LAUNCHED;
  pen->SetAngularVelocity(0, 0, 0);
  EXPECT_EQ(pen->en_pnfNetFlags & PNF_LAUNCHED, 0UL);
  // TearDown deletes the body, so the puppet must not keep pointing to it.
  pen->en_pbo = nullptr;
}

TEST_F(PuppetBodyQueries, EveryPushResynchronisesButOnlyTheAuthorityMovesAMechanismPart) {
  // The cases that are not a client run in this saved state, so it has to hold the authority for
  // the first case to push.
  const SNetworkState nsSaved = netGetState();
  SNetworkState nsClient;
  nsClient.ns_bInterface = TRUE;
  nsClient.ns_bConnectedClient = TRUE;
  struct SCase {
    BOOL bClient, bMechanism, bPart;
    BOOL bPushed;
  };
  // The push needs all three: authority, a mechanism and a part that was hit. Each later case
  // lacks exactly one of them.
  const SCase acases[] = {
    {FALSE, TRUE, TRUE, TRUE},
    {TRUE, TRUE, TRUE, FALSE},
    {FALSE, FALSE, TRUE, FALSE},
    {FALSE, TRUE, FALSE, FALSE},
  };
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  pbq_pbo->SetMass(CPrimitiveDesc(PRT_BOX, 1, 1, 1), 2.0f);
  // Starts just below the top of a byte so that the four pushes run over it: 255, 0, 1, 2. Being a
  // UBYTE, ubExpected wraps the same way.
  pen->en_ctClientVelocitySyncTrigger = 254;
  UBYTE ubExpected = 254;
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "client " << c.bClient << " mechanism " << c.bMechanism << " part " << c.bPart);
    // Stops the body, so that an upward speed after the call comes from this case's push.
    pbq_pbo->bo_vVelocity = Vector3f(0, 0, 0);
    netSetState(c.bClient ? nsClient : nsSaved);
    // Having a mechanism is what counts here: this one is empty and does not contain the body that
    // is pushed.
    pen->en_pmch = c.bMechanism ? pmch : nullptr;
    pen->ApplyDamageImpulse(c.bPart ? pbq_pbo : nullptr, pbq_pbo->GetAbsolutePlacement().v, Vector3f(0, 10, 0));
    // Mechanism and role are taken back right after the call, so they are in force during the push
    // alone and pmch can be deleted at the end with no puppet pointing to it.
    pen->en_pmch = nullptr;
    netSetState(nsSaved);
    ubExpected++;
    EXPECT_EQ(pen->en_ctClientVelocitySyncTrigger, ubExpected);
    EXPECT_EQ(pbq_pbo->bo_vVelocity.y > 0.0f, c.bPushed);
  }
  // 254 + 4 pushes wrapped through 0.
  EXPECT_EQ(pen->en_ctClientVelocitySyncTrigger, 2);
  memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
}

TEST_F(PuppetQueries, CamerasAreFoundAgainByTheirNames) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  CCameraDatabaseScope cds;
  CCameraControl *pcc = cds.Add("Chase");
  CCameras &cams = pen->dtp_ppp->pp_cCameras;
  cams.pp_id3rdPersonCamera = IDENT("Chase");
  cams.pp_id3rdPersonDeathCamera = IDENT("Nowhere");
  // Holds a valid control beforehand, so the null expected below shows that a name without a match
  // clears the handle.
  pen->en_hcc3rdPersonDeathCamera = pcc;
  pen->RefindCameras();
  EXPECT_EQ(pen->en_hcc3rdPersonCamera.Get(), pcc);
  EXPECT_EQ(pen->en_hcc3rdPersonRideCamera.Get(), nullptr);  // no name
  EXPECT_EQ(pen->en_hcc3rdPersonDeathCamera.Get(), nullptr);  // no such control
  // Without parameters the handles stay.
  DropParams(pen);
  // Renamed so that a search for "Chase" would now fail and empty the handle. That it stays proves
  // no search took place.
  pcc->cc_idName = IDENT("Other");
  pen->RefindCameras();
  EXPECT_EQ(pen->en_hcc3rdPersonCamera.Get(), pcc);
}

}  // namespace
