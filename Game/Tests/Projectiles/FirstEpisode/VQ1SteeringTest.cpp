// The first-episode kinds' set-up and target updates: the Beast ball's
// speed and turn by where its target is and its random weave, the Demon
// fireball racing round to a target behind it and its bank, the big ball's
// fuse, the larva tail rocket kept level while it sinks, and steering that
// ends when the target is gone or the kind is unknown.
#include "Game/Tests/Projectiles/FirstEpisode/VQ1SteeringSupport.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <cmath>

namespace {
// Checks what each projectile kind sets up at launch and what its target updates then ask for.
// Most tests call StepSteering by hand while the world's time stands still, so an update that is
// not yet due has to be made due by setting en_tmNextUpdate to the current time. Targets are moved
// or removed directly between steps, and the wanted speed and rates are read from the entity. A
// few tests run real ticks instead, to see the fuse, the sinking path and the end of steering in
// the world.
constexpr FLOAT SPT_PI = 3.14159265358979f;

class VQ1SteeringKinds : public VQ1SteeringFixture {};

const QuatVect _qvAhead(Quaternion::Identity(), Vector3f(0, 30, 0));
}  // namespace

TEST_F(VQ1SteeringKinds, EachKindSetsUpItsBodyRatesAndStepping) {
  struct SCase {
    VQ1ProjectileType sprt;
    BOOL bGravity;
    FLOAT fFactor, fRotate;
    BOOL bLockedOn, bSteps;
  };
  // The turning rates are in radians per second: 3.0543263 is 175 degrees, 3.4906588 is 200,
  // 1.7453294 is 100 and 4.7996554 is 275.
  const SCase acs[] = {
    {SPRT_BEAST_PROJECTILE, FALSE, 30.0f, 3.0543263f, FALSE, TRUE},
    {SPRT_DEMON_FIREBALL, FALSE, 90.0f, 3.4906588f, TRUE, TRUE},
    {SPRT_BEAST_BIG_PROJECTILE, FALSE, 90.0f, 1.7453294f, TRUE, TRUE},
    {SPRT_LARVA_TAIL_PROJECTILE, TRUE, 0.0f, 4.7996554f, FALSE, TRUE},
  };
  CWitFoePuppet *penTarget = Target(Vector3f(0, 30, -100));
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.sprt);
    CGenericProjectileEntity *pen = Fire(cs.sprt, _qvAhead);
    ASSERT_NE(pen->en_pbo, nullptr);
    EXPECT_EQ(pen->en_henSeekingPuppet.Get(), penTarget);
    // The flag means no gravity, so a clear flag is what counts as gravity here; only the larva's
    // tail rocket has it clear.
    EXPECT_EQ((pen->en_pbo->as_ulFlags & ASF_NOGRAVITY) == 0, cs.bGravity);
    EXPECT_EQ(pen->en_pbo->bo_fFrictionMultiplier, 0.0f);
    EXPECT_FLOAT_EQ(pen->en_fGuidedMaxSpeedFactor, cs.fFactor);
    EXPECT_FLOAT_EQ(pen->en_fRotateSpeed, cs.fRotate);
    EXPECT_EQ(pen->en_bLockedOn, cs.bLockedOn);
    // The first update is due at the moment of launch, which is why other tests can call
    // StepSteering right after Fire and see its effect.
    EXPECT_EQ(pen->en_tmNextUpdate, tim_tmCurrentTime);
    EXPECT_EQ(pen->IsStepping(), cs.bSteps);
  }

  // The larva's rocket starts level, keeping its heading.
  const QuatVect qvTilted(mthAnglesToQuaternion(Vector3f(0.5f, 0.4f, 0.3f)), Vector3f(0, 30, 0));
  sftExpectNear(Angles(Fire(SPRT_LARVA_TAIL_PROJECTILE, qvTilted)), Vector3f(0.5f, 0, 0), 1e-4f, "levelled");

  // The plasma keeps its launch velocity for its four bounces.
  CGenericProjectileEntity *penPlasma = Fire(SPRT_LARVA_PLASMA, _qvAhead, 25.0f);
  EXPECT_EQ(penPlasma->en_iRebounds, 4);
  sftExpectNear(penPlasma->en_vVelocityBeforeBounce, penPlasma->en_pbo->GetLinearVelocity(), 1e-4f, "plasma");
  EXPECT_NEAR(Length(penPlasma->en_vVelocityBeforeBounce), 25.0f, 1e-3f);
}

