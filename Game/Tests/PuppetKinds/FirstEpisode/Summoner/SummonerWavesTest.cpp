// The summoner's waves and damage: how many enemies a wave throws, from
// where and to where, what holds waves back, how hits pick the scheme row,
// and where it appears.
#include "Game/Tests/PuppetKinds/FirstEpisode/Summoner/SummonerWorld.h"
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerSpawnSchemes.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include <gtest/gtest.h>
#include <cmath>
#include <set>

namespace {

using SummonerWaves = SummonerWorldFixture;

// Runs the first wave with six seeds, because both its delay and its size are random. Each round
// needs a new summoner and a yard without shots from the round before.
TEST_F(SummonerWaves, TheFirstWaveAtFullHealthThrowsFourToSevenOfGroupOne) {
  std::set<INDEX> setCounts;
  for (ULONG ulSeed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(ulSeed);
    mthSetRandomSeed(ulSeed * 0x9E3779B9u, ulSeed);
    CVQ1SummonerPuppetProperties *pspp = NewStartableProperties();
    CVQ1SummonerPuppetEntity *pen = NewSummoner(pspp);
    const std::set<CEntityProperties *> setGroup1 = {pen->en_cenGroup01Templates[0].Get(),
                                                     pen->en_cenGroup01Templates[1].Get(),
                                                     pen->en_cenGroup01Templates[2].Get()};
    pen->HandleEvent(ETrigger());
    // Appearing 1 s, the attack 0.5 to 3.5 s later, the throw 1.9 s after that.
    INDEX ctThrown = 0;
    // The throw comes at the latest after 1 + 3.5 + 1.9 = 6.4 s. The loop stops at the first tick
    // with a shot.
    for (INDEX i = 0; i < 140 && ctThrown == 0; i++) {
      // The list of shots keeps growing, so the number before the tick is needed to count those of
      // this tick alone. The whole wave leaves in one tick.
      const size_t iFirst = cw_ashShots.size();
      Ticks(1);
      for (CVQ1SummonerProjectileEntity *penShot : Projectiles()) {
        EXPECT_TRUE(setGroup1.count(penShot->en_hepSpawnTemplate.Get()) == 1);
      }
      ctThrown = (INDEX)(cw_ashShots.size() - iFirst);
    }
    EXPECT_GE(ctThrown, 4);
    EXPECT_LE(ctThrown, 7);
    setCounts.insert(ctThrown);
    // A wave starts the damage count afresh.
    EXPECT_EQ(pen->en_slDamageSinceLastSpawn, 0);
    EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), &mdMethodThunk<&CVQ1SummonerPuppetEntity::EndAttack>);
    pen->Delete();
    // The thrown ones fly on: the next seed starts without them.
    for (CVQ1SummonerProjectileEntity *penShot : Projectiles()) penShot->Delete();
  }
  // At least two different sizes must turn up, or a wave of fixed size would pass as well.
  EXPECT_GT(setCounts.size(), 1u);
}

TEST_F(SummonerWaves, AYardFullOfFussThrowsFewer) {
  CVQ1SummonerPuppetProperties *pspp = NewSummonerProperties();
  FillGroup(pspp, 0, {1000});
  FillGroup(pspp, 1, {1000});
  FillGroup(pspp, 2, {1000});
  pspp->ep_hepTeleportMarker = NewTeleportChain(3, 0.0f)->GetHandle();
  pspp->ep_hepSpawnMarker = NewSpawnChain(3)->GetHandle();
  CVQ1SummonerPuppetEntity *pen = NewSummoner(pspp);
  INDEX ctEnemies = 0;
  FLOAT fFuss = 0.0f;
  // Only the summoner is in the yard yet, so a count of 0 shows that it leaves itself out.
  pen->MeasureFuss(ctEnemies, fFuss);
  EXPECT_EQ(ctEnemies, 0);
  // Two enemies of 3000 in the yard, one outside it; the summoner does not count.
  NewEnemy(Vector3f(5, 0.5f, 5), 3000);
  NewEnemy(Vector3f(-5, 0.5f, 5), 3000);
  NewEnemy(Vector3f(200, 0.5f, 0), 3000);
  pen->en_baAlignment = BA_EVIL;
  pen->MeasureFuss(ctEnemies, fFuss);
  EXPECT_EQ(ctEnemies, 2);
  // The plain sum of 2 * 3000; the factor for the size of the crowd is not in it.
  EXPECT_FLOAT_EQ(fFuss, 6000.0f);
  // 3 enemies at 7000 weigh 7724, 4 at 8000 weigh 9900: the second throw ends the wave.
  pen->SummonWave();
  // The ceiling at full health is 8000. After the first throw the yard weighs 7724, still below
  // it, so another follows; after the second it weighs 9900 and the wave ends.
  EXPECT_EQ(Projectiles().size(), 2u);
  // Measured above the ceiling, waves are held back to a few of the highest group.
  pen->RecalculateFuss();
  EXPECT_TRUE(pen->en_bFireOK);
  NewEnemy(Vector3f(0, 0.5f, 8), 3000);
  pen->RecalculateFuss();
  EXPECT_FALSE(pen->en_bFireOK);
  // Three enemies of 3000 make 9000, and the factor for three is about 7724 / 7000 = 1.103, so the
  // result is near 9931, above 8000. The two shots still in flight are not counted.
  EXPECT_NEAR(pen->en_fFuss, 9000.0f * vq1SummonerCrowdFactor(3), 1.0f);
}

