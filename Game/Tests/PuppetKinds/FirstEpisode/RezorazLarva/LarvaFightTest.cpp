// The larva's fight outside its weapons: the trigger that sends it to its
// first grid marker, invulnerable until it gets there, the boss it then
// becomes, the arms it loses, and its recharges at the charger.
#include "Game/Tests/PuppetKinds/FirstEpisode/RezorazLarva/LarvaWorld.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {

class LarvaFight : public LarvaWorldFixture {
protected:
  // Looks at the attachments of the rendered model, not at the en_bLeftArmActive and
  // en_bRightArmActive flags, so a test can check that the flag and the visible arm agree.
  static BOOL HasArm(CPuppetEntity *pen, const char *strArm) {
    return pen->en_pre->GetModelInstance()->FindAttachedChild(IDENT(strArm)) != nullptr;
  }
  // The whole state string must match, including the part after the "@", so the right animation in
  // another state does not count.
  static BOOL Plays(CPuppetEntity *pen, const std::string &strAnim) {
    const std::vector<std::string> astr = AnimState(pen);
    return std::find(astr.begin(), astr.end(), strAnim) != astr.end();
  }
};

TEST_F(LarvaFight, ATriggeredLarvaIsInvulnerableUntilItReachesItsFirstMarkerAndThenIsTheBoss) {
  CLarvaTestMarker *penMarker = NewMarker(Vector3f(3, 0.5f, 0));
  CVQ1RezorazLarvaPuppetEntity *pen = NewLarva(Vector3f(0, 0.5f, 0), penMarker);
  CBrainEntity *pbr = pen->GetBrain();
  ASSERT_NE(pbr, nullptr);
  // Before the trigger the brain may do nothing. The trigger enables only the mover, and the foe
  // manager joins on arrival at the marker.
  EXPECT_EQ(pbr->en_ulExecutionAbilities, (ULONG)EAF_NONE);
  EXPECT_TRUE(HasArm(pen, "L_Arm"));
  EXPECT_TRUE(HasArm(pen, "R_Arm"));

  EXPECT_EQ(pen->HandleEvent(ETrigger()), 1);
  EXPECT_EQ(pbr->en_ulExecutionAbilities, (ULONG)EAF_MOVER_ENABLED);
  EXPECT_TRUE(pen->IsInvulnerable());
  EXPECT_TRUE(pen->en_bTouchedFloorOnce);
  EXPECT_EQ(pen->en_mtMoveType, MT_GOAL_POINT);
  EXPECT_EQ(pen->en_vGoalPoint, Vector3f(3, 0.5f, 0));
  // This hit must leave the health untouched; the same hit after the arrival takes its full 100,
  // which shows that the invulnerability really ended.
  Hit(pen, 100);
  EXPECT_EQ(pen->GetHealth(), LW_HEALTH);
  EXPECT_EQ(plf_pwie->en_henBoss.Get(), nullptr);

  const INDEX ct = TicksToGoal(pen, 40);
  // The checks below describe the state on arrival, so the test stops here if the goal was not
  // reached within 40 ticks.
  ASSERT_GT(ct, 0);
  EXPECT_FALSE(pen->IsInvulnerable());
  EXPECT_EQ(pbr->en_ulExecutionAbilities, (ULONG)(EAF_FOE_MANAGER | EAF_MOVER_ENABLED));
  EXPECT_EQ(plf_pwie->en_henBoss.Get(), pen);
  EXPECT_STREQ(plf_pwie->en_strBossName.ConstData(), "RezorazLarva");
  EXPECT_TRUE(Plays(pen, "Idle@1/1"));
  // Arrival starts three separate timers: the tail half a second later, the firing decision at
  // once and the movement update after a tenth of a second.
  EXPECT_NEAR(Seconds(pen->en_tmNextTailProjectileLaunch), Now() + 0.5, 1e-6);
  EXPECT_NEAR(Seconds(pen->en_tmNextFireTime), Now(), 1e-6);
  EXPECT_NEAR(Seconds(pen->en_tmMovementUpdate), Now() + 0.1, 1e-6);
  Hit(pen, 100);
  EXPECT_EQ(pen->GetHealth(), LW_HEALTH - 100);
}

