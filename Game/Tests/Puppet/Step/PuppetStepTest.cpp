// The puppet's step: its fixed order, the damage window, the voice timers,
// the corpse's explosion, the altitude limit, the extra gravity, the
// content damage and the end-of-step resets.
#include "Game/Tests/Puppet/Support/PuppetStepFixture.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugTexts.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Log/Log.h"
#include "Console/ConsoleServices.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/SyncLists.h"
#include "Game/Effects/PuppetHealthRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <cmath>

namespace {
// Adds nothing to the fixture; it gives these tests a suite name of their own, and the unnamed
// namespace keeps that name out of other test files.
class PuppetStep : public PuppetStepFixture {};
using Calls = std::vector<std::string>;
}  // namespace

// The mechanism is in place, so the null parameters alone make the step leave early. Leaving early
// skips the end-of-step resets too: the wall contact stays (1, 2, 3) and FALSE, where a full step
// would write (0, -3e38, 0) and TRUE.
TEST_F(PuppetStep, WithoutParametersThePuppetDoesNothing) {
  AddMechanism();
  ps_pen->en_pppPuppetParams = nullptr;
  ps_pen->en_vWallContact = Vector3f(1, 2, 3);
  ps_pen->en_bRealWallContact = FALSE;
  StepAt(1.0);
  EXPECT_TRUE(ps_pen->TakeCalls().empty());
  EXPECT_EQ(ps_pen->en_vWallContact, Vector3f(1, 2, 3));
  EXPECT_FALSE(ps_pen->en_bRealWallContact);
}

// Pins the whole sequence of a step for a living puppet with a body. The order is part of the
// contract: damage comes before the tempo is calculated, and the drive comes after the feelers
// have had their say on it.
TEST_F(PuppetStep, ALivingPuppetRunsItsPiecesInOrderAndResetsItsWall) {
  AddMechanism();
  ps_pen->en_vWallContact = Vector3f(1, 2, 3);
  ps_pen->en_bRealWallContact = FALSE;
  // These two flags bring in the last two calls of the expected list, CreateMiniBossHealthBar and
  // StepBurnOut.
  ps_pen->en_pnfNetFlags |= PNF_MINI_BOSS | PNF_BURNING_OUT;
  // UpdateDebugDisplay belongs to the step only where debugging is allowed, so the expectation
  // follows the current setting and the test holds with either one.
  const BOOL bDebug = dbgIsDebuggingAllowed();
  StepAt(1.0);
  Calls astrExpected = {"UpdateDifficultyFade", "CheckFallingDamage", "StepRiders", "MeltClientPositionError",
                        "StepHealing", "ApplySurfaceDamage", "ApplyContentDamage", "StepCarriedObject",
                        "CalculateDesiredTempoAndLookDir", "ApplyFeelers", "StepFastLight"};
  if (bDebug) astrExpected.push_back("UpdateDebugDisplay");
  for (const char *str : {"LerpToDesiredVelocityAndLook", "StepTools", "ResetTouchState", "CreateMiniBossHealthBar",
                          "StepBurnOut"}) {
    astrExpected.push_back(str);
  }
  // Compares the full lists, so a missing, added or swapped call fails, not just a wrong first or
  // last one.
  EXPECT_EQ(ps_pen->TakeCalls(), astrExpected);
  // The reset height lies close to the lowest value a FLOAT can hold, far under any real contact.
  EXPECT_EQ(ps_pen->en_vWallContact, Vector3f(0, -3e38f, 0));
  EXPECT_TRUE(ps_pen->en_bRealWallContact);
  // The mini-boss bar is made once.
  StepAt(1.05);
  // PNF_MINI_BOSS is still set in this second step, so the flag alone must not make another bar.
  Calls astr = ps_pen->TakeCalls();
  EXPECT_EQ(std::count(astr.begin(), astr.end(), "CreateMiniBossHealthBar"), 0);
}

