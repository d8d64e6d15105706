// The spinner a twister makes: its push scaled by the step, the player's
// impulse and wait, the orbit of projectiles without gravity, its end when
// the caught entity is gone or cannot be pushed, and its read repairs.
#include "Game/Tests/PuppetKinds/FirstEpisode/Rezaradu/RezaraduWorld.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/WorldObjects/FirstEpisode/SpinnerEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Gives each test an owner for spinners and caught entities with hand-made bodies. The fixture
// owns those bodies and must detach them before the world is torn down.
class SpinnerEntity : public RezaraduWorldFixture {
protected:
  // Keeps the list of caught entities that spinners take theirs off when they end; ticking it is
  // how the tests advance time.
  CVQ1RezaraduPuppetEntity *se_penOwner = nullptr;

  void SetUp(void) override {
    RezaraduWorldFixture::SetUp();
    RegisterClass("CVQ1SpinnerEntity", "CVQ1SpinnerProperties", 0x29007);
    // Sixty steps a second unless a test sets its own step.
    ecf_game.ftg_fStep = 1.0f / 60.0f;
    se_penOwner = NewBoss();
  }
  // A spinner of the caught entity for the owner, as a twister makes it.
  CVQ1SpinnerEntity *NewSpinner(CEntity *penSpinned, FLOAT fSpinTime, FLOAT fUpSpeed, BOOL bImpulse = FALSE,
                                FLOAT fImpulse = 0.0f, FLOAT fRotation = 1.0f) {
    CVQ1SpinnerProperties *psp = new (mdTypeOf<CVQ1SpinnerProperties>()) CVQ1SpinnerProperties;
    psp->ep_henSpinned = penSpinned;
    psp->ep_fSpinRotationEul = fRotation;
    psp->ep_fSpinTime = fSpinTime;
    psp->ep_fUpSpeed = fUpSpeed;
    psp->ep_bImpulse = bImpulse;
    psp->ep_fImpulseDuration = fImpulse;
    // The simulation clock is brought to the game's time before the entity is made, so an expiry
    // set at creation can be compared with Now().
    plf_sim.sim_tmCurrent = Now();
    // The catch is listed here by hand, so a test can see that the spinner's end takes it off the
    // list again.
    se_penOwner->AddSpinnedEntity(penSpinned);
    CVQ1SpinnerEntity *pen = dynamic_cast<CVQ1SpinnerEntity *>(psp->CreateEntity());
    // The properties are needed only for the creation; from here on the spinner lives on its own
    // values.
    obDeleteObject(psp);
    if (pen != nullptr) pen->en_henOwner = se_penOwner;
    return pen;
  }
  // A projectile on a body of its own at the position.
  CGenericProjectileEntity *NewProjectile(const Vector3f &vAt, const Vector3f &vVelocity, BOOL bGravity) {
    CGenericProjectileEntity *pen = new (mdTypeOf<CGenericProjectileEntity>()) CGenericProjectileEntity;
    wldAddEntity(pen);
    CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vAt));
    pbo->SetLinearVelocity(vVelocity);
    // This flag decides how a spinner treats the projectile: with gravity it is pushed upwards,
    // without gravity it is turned onto a circle.
    if (!bGravity) pbo->as_ulFlags |= ASF_NOGRAVITY;
    pen->en_pbo = pbo;
    // Recorded for TearDown, which deletes the body.
    se_apbo.push_back(pbo);
    return pen;
  }
  std::vector<CBody *> se_apbo;
  // Null unless a test makes a joint; TearDown then detaches and deletes it.
  CLinearMotionJoint *se_pjo = nullptr;
  // A body of the fixture's for the player, as its mechanism would give it.
  CBody *GiveBody(CPlayerPuppetEntity *pen) {
    CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    pen->en_pbo = pbo;
    se_apbo.push_back(pbo);
    return pbo;
  }
  void TearDown(void) override {
    // The bodies and the joint are the fixture's: no mechanism made them.
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (auto *pen = dynamic_cast<CGenericProjectileEntity *>(ecf_pwo->wo_cenEntities[i])) pen->en_pbo = nullptr;
      if (auto *pen = dynamic_cast<CPuppetEntity *>(ecf_pwo->wo_cenEntities[i])) {
        for (CBody *pbo : se_apbo) {
          // Only bodies from the list are let go: a puppet may hold one that the fixture did not
          // make.
          if (pen->en_pbo == pbo) pen->en_pbo = nullptr;
        }
        if (pen->en_pjo == se_pjo) pen->en_pjo = nullptr;
      }
    }
    for (CBody *pbo : se_apbo) pbo->DeleteSubtree();
    if (se_pjo != nullptr) obDeleteObject(se_pjo);
    RezaraduWorldFixture::TearDown();
  }
  // Loops that wait for a time rely on this tick to move Now() forward by the step.
  void Step(void) { Tick(se_penOwner); }
};

}  // namespace

