// A projectile meeting something: the answer to the contact query, its
// owner's grace time, the piercing contest and what a pierce does.
#include "Game/Tests/Projectiles/ProjectileHitWorld.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Works without stepping the simulation: each test fires a shot, builds the contact by hand and
// gives it to OnContact, the query, or to OnTouch, which acts on it. Shots start at (0, 1, 0) and
// the contacts move along -z, while the owner stands behind them at z = 20. Tests share ph_pbp and
// set its fields before they call Shot.
class ProjectileHit : public ProjectileHitWorld {
protected:
  Ptr<CBaseProjectileParams> ph_pbp;
  CPwtWalkerPuppet *ph_penOwner = nullptr;
  CPrimitiveHull *ph_phuOwner = nullptr;

  // The base comes first, since the walker and its hull are added to the world it sets up. The
  // owner gets a hull of its own here so that a contact can name it.
  void SetUp(void) override {
    ProjectileHitWorld::SetUp();
    ph_pbp = NewProjectileParams(NewProjectileModel({}));
    ph_penOwner = NewWalker(NewWalkerProperties(Vector3f(0, 0, 20)));
    ph_phuOwner = AddHull(ph_penOwner, Vector3f(0, 1, 20), Vector3f(0.5f, 0.5f, 0.5f), "character");
  }
  // The parameters are let go before the base takes the world down.
  void TearDown(void) override {
    ph_pbp = nullptr;
    ProjectileHitWorld::TearDown();
  }
  // A projectile fired by the owner, not booted, at the launch speed.
  template<class T = CBaseProjectileEntity> T *Shot(FLOAT fLaunchVelocity = 50.0f) {
    CBaseProjectileProperties *pbpp = NewShot(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
    pbpp->bpp_diInflictor.di_henInflictor = ph_penOwner;
    pbpp->bpp_fLaunchVelocity = fLaunchVelocity;
    pbpp->bpp_idDamageInflictorWeapon = IDENT("Cannon");
    return Launch<T>(ph_pbp.Get(), pbpp, FALSE);
  }
  // Moves the spawn time back instead of the clock forward, so only checks against the spawn time
  // see the age. An age of 0.2 puts the spawn 0.2 s before now, past the owner's grace of 0.1001
  // s.
  static void Age(CBaseProjectileEntity *pen, FLOAT fSeconds) {
    pen->en_tmSpawnTime = tim_tmCurrentTime - timFromSeconds(fSeconds);
  }
  // Reads the lost renderable as the sign of an explosion. The entity itself must still exist when
  // this is asked, even after the touch that blew it up.
  static BOOL HasExploded(CBaseProjectileEntity *pen) { return pen->en_pre == nullptr; }
};

TEST_F(ProjectileHit, TheOwnerIsIgnoredForAMomentAndThenOnlyWithoutCollideWithOwner) {
  struct SCase {
    BOOL bCollideWithOwner;
    FLOAT fAge;
    BOOL bIgnored;
  };
  const SCase acases[] = {
    {TRUE, 0.05f, TRUE},
    {TRUE, 0.1f, TRUE},  // still within 0.1001 s
    {TRUE, 0.2f, FALSE},
    {FALSE, 0.2f, TRUE},
    {FALSE, 5.0f, TRUE},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "collide " << c.bCollideWithOwner << " age " << c.fAge);
    ph_pbp->bp_bCollideWithOwner = c.bCollideWithOwner;
    CBaseProjectileEntity *pen = Shot();
    Age(pen, c.fAge);
    const SContactNotification cn = ContactWith(ph_phuOwner, Vector3f(0, 0, -50));
    // Starts FALSE and must stay so, because the hull belongs to the owner in every case.
    BOOL bHitNonOwner = FALSE;
    EXPECT_EQ(pen->IsContactWithOwner(ph_phuOwner, bHitNonOwner), c.bIgnored);
    EXPECT_FALSE(bHitNonOwner);
    EXPECT_EQ(pen->OnContact(cn, 0), c.bIgnored ? (ULONG)HCF_PASS : (ULONG)HCF_NOTIFY);
    // The touch is sent even where the query answered pass, so OnTouch has to ignore the owner by
    // itself too.
    pen->OnTouch(cn);
    EXPECT_EQ(HasExploded(pen), !c.bIgnored);
    EXPECT_FALSE(pen->en_bHitNonOwner);
  }
  // One that wants every contact still hears of the ignored ones.
  ph_pbp->bp_bCollideWithOwner = FALSE;
  // Fresh and with owner collisions off, so the contact is an ignored one; the answer keeps the
  // pass flag and adds the notify flag.
  CPjtAllContactsProjectile *penAll = Shot<CPjtAllContactsProjectile>();
  EXPECT_EQ(penAll->OnContact(ContactWith(ph_phuOwner, Vector3f(0, 0, -50)), 0), (ULONG)(HCF_NOTIFY | HCF_PASS));
  // Anyone else is hit at once, and noted.
  CPjtBox *penBox = NewBox(Vector3f(0, 1, -5), Vector3f(1, 1, 1));
  // NewBox adds its hull at the end of the list, so the last entry is this box's; the assertion
  // below holds that order to account.
  CHull *phuBox = dynamic_cast<CHull *>(pwf_aphuWalls.back());
  ASSERT_EQ(phuBox->as_penOwner, penBox);
  // Not aged at all: the grace time protects the owner alone.
  CBaseProjectileEntity *pen = Shot();
  EXPECT_EQ(pen->OnContact(ContactWith(phuBox, Vector3f(0, 0, -50)), 0), (ULONG)HCF_NOTIFY);
  pen->OnTouch(ContactWith(phuBox, Vector3f(0, 0, -50)));
  EXPECT_TRUE(pen->en_bHitNonOwner);
  EXPECT_TRUE(HasExploded(pen));
}