TEST_F(LarvaFight, WithoutAFirstMarkerATriggeredLarvaWaitsInvulnerable) {
  CVQ1RezorazLarvaPuppetEntity *pen = NewLarva(Vector3f(0, 0.5f, 0));
  // Another event wakes nothing.
  EXPECT_EQ(pen->HandleEvent(CEntityEvent(EEID_ACTIVATE)), 0);
  EXPECT_EQ(pen->GetBrain()->en_ulExecutionAbilities, (ULONG)EAF_NONE);
  pen->HandleEvent(ETrigger());
  // Ten ticks pass with nowhere to go, and the larva must neither lose its invulnerability nor
  // become the world's boss.
  Ticks(10);
  EXPECT_TRUE(pen->IsInvulnerable());
  EXPECT_EQ(plf_pwie->en_henBoss.Get(), nullptr);
  // Its movement update only reschedules.
  GiveFoe(pen, Vector3f(40, 0.5f, 0));
  pen->UpdateMovement();
  EXPECT_NEAR(Seconds(pen->en_tmMovementUpdate), Now() + 0.1, 1e-6);
  EXPECT_NE(pen->en_mtMoveType, MT_GOAL_POINT);
}

TEST_F(LarvaFight, TheMovementUpdateStepsOverTheGridTowardsTheFoe) {
  // a - b - c along x; the foe beyond c.
  CLarvaTestMarker *pena = NewMarker(Vector3f(0, 0.5f, 0));
  CLarvaTestMarker *penb = NewMarker(Vector3f(10, 0.5f, 0));
  CLarvaTestMarker *penc = NewMarker(Vector3f(20, 0.5f, 0));
  Link(pena, penb, 0);
  Link(penb, pena, 0);
  Link(penb, penc, 5);
  CVQ1RezorazLarvaPuppetEntity *pen = NewLarva(Vector3f(0, 0.5f, 0), pena);
  GiveFoe(pen, Vector3f(60, 0.5f, 0));
  // Not yet at its marker: it goes there first.
  pen->UpdateMovement();
  EXPECT_EQ(pen->en_vGoalPoint, Vector3f(0, 0.5f, 0));
  EXPECT_EQ(pen->en_henMarkerNew.Get(), pena);
  // Arrival is simulated by writing the last reached point by hand. Once it equals the position of
  // marker a, the next update may choose b.
  pen->en_vLastReachedGoalPoint = Vector3f(0, 0.5f, 0);
  pen->UpdateMovement();
  EXPECT_EQ(pen->en_henMarkerNew.Get(), penb);
  EXPECT_EQ(pen->en_vGoalPoint, Vector3f(10, 0.5f, 0));
  // While plasma fires it stands.
  pen->en_lpfsPlasmaFiringState = LPFS_FIRE_LEFT;
  pen->UpdateMovement();
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  // Standing still to fire keeps b as the current marker, so the route is not lost.
  EXPECT_EQ(pen->en_henMarkerNew.Get(), penb);
  // Within 25 of the foe it stops.
  pen->en_lpfsPlasmaFiringState = LPFS_NONE;
  // The foe comes from x = 60 to x = 20. That is 20 from where the larva was placed and 10 from
  // marker b, so under 25 from either, and the link from b to c is not taken.
  GiveFoe(pen, Vector3f(20, 0.5f, 0));
  pen->en_vLastReachedGoalPoint = Vector3f(10, 0.5f, 0);
  pen->UpdateMovement();
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  EXPECT_EQ(pen->en_henMarkerNew.Get(), penb);
}