// Flocking and an operator each slot extra calls into the fixed order. The second half clears
// rp_bOperated while the handle is still set, and the step itself must then drop the handle and
// stop the puppet.
TEST_F(PuppetStep, TheSwitchesAndTheOperatorAddTheirPieces) {
  gam_bPuppetFlocking = TRUE;
  CRecordingBrain *pbrOperator = memNewTypedObject<CRecordingBrain>(mdTypeOf<CBrainEntity>());
  ps_pen->en_henOperator = pbrOperator;
  ps_pen->rp_bOperated = TRUE;
  StepAt(1.0);
  const Calls astr = ps_pen->TakeCalls();
  const Calls astrOperated = {"StepRiders", "ApplyOperatorControl", "HandleOperatorFireButtons",
                              "MeltClientPositionError"};
  // std::search looks for an unbroken run, so the two operator calls must stand directly between
  // StepRiders and MeltClientPositionError with nothing in between.
  EXPECT_NE(std::search(astr.begin(), astr.end(), astrOperated.begin(), astrOperated.end()), astr.end());
  const Calls astrFlocking = {"CalculateDesiredTempoAndLookDir", "UpdateFlocking", "ApplyFeelers"};
  EXPECT_NE(std::search(astr.begin(), astr.end(), astrFlocking.begin(), astrFlocking.end()), astr.end());
  // An operator that no longer operates the puppet lets it go.
  ps_pen->rp_bOperated = FALSE;
  ps_pen->en_vDesiredTempoAbs = Vector3f(1, 0, 0);
  StepAt(1.05);
  EXPECT_EQ(ps_pen->en_henOperator.Get(), nullptr);
  const Calls astrAfter = ps_pen->TakeCalls();
  EXPECT_NE(std::find(astrAfter.begin(), astrAfter.end(), "StopMoving"), astrAfter.end());
  EXPECT_EQ(std::find(astrAfter.begin(), astrAfter.end(), "ApplyOperatorControl"), astrAfter.end());
  // The brain is deleted after the step has emptied the puppet's handle to it.
  obDeleteObject(pbrOperator);
}

// The window includes its end: damage 0.25 s old is still kept at 40, while at 0.26 s both the sum
// and the list of positions are emptied.
TEST_F(PuppetStep, AccumulatedDamageLastsAQuarterOfASecond) {
  const struct {
    DOUBLE dSince;
    BOOL bKept;
  } acases[] = {{0.25, TRUE}, {0.26, FALSE}, {0.1, TRUE}, {5.0, FALSE}};
  // The clock runs 10.25, 10.26, 10.1, 15.0, so it also goes back once. That does no harm here,
  // because each row sets its own last damage time and the step looks at the difference.
  for (const auto &c : acases) {
    ps_pen->en_tmLastDamage = Seconds(10.0);
    ps_pen->en_slAccuDamage = 40;
    ps_pen->en_vAccuDamageDir = Vector3f(0, 0, 1);
    ps_pen->en_avAccuDamagePos.Push() = Vector3f(1, 1, 1);
    StepAt(10.0 + c.dSince);
    EXPECT_EQ(ps_pen->en_slAccuDamage, c.bKept ? 40 : 0) << c.dSince;
    EXPECT_EQ(ps_pen->en_avAccuDamagePos.Count() > 0, c.bKept) << c.dSince;
    // A kept row leaves its position in the list; without this the next row would start with one
    // too many.
    ps_pen->en_avAccuDamagePos.Clear();
  }
}

// A new time needs two things: the foe must have just appeared, and ten seconds must have passed
// since the last sight sound. At 109 the foe returns after 9 s, too early. At 110.5 enough time
// has passed, but the foe was already there. At 111.5 it returns after 11.5 s, and the time moves
// on.
TEST_F(PuppetStep, TheSightSoundWaitsTenSecondsHoweverOftenTheFoeComesBack) {
  // Each row: the time, and whether the puppet has a foe then.
  const struct {
    DOUBLE dNow;
    BOOL bFoe;
    DOUBLE dLastSight;
  } asteps[] = {{100.0, TRUE, 100.0}, {101.0, FALSE, 100.0}, {102.0, TRUE, 100.0}, {105.0, FALSE, 100.0},
                {109.0, TRUE, 100.0}, {110.5, TRUE, 100.0},  {111.0, FALSE, 100.0}, {111.5, TRUE, 111.5}};
  for (const auto &s : asteps) {
    if (s.bFoe) {
      ps_pen->en_pnfNetFlags |= PNF_HAS_FOE;
    } else {
      ps_pen->en_pnfNetFlags &= ~(ULONG)PNF_HAS_FOE;
    }
    StepAt(s.dNow);
    // Compares ticks, so a time that was rewritten with even a slightly different value would
    // show.
    EXPECT_EQ(ps_pen->en_tmLastSightSound.value, Seconds(s.dLastSight).value) << s.dNow;
  }
}

