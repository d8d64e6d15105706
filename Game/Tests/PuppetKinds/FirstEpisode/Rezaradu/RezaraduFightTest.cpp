// The boss in the fight: what hurts it, the growth stages with the health
// held while it grows, the level entities at its thresholds, and its
// attacks on a foe in range and out of it.
#include "Game/Tests/PuppetKinds/FirstEpisode/Rezaradu/RezaraduWorld.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/WorldObjects/FirstEpisode/TwisterEntity.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

class RezaraduFight : public RezaraduWorldFixture {
protected:
  // The twisters in the world.
  std::vector<CVQ1TwisterEntity *> Twisters(void) const {
    std::vector<CVQ1TwisterEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      CVQ1TwisterEntity *pen = dynamic_cast<CVQ1TwisterEntity *>(ecf_pwo->wo_cenEntities[i]);
      // An entity marked for deletion can still be in the container, so it is left out of the
      // count.
      if (pen != nullptr && !pen->IsBeingDeleted()) apen.push_back(pen);
    }
    return apen;
  }
};

}  // namespace

TEST_F(RezaraduFight, BulletsCuttingAndBurningNeverHurtItAndTheCannonDoesSixtyPercent) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss();
  Start(pen);
  ASSERT_EQ(pen->GetHealth(), 1000);
  // Each type is tried with and without the cannon, because the weapon's share must not open a way
  // past the immunity. Two blows of 500 getting through would already use up the 1000 health.
  for (EDamageType dmt : {DMT_CUT, DMT_SAWING, DMT_BULLET, DMT_SNIPER_BULLET, DMT_SLUG, DMT_BURNING}) {
    Hit(pen, 500, dmt);
    Hit(pen, 500, dmt, "Cannon");
    EXPECT_EQ(pen->GetHealth(), 1000) << dmt;
  }
  // 60 % of 100 takes 60, then the rocket takes its full 100. The health stays above 800, where
  // the first growth would begin and its held health could blur the numbers.
  Hit(pen, 100, DMT_EXPLOSION, "Cannon");
  EXPECT_EQ(pen->GetHealth(), 940);
  Hit(pen, 100, DMT_EXPLOSION, "Rocket");
  EXPECT_EQ(pen->GetHealth(), 840);
}

TEST_F(RezaraduFight, AHitFrom85To55PercentFiresThreeTriggersAndGrowsTo50In18AndThreeQuarterSeconds) {
  CVQ1RezaraduPuppetProperties *prp = NewBossProperties();
  CRzwTriggerTarget *apenTargets[REZARADU_TRIGGERS];
  for (INDEX i = 0; i < REZARADU_TRIGGERS; i++) {
    CEntityProperties *pepTarget = nullptr;
    apenTargets[i] = NewTriggerTarget(pepTarget);
    // The last slot is left empty: it is skipped.
    if (i < REZARADU_TRIGGERS - 1) *prp->GetTriggerLink(i) = pepTarget;
  }
  // The index one past the last slot yields null instead of reading beyond the links.
  EXPECT_EQ(prp->GetTriggerLink(REZARADU_TRIGGERS), nullptr);
  CVQ1RezaraduPuppetEntity *pen = NewBoss(prp);
  CPlayerPuppetEntity *ppup = NewPlayer(Vector3f(0, 0, -50), pen);
  EXPECT_EQ(pen->en_ahenHealthTriggers[0].Get(), apenTargets[0]);
  EXPECT_EQ(pen->en_ahenHealthTriggers[9].Get(), nullptr);
  Start(pen);
  // Set directly and not by a blow, so the way from 1000 to 850 fires no trigger and slot 0 must
  // still count 0 below.
  pen->en_slHealth.Set(850);
  // The blow lands while no growth runs, so nothing holds the health at 600 and it can pass two
  // stage limits at once.
  Hit(pen, 300);
  EXPECT_EQ(pen->GetHealth(), 550);
  for (INDEX i = 0; i < REZARADU_TRIGGERS; i++) {
    EXPECT_EQ(apenTargets[i]->tt_ctTriggers, i >= 1 && i <= 3 ? 1 : 0) << i;
  }
  EXPECT_EQ(apenTargets[1]->tt_henCaused.Get(), ppup);
  // One growth, straight to 50; the attack that was planned is gone.
  EXPECT_EQ(pen->en_fGrowthStartSize, 12.5f);
  EXPECT_EQ(pen->en_fGrowthEndSize, 50.0f);
  EXPECT_EQ(Pending(pen), nullptr);
  // Copied, because the field goes back to REZARADU_NO_TIME when the growth ends, which is what
  // the loop waits for. The 20 s limit keeps a growth that never ends from hanging the test.
  const Time tmStart = pen->en_tmGrowthStart;
  while (pen->en_tmGrowthStart != REZARADU_NO_TIME && Now() < tmStart + simSecondsToTime(20.0)) Tick(pen);
  // The rate belongs to the starting size and is kept to the end: (50 - 12.5) / 2 per second =
  // 18.75 s. The tolerance is just over one tick of 0.05 s.
  EXPECT_NEAR(timToSeconds(Now() - tmStart), 18.75f, 0.051f);
  EXPECT_EQ(pen->en_fCurrentSize, 50.0f);
}