TEST_F(VQ1SteeringKinds, UnknownKindsAndCannonBallsDoNotSteer) {
  Target(Vector3f(0, 30, -100));
  // Fire casts the number to the enum unchecked, so 17 and -5 reach the set-up as they are. The
  // target stands in plain reach, so an empty seeking handle shows that these kinds take none.
  for (INDEX iType : {(INDEX)SPRT_NONE, (INDEX)SPRT_CANNON, (INDEX)17, (INDEX)-5}) {
    SCOPED_TRACE(iType);
    CGenericProjectileEntity *pen = Fire(iType, _qvAhead);
    EXPECT_FALSE(pen->IsStepping());
    EXPECT_EQ(pen->en_henSeekingPuppet.Get(), nullptr);
    EXPECT_EQ(pen->en_fRotateSpeed, 0.0f);
    EXPECT_EQ(pen->en_iRebounds, 0);
  }
}

TEST_F(VQ1SteeringKinds, BeastBallSpeedAndTurnFollowWhereItsTargetIs) {
  struct SCase {
    Vector3f vTarget;  // from the ball, which faces -z
    FLOAT fSpeed, fRotate;
    BOOL bWeaves;
  };
  const SCase acs[] = {
    // Dead ahead at 150 m: 1.0 * 30 * 1.5.
    {Vector3f(0, 0, -150), 45.0f, 1.5f * 1.3090074f, TRUE},
    // Straight behind at 50 m: it turns at its full rate and climbs.
    {Vector3f(0, 0, 50), 15.0f, 1.3090074f, FALSE},
  };
  for (const SCase &cs : acs) {
    CGenericProjectileEntity *pen = Fire(SPRT_BEAST_PROJECTILE, _qvAhead);
    CWitFoePuppet *penTarget = Target(_qvAhead.v + cs.vTarget);
    // The target is made after the shot, so it is put into the handle by hand.
    pen->en_henSeekingPuppet = Handle<CEntity>(penTarget);
    mthSetRandomSeed(0x12345678UL, 0x9ABCDEF0UL);
    // The generator's state serves as a witness: if it is unchanged after the step, no random
    // number was drawn and the ball did not weave.
    const SRandomState rsBefore = mth_rsRandom;
    pen->StepSteering();
    EXPECT_FLOAT_EQ(pen->en_fDesiredVelocity, cs.fSpeed);
    EXPECT_FLOAT_EQ(pen->en_fRotateSpeed, cs.fRotate);
    EXPECT_EQ(pen->en_tmNextUpdate, timAddTime(tim_tmCurrentTime, 0.1f));
    EXPECT_EQ(mth_rsRandom.rs_ulA != rsBefore.rs_ulA, cs.bWeaves);
    if (!cs.bWeaves) {
      // Straight behind, left and right are equally near, so only the size of the heading rate is
      // checked. It is still limited by the rate from the set-up, 3.0543263, and not by the
      // 1.3090074 this update has just stored.
      EXPECT_NEAR(std::fabs(pen->en_vDesiredAngularVelocityEul.x), 3.0543263f, 1e-5f);
      EXPECT_NEAR(pen->en_vDesiredAngularVelocityEul.y, SPT_PI / 4.5f, 1e-5f);
    }
    EXPECT_EQ(pen->en_vDesiredAngularVelocityEul.z, 0.0f);
    // Without this the next case's ball, fired from the same place, could find the old target.
    Remove(penTarget);
  }
}