TEST_F(PuppetStep, LosingTheFoeRestoresTheWoundDamageAndReschedulesTheIdleSound) {
  ps_ppp->pp_phpHealth.php_slWoundedDamage = 35;
  // With the shortest and longest period equal, the drawn period can only be 2 s, which lets the
  // test name exact times.
  ps_ggp.ggp_fMinIdlePeriod = 2.0f;
  ps_ggp.ggp_fMaxIdlePeriod = 2.0f;
  ps_pen->en_pnfNetFlags |= PNF_HAS_FOE;
  StepAt(50.0);
  EXPECT_EQ(ps_pen->en_tmNextIdleSound.value, Seconds(52.0).value);
  ps_pen->en_pnfNetFlags &= ~(ULONG)PNF_HAS_FOE;
  // The foe is lost before the sound planned for 52 is due, so the new plan of 53 comes from the
  // loss and not from a sound played.
  StepAt(51.0);
  EXPECT_EQ(ps_pen->en_slDamageUntilWound, 35);
  EXPECT_EQ(ps_pen->en_tmNextIdleSound.value, Seconds(53.0).value);
  // Once due, the idle voice schedules the next.
  StepAt(53.5);
  // The next period counts from the step that found the sound due, 53.5 + 2, and not from the
  // planned moment, which would give 55.
  EXPECT_EQ(ps_pen->en_tmNextIdleSound.value, Seconds(55.5).value);
}

// Death at 20 plus a period of 5 puts the moment at 25. A step explodes the corpse if that moment
// falls within the time the step covers. A corpse marked as exploded and a corpse on a connected
// client stay whole.
TEST_F(PuppetStep, ACorpseExplodesOnceInTheStepThatHoldsItsMoment) {
  ps_ppp->pp_pdpDeath.pdp_fAutoExplodingPeriod = 5.0f;
  // Has to match the 0.05 s spacing of the loop below, so that the steps cover the time without
  // gaps or overlaps.
  ps_pgame->ftg_fStep = 0.05f;
  const struct {
    BOOL bClient;
    BOOL bExploded;
    INDEX ctExplosions;
  } acases[] = {{FALSE, FALSE, 1}, {FALSE, TRUE, 0}, {TRUE, FALSE, 0}};
  for (const auto &c : acases) {
    SNetworkState ns;
    ns.ns_bInterface = c.bClient;
    ns.ns_bConnectedClient = c.bClient;
    netSetState(ns);
    ps_pen->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
    ps_pen->en_tmDeath = Seconds(20.0);
    // Assigned whole rather than added to, so nothing set by the row before survives. The damage
    // type is cleared for the same reason: DMT_EXPLOSION must come from this row's step.
    ps_pen->en_plfLocalFlags = c.bExploded ? (ULONG)PLF_EXPLODED : 0UL;
    ps_pen->en_dmtDeathDamageType = DMT_NONE;
    INDEX ctExplosions = 0;
    // Steps of 0.05 s, the moment 5 s after death in the middle of one.
    for (INDEX i = 0; i <= 40; i++) {
      StepAt(24.01 + 0.05 * i);
      const Calls astr = ps_pen->TakeCalls();
      if (std::find(astr.begin(), astr.end(), "Explode") != astr.end()) {
        ctExplosions++;
        // This is i = 19: the step starts at 24.96 and reaches 25.01, so it holds 25. The next
        // step starts after the moment and must not fire.
        EXPECT_NEAR(24.01 + 0.05 * i, 24.96, 0.001);
        EXPECT_EQ(ps_pen->en_dmtDeathDamageType, DMT_EXPLOSION);
        // The step ends with the explosion.
        EXPECT_EQ(astr.back(), "Explode");
      }
    }
    // The loop runs on to 26.01, a full second past the moment, so a repeated explosion would be
    // counted.
    EXPECT_EQ(ctExplosions, c.ctExplosions) << c.bClient << c.bExploded;
  }
}

// With a limit of 10, a puppet at 11 loses an upward tempo of 0.5 but keeps a downward one, so it
// can always come back under the limit. The sideways part passes unchanged in all rows.
TEST_F(PuppetStep, AboveItsAltitudeThePuppetMovesDownButNotUp) {
  // With MT_NONE the step would zero the tempo, as the end of this test shows, and the rows could
  // not tell what the altitude limit did.
  ps_pen->en_mtMoveType = (EMoveType)1;
  ps_pen->en_fMaxAltitude = 10.0f;
  const struct {
    FLOAT fY;
    FLOAT fTempoY;
    FLOAT fExpected;
  } acases[] = {{11.0f, 0.5f, 0.0f}, {11.0f, -0.5f, -0.5f}, {9.0f, 0.5f, 0.5f}};
  for (const auto &c : acases) {
    ps_pen->rp_qvPlacement.v = Vector3f(0, c.fY, 0);
    ps_pen->en_vDesiredTempoAbs = Vector3f(0.3f, c.fTempoY, 0);
    StepAt(1.0);
    EXPECT_EQ(ps_pen->en_vDesiredTempoAbs.y, c.fExpected) << c.fY << " " << c.fTempoY;
    EXPECT_EQ(ps_pen->en_vDesiredTempoAbs.x, 0.3f);
  }
  // Without a move type the tempo is zeroed.
  ps_pen->en_mtMoveType = MT_NONE;
  // The last row left a tempo of (0.3, 0.5, 0), so the zeros must come from this step.
  StepAt(1.1);
  EXPECT_EQ(ps_pen->en_vDesiredTempoAbs, Vector3f(0, 0, 0));
}