TEST_F(LarvaFight, TheRightArmGoesBelowTwoThirdsAndTheLeftBelowAThirdWithTheLaserDeployed) {
  CVQ1RezorazLarvaPuppetEntity *pen = NewLarva(Vector3f(0, 0.5f, 0));
  // With a full health of 1000 this hit takes 333 and leaves 667, just above two thirds, so both
  // arms must still be there.
  Hit(pen, LW_HEALTH - 667);
  EXPECT_TRUE(pen->en_bRightArmActive);
  EXPECT_TRUE(HasArm(pen, "R_Arm"));
  Hit(pen, 1);  // 666 < 666.6
  EXPECT_FALSE(pen->en_bRightArmActive);
  EXPECT_FALSE(HasArm(pen, "R_Arm"));
  EXPECT_TRUE(pen->en_bLeftArmActive);
  EXPECT_TRUE(HasArm(pen, "L_Arm"));
  EXPECT_FALSE(Plays(pen, "SpikeRotate@2/0"));

  // Takes 332 and leaves 334, just above a third. The next single point crosses the limit, which
  // pins the threshold from both sides.
  Hit(pen, 666 - 334);
  EXPECT_TRUE(pen->en_bLeftArmActive);
  CSoundSource *pssNext = nullptr;
  {
    // The next sound source is the one the deploy sound takes.
    const INDEX iSaved = pen->en_iLastSoundSrc;
    pssNext = pen->GetNextSoundSource();
    pen->en_iLastSoundSrc = iSaved;
  }
  Hit(pen, 1);  // 333 < 333.3
  EXPECT_FALSE(pen->en_bLeftArmActive);
  EXPECT_FALSE(HasArm(pen, "L_Arm"));
  EXPECT_TRUE(Plays(pen, "SpikeRotate@2/0"));
  // Losing the second arm also holds the laser back for 0.8 s from this moment.
  EXPECT_NEAR(Seconds(pen->en_tmDontFireLaserBefore), Now() + 0.8, 1e-6);
  ASSERT_NE(pssNext, nullptr);
  EXPECT_EQ(pssNext->ss_pscChannel->sc_fHotSpot, 50.0f);
  EXPECT_EQ(pssNext->ss_pscChannel->sc_fFallOff, 500.0f);

  // Lost for good: a boot shows no arm, and a refill brings none back.
  pen->en_slHealth.Set(LW_HEALTH);
  pen->OnBoot();
  EXPECT_FALSE(HasArm(pen, "L_Arm"));
  EXPECT_FALSE(HasArm(pen, "R_Arm"));
}

TEST_F(LarvaFight, ABigHitTakesBothArmsAtOnce) {
  CVQ1RezorazLarvaPuppetEntity *pen = NewLarva(Vector3f(0, 0.5f, 0));
  // Leaves 100 of 1000, below both limits, so one hit has to handle both losses and not just the
  // first.
  Hit(pen, 900);
  EXPECT_FALSE(pen->en_bRightArmActive);
  EXPECT_FALSE(pen->en_bLeftArmActive);
}