TEST_F(SpinnerEntity, ItsLiftIsTiltedUpToThirtyDegreesAndScaledByTheStep) {
  CGenericProjectileEntity *penProjectile = NewProjectile(Vector3f(0, 0, 0), Vector3f(0, 0, 0), TRUE);
  CVQ1SpinnerEntity *pen = NewSpinner(penProjectile, 1.0f, 2.0f);
  ASSERT_NE(pen, nullptr);
  const Vector3f vSpeed = pen->en_vSpeed;
  EXPECT_NEAR(std::sqrt(Dot(vSpeed, vSpeed)), 2.0f, 1e-5f);
  // 0.5235988 is 30 degrees in radians. With an up speed of 2 the vertical part is at least 2 *
  // 0.866 = 1.732, whatever direction the tilt takes.
  EXPECT_GE(vSpeed.y, 2.0f * std::cos(0.5235988f) - 1e-5f);
  // Changed after the spinner was made, so the step has to be read when the push is applied. From
  // rest, 0.1 seconds gives 0.1 * 20 = 2 times en_vSpeed.
  ecf_game.ftg_fStep = 0.1f;
  Step();
  const Vector3f v = penProjectile->en_pbo->GetLinearVelocity();
  EXPECT_NEAR(v.x, 2.0f * vSpeed.x, 1e-5f);
  EXPECT_NEAR(v.y, 2.0f * vSpeed.y, 1e-5f);
  EXPECT_NEAR(v.z, 2.0f * vSpeed.z, 1e-5f);
}

TEST_F(SpinnerEntity, AProjectileWithoutGravityCirclesTheCentreAtItsOwnSpeed) {
  struct SOrbitCase {
    // Only the horizontal part is turned; y passes through. (4, 1, 0) has a horizontal speed of 4,
    // which goes onto the tangent (0, 0, 1) and gives (0, 1, 4).
    Vector3f oc_vVelocity;
    // Only the sign counts, including that of -0.0. A rotation of -3 turns (3, 0, 4), of speed 5,
    // into (0, 0, -5) and not into something three times as fast.
    FLOAT oc_fRotation;
    Vector3f oc_vExpected;
  };
  // At (3, 0, 0) from the centre; the tangent is (0, 0, 1) for positive spins.
  const SOrbitCase aoc[] = {
    {Vector3f(4, 1, 0), 1.0f, Vector3f(0, 1, 4)},
    {Vector3f(0, 2, 4), 0.0f, Vector3f(0, 2, 4)},  // 0 counts as positive
    {Vector3f(0, 2, 4), -0.0f, Vector3f(0, 2, -4)},
    {Vector3f(3, 0, 4), -3.0f, Vector3f(0, 0, -5)},
    {Vector3f(0.05f, 7, 0.05f), 1.0f, Vector3f(0.05f, 7, 0.05f)},  // almost vertical: kept
  };
  for (const SOrbitCase &oc : aoc) {
    CGenericProjectileEntity *penProjectile = NewProjectile(Vector3f(4, 2, 1), oc.oc_vVelocity, FALSE);
    CVQ1SpinnerEntity *pen = NewSpinner(penProjectile, 1.0f, 2.0f, FALSE, 0.0f, oc.oc_fRotation);
    ASSERT_NE(pen, nullptr);
    // The projectile is at (4, 2, 1), so the horizontal offset is (3, 0, 0). The centre lies 7
    // lower, which must not matter.
    pen->en_vCenterOfRotation = Vector3f(1, -5, 1);
    Step();
    const Vector3f v = penProjectile->en_pbo->GetLinearVelocity();
    EXPECT_NEAR(v.x, oc.oc_vExpected.x, 1e-5f) << oc.oc_fRotation;
    EXPECT_NEAR(v.y, oc.oc_vExpected.y, 1e-5f) << oc.oc_fRotation;
    EXPECT_NEAR(v.z, oc.oc_vExpected.z, 1e-5f) << oc.oc_fRotation;
    // Deleted so that the next case's step runs with only its own spinner.
    pen->Delete();
  }
}