// The world already pulls with the default gravity, so the step adds just the difference as a
// force: -(30 - 20) * 100 kg = -1000. When puppets should fall more slowly than the world, 20
// against 30, the force points up.
TEST_F(PuppetStep, PuppetsFeelTheExtraGravityOfTheGame) {
  CBody *pbo = AddMechanism();
  ps_pen->rp_fMass = 100.0f;
  const struct {
    FLOAT fPuppetGravity;
    FLOAT fDefaultGravity;
    FLOAT fExpectedY;
  } acases[] = {{30.0f, 20.0f, -1000.0f}, {20.000001f, 20.0f, 0.0f}, {20.0f, 30.0f, 1000.0f}};
  for (const auto &c : acases) {
    ps_ggp.ggp_fPuppetGravity = c.fPuppetGravity;
    ps_ggp.ggp_fDefaultGravity = c.fDefaultGravity;
    // The force is cleared before each step so that the check sees this step's share alone.
    pbo->bo_vForce = Vector3f(0, 0, 0);
    StepAt(1.0);
    EXPECT_NEAR(pbo->bo_vForce.y, c.fExpectedY, 0.01f) << c.fPuppetGravity;
  }
  // A rag doll falls with the world's gravity only.
  ps_ggp.ggp_fPuppetGravity = 30.0f;
  ps_pen->rp_pmch->mch_idMechanismName = IDENT("Ragdoll");
  pbo->bo_vForce = Vector3f(0, 0, 0);
  StepAt(1.1);
  EXPECT_EQ(pbo->bo_vForce, Vector3f(0, 0, 0));
}

// The flag follows the current abilities in both directions: it is set while the puppet can fly
// and must be taken off again once it can only walk, or the body would keep floating.
TEST_F(PuppetStep, FlyingKeepsTheBodyOutOfGravity) {
  CBody *pbo = AddMechanism();
  ps_pen->en_maMoveAbilities = MA_FLY;
  StepAt(1.0);
  EXPECT_NE(pbo->as_ulFlags & ASF_NOGRAVITY, 0UL);
  ps_pen->en_maMoveAbilities = MA_WALK;
  StepAt(1.05);
  EXPECT_EQ(pbo->as_ulFlags & ASF_NOGRAVITY, 0UL);
  EXPECT_EQ(ps_pen->en_maLastMoveAbilities, (ULONG)MA_WALK);
}

// Steps of 0.01 s over one second. The first hit falls at 0.71, the first step past the delay and
// one period (0.5 + 0.2), and the second 0.21 later, at 0.92. A third would need about 1.13, after
// the last step at 1.00.
TEST_F(PuppetStep, ContentHurtsAfterItsDelayAndThenEveryPeriod) {
  // The puppet holds a counted reference to the content's material.
  CJorrMaterial *pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  pjm->sm_fContentDamageDelay = 0.5f;
  pjm->sm_fContentDamagePeriod = 0.2f;
  pjm->sm_slContentDamage = 7;
  pjm->sm_dtContentDamageType = DMT_NONE;
  ps_pen->en_pmaDipContentMaterial = pjm;
  std::vector<DOUBLE> adTimes;
  for (INDEX i = 0; i <= 100; i++) {
    const DOUBLE dNow = 30.0 + 0.01 * i;
    const size_t ct = ps_pen->rp_admgReceived.size();
    StepAt(dNow);
    // The step delivers its damage at once, so a longer list marks the step that hurt.
    if (ps_pen->rp_admgReceived.size() > ct) adTimes.push_back(dNow - 30.0);
  }
  ASSERT_EQ(adTimes.size(), 2u);
  // The tolerance is about half a step, which ties the hit to one single step.
  EXPECT_NEAR(adTimes[0], 0.71, 0.0051);
  EXPECT_NEAR(adTimes[1] - adTimes[0], 0.21, 0.0051);
  const CDamage &dmg = ps_pen->rp_admgReceived[0];
  EXPECT_EQ(dmg.dmg_slAmount, 7);
  EXPECT_EQ(dmg.dmg_vDirection, Vector3f(0, 0, 1));
  // The test never deletes the material itself; giving up the puppet's counted reference is what
  // lets it go.
  ps_pen->en_pmaDipContentMaterial = nullptr;
}