TEST_F(SummonerWaves, AHeldBackWaveThrowsByTheCountOfTheYard) {
  // In these cases row 0 takes group 0, rows 1 and 2 group 1, and rows 3 to 5 group 2. The count
  // falls as the yard fills, from 3 at no enemies to 1 at nine in row 0, and is smaller in row 5
  // than in row 4 for the same two enemies.
  const struct {
    INDEX ctEnemies, iScheme, iGroup, ctThrown;
  } aCases[] = {
    {0, 0, 0, 3}, {1, 1, 1, 3}, {5, 2, 1, 1}, {2, 3, 2, 2}, {2, 4, 2, 2}, {2, 5, 2, 1}, {9, 0, 0, 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.ctEnemies << " enemies, row " << c.iScheme);
    EXPECT_EQ(vq1SummonerHeldBackGroup(c.iScheme), c.iGroup);
    EXPECT_EQ(vq1SummonerHeldBackCount(c.ctEnemies, c.iScheme), c.ctThrown);
  }
}

TEST_F(SummonerWaves, AThrowLeavesTheHandAndArcsOntoASpawnPoint) {
  CVQ1SummonerPuppetProperties *pspp = NewStartableProperties();
  pspp->ep_fStretch = 2.0f;
  CVQ1SummonerPuppetEntity *pen = NewSummoner(pspp);
  pen->en_vTeleportPos = Vector3f(0, 0, 0);
  // Comes before the placement is read, since the hand's position is worked out from where the
  // body stands.
  pen->BecomeCorporeal();
  const QuatVect qv = pen->GetPlacement();
  const FLOAT fStretch = pen->en_pre->GetStretch().x;
  // The hand's offset belongs to the unstretched model, so it is scaled before it is turned and
  // moved. At a stretch of 2 the hand is about 3.22 above the feet.
  const Vector3f vHand = qv.TransformPoint(Vector3f(0.131292f, 1.61069f, -0.314068f) * fStretch);
  CPuppetProperties *pprTemplate = pen->en_cenGroup01Templates[1].Get();
  // Spawn point and launch angle are random, so one throw would prove little.
  for (INDEX i = 0; i < 10; i++) pen->FireSummonerProjectile(pprTemplate);
  const std::vector<CVQ1SummonerProjectileEntity *> apen = Projectiles();
  ASSERT_EQ(apen.size(), 10u);
  for (CVQ1SummonerProjectileEntity *penShot : apen) {
    EXPECT_EQ(penShot->en_hepSpawnTemplate.Get(), pprTemplate);
    EXPECT_EQ(penShot->en_diInflictor.di_henInflictor.Get(), pen);
    EXPECT_FLOAT_EQ(penShot->en_fFireingPower, 1.0f);
    EXPECT_EQ(penShot->en_pbppProjectileParams.Get(), pen->ep_pgppSummonerProjectileParams.Get());
    const QuatVect &qvShot = penShot->en_qvNetPlacement;
    EXPECT_NEAR(Length(qvShot.v - vHand), 0.0f, 1e-4f);
    const Vector3f vAngles = mthQuaternionToAngles(qvShot.q);
    // The launch angle lies between 25 and 35 degrees, here in radians.
    EXPECT_GE(vAngles.y, 0.43633235f - 1e-4f);
    EXPECT_LE(vAngles.y, 0.61086529f + 1e-4f);
    // Flown under a gravity of 30 the arc comes down on the spawn markers' line
    // (z = -20, within their range of 2), 0.05 above it.
    const Vector3f vDir = mthAnglesToDirection(vAngles);
    const Vector3f vVelocity = vDir * penShot->en_fLaunchVelocity;
    // Height over time is -15 t² + vy t + fC, with half the gravity in fA. The hand is above the
    // landing height, so fC is positive and just one root is later than the throw. As fA is
    // negative, that is the root with the minus sign: vy = 10 and fC = 3.17 give (-10 - 17.04) /
    // -30 = 0.90 s.
    const FLOAT fA = -15.0f, fB = vVelocity.y, fC = qvShot.v.y - 0.05f;
    const FLOAT fTime = (-fB - std::sqrt(fB * fB - 4 * fA * fC)) / (2 * fA);
    const Vector3f vLand = qvShot.v + vVelocity * fTime;
    EXPECT_NEAR(vLand.z, -20.0f, 2.05f);
    EXPECT_GE(vLand.x, -7.05f);
    EXPECT_LE(vLand.x, 7.05f);
  }
}