TEST_F(ProjectileHit, PiercingPowerFallsWithSpeedAgainstTheResilience) {
  ph_pbp->bp_slPiercingPowerMin = 100;
  struct SCase {
    FLOAT fLaunchVelocity;
    FLOAT fSpeed;
    FLOAT fResilience;
    BOOL bForcesExplode;
    INDEX iVerdict;
    ULONG ulResponse;
  };
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const SCase acases[] = {
    {50.0f, 50.0f, 40.0f, FALSE, PPV_PIERCE, HCF_NOTIFY | HCF_PASS},  // 100 > 40
    {50.0f, 20.0f, 40.0f, FALSE, PPV_STOP, HCF_NOTIFY},              // 40 <= 40
    {50.0f, 20.5f, 40.0f, FALSE, PPV_PIERCE, HCF_NOTIFY | HCF_PASS},  // 41
    {50.0f, 50.0f, -1.0f, FALSE, PPV_NOT_PIERCEABLE, 1},             // bounces, a non-owner
    {50.0f, 50.0f, 0.0f, TRUE, PPV_STOP, HCF_NOTIFY},
    // Without a usable launch speed the whole power counts.
    {0.0f, 1.0f, 40.0f, FALSE, PPV_PIERCE, HCF_NOTIFY | HCF_PASS},
    {-1.0f, 1.0f, 99.0f, FALSE, PPV_PIERCE, HCF_NOTIFY | HCF_PASS},
    {fNaN, 1.0f, 100.0f, FALSE, PPV_STOP, HCF_NOTIFY},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "launch " << c.fLaunchVelocity << " speed " << c.fSpeed << " resilience "
                                    << c.fResilience);
    CPjtBox *penBox = NewBox(Vector3f(0, 1, -5), Vector3f(1, 1, 1));
    penBox->pb_fResilience = c.fResilience;
    penBox->pb_bForcesExplode = c.bForcesExplode;
    CHull *phuBox = dynamic_cast<CHull *>(pwf_aphuWalls.back());
    CBaseProjectileEntity *pen = Shot(c.fLaunchVelocity);
    // Written again after the launch so that the verdict meets exactly the case's value, also for
    // 0, -1 and NaN, whatever the launch made of it.
    pen->en_fLaunchVelocity = c.fLaunchVelocity;
    // The speed that counts is the one in the contact, not the one the shot was launched with; the
    // rows with 20 and 20.5 differ in nothing else.
    const SContactNotification cn = ContactWith(phuBox, Vector3f(0, 0, -c.fSpeed));
    EXPECT_EQ(pen->GetPiercingVerdict(cn), c.iVerdict);
    EXPECT_EQ(pen->OnContact(cn, 0), c.ulResponse);
    pen->OnTouch(cn);
    EXPECT_EQ(penBox->pb_apierced.size(), c.iVerdict == PPV_PIERCE ? 1u : 0u);
    EXPECT_EQ(HasExploded(pen), c.iVerdict == PPV_STOP);
    // The box entity stays in the world, but without its hull the next case's box stands alone at
    // the same spot.
    RemoveHulls(penBox);
  }
}