// The wait is the time to brake to a halt, speed over deceleration: |(3, 4, 0)| = 5, and 5 / 2 =
// 2.5 s. Where that gives zero or no usable number (standing still, a deceleration of zero, below
// zero or NaN, an infinite speed), the think is set 0.00001 s ahead instead, so the source never
// waits forever.
TEST_F(PuppetStep, ASpawnSourceWaitsUntilItHasStopped) {
  CSpawnerEntity *pspn = memNewTypedObject<CSpawnerEntity>(mdTypeOf<CSpawnerEntity>());
  pspn->en_sfcSpawnEffectConfig = Ptr<CSpawnEffectConfiguration>(new (mdTypeOf<CSpawnEffectConfiguration>()) CSpawnEffectConfiguration);
  pspn->en_sfcSpawnEffectConfig->sfxc_fSpawnSourceStopChance = 1.0f;  // always stops
  ps_pen->en_henSpawnerThatUsesUs = pspn;
  const FLOAT fInf = INFINITY;
  const struct {
    Vector3f vVelocity;
    FLOAT fDeceleration;
    FLOAT fDelay;
  } acases[] = {{Vector3f(3, 4, 0), 2.0f, 2.5f},
                {Vector3f(0, 0, 0), 2.0f, 0.00001f},
                {Vector3f(3, 4, 0), 0.0f, 0.00001f},
                {Vector3f(3, 4, 0), -1.0f, 0.00001f},
                {Vector3f(fInf, 0, 0), 2.0f, 0.00001f},
                {Vector3f(3, 4, 0), NAN, 0.00001f}};
  for (const auto &c : acases) {
    // Each row leaves the puppet in PS_BEING_SPAWN_SOURCE, so the state and the pending request
    // are set afresh.
    ps_pen->en_psState = PS_DEFAULT;
    ps_pen->en_ctSpawnSourceRequests = 1;
    ps_pen->rp_vVelocity = c.vVelocity;
    ps_pen->rp_fMaxDeceleration = c.fDeceleration;
    StepAt(1.0);
    EXPECT_EQ(ps_pen->en_psState, PS_BEING_SPAWN_SOURCE);
    // Asserted rather than expected, since the next line reads the first think.
    ASSERT_EQ(ps_pen->rp_artThinks.size(), 1u);
    EXPECT_FLOAT_EQ(ps_pen->rp_artThinks[0].rt_fDelay, c.fDelay) << c.fDeceleration;
    ps_pen->rp_artThinks.clear();
  }
  // A source that need not stop goes on at once.
  pspn->en_sfcSpawnEffectConfig = Ptr<CSpawnEffectConfiguration>(new (mdTypeOf<CSpawnEffectConfiguration>()) CSpawnEffectConfiguration);
  // With a chance below zero the source is not made to stop: SpawnSourceStopped is called within
  // the step, and no think is set.
  pspn->en_sfcSpawnEffectConfig->sfxc_fSpawnSourceStopChance = -1.0f;
  ps_pen->en_psState = PS_DEFAULT;
  ps_pen->TakeCalls();
  StepAt(2.0);
  const Calls astr = ps_pen->TakeCalls();
  EXPECT_NE(std::find(astr.begin(), astr.end(), "SpawnSourceStopped"), astr.end());
  EXPECT_TRUE(ps_pen->rp_artThinks.empty());
  obDeleteObject(pspn);
}

// A wish to idle is held back, not lost, while the puppet shoots. The first step in PS_DEFAULT
// passes the 4 s to the brain and zeroes the wish, so the step at 1.1 finds nothing to ask for.
TEST_F(PuppetStep, TheBrainIsAskedToIdleOnceWhenThePuppetStandsStill) {
  ps_pen->en_fDesiredIdlePeriod = 4.0f;
  ps_pen->en_psState = PS_SHOOTING;
  StepAt(1.0);
  EXPECT_TRUE(ps_pbr->rb_astrCalls.empty());
  ps_pen->en_psState = PS_DEFAULT;
  StepAt(1.05);
  StepAt(1.1);
  // The same std::to_string call builds the expected text, so its digits match the recorded
  // \"4.000000\".
  EXPECT_EQ(ps_pbr->rb_astrCalls, Calls({"StartIdle " + std::to_string(4.0f)}));
  EXPECT_EQ(ps_pen->en_fDesiredIdlePeriod, 0.0f);
}

