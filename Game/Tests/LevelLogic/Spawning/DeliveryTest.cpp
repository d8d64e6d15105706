// Spawnee delivery: spawnees stand upright where they are placed, are
// launched with their velocity, and arrive through a spawn delayer that
// faces along the velocity, or in a projectile.

#include "Game/Tests/LevelLogic/Spawning/DeliveryTestSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Game/LevelLogic/Spawning/SpawnDelayerEntity.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Effects/Instances/Effect.h"
#include <numbers>

namespace {

class SpawneeDelivery : public DeliveryFixture {
protected:
  // A configuration whose effect makes the spawner wait for a delayer.
  static Ptr<CSpawnEffectConfiguration> NewDelayedConfig(FLOAT fDelay) {
    Ptr<CSpawnEffectConfiguration> psfc = new (mdTypeOf<CSpawnEffectConfiguration>()) CSpawnEffectConfiguration;
    // The effect has no content of its own; its presence together with the delay is enough to make
    // the spawner use a delayer.
    psfc->sfxc_pefEffect = new (mdTypeOf<CEffect>()) CEffect;
    psfc->sfx_fSpawnDelay = fDelay;
    return psfc;
  }
  // Lists the delayers in the order of the world's entity container. The delay test takes the last
  // one as the newest, so it relies on new entities being added at the end.
  std::vector<CSpawnDelayerEntity *> Delayers(void) const {
    std::vector<CSpawnDelayerEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (auto *pen = dynamic_cast<CSpawnDelayerEntity *>(ecf_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
};

}  // namespace

TEST_F(SpawneeDelivery, ASpawneeFromAPlacementWithPitchAndBankStandsUprightWithTheSameHeading) {
  CSpawnerEntity *pspn = NewSpawner();
  pspn->en_hlcLauncher = new (mdTypeOf<CLauncher>()) CLauncher;  // the given placement counts
  const Vector3f avAngles[] = {Vector3f(0.8f, 0.5f, 0.3f), Vector3f(-2.0f, -1.2f, 1.0f), Vector3f(3.0f, 0.0f, -0.7f),
                               Vector3f(0.0f, 0.3f, 0.0f)};
  for (const Vector3f &vAngles : avAngles) {
    const Quaternion q = mthAnglesToQuaternion(vAngles);
    // The expected heading is read back from the quaternion, not taken from vAngles.x, so both
    // sides of the comparison have gone through the same conversion.
    const FLOAT fHeading = mthQuaternionToAngles(q).x;
    pspn->SpawnOneSpawnee(QuatVect(q, Vector3f(1, 2, 3)), 0, Vector3f(0, 0, 0), FALSE);
    CDlvSpawneeEntity *pen = dynamic_cast<CDlvSpawneeEntity *>(pspn->en_henLastSpawned.Get());
    ASSERT_NE(pen, nullptr);
    const QuatVect qv = pen->GetPlacement();
    DfExpectNear(qv.v, Vector3f(1, 2, 3));
    const Vector3f vResult = mthQuaternionToAngles(qv.q);
    EXPECT_NEAR(vResult.x, fHeading, 1e-4f);
    EXPECT_NEAR(vResult.y, 0.0f, 1e-4f);
    EXPECT_NEAR(vResult.z, 0.0f, 1e-4f);
    // Its up axis is the world's.
    DfExpectNear(qv.q.Rotate(Vector3f(0, 1, 0)), Vector3f(0, 1, 0));
  }
}

TEST_F(SpawneeDelivery, WithNothingToPlaceItElsewhereASpawneeStandsWhereTheSpawnerStands) {
  const QuatVect qvOwner(mthAnglesToQuaternion(Vector3f(1.1f, 0.0f, 0.0f)), Vector3f(-4, 0, 6));
  CSpawnerEntity *pspn = NewSpawner(qvOwner);
  // Falling down finds no floor in an empty world: the placement stays.
  pspn->en_bAutoFallDown = TRUE;
  // Unlike in the test above, no launcher is set here, so the given placement at (9, 9, 9) is
  // ignored. It is far from the spawner's own so that a mix-up would show.
  pspn->SpawnOneSpawnee(QuatVect(Quaternion::Identity(), Vector3f(9, 9, 9)), 0, Vector3f(0, 0, 0), FALSE);
  CDlvSpawneeEntity *pen = dynamic_cast<CDlvSpawneeEntity *>(pspn->en_henLastSpawned.Get());
  ASSERT_NE(pen, nullptr);
  DfExpectNear(pen->GetPlacement().v, Vector3f(-4, 0, 6));
  EXPECT_NEAR(mthQuaternionToAngles(pen->GetPlacement().q).x, 1.1f, 1e-4f);
}

TEST_F(SpawneeDelivery, ALaunchSetsTheSpawneesVelocitiesAndANullSpawneeIsReported) {
  CSpawnerEntity *pspn = NewSpawner();
  pspn->SpawnOneSpawnee(QuatVect::Identity(), 0, Vector3f(1, 7, -2), TRUE);
  CDlvSpawneeEntity *pen = dynamic_cast<CDlvSpawneeEntity *>(pspn->en_henLastSpawned.Get());
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->ds_vLinear, Vector3f(1, 7, -2));
  EXPECT_EQ(pen->ds_vAngular, Vector3f(0, 0, 0));
  // Without the launch flag the spawnee keeps still.
  pspn->SpawnOneSpawnee(QuatVect::Identity(), 1, Vector3f(1, 7, -2), FALSE);
  // The velocity is the same as in the launch above, so the count of 0 is due to the flag alone.
  EXPECT_EQ(dynamic_cast<CDlvSpawneeEntity *>(pspn->en_henLastSpawned.Get())->ds_ctLaunches, 0);

  CLogLines ll(LL_WARNING);
  // A null spawnee ends in a warning, with no attempt to launch it.
  pspn->LaunchSpawnee(nullptr, Vector3f(1, 0, 0), Vector3f(0, 0, 0));
  EXPECT_TRUE(ll.HasPrefix("Spawnee launching requested but given entity handle is NULL ("));
}

TEST_F(SpawneeDelivery, ATeleporterSourceIsMovedInsteadOfASpawneeMade) {
  CSpawnerEntity *pspn = NewSpawner();
  CBaseProperties *pbpTeleported = static_cast<CBaseProperties *>(Keep(new (mdTypeOf<CDlvSpawneeProperties>()) CDlvSpawneeProperties));
  CEntity *penTeleported = pbpTeleported->CreateEntity();
  ASSERT_NE(penTeleported, nullptr);
  pspn->en_henTeleporterSource = penTeleported;
  const QuatVect qv(mthAnglesToQuaternion(Vector3f(0.4f, 0.6f, 0.0f)), Vector3f(5, 1, 5));
  pspn->SpawnOneSpawnee(qv, 0, Vector3f(0, 2, 0), TRUE);
  // The one spawnee in the world is the entity made by hand above. A count of 2 would mean that
  // the spawner had made another beside it.
  ASSERT_EQ(Spawnees().size(), 1u);
  const QuatVect qvMoved = penTeleported->GetPlacement();
  DfExpectNear(qvMoved.v, Vector3f(5, 1, 5));
  // The pitch of 0.6 in the requested placement is dropped here too: a moved entity is stood
  // upright just like a newly made one, and then launched.
  DfExpectNear(qvMoved.q.Rotate(Vector3f(0, 1, 0)), Vector3f(0, 1, 0));
  EXPECT_EQ(static_cast<CDlvSpawneeEntity *>(penTeleported)->ds_vLinear, Vector3f(0, 2, 0));
}

TEST_F(SpawneeDelivery, ADelayedSpawnFacesAlongTheVelocityOrElseAsTheOriginDoes) {
  struct SCase {
    Vector3f c_vVelocity;
    FLOAT c_fHeading;
    FLOAT c_fPitch;
  };
  const FLOAT fHalfPi = std::numbers::pi_v<FLOAT> / 2.0f;
  // Forward is -z and the heading grows towards -x. The velocity (-4, 4, 0) therefore points a
  // quarter turn from forward, heading pi/2, and rises 4 over a horizontal 4, pitch pi/4. A
  // vertical velocity has no horizontal part to take a heading from, so 0 is expected and not the
  // origin's 0.5.
  const SCase acCases[] = {
    {Vector3f(0, 0, 0), 0.5f, 0.2f},                            // the origin's forward axis
    {Vector3f(0, 0, -4), 0.0f, 0.0f},                           // along the velocity
    {Vector3f(-4, 4, 0), fHalfPi, std::numbers::pi_v<FLOAT> / 4.0f},
    {Vector3f(0, 5, 0), 0.0f, fHalfPi},                         // straight up: heading 0
    {Vector3f(0, -0.5f, 0), 0.0f, -fHalfPi},
  };
  CSpawnerEntity *pspn = NewSpawner();
  pspn->en_sfcSpawnEffectConfig = NewDelayedConfig(2.0f);
  // Heading 0.5 and pitch 0.2 are what the case with zero velocity expects back. The bank of 0.9
  // must not disturb either of them.
  pspn->en_qvSpawnOrigin = QuatVect(mthAnglesToQuaternion(Vector3f(0.5f, 0.2f, 0.9f)), Vector3f(3, 0, 1));
  for (const SCase &c : acCases) {
    pspn->en_vSpawnVelocity = c.c_vVelocity;
    // The delayer gets its spawnee index from this count. Setting it in each round keeps the
    // expected index at 7, whatever an earlier spawn did to the count.
    pspn->en_ctSpawned = 7;
    // Delayers of earlier rounds are still in the world, so the test checks that their number
    // grows by one, not that it is one.
    const size_t ctBefore = Delayers().size();
    pspn->SpawnAtOrigin();
    ASSERT_EQ(Delayers().size(), ctBefore + 1);
    CSpawnDelayerEntity *pen = Delayers().back();
    const Vector3f vAngles = mthQuaternionToAngles(pen->en_qvSpawnLocation.q);
    EXPECT_NEAR(vAngles.x, c.c_fHeading, 1e-3f);
    EXPECT_NEAR(vAngles.y, c.c_fPitch, 1e-3f);
    DfExpectNear(pen->en_qvSpawnLocation.v, Vector3f(3, 0, 1));
    EXPECT_EQ(pen->en_iSpawnee, 7.0f);
    EXPECT_EQ(pen->en_vVelocity, c.c_vVelocity);
    EXPECT_EQ(pen->en_fSpawnDelayTime, 2.0f);
  }
  // Nothing is spawned until the delayers act.
  EXPECT_TRUE(Spawnees().empty());
}

TEST_F(SpawneeDelivery, ProjectileParametersSendTheSpawneeInAProjectile) {
  CSpawnerEntity *pspn = NewSpawner();
  Ptr<CSpawnEffectConfiguration> psfc = new (mdTypeOf<CSpawnEffectConfiguration>()) CSpawnEffectConfiguration;
  CBaseProjectileParams *pbp = new (mdTypeOf<CBaseProjectileParams>()) CBaseProjectileParams;
  pbp->bp_pmcModel = tstBoxMechanismModel(0.2f);
  psfc->sfxc_pgppProjectileParams = pbp;
  pspn->en_sfcSpawnEffectConfig = psfc;
  CFormationMarkerProperties *pfmpSource = PlaceMarker(Vector3f(0, 0, 0));
  // The spawn source is set because the projectile has to name it as its inflictor, which is
  // checked below.
  pspn->en_henSpawnSource = pfmpSource->GetEntity();
  pspn->DeliverSpawnee(QuatVect(Quaternion::Identity(), Vector3f(0, 3, 0)), Vector3f(0, 3, -4), 4);
  // Delivery makes only the projectile at this point; the spawnee does not exist yet.
  EXPECT_TRUE(Spawnees().empty());
  CGenericProjectileEntity *ppr = nullptr;
  for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
    if (auto *pen = dynamic_cast<CGenericProjectileEntity *>(ecf_pwo->wo_cenEntities[i])) ppr = pen;
  }
  ASSERT_NE(ppr, nullptr);
  EXPECT_EQ(ppr->en_pbppProjectileParams.Get(), psfc->sfxc_pgppProjectileParams.Get());
  // The launch velocity is the length of the vector (0, 3, -4): the square root of 9 + 16, which
  // is 5.
  EXPECT_FLOAT_EQ(ppr->en_fLaunchVelocity, 5.0f);
  EXPECT_EQ(ppr->en_fFireingPower, 1.0f);
  EXPECT_EQ(ppr->en_diInflictor.di_henInflictor.Get(), pfmpSource->GetEntity());
  DfExpectNear(ppr->GetPlacement().v, Vector3f(0, 3, 0));
}

TEST_F(SpawneeDelivery, AMarkersLauncherTurnsTheOriginAsItsPickedMarkerUnlessAllMarkersAreGone) {
  CSpawnerEntity *pspn = NewSpawner();
  CMarkersLauncher *pml = new (mdTypeOf<CMarkersLauncher>()) CMarkersLauncher;
  pspn->en_hlcLauncher = pml;
  const Quaternion qMarker = mthAnglesToQuaternion(Vector3f(1.3f, 0.0f, 0.0f));
  CFormationMarkerProperties *pfmp = PlaceMarker(Vector3f(0, 0, -20), qMarker);
  // With a single marker in the list the weighted pick has one possible outcome, so the test does
  // not depend on random numbers.
  AddMarker(pml->ml_wfmWeightedFormationMarkers, pfmp, 1);
  // The origin's heading of -0.4 differs clearly from the marker's 1.3, so the spawnee's heading
  // tells which of the two was used.
  const Quaternion qOrigin = mthAnglesToQuaternion(Vector3f(-0.4f, 0.0f, 0.0f));
  pspn->en_qvSpawnOrigin = QuatVect(qOrigin, Vector3f(0, 0, 0));
  pspn->SpawnSourceAndSpawnEffect();
  // The launch pitch is in radians: pi/4, or 45 degrees.
  EXPECT_NEAR(pspn->en_fLaunchPitch, 0.7853982f, 1e-7f);
  // The spawnee stands at the origin turned as the marker, launched at it.
  ASSERT_EQ(Spawnees().size(), 1u);
  CDlvSpawneeEntity *pen = Spawnees()[0];
  EXPECT_NEAR(mthQuaternionToAngles(pen->GetPlacement().q).x, 1.3f, 1e-4f);
  DfExpectNear(pen->GetPlacement().v, Vector3f(0, 0, 0));
  // The marker lies at z = -20 as seen from the origin, so a launch towards it needs a negative z.
  // The exact speed is left open.
  EXPECT_LT(pen->ds_vLinear.z, -1.0f);

  pfmp->DeleteEntity();
  // The first run turned the origin to the marker's heading of 1.3. It is set back here, or the
  // -0.4 expected below could not come out even with the marker gone.
  pspn->en_qvSpawnOrigin = QuatVect(qOrigin, Vector3f(0, 0, 0));
  pspn->SpawnSourceAndSpawnEffect();
  ASSERT_EQ(Spawnees().size(), 2u);
  pen = Spawnees()[1];
  EXPECT_NEAR(mthQuaternionToAngles(pen->GetPlacement().q).x, -0.4f, 1e-4f);
  // With no marker left there is nothing to aim at, so the spawnee is still made but stays without
  // velocity.
  EXPECT_EQ(pen->ds_vLinear, Vector3f(0, 0, 0));
}

TEST_F(SpawneeDelivery, ATemplateThatCannotBeMadeEndsTheSpawningInsteadOfRetryingWithoutEnd) {
  for (SpawningType st : {ST_MANUAL, ST_SIMPLE}) {
    CSpawnerEntity *pspn = NewSpawner();
    // No class is registered for these properties here.
    CEntityProperties *pep = Keep(new (mdTypeOf<CParticleEffectProperties>()) CParticleEffectProperties);
    // The test rests on this: with no entity class for the properties, each attempt to create a
    // spawnee fails.
    ASSERT_EQ(CEntityClass::FindClassOfProperties(pep), nullptr);
    pspn->en_hepSpawnProperties = pep;
    // A new capture in each round starts the count of messages from zero for that spawning type.
    CLogLines ll(LL_INFO);
    pspn->en_stSpawningType = st;
    const Handle<CEntity> hen = pspn->CommonEntryPoint();
    EXPECT_EQ(hen.Get(), nullptr);
    // Each failed try logs this message once, so counting the messages counts the tries.
    const INDEX ctTried = ll.Count(LL_INFO, "Spawner::SpawnOneSpawnee(): Entity can't be spawned");
    EXPECT_GE(ctTried, 1) << st;
    // Each spawn counts when it starts: the tries end with the total.
    EXPECT_LE(ctTried, pspn->en_ctTotal + 1) << st;
    // The spawner has to come to rest by itself even though it never produced an entity.
    EXPECT_EQ(pspn->en_ssState, SS_INACTIVE);
  }
}