// Each case sets the health, strikes once and reads the row. A hit that crosses several thresholds
// goes straight to the lowest: 95 % to 45 % gives row 3, not row 1. 901 of 1000 is still above 90
// % and keeps row 0, while 899 gives row 1.
TEST_F(SummonerWaves, HitsPickTheRowOfTheLowestThresholdCrossedAndPiercingCountsHalf) {
  const struct {
    const char *strCase;
    SLONG slHealth;
    EDamageType dmt;
    SLONG slAmount;
    SLONG slHealthAfter;
    INDEX iScheme;
  } aCases[] = {
    {"piercing from full", 1000, DMT_PIERCING, 100, 950, 0},
    {"95 % to 45 %", 950, DMT_PUNCH, 500, 450, 3},
    {"piercing 95 % to 45 %", 950, DMT_PIERCING, 1000, 450, 3},
    {"just above 90 %", 1000, DMT_PUNCH, 99, 901, 0},
    {"onto 90 %", 1000, DMT_PUNCH, 101, 899, 1},
    {"to 10 %", 1000, DMT_PUNCH, 900, 100, 5},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CVQ1SummonerPuppetEntity *pen = NewSummoner(NewStartableProperties());
    // The summoner was never triggered, so it is still invulnerable and would ignore the blow.
    pen->SetInvulnerable(FALSE);
    pen->en_slHealth.Set(c.slHealth);
    // Starts at 5 to show that the hit is added to the count and does not replace it.
    pen->en_slDamageSinceLastSpawn = 5;
    CDamage dmg;
    dmg.dmg_slAmount = c.slAmount;
    dmg.dmg_eType = c.dmt;
    dmg.dmg_vDirection = Vector3f(0, 0, 1);
    pen->ReceiveDamage(dmg);
    EXPECT_EQ(pen->GetHealth(), c.slHealthAfter);
    EXPECT_EQ(pen->en_iSpawnScheme, c.iScheme);
    // What counts is the health lost, not the amount of the blow: piercing 1000 at 950 health
    // takes 500, so the count becomes 505.
    EXPECT_EQ(pen->en_slDamageSinceLastSpawn, 5 + c.slHealth - c.slHealthAfter);
    // The ceiling rises from 8000 at full health towards 25000 at none; at 450 health it is 0.55 *
    // 17000 + 8000 = 17350.
    EXPECT_FLOAT_EQ(pen->en_fMaxCurrentFuss, (1.0f - c.slHealthAfter / 1000.0f) * 17000.0f + 8000.0f);
    pen->Delete();
  }
}

// Uses the largest 32-bit health, where a product with a percentage no longer fits in 32 bits. A
// hit that takes nothing keeps the row, health far below zero gives the last row, and a maximum
// health of 0 gives the base ceiling of 8000.
TEST_F(SummonerWaves, ThresholdArithmeticHoldsForTheLargestHealths) {
  const SQUAD sqMax = 0x7FFFFFFF;
  EXPECT_EQ(vq1SummonerSchemeAfterHit(0, sqMax, sqMax / 2, sqMax), 3);
  EXPECT_EQ(vq1SummonerSchemeAfterHit(2, sqMax, sqMax, sqMax), 2);
  EXPECT_EQ(vq1SummonerSchemeAfterHit(0, sqMax, -sqMax, sqMax), 5);
  EXPECT_FLOAT_EQ(vq1SummonerMaxFuss(0, 0), 8000.0f);
  EXPECT_FLOAT_EQ(vq1SummonerMaxFuss(0, sqMax), 25000.0f);
}