TEST_F(ProjectileHit, APierceTellsTheEntityAndGoesOn) {
  ph_pbp->bp_slPiercingPowerMin = 100;
  CPjtBox *penBox = NewBox(Vector3f(0, 1, -5), Vector3f(1, 1, 1));
  penBox->pb_fResilience = 10.0f;
  CHull *phuBox = dynamic_cast<CHull *>(pwf_aphuWalls.back());
  CBaseProjectileEntity *pen = Shot();
  // The contact carries the shot's real velocity, so the direction told to the box can be compared
  // with it.
  Vector3f vVelocity;
  pen->GetLinearVelocity(vVelocity);
  pen->OnTouch(ContactWith(phuBox, vVelocity));
  ASSERT_EQ(penBox->pb_apierced.size(), 1u);
  const CPjtBox::SPierced &p = penBox->pb_apierced[0];
  EXPECT_NEAR(Length(p.pp_vDirection - prjSafeNormalize(vVelocity)), 0.0f, 1e-5f);
  // Checked on its own, because two zero vectors would also pass the comparison above.
  EXPECT_NEAR(Length(p.pp_vDirection), 1.0f, 1e-5f);
  EXPECT_EQ(p.pp_idWeapon, IDENT("Cannon"));
  EXPECT_EQ(p.pp_penInflictor, ph_penOwner);
  EXPECT_EQ(pen->en_henImmediatellyHit.Get(), penBox);
  EXPECT_FALSE(HasExploded(pen));

  // A pierced puppet dies from the projectile's direction, by its weapon,
  // blamed on who fired.
  CPwtWalkerPuppet *penVictim = NewWalker(NewWalkerProperties(Vector3f(5, 0, -10)));
  ASSERT_TRUE(penVictim->IsAlive());
  // Called directly on the walker, since the box's override only notes the call and kills nothing.
  penVictim->BeDestroyedByPeircingProjectile(Vector3f(0, 0, -1), IDENT("Cannon"), ph_penOwner);
  EXPECT_FALSE(penVictim->IsAlive());
  EXPECT_LE(penVictim->GetHealth(), 0);
}

// Between projectiles, piercing power on the target's side is enough to stop the shot: a target
// with power 1 stops one with 100. A plain target is pierced as long as some whole power is left.
// At speed 0.2 that is 100 * 0.2 / 50 = 0.4, cut to 0, so the shot explodes and the target stays.
TEST_F(ProjectileHit, APiercingProjectileStopsOnAnotherPiercingOneAndPiercesAPlainOne) {
  Ptr<CBaseProjectileParams> pbpPlain = NewProjectileParams(NewProjectileModel({}));
  Ptr<CBaseProjectileParams> pbpPiercing = NewProjectileParams(NewProjectileModel({}));
  pbpPiercing->bp_slPiercingPowerMin = 1;
  struct SCase {
    // A bare pointer, so the Ptr locals above must live until the loop is done.
    CBaseProjectileParams *pbpTarget;
    FLOAT fSpeed;
    INDEX iVerdict;
  };
  const SCase acases[] = {
    {pbpPiercing.Get(), 50.0f, PPV_STOP},
    {pbpPlain.Get(), 50.0f, PPV_PIERCE},
    {pbpPlain.Get(), 0.2f, PPV_STOP},  // the power left truncates to 0
  };
  ph_pbp->bp_slPiercingPowerMin = 100;
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.fSpeed << " piercing target " << (c.pbpTarget == pbpPiercing.Get()));
    CBaseProjectileProperties *pbpp = NewShot(QuatVect(Quaternion::Identity(), Vector3f(0, 1, -5)));
    CBaseProjectileEntity *penTarget = Launch(c.pbpTarget, pbpp, FALSE);
    // The target is launched unbooted, so the test gives it a hull for the contact to name.
    CHull *phuTarget = AddHull(penTarget, Vector3f(0, 1, -5), Vector3f(0.2f, 0.2f, 0.2f), "projectile_solid");
    CBaseProjectileEntity *pen = Shot();
    const SContactNotification cn = ContactWith(phuTarget, Vector3f(0, 0, -c.fSpeed));
    EXPECT_EQ(pen->GetPiercingVerdict(cn), c.iVerdict);
    pen->OnTouch(cn);
    EXPECT_EQ(HasExploded(pen), c.iVerdict == PPV_STOP);
    // The pierced one explodes.
    EXPECT_EQ(HasExploded(penTarget), c.iVerdict == PPV_PIERCE);
    RemoveHulls(penTarget);
  }
  EXPECT_TRUE(pbpPiercing.Get() != nullptr);
}