TEST_F(LarvaFight, BelowSeventyPercentNearACharger_ItRechargesWholePointsToNinetyFivePercent) {
  // The height matters here: from (0, 0.5, 0) the charger is about 4.24 away horizontally but 5.5
  // in a straight line, so only a horizontal measure puts it within 5 units.
  CVQ1RezorazLarvaChargerEntity *penCharger = NewCharger(Vector3f(3, 4, 3), 750);
  EXPECT_EQ(static_cast<CEntity *>(penCharger)->GetPlacement().v, Vector3f(3, 4, 3));
  CVQ1RezorazLarvaPuppetEntity *pen = NewLarva(Vector3f(0, 0.5f, 0), nullptr, penCharger);
  ASSERT_EQ(pen->en_henRecharger.Get(), penCharger);
  // 700 of 1000 is exactly 70 %, and the comparison is strict, so nothing may start until the
  // health reads 699.
  pen->en_slHealth.Set(700);  // not below 70 %
  // Makes the movement update due now, so that the single tick below runs it.
  pen->en_tmMovementUpdate = prjGetCurrentTime();
  Ticks(1);
  EXPECT_FALSE(pen->en_bMovingTowardsCharger);
  EXPECT_FALSE(pen->en_bTransitioningToRechargePose);

  pen->en_slHealth.Set(699);
  pen->en_tmMovementUpdate = prjGetCurrentTime();
  Ticks(1);
  // 3, 3 away horizontally: within 5 units whatever the height.
  EXPECT_TRUE(pen->en_bMovingTowardsCharger);
  ASSERT_TRUE(pen->en_bTransitioningToRechargePose);
  EXPECT_TRUE(Plays(pen, "ToRecharging@1/2"));
  EXPECT_NEAR(Seconds(pen->en_tmStartRechargePose), Now() + 0.5, 0.051);

  INDEX ct = 0;
  // The pose is due after half a second, about 10 ticks; the cap of 20 keeps a larva that never
  // gets there from hanging the test.
  while (!pen->en_bRechargePose && ct < 20) {
    Ticks(1);
    ct++;
  }
  ASSERT_TRUE(pen->en_bRechargePose);
  EXPECT_FALSE(pen->en_bTransitioningToRechargePose);
  EXPECT_EQ(pen->en_tmStartRechargePose, LARVA_TIME_UNSET);
  EXPECT_TRUE(Plays(pen, "Recharging@1/1"));

  // Whole points: 1.49 hundredths of a second give one point and the
  // rest stays to be credited.
  const SLONG sl0 = pen->GetHealth();
  const Time tmNow = prjGetCurrentTime();
  // Time counts in units of 1/4294967296 s, so this start lies 0.0149 s back. At 100 points a
  // second that is 1.49 points: one is credited, and the start moves up by 0.01 s to leave 0.0049
  // s.
  pen->en_tmLastRechargeStart = tmNow - Time{(SQUAD)(0.0149 * 4294967296.0)};
  pen->UpdateRecharging();
  EXPECT_EQ(pen->GetHealth(), sl0 + 1);
  EXPECT_NEAR(Seconds(tmNow - pen->en_tmLastRechargeStart), 0.0049, 1e-7);
  // A second gives a hundred.
  pen->en_tmLastRechargeStart = tmNow - simSecondsToTime(1.0);
  pen->UpdateRecharging();
  EXPECT_EQ(pen->GetHealth(), sl0 + 101);
  // A full second divides into whole points with no rest, so the start lands exactly on the
  // current time.
  EXPECT_EQ(pen->en_tmLastRechargeStart, tmNow);

  // Refilling goes on while at most 95 %, never past the maximum.
  pen->en_slHealth.Set(950);
  pen->en_tmLastRechargeStart = tmNow - simSecondsToTime(2.0);
  pen->UpdateRecharging();
  EXPECT_EQ(pen->GetHealth(), LW_HEALTH);
  // The update that fills the health does not leave the pose; the next one finds the health above
  // 95 % and does.
  EXPECT_TRUE(pen->en_bRechargePose);
  pen->UpdateRecharging();
  EXPECT_FALSE(pen->en_bRechargePose);
  EXPECT_TRUE(Plays(pen, "FromRecharging@1/2"));
  EXPECT_NEAR(Seconds(pen->en_tmStopRechargePose), Now() + 0.3, 1e-6);
  // The count runs on from the earlier loop, which used at most 20, so at least 20 ticks remain
  // for a wait of 0.3 s, or about 6.
  while (pen->en_tmStopRechargePose != LARVA_TIME_UNSET && ct < 40) {
    Ticks(1);
    ct++;
  }
  EXPECT_EQ(pen->en_tmStopRechargePose, LARVA_TIME_UNSET);
  EXPECT_TRUE(Plays(pen, "Idle@1/1"));
  EXPECT_FALSE(pen->en_bMovingTowardsCharger);
}

TEST_F(LarvaFight, EmptyBatteriesOrAGoneChargerEndTheRecharge) {
  // The first pass empties a battery and the second deletes the charger; both have to end the
  // recharge in the same way.
  for (const BOOL bDelete : {FALSE, TRUE}) {
    CVQ1RezorazLarvaChargerEntity *penCharger = NewCharger(Vector3f(1, 0.5f, 0), 10);
    CVQ1RezorazLarvaPuppetEntity *pen = NewLarva(Vector3f(0, 0.5f, 0), nullptr, penCharger);
    pen->en_slHealth.Set(100);
    pen->EnterRechargePose();
    pen->UpdateRecharging();
    // A first update with charge available must keep the pose, so that its end below can only come
    // from the lost charge.
    EXPECT_TRUE(pen->en_bRechargePose);
    if (bDelete) {
      penCharger->Delete();
    } else {
      dynamic_cast<CVQ1RezorazLarvaBatteryEntity *>(penCharger->en_ahenBatteries[0].Get())->en_slHealth = 0;
    }
    pen->UpdateRecharging();
    EXPECT_FALSE(pen->en_bRechargePose) << bDelete;
    EXPECT_EQ(pen->GetHealth(), 100) << bDelete;
    // Without charge it does not head for the charger.
    pen->en_tmStopRechargePose = LARVA_TIME_UNSET;
    pen->en_tmMovementUpdate = prjGetCurrentTime();
    Ticks(1);
    EXPECT_FALSE(pen->en_bMovingTowardsCharger) << bDelete;
    EXPECT_FALSE(pen->en_bTransitioningToRechargePose) << bDelete;
  }
}