TEST_F(VQ1SteeringKinds, BeastBallAimsAndWeavesWithTwoDrawsInOrder) {
  CGenericProjectileEntity *pen = Fire(SPRT_BEAST_PROJECTILE, _qvAhead);
  const Vector3f vTo(-10, 5, -100);
  pen->en_henSeekingPuppet = Handle<CEntity>(Target(_qvAhead.v + vTo));
  mthSetRandomSeed(0x12345678UL, 0x9ABCDEF0UL);
  // The expected draws come from a copy, so the real generator is still at the seed when
  // StepSteering runs. The first draw belongs to the heading and the second to the pitch.
  SRandomState rs = mth_rsRandom;
  const FLOAT r1 = mthRndFOf(rs), r2 = mthRndFOf(rs);
  pen->StepSteering();

  const FLOAT fDist = Length(vTo);
  // The target is 10 m to the left and 5 m up at 100 m ahead. That gives h = 0.0997 and p = 0.05,
  // so k is about 0.968, the new turning rate about 1.943 and the wanted speed about 29.7. Over
  // the 0.1 s to the next update the aim asks for rates of 0.997 and 0.4996, before the weave is
  // added.
  const FLOAT h = std::atan2(10.0f, 100.0f), p = std::atan2(5.0f, 100.0f);
  const FLOAT k = (SPT_PI - h) / SPT_PI, q = fDist / 50.0f;
  const FLOAT fRotate = (1 + 0.5f * k) * 1.3090074f;
  EXPECT_FLOAT_EQ(pen->en_fRotateSpeed, fRotate);
  EXPECT_NEAR(pen->en_fDesiredVelocity, (0.5f + 0.5f * k) * 30.0f * (fDist / 100.0f), 1e-4f);
  // The heading rate reaches its old limit; the pitch rate its new one.
  EXPECT_NEAR(pen->en_vDesiredAngularVelocityEul.x, std::min(h / 0.1f, 3.0543263f) + (r1 - 0.5f) * SPT_PI * q, 1e-4f);
  EXPECT_NEAR(pen->en_vDesiredAngularVelocityEul.y,
              std::min(p / 0.1f, 1.5f * fRotate) + (r2 - 0.5f) * (SPT_PI / 2) * q, 1e-4f);
  // Equal states prove that exactly two numbers were drawn; a third draw would shift every later
  // random result.
  EXPECT_EQ(mth_rsRandom.rs_ulA, rs.rs_ulA);
  EXPECT_EQ(mth_rsRandom.rs_ulB, rs.rs_ulB);
}

TEST_F(VQ1SteeringKinds, DemonFireballRacesRoundToATargetBehindAndLosesItsBankOnce) {
  const QuatVect qvBanked(mthAnglesToQuaternion(Vector3f(0.3f, 0.2f, 0.5f)), Vector3f(0, 30, 0));
  CGenericProjectileEntity *pen = Fire(SPRT_DEMON_FIREBALL, qvBanked);
  const Vector3f vForward = prjLaunchDirection(qvBanked.q);
  // The target is placed along the launch direction itself, so it is exactly behind although the
  // ball is turned and pitched.
  CWitFoePuppet *penTarget = Target(qvBanked.v - vForward * 50.0f);
  pen->en_henSeekingPuppet = Handle<CEntity>(penTarget);

  // Behind: ten times the facing speed, the climb at 400°/s, the bank gone
  // as it leaves the cone it was locked in.
  pen->StepSteering();
  // The factor 90 from the set-up times ten; the update ahead of the target below brings it back
  // to 90.
  EXPECT_FLOAT_EQ(pen->en_fDesiredVelocity, 900.0f);
  EXPECT_FLOAT_EQ(pen->en_vDesiredAngularVelocityEul.y, 6.981317f);
  EXPECT_NEAR(std::fabs(pen->en_vDesiredAngularVelocityEul.x), 5.0f, 1e-6f);
  EXPECT_FALSE(pen->en_bLockedOn);
  sftExpectNear(Angles(pen), Vector3f(0.3f, 0.2f, 0.0f), 1e-4f, "bank removed");

  // Still out of the cone: a bank it takes now stays.
  pen->SetPlacement(qvBanked);
  // The last step put the next update later and time has not moved, so without this the step would
  // not look at the target again.
  pen->en_tmNextUpdate = tim_tmCurrentTime;
  pen->StepSteering();
  // The bank is removed only on the change from locked on to not locked on. The ball was already
  // unlocked here, so 0.5 stays.
  EXPECT_NEAR(Angles(pen).z, 0.5f, 1e-4f);

  // Ahead: it slows to a tenth and locks on, aiming its pitch.
  penTarget->wfp_qvPlacement.v = qvBanked.v + vForward * 50.0f;
  pen->en_tmNextUpdate = tim_tmCurrentTime;
  pen->StepSteering();
  EXPECT_FLOAT_EQ(pen->en_fDesiredVelocity, 90.0f);
  EXPECT_TRUE(pen->en_bLockedOn);
  EXPECT_FLOAT_EQ(pen->en_fRotateSpeed, 1.5f * 1.9198622f);
  EXPECT_NEAR(pen->en_vDesiredAngularVelocityEul.x, 0.0f, 1e-3f);
  EXPECT_NEAR(pen->en_vDesiredAngularVelocityEul.y, 0.0f, 1e-3f);
  // Locking on leaves the bank alone, so it is still there to be removed when the cone is left
  // again.
  EXPECT_NEAR(Angles(pen).z, 0.5f, 1e-4f);

  // Leaving the cone again removes the bank again.
  penTarget->wfp_qvPlacement.v = qvBanked.v - vForward * 50.0f;
  pen->en_tmNextUpdate = tim_tmCurrentTime;
  pen->StepSteering();
  EXPECT_FALSE(pen->en_bLockedOn);
  EXPECT_NEAR(Angles(pen).z, 0.0f, 1e-4f);
}