// A life after touch of 0.5 delays the explosion even on a puppet. Otherwise a puppet sets the
// shot off when bp_bExplodesOnPuppets is on, whatever the first touch flag and the period say.
// Other things need the first touch flag and a period that has run out.
TEST_F(ProjectileHit, TouchesDecideByLifeAfterTouchFirstTouchAndPuppets) {
  struct SCase {
    FLOAT fLifeAfterTouch;
    BOOL bFirstTouch;
    FLOAT fDontExplodePeriod;
    BOOL bExplodesOnPuppets;
    BOOL bPuppet;
    BOOL bExplodes;
    BOOL bWaits;
  };
  const SCase acases[] = {
    {-1.0f, TRUE, 0.0f, TRUE, FALSE, TRUE, FALSE},
    {-1.0f, FALSE, 0.0f, FALSE, FALSE, FALSE, FALSE},  // bounces on
    {-1.0f, TRUE, 1.0f, FALSE, FALSE, FALSE, FALSE},   // not yet
    {-1.0f, TRUE, 1.0f, TRUE, TRUE, TRUE, FALSE},      // puppets ignore the period
    {-1.0f, FALSE, 0.0f, TRUE, TRUE, TRUE, FALSE},
    {0.5f, TRUE, 0.0f, TRUE, TRUE, FALSE, TRUE},       // explodes later
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "life after touch " << c.fLifeAfterTouch << " first touch " << c.bFirstTouch
                                    << " period " << c.fDontExplodePeriod << " puppet " << c.bPuppet);
    ph_pbp->bp_bExplodesOnFirstTouch = c.bFirstTouch;
    ph_pbp->bp_fDontExplodePeriod = c.fDontExplodePeriod;
    ph_pbp->bp_bExplodesOnPuppets = c.bExplodesOnPuppets;
    CEntity *penHit = nullptr;
    if (c.bPuppet) {
      penHit = NewWalker(NewWalkerProperties(Vector3f(0, 0, -5)));
    } else {
      penHit = NewBox(Vector3f(0, 1, -5), Vector3f(1, 1, 1));
    }
    // The contact names this hull in both branches, so the rows differ by the kind of entity hit
    // and not by the hull's category.
    CHull *phu = AddHull(penHit, Vector3f(0, 1, -5), Vector3f(1, 1, 1), "character");
    CBaseProjectileEntity *pen = Shot();
    pen->en_fProjectileLifeAfterTouch = c.fLifeAfterTouch;
    // Half a second is past the owner's grace and past a period of 0, but still inside a period of
    // 1 s.
    Age(pen, 0.5f);
    pen->OnTouch(ContactWith(phu, Vector3f(0, 0, -50)));
    EXPECT_EQ(HasExploded(pen), c.bExplodes);
    EXPECT_EQ(pen->en_bProjectileWaitsDeath, c.bWaits);
    if (c.bWaits) {
      Time tm;
      // Waiting means a pending think that will explode it; the time is fetched but not checked.
      EXPECT_EQ(PendingThink(pen, &tm), &mdMethodThunk<&CBaseProjectileEntity::ScriptExplode>);
    }
    RemoveHulls(penHit);
  }
}

TEST_F(ProjectileHit, GhostEffectorsNeverStopAProjectile) {
  CPjtBox *penGhost = NewBox(Vector3f(0, 1, -5), Vector3f(1, 1, 1), "ghost_effector");
  CHull *phu = dynamic_cast<CHull *>(pwf_aphuWalls.back());
  CBaseProjectileEntity *pen = Shot();
  // Set a second back so that the touch's update to the current time can be seen.
  pen->en_tmPassThroughMaterial = tim_tmCurrentTime - timFromSeconds(1.0f);
  pen->OnTouch(ContactWith(phu, Vector3f(0, 0, -50)));
  EXPECT_FALSE(HasExploded(pen));
  EXPECT_EQ(pen->en_tmPassThroughMaterial, tim_tmCurrentTime);
  // Passing through still counts as meeting a non-owner, though the box takes no damage.
  EXPECT_TRUE(pen->en_bHitNonOwner);
  EXPECT_TRUE(penGhost->pb_admg.empty());
}

}  // namespace