TEST_F(SummonerWaves, WithEveryTeleportPointNearAPlayerTheTwentiethCandidateIsTaken) {
  CVQ1SummonerPuppetProperties *pspp = NewSummonerProperties();
  for (INDEX iGroup = 0; iGroup < 3; iGroup++) FillGroup(pspp, iGroup, {100});
  pspp->ep_hepTeleportMarker = NewTeleportChain(3, 5.0f)->GetHandle();
  pspp->ep_hepSpawnMarker = NewSpawnChain(3)->GetHandle();
  CVQ1SummonerPuppetEntity *pen = NewSummoner(pspp);
  // One player stands on each marker at x = 30, 60 and 90, so any point within the range of 5 is
  // close to a player and no candidate is good.
  for (INDEX i = 0; i < 3; i++) NewPlayer(i, Vector3f(30.0f * (i + 1), 0, 0));
  const SRandomState rs = mth_rsRandom;
  Vector3f vExpected(0, 0, 0);
  for (INDEX i = 0; i < 20; i++) {
    // Repeats the draws of the code under test in its order: marker, radius, angle. Each has its
    // own statement, because a different order would take other numbers from the generator. The
    // last of the 20 rounds stays in vExpected.
    const INDEX iMarker = CVQ1SummonerPuppetEntity::RandomIndex(3);
    const FLOAT fRadius = CVQ1SummonerPuppetEntity::RandomUnit() * 5.0f;
    const FLOAT fAngle = 6.2831855f * CVQ1SummonerPuppetEntity::RandomUnit();
    vExpected = Vector3f(30.0f * (iMarker + 1) + std::cos(fAngle) * fRadius, 0.05f, std::sin(fAngle) * fRadius);
  }
  const SRandomState rsAfter = mth_rsRandom;
  // Wound back, so that the summoner draws the same numbers as the loop above.
  mth_rsRandom = rs;
  const Vector3f v = pen->PickAppearingPoint();
  EXPECT_NEAR(Length(v - vExpected), 0.0f, 1e-4f);
  // The same final state shows that exactly 20 candidates were drawn; a 21st would have moved the
  // generator on.
  EXPECT_EQ(mth_rsRandom.rs_ulA, rsAfter.rs_ulA);
  EXPECT_EQ(mth_rsRandom.rs_ulB, rsAfter.rs_ulB);
}

TEST_F(SummonerWaves, AMarkerOfRangeZeroPutsItOnTheMarkerJustAbove) {
  CVQ1SummonerPuppetEntity *pen = NewSummoner(NewStartableProperties());
  // Far from every marker, so the player does not rule any of them out.
  NewPlayer(0, Vector3f(0, 0, 200));
  pen->StartAppear();
  const Vector3f v = pen->GetPlacement().v;
  // The markers are 30 apart, so rounding finds the nearest one. The check below is then exact,
  // since with a range of 0 the random angle adds no offset.
  const FLOAT fMarkerX = std::round(v.x / 30.0f) * 30.0f;
  EXPECT_TRUE(fMarkerX == 30.0f || fMarkerX == 60.0f || fMarkerX == 90.0f) << v.x;
  EXPECT_EQ(v, Vector3f(fMarkerX, 0.05f, 0.0f));
  EXPECT_TRUE(IsShown(pen));
}

TEST_F(SummonerWaves, ItTurnsTowardsTheDesiredHeadingAtAHundredDegreesASecond) {
  CVQ1SummonerPuppetEntity *pen = NewSummoner(NewStartableProperties());
  ASSERT_NE(pen->en_pbo, nullptr);
  pen->en_vDesiredLookDirEul = Vector3f(3.0f, 0, 0);
  // No tick is run here, so the length that the turn is scaled by is set by hand.
  plf_sim.sim_fLastTickLength = 0.05f;
  // 100 degrees a second in radians, times 0.05 s: a step of 5 degrees, or about 0.087.
  const FLOAT fStep = 1.7453294f * 0.05f;
  pen->LerpToDesiredVelocityAndLook();
  EXPECT_NEAR(mthQuaternionToAngles(pen->en_pbo->GetAbsolutePlacement().q).x, fStep, 1e-4f);
  // The short way round: from 3 to -3 turns forwards through pi.
  pen->en_pbo->SetAbsolutePlacement(QuatVect(mthAnglesToQuaternion(Vector3f(3.0f, 0, 0)), Vector3f(0, 0, 0)));
  pen->en_vDesiredLookDirEul = Vector3f(-3.0f, 0, 0);
  pen->LerpToDesiredVelocityAndLook();
  const FLOAT fHeading = mthQuaternionToAngles(pen->en_pbo->GetAbsolutePlacement().q).x;
  // Forwards from 3 to -3 is only 2 pi - 6 = 0.28, against 6 backwards. The remainder compares
  // headings modulo a full turn, so it does not matter on which side of pi the angle is given.
  EXPECT_NEAR(std::remainder(fHeading - (3.0f + fStep), 6.2831855f), 0.0f, 1e-3f);
}

}  // namespace