TEST_F(SpinnerEntity, APlayersSpinnerPushesForItsImpulseThenWaitsOutTheSpinTime) {
  struct SImpulseCase {
    FLOAT ic_fImpulse;
    FLOAT ic_fWait;
  };
  // The wait is the spin time less the impulse: 3.0 - 1.6 = 1.4. An impulse of 4.0 would leave
  // -1.0, and the wait is then held at 0.01.
  const SImpulseCase aic[] = {{1.6f, 1.4f}, {4.0f, 0.01f}};
  for (const SImpulseCase &ic : aic) {
    CPlayerPuppetEntity *penPlayer = NewPlayer(Vector3f(0, 0, 0));
    // Without a body the spinner would end at its first step, as it does for anything it cannot
    // push.
    GiveBody(penPlayer);
    const Time tmStart = Now();
    // A handle, because it reads null once the spinner has been deleted, when the plain pointer
    // may no longer be used.
    const Handle<CEntity> hen(NewSpinner(penPlayer, 3.0f, 1.0f, TRUE, ic.ic_fImpulse));
    auto *pen = dynamic_cast<CVQ1SpinnerEntity *>(hen.Get());
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_tmExpire, tmStart + simSecondsToTime(ic.ic_fImpulse));
    EXPECT_FLOAT_EQ(pen->en_fWaitAfterImpulse, ic.ic_fWait);
    while (Now() < pen->en_tmExpire) Step();
    // The push is over: it waits, no longer stepping, for its delete.
    Time tmDelete{0};
    EXPECT_EQ(PendingCall(pen, pen->mdGetDataType(), &tmDelete), &mdMethodThunk<&SBaseEntity::ScriptDelete>);
    // ectDelay converts the seconds the way the scheduler does, so the times can be compared
    // exactly.
    EXPECT_EQ(tmDelete, Now() + ectDelay(ic.ic_fWait));
    // The player stays on the owner's list through the wait and leaves it only with the delete.
    EXPECT_TRUE(se_penOwner->IsSpinnedEntity(penPlayer));
    while (Now() <= tmDelete) Step();
    EXPECT_EQ(hen.Get(), nullptr);
    EXPECT_FALSE(se_penOwner->IsSpinnedEntity(penPlayer));
  }
}

TEST_F(SpinnerEntity, APuppetIsTakenOffTheFloorWhileItIsPushed) {
  CPlayerPuppetEntity *penPlayer = NewPlayer(Vector3f(0, 0, 0));
  GiveBody(penPlayer);
  penPlayer->en_pbo->as_ulFlags |= ASF_STICKTOFLOOR;
  penPlayer->en_bTouchedFloor = TRUE;
  // Its legs' drive and brake let go.
  CLinearMotionJoint *pjo = new (mdTypeOf<CLinearMotionJoint>()) CLinearMotionJoint;
  // Handed to the fixture, which detaches it from the player and deletes it in TearDown.
  se_pjo = pjo;
  // Both forces start above zero, so that the zeros checked below can only come from the spinner.
  pjo->jo_fAccelForce = 5.0f;
  pjo->jo_fBreakForce = 3.0f;
  penPlayer->en_pjo = pjo;
  NewSpinner(penPlayer, 1.0f, 1.0f);
  Step();
  EXPECT_EQ(pjo->jo_fAccelForce, 0.0f);
  EXPECT_EQ(pjo->jo_fBreakForce, 0.0f);
  // A normal that lies sideways, so the last contact no longer reads as ground underfoot.
  EXPECT_EQ(penPlayer->en_vFloorNormal, Vector3f(1, 0, 0));
  EXPECT_FALSE(penPlayer->en_bTouchedFloor);
  // One second before time zero, so no later check can take the last floor contact for a recent
  // one.
  EXPECT_EQ(penPlayer->en_tmLastFloorTouch, simSecondsToTime(-1.0));
  EXPECT_EQ(penPlayer->en_pbo->as_ulFlags & ASF_STICKTOFLOOR, 0u);
}