// The brain hears of the floor in the first step alone, MarkFirstTouch before OnFirstTouch. The
// time of the last touch still moves on with each step on the floor, here to 1.05.
TEST_F(PuppetStep, TheFirstFloorTouchIsToldToTheBrainOnce) {
  AddMechanism();
  // A normal along -y counts as floor here, while the sideways normal further down does not.
  ps_pen->en_vFloorNormal = Vector3f(0, -1, 0);
  StepAt(1.0);
  StepAt(1.05);
  EXPECT_EQ(ps_pbr->rb_astrCalls, Calls({"MarkFirstTouch", "OnFirstTouch"}));
  EXPECT_TRUE(ps_pen->en_bTouchedFloorOnce);
  EXPECT_EQ(ps_pen->en_tmLastFloorTouch.value, Seconds(1.05).value);
  // A wall is no floor.
  ps_pen->en_vFloorNormal = Vector3f(-1, 0, 0);
  StepAt(1.1);
  // en_bTouchedFloor speaks of the current step, unlike en_bTouchedFloorOnce, which marks that a
  // touch has happened.
  EXPECT_FALSE(ps_pen->en_bTouchedFloor);
}

TEST_F(PuppetStep, RidersHearWhenTheRideStartsAndStopsMoving) {
  AddMechanism();
  ps_pen->en_mtMoveType = (EMoveType)1;
  const struct {
    FLOAT fTempo;
    const char *strHeard;
  } asteps[] = {{0.0f, ""}, {0.5f, "RideMoves"}, {0.7f, ""}, {0.0f, "RideStopped"}};
  for (const auto &s : asteps) {
    ps_pen->en_vDesiredTempoAbs = Vector3f(s.fTempo, 0, 0);
    // The time stays at 1.0 throughout, so the change is found from what the last step remembered
    // and not from the clock.
    StepAt(1.0);
    const Calls astr = ps_pen->TakeCalls();
    const BOOL bMoves = std::find(astr.begin(), astr.end(), "RideMoves") != astr.end();
    const BOOL bStopped = std::find(astr.begin(), astr.end(), "RideStopped") != astr.end();
    EXPECT_EQ(bMoves, std::string(s.strHeard) == "RideMoves") << s.fTempo;
    EXPECT_EQ(bStopped, std::string(s.strHeard) == "RideStopped") << s.fTempo;
  }
}

namespace {
// A log listener that collects lines in the vector behind pvHeard. The text is copied by its given
// length, so it need not end in a zero, and the copy outlives the call.
void StepHear(void *pvHeard, ULONG, const char *pchLine, INDEX ctLength) {
  static_cast<std::vector<std::string> *>(pvHeard)->emplace_back(pchLine, (size_t)ctLength);
}
}  // namespace

// In PS_APPEARING and PS_DISAPPEARING the step leaves the visibility alone, so those rows keep
// what the row before set: visible in the third, hidden in the last. Changing the order of the
// rows changes what they prove.
TEST_F(PuppetStep, TheGlobalSwitchesHidePuppetsAndReportInfiniteOnes) {
  AddMechanism();
  CModelRenderable mr;
  ps_pen->rp_pmr = &mr;
  std::vector<std::string> astrHeard;
  conAddLogListener(StepHear, &astrHeard);
  const struct {
    BOOL bHide;
    PuppetState ps;
    BOOL bHidden;
  } acases[] = {{TRUE, PS_DEFAULT, TRUE}, {FALSE, PS_DEFAULT, FALSE}, {TRUE, PS_APPEARING, FALSE},
                {TRUE, PS_DEFAULT, TRUE}, {FALSE, PS_DISAPPEARING, TRUE}};
  for (const auto &c : acases) {
    gam_bHidePuppets = c.bHide;
    ps_pen->en_psState = c.ps;
    StepAt(1.0);
    EXPECT_EQ((mr.as_ulFlags & ASF_INVISIBLE) != 0, c.bHidden) << c.bHide << " " << c.ps;
  }
  ps_pen->rp_qvPlacement.v = Vector3f(INFINITY, 0, 0);
  // The check is still off in this step. One line in total at the end therefore means that this
  // step stayed silent and the next one reported.
  StepAt(1.1);
  gam_bCheckPuppetInfinity = TRUE;
  StepAt(1.2);
  // The listener holds the address of a local vector, so it has to go before the vector does. The
  // function and the pointer are the same pair that was added.
  conRemoveLogListener(StepHear, &astrHeard);
  EXPECT_EQ(std::count(astrHeard.begin(), astrHeard.end(), "Character in infinity detected!\n"), 1);
  ps_pen->rp_pmr = nullptr;
}