TEST_F(RezaraduFight, DuringAGrowthTo25TheHealthIsHeldAt60Percent) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss();
  Start(pen);
  // 750 of 1000 is below the 80 % limit, so the growth to 25 starts.
  Hit(pen, 250);
  EXPECT_EQ(pen->en_fGrowthEndSize, 25.0f);
  Ticks(pen, 5);
  // Unheld, this would leave 450. The health stops at 600 instead, and no growth to 50 takes over
  // while this one runs.
  Hit(pen, 300);
  EXPECT_EQ(pen->GetHealth(), 600);
  EXPECT_EQ(pen->en_fGrowthEndSize, 25.0f);
  // A blow at the held value takes nothing either.
  Hit(pen, 10);
  EXPECT_EQ(pen->GetHealth(), 600);
}

TEST_F(RezaraduFight, WithTheFoeBeyond500MetresItRechecksEveryQuarterSecondAndNeverFires) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss(Vector3f(0, 50, 0));
  NewPlayer(Vector3f(0, 50, -501), pen);
  Start(pen);
  // Forty ticks make 2 s, about eight rechecks. The next fire time must lie ahead after each tick,
  // which shows it being moved on and not left in the past.
  for (INDEX i = 0; i < 40; i++) {
    Tick(pen);
    const FLOAT fAhead = timToSeconds(pen->en_tmNextFireTime - Now());
    EXPECT_GT(fAhead, 0.0f) << i;
    EXPECT_LE(fAhead, 0.25f) << i;
    EXPECT_EQ(Pending(pen), nullptr) << i;
  }
  EXPECT_TRUE(Twisters().empty());
  EXPECT_EQ(Count<CGenericProjectileEntity>(), 0);
}

TEST_F(RezaraduFight, AFoeInRangeGetsThreeTwistersAndLaterAVolleyOfFiveBlasts) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss(Vector3f(0, 50, 0));
  // Above the boss: every target is lowered below the twisters' origin.
  NewPlayer(Vector3f(0, 120, -60), pen);
  Start(pen);
  Tick(pen);
  Time tm;
  ASSERT_EQ(Pending(pen, &tm), &mdMethodThunk<&CVQ1RezaraduPuppetEntity::FireTwister>);
  // 81 ticks are 4.05 s, enough for all three twisters to be out.
  Ticks(pen, 81);
  const std::vector<CVQ1TwisterEntity *> apen = Twisters();
  ASSERT_EQ(apen.size(), 3u);
  for (CVQ1TwisterEntity *penTwister : apen) {
    EXPECT_EQ(penTwister->en_henOwner.Get(), pen);
    // Thrown level along the boss's heading.
    EXPECT_EQ(penTwister->en_vVelocity.y, 0.0f);
    EXPECT_GT(std::sqrt(LengthSquared(penTwister->en_vVelocity)), 0.0f);
    // At the base size of 12.5 the smallest twister is 12.5 / 5 + 3 = 5.5.
    EXPECT_GE(penTwister->en_fSize, 12.5f / 5.0f + 3.0f);
    EXPECT_EQ(penTwister->en_vStretch, Vector3f(penTwister->en_fSize, penTwister->en_fSize, penTwister->en_fSize));
  }
  // The wind volley is due 10 s after the start of the fight.
  while (Now() < pen->en_tmWindNextFire + simSecondsToTime(6.0) && Count<CGenericProjectileEntity>() == 0) Tick(pen);
  // The loop stops on the tick of the first blast, so the counter stands at 1. The 6 s beyond the
  // due time leave room for an attack still in progress.
  ASSERT_EQ(pen->en_iWind, 1);
  Ticks(pen, 8);
  EXPECT_EQ(pen->en_iWind, 5);
  EXPECT_EQ(Pending(pen), &mdMethodThunk<&CVQ1RezaraduPuppetEntity::GoToIdle>);
  // The volley has set its own successor, so the boss does not fire again at once.
  const FLOAT fNext = timToSeconds(pen->en_tmWindNextFire - Now());
  EXPECT_GE(fNext, 9.5f);
  EXPECT_LE(fNext, 20.0f);
}

TEST_F(RezaraduFight, WithoutTheWindFileTheVolleyFiresNothingAndTheFightGoesOn) {
  CExceptionContext ec;
  // The file has to go before NewBoss, since the boss looks for its wind parameters when it is
  // made; the log is caught from before then for the same reason.
  filDeleteFile_t(ec, REZARADU_WIND_PARAMS_FILE);
  ASSERT_FALSE(ec.HasException());
  CLogLines ll(LL_WARNING);
  CVQ1RezaraduPuppetEntity *pen = NewBoss(Vector3f(0, 50, 0));
  EXPECT_EQ(pen->en_pgppWindProjectileParams.Get(), nullptr);
  ASSERT_FALSE(ll.Lines().empty());
  EXPECT_EQ(ll.Lines().back(), "Wind blast parameters Content/BrovikVimo/Databases/Projectiles/WindBlast.ep are "
                               "missing: the boss fires no wind.\n");
  NewPlayer(Vector3f(0, 50, -60), pen);
  Start(pen);
  // Makes the volley due now instead of 10 s into the fight.
  pen->en_tmWindNextFire = Now();
  while (pen->en_iWind < 5 && Now() < pen->en_tmWindNextFire + simSecondsToTime(8.0)) Tick(pen);
  // The counter runs through all five blasts with nothing fired, and GoToIdle is still planned. A
  // volley that broke off at the missing parameters would leave the boss stuck in its attack.
  EXPECT_EQ(pen->en_iWind, 5);
  EXPECT_EQ(Count<CGenericProjectileEntity>(), 0);
  EXPECT_EQ(Pending(pen), &mdMethodThunk<&CVQ1RezaraduPuppetEntity::GoToIdle>);
}