TEST_F(LarvaFight, ItsBodyFlies7AndAHalfTimesTheTempoAndTurnsAtMost100DegreesASecond) {
  CVQ1RezorazLarvaPuppetEntity *pen = NewLarva(Vector3f(0, 0.5f, 0));
  Ticks(1);
  const FLOAT fStep = prjGetTimeStep();
  // The expected speeds below divide by the step, so it must be positive.
  ASSERT_GT(fStep, 0.0f);
  ASSERT_NE(pen->en_pbo, nullptr);
  const FLOAT fHeading = mthQuaternionToAngles(pen->GetPlacement().q).x;
  // A turn that fits into one step is finished in that step: 0.01 rad in 0.05 s is 0.2 rad/s.
  // Larger turns are capped at 100 degrees a second, which is 1.7453 rad/s, with the sign of the
  // shorter way round.
  const struct {
    FLOAT fTurn;      // desired heading less the current one
    FLOAT fExpected;  // angular speed about y
  } acases[] = {
    {0.01f, 0.01f / fStep},
    {-0.02f, -0.02f / fStep},
    {1.5f, 1.7453294f},
    {-3.0f, -1.7453294f},
    // Wrapped: three quarters of a turn left is a quarter right.
    {4.712389f, -1.7453294f},
  };
  for (const auto &c : acases) {
    pen->en_vDesiredTempoAbs = Vector3f(0.5f, 0, -1);
    // The heading is offset from the one read before the loop. No tick runs between the cases, so
    // that reading serves for all of them.
    pen->en_vDesiredLookDirEul = Vector3f(fHeading + c.fTurn, 0.3f, 0.2f);
    pen->LerpToDesiredVelocityAndLook();
    const Vector3f vVelocity = pen->en_pbo->GetLinearVelocity();
    // The tempo (0.5, 0, -1) times 7.5 gives (3.75, 0, -7.5).
    EXPECT_NEAR(Length(vVelocity - Vector3f(3.75f, 0, -7.5f)), 0.0f, 1e-4f) << c.fTurn;
    const Vector3f vAngular = pen->en_pbo->GetAngularVelocity();
    EXPECT_NEAR(vAngular.y, c.fExpected, 2e-3f) << c.fTurn;
    // The desired pitch and bank do not count: it stays level.
    EXPECT_NEAR(vAngular.x, 0.0f, 0.05f) << c.fTurn;
    EXPECT_NEAR(vAngular.z, 0.0f, 0.05f) << c.fTurn;
  }
}

TEST_F(LarvaFight, AFiringStateOutsideItsValuesReadsAsNone) {
  CVQ1RezorazLarvaPuppetEntity *pen = NewLarva(Vector3f(0, 0.5f, 0));
  // Covers a value below the range, the first one past it and one far outside.
  for (const INDEX i : {-1, 3, 1000}) {
    pen->en_lpfsPlasmaFiringState = (LarvaPlasmaFiringState)i;
    pen->mdPostRead();
    EXPECT_EQ(pen->en_lpfsPlasmaFiringState, LPFS_NONE) << i;
  }
  // A valid state must survive the call; without this check, a method that reset every state would
  // pass as well.
  pen->en_lpfsPlasmaFiringState = LPFS_FIRE_RIGHT;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_lpfsPlasmaFiringState, LPFS_FIRE_RIGHT);
}

}  // namespace