// At a pitch of 60 degrees the ride is still being righted; at 30 it counts as upright and returns
// to PS_DEFAULT. The limit lies somewhere between the two.
TEST_F(PuppetStep, AnAutoFixingRideEndsOnceItStandsUpright) {
  AddMechanism();
  const struct {
    FLOAT fPitchDegrees;
    PuppetState psAfter;
  } acases[] = {{60.0f, PS_AUTO_FIXING_RIDE}, {30.0f, PS_DEFAULT}};
  for (const auto &c : acases) {
    ps_pen->en_psState = PS_AUTO_FIXING_RIDE;
    // A quaternion takes half the angle, hence 360 and not 180: 60 degrees give 0.5236 rad, so the
    // rotation about x is (0.5, 0, 0, 0.866).
    const FLOAT fHalf = c.fPitchDegrees * 3.14159265f / 360.0f;
    ps_pen->rp_qvPlacement.q = Quaternion(std::sin(fHalf), 0.0f, 0.0f, std::cos(fHalf));
    StepAt(1.0);
    EXPECT_EQ(ps_pen->en_psState, c.psAfter) << c.fPitchDegrees;
  }
}

TEST_F(PuppetStep, ASleepingPuppetIdlesWithItsSleepingSound) {
  const Time tmSaved = tim_tmCurrentTime;
  timSetCurrentTime(Time{10 * TIM_ONESECOND});
  CSoundSyncList &ssl = *new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  CSoundSyncList *psslWorld = wldGetSoundSyncList();
  // Only the sound list is swapped for one of the test's own; the vibro and movie lists are passed
  // back as they were.
  wldSetCurrentSyncLists(&ssl, wldGetVibroSyncList(), wldGetMovieSyncList());
  CSoundSource *pssMouth = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pssMouth, ps_pen, nullptr, QuatVect::Identity(), 10.0f, 50.0f);
  ps_pen->en_pssMouth = Handle<CSoundSource>(pssMouth);
  // A model whose scheme has both idle terms, each with a sound of its own.
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  Ptr<CModelConfiguration> pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
  pmr->SetModelConfiguration(pmc);
  ps_pen->rp_pmr = pmr;
  CJorrCustomModelData *pcmd = mdlNewCustomModelData();
  pmc->mc_pcmdScheme = pcmd;
  pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
  // Two separate objects of equal length: the check below compares pointers, so it can tell which
  // term was played.
  Ptr<CStaticSound> apss[2] = {sndtestStaticSound(1.0f), sndtestStaticSound(1.0f)};
  const char *astrTerms[2] = {"Idle", "IdleSleeping"};
  for (INDEX i = 0; i < 2; i++) {
    CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
    sis.sis_idName = IDENT(astrTerms[i]);
    // One sound for each term leaves the weighted choice a single candidate.
    sis.sis_awsWeightedSounds.Push().ws_pbsSound = apss[i].Get();
  }
  const struct {
    PuppetState ps;
    INDEX iSound;
  } acases[] = {{PS_SLEEPING, 1}, {PS_DEFAULT, 0}};
  for (const auto &c : acases) {
    ps_pen->en_psState = c.ps;
    // Lies before the step at 2.0, so the idle sound is due in both rows.
    ps_pen->en_tmNextIdleSound = Seconds(1.0);
    StepAt(2.0);
    ASSERT_TRUE(pssMouth->ss_pscChannel->IsPlaying()) << c.ps;
    EXPECT_EQ(pssMouth->ss_pscChannel->sc_pbsPlaying.Get(), apss[c.iSound].Get()) << c.ps;
    EXPECT_GT(ps_pen->en_tmNextIdleSound.value, Seconds(2.0).value);
    // Silences the channel so that IsPlaying in the next row can only come from that row's step.
    pssMouth->ss_pscChannel->Stop();
  }
  // The puppet lets go of the model before it is deleted. The mouth goes while the test's list is
  // still current, and that list is deleted only after the world's own is back in place, so no
  // current list is ever a freed one.
  ps_pen->rp_pmr = nullptr;
  pmr->DeleteSubtree();
  pssMouth->DeleteSubtree();
  wldSetCurrentSyncLists(psslWorld, wldGetVibroSyncList(), wldGetMovieSyncList());
  obDeleteObject(&ssl);
  timSetCurrentTime(tmSaved);
}

TEST_F(PuppetStep, AMiniBossGetsItsHealthBarAboveItsHead) {
  ps_ppp->pp_phpHealth.php_fHealthBarOffsetY = 0.5f;
  ps_pen->rp_qvPlacement.v = Vector3f(1, 2, 3);
  Box3f box;
  ps_pen->GetBoundingBox(box);
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  ps_pen->rp_pmr = pmr;
  // The qualified name bypasses the virtual call, so the real method runs and not the test
  // puppet's recording one.
  ps_pen->CPuppetEntity::CreateMiniBossHealthBar();
  CPuppetHealthRenderable *pphr = dynamic_cast<CPuppetHealthRenderable *>(pmr->as_pasFirstChild);
  ASSERT_NE(pphr, nullptr);
  EXPECT_EQ(pphr->GetOwner(), ps_pen);
  // The bar's height is the puppet's position plus the top of its bounding box plus the offset
  // from the parameters.
  const Vector3f vExpected(1, 2 + box.Max().y + 0.5f, 3);
  EXPECT_NEAR(pphr->GetAbsolutePlacement().v.y, vExpected.y, 1e-5f);
  EXPECT_NEAR(pphr->GetAbsolutePlacement().v.x, vExpected.x, 1e-5f);
  // Without parameters there is no bar.
  ps_pen->en_pppPuppetParams = nullptr;
  ps_pen->CPuppetEntity::CreateMiniBossHealthBar();
  EXPECT_EQ(pphr->as_pasNextSibling, nullptr);
  ps_pen->rp_pmr = nullptr;
  pmr->DeleteSubtree();
}