TEST_F(VQ1SteeringKinds, BigBallWithin20MetresExplodesOneAndAHalfSecondsLater) {
  struct SCase {
    FLOAT fDistance;
    FLOAT fLifeLeft;
    BOOL bFuse;
  };
  // The limit of 20 m is inclusive. In the last case the target is near enough, but only 1 s of
  // life is left, and a fuse of 1.5 s would lengthen it, so nothing changes.
  const SCase acs[] = {{15.0f, 5.0f, TRUE}, {20.0f, 5.0f, TRUE}, {25.0f, 5.0f, FALSE}, {15.0f, 1.0f, FALSE}};
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.fDistance);
    SCOPED_TRACE(cs.fLifeLeft);
    CGenericProjectileEntity *pen = Fire(SPRT_BEAST_BIG_PROJECTILE, _qvAhead);
    CWitFoePuppet *penTarget = Target(_qvAhead.v + Vector3f(0, 0, -cs.fDistance));
    pen->en_henSeekingPuppet = Handle<CEntity>(penTarget);
    // The life is 5 s, so the spawn time is moved back by what has been used up: with 1 s left the
    // ball was spawned 4 s ago.
    pen->en_tmSpawnTime = timAddTime(tim_tmCurrentTime, cs.fLifeLeft - 5.0f);
    const Time tmSpawn = pen->en_tmSpawnTime;
    Time tmBefore{0};
    PendingThink(pen, &tmBefore);
    pen->StepSteering();
    Time tmThink{0};
    EXPECT_EQ(PendingThink(pen, &tmThink), &mdMethodThunk<&CBaseProjectileEntity::ScriptExplode>);
    if (cs.bFuse) {
      EXPECT_EQ(tmThink, timAddTime(tim_tmCurrentTime, 1.5f));
      // The fuse moves the spawn time as well as the think: a spawn 3.5 s ago leaves 1.5 s of the
      // 5 s life.
      EXPECT_NEAR(timToSeconds(pen->en_tmSpawnTime - tim_tmCurrentTime) + 5.0f, 1.5f, 1e-4f);
    } else {
      EXPECT_EQ(tmThink, tmBefore);
      EXPECT_EQ(pen->en_tmSpawnTime, tmSpawn);
    }
    Remove(penTarget);
  }
}