TEST_F(SpinnerEntity, ItGoesWhenItsEntityIsGoneOrCannotBePushed) {
  // Gone; a puppet without a body; an entity neither projectile nor puppet.
  CGenericProjectileEntity *penGone = NewProjectile(Vector3f(0, 0, 0), Vector3f(0, 0, 0), TRUE);
  CEntityProperties *pepTarget = nullptr;
  CEntity *apenCaught[] = {penGone, NewMonster(BA_EVIL, Vector3f(0, 0, 0)), NewTriggerTarget(pepTarget)};
  std::vector<Handle<CEntity>> ahen;
  // Kept as handles, since the spinners delete themselves during the step.
  for (CEntity *penCaught : apenCaught) ahen.push_back(NewSpinner(penCaught, 5.0f, 1.0f));
  penGone->Delete();
  // One step is enough: the spinners have 5 seconds to run, so their going is not the normal
  // expiry.
  Step();
  for (size_t i = 0; i < ahen.size(); i++) EXPECT_EQ(ahen[i].Get(), nullptr) << i;
  // The entry of the deleted projectile goes too, though its entity can no longer be looked up.
  EXPECT_EQ(se_penOwner->en_ahenSpinnedEntities.Count(), 0);
}

TEST_F(SpinnerEntity, ReadNumbersThatAreNotFiniteTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CVQ1SpinnerProperties *psp = new (mdTypeOf<CVQ1SpinnerProperties>()) CVQ1SpinnerProperties;
  psp->ep_fSpinRotationEul = fNaN;
  psp->ep_fSpinTime = std::numeric_limits<FLOAT>::infinity();
  psp->ep_fUpSpeed = fNaN;
  psp->ep_fImpulseDuration = -std::numeric_limits<FLOAT>::infinity();
  psp->mdPostRead();
  EXPECT_EQ(psp->ep_fSpinRotationEul, 0.0f);
  EXPECT_EQ(psp->ep_fSpinTime, 0.0f);
  EXPECT_EQ(psp->ep_fUpSpeed, 0.0f);
  EXPECT_EQ(psp->ep_fImpulseDuration, 0.0f);
  // No entity was made from these properties, so the test deletes them itself.
  obDeleteObject(psp);
  CGenericProjectileEntity *penProjectile = NewProjectile(Vector3f(0, 0, 0), Vector3f(0, 0, 0), TRUE);
  CVQ1SpinnerEntity *pen = NewSpinner(penProjectile, 1.0f, 1.0f);
  // Vectors are repaired by component: the NaN in x becomes 0 while y keeps its 1.
  pen->en_vSpeed = Vector3f(fNaN, 1, 0);
  pen->en_fWaitAfterImpulse = fNaN;
  pen->en_vCenterOfRotation = Vector3f(0, fNaN, 0);
  pen->mdPostRead();
  EXPECT_EQ(pen->en_vSpeed, Vector3f(0, 1, 0));
  // The same 0.01 that a wait takes when the impulse outlasts the spin time.
  EXPECT_EQ(pen->en_fWaitAfterImpulse, 0.01f);
  EXPECT_EQ(pen->en_vCenterOfRotation, Vector3f(0, 0, 0));
}