// Both switches are needed for the text, but the time of the sight is stamped in all rows:
// debugging may change what is shown, not what the puppet does.
TEST_F(PuppetStep, TheSightSoundWritesItsTimeAboveThePuppetWhileDebugTextsAreOn) {
  // Remembers whether the configuration was started here, because only then may the test stop it
  // at the end.
  const BOOL bStartedConfig = dbgGetDebugConfig() == nullptr;
  if (bStartedConfig) svcStartDebugConfig();
  // A fresh configuration knows only the categories registered since.
  dbgRegisterDebugCategory(dbg_idDebugTexts);
  const BOOL bAllowedWas = dbgGetDebugConfig()->dc_bDebuggingAllowed;
  const BOOL bActiveWas = dbgIsCategoryActive(dbg_idDebugTexts);
  dbgRemoveAllDebugObjects();
  const CMetaHandle mhPuppet(ps_pen, ps_pen->mdGetDataType());
  ps_pen->rp_qvPlacement.v = Vector3f(1, 2, 3);
  // Each row: debugging allowed, the category on, the time of the sight
  // (the foe is lost a step before), and whether its text shows.
  const struct {
    BOOL bAllowed, bActive;
    DOUBLE dNow;
    const char *strText;
  } acases[] = {{TRUE, TRUE, 100.0, "Sight sound (100)"},
                {FALSE, TRUE, 120.0, nullptr},
                {TRUE, FALSE, 140.0, nullptr},
                {TRUE, TRUE, 160.5, "Sight sound (160.5)"}};
  for (const auto &c : acases) {
    dbgGetDebugConfig()->dc_bDebuggingAllowed = c.bAllowed;
    dbgSetCategoryActive(dbg_idDebugTexts, c.bActive);
    ps_pen->en_pnfNetFlags &= ~(ULONG)PNF_HAS_FOE;
    // This step without a foe makes the next one a fresh sighting. The rows lie about 20 s apart,
    // beyond the ten seconds the sight sound waits.
    StepAt(c.dNow - 1.0);
    // Counted after the first step, so the comparison covers the step with the sighting alone.
    const INDEX ctBefore = dbgGetDebugObjectCount();
    ps_pen->en_pnfNetFlags |= PNF_HAS_FOE;
    StepAt(c.dNow);
    EXPECT_EQ(ps_pen->en_tmLastSightSound.value, Seconds(c.dNow).value) << c.dNow;
    if (c.strText == nullptr) {
      EXPECT_EQ(dbgGetDebugObjectCount(), ctBefore) << c.dNow;
      continue;
    }
    CDebugViewPoint *pdvp = dynamic_cast<CDebugViewPoint *>(
      dbgFindDebugObject(mhPuppet, CMetaHandle(), IDENT("Text"), dbg_idDebugTexts, c.strText));
    ASSERT_NE(pdvp, nullptr) << c.strText;
    // The text stands 3 above the puppet's own height of 2.
    EXPECT_EQ(pdvp->dvp_vPoint, Vector3f(1, 5, 3));
    EXPECT_TRUE(pdvp->do_bDrawLabel);
    EXPECT_STREQ(pdvp->GetLabel(), c.strText);
    // It goes by itself a little later.
    EXPECT_TRUE(pdvp->do_bTimed);
    EXPECT_GT(pdvp->do_tmEnd.value, Seconds(c.dNow).value);
    dbgExpireDebugObjects(Seconds(c.dNow + 10.0));
    EXPECT_EQ(dbgFindDebugObject(mhPuppet, CMetaHandle(), IDENT("Text"), dbg_idDebugTexts, c.strText), nullptr);
  }
  dbgRemoveAllDebugObjects();
  dbgSetCategoryActive(dbg_idDebugTexts, bActiveWas);
  dbgGetDebugConfig()->dc_bDebuggingAllowed = bAllowedWas;
  if (bStartedConfig) svcStopDebugConfig();
}