TEST_F(VQ1SteeringKinds, BigBallExplodesAtItsFuseInTheWorld) {
  CWitFoePuppet *penTarget = Target(Vector3f(0, 30, -18));
  CGenericProjectileEntity *pen = Fire(SPRT_BEAST_BIG_PROJECTILE, _qvAhead, 5.0f);
  ASSERT_EQ(pen->en_henSeekingPuppet.Get(), penTarget);
  Ticks(1);
  // The entity may be deleted when it explodes, so the handle is asked first and pen is read only
  // while the handle still holds it.
  const Handle<CEntity> hen(pen);
  // With ticks of 0.05 s, 1 + 28 ticks make 1.45 s, just short of the fuse, and the two ticks
  // further down make 1.55 s, just past it.
  Ticks(28);
  ASSERT_NE(hen.Get(), nullptr);
  EXPECT_NE(pen->en_pre, nullptr) << "still flying after 1.45 s";
  Ticks(2);
  EXPECT_TRUE(hen.Get() == nullptr || pen->en_pre == nullptr) << "exploded at 1.5 s";
}

TEST_F(VQ1SteeringKinds, LarvaTailRocketStaysLevelWhileItsPathSinks) {
  Target(Vector3f(0, 30, -200));
  // Fired level with a bank: the set-up keeps the launch velocity.
  CGenericProjectileEntity *pen =
    Fire(SPRT_LARVA_TAIL_PROJECTILE, QuatVect(mthAnglesToQuaternion(Vector3f(0, 0, 0.2f)), _qvAhead.v), 30.0f);
  // Every one of the 20 ticks, 1 s in all, must set a new lowest height, so a single tick of level
  // flight or climbing fails the test.
  FLOAT fLowestY = _qvAhead.v.y;
  for (INDEX i = 0; i < 20; i++) {
    Ticks(1);
    const Vector3f vAngles = Angles(pen);
    EXPECT_NEAR(vAngles.y, 0.0f, 2e-3f) << "tick " << i;
    EXPECT_NEAR(vAngles.z, 0.0f, 2e-3f) << "tick " << i;
    const FLOAT fY = pen->GetPlacement().v.y;
    EXPECT_LT(fY, fLowestY) << "tick " << i;
    fLowestY = fY;
  }
  EXPECT_LT(pen->en_pbo->GetLinearVelocity().y, -1.0f);
}

TEST_F(VQ1SteeringKinds, ProjectileWhoseTargetIsGoneFliesOnUnsteered) {
  for (VQ1ProjectileType sprt : {SPRT_BEAST_PROJECTILE, SPRT_DEMON_FIREBALL, SPRT_BEAST_BIG_PROJECTILE,
                                 SPRT_LARVA_TAIL_PROJECTILE}) {
    SCOPED_TRACE(sprt);
    CWitFoePuppet *penTarget = Target(Vector3f(30, 30, -100));
    CGenericProjectileEntity *pen = Fire(sprt, _qvAhead);
    ASSERT_EQ(pen->en_henSeekingPuppet.Get(), penTarget);
    pen->StepSteering();
    Remove(penTarget);
    // The fireballs notice at once, the others at their next update.
    const BOOL bAtOnce = sprt == SPRT_DEMON_FIREBALL || sprt == SPRT_BEAST_BIG_PROJECTILE;
    // Time has not moved since the first step, so no update is due yet. Only a kind that checks
    // its target on every step can stop here.
    pen->StepSteering();
    EXPECT_EQ(pen->IsStepping(), !bAtOnce);
    pen->en_tmNextUpdate = tim_tmCurrentTime;
    pen->StepSteering();
    EXPECT_FALSE(pen->IsStepping());

    const Vector3f vAngular = pen->en_pbo->GetAngularVelocity();
    // Steering is over, so these wanted values must be ignored. If a step still used them, the
    // body's angular velocity would change within the one tick that follows.
    pen->en_vDesiredAngularVelocityEul = Vector3f(3, 3, 3);
    pen->en_fDesiredVelocity = 500.0f;
    Ticks(1);
    sftExpectNear(pen->en_pbo->GetAngularVelocity(), vAngular, 1e-3f, "no more turning");
    EXPECT_LT(Length(pen->en_pbo->GetLinearVelocity()), 100.0f);
    pen->Delete();
  }
}
