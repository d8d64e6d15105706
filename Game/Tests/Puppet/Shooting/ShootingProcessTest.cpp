// The shooting process run through its thinks: how many rounds it fires
// and when it stops, what the shooter is told, and the attack's preparing
// steps and their animations.
#include "Game/Tests/Puppet/Shooting/ShootingFixture.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include <gtest/gtest.h>

namespace {
// Runs shooting attacks through their chain of thinks: approach, prepare, aim, shoot, reload and
// put away, with steps that are not configured left out. Shoot looks up the process by name in
// ps_ppp and plans the first step; RunFor and RunNextThink then carry the attack on, and the
// recording shooter notes the blasts and ratios it is given. Turret processes make their blasts by
// period, while one-shot processes wait for an animation event, which the tests send by hand. A
// case that ends in the middle of an attack calls SetState(PS_DEFAULT), so that the next one
// starts clean.
class ShootingProcess : public ShootingFixture {};
using Texts = std::vector<std::string>;
}  // namespace

TEST_F(ShootingProcess, RoundsEndOnceTheCountIsReachedUnlessTheAttackIsStillAsked) {
  // With 0 rounds and no wait the request is still fresh when the first round is due, so one blast
  // is fired; after a wait of 0.2 s it is stale and none is. The refreshed cases allow 95 to 101
  // blasts around the nominal 100, since the steps need not meet the period exactly.
  const struct {
    INDEX ctRounds;
    FLOAT fWaitBeforeShooting;
    BOOL bRefresh;
    INDEX ctMinBlasts, ctMaxBlasts;
  } acases[] = {
    {1, 0.0f, FALSE, 1, 1},
    {3, 0.0f, FALSE, 3, 3},
    // A count of 0 fires only while the request is fresh.
    {0, 0.0f, FALSE, 1, 1},
    {0, 0.2f, FALSE, 0, 0},
    // Below 0 counts as 0.
    {-5, 0.2f, FALSE, 0, 0},
    // Asked for every step, it goes on: a blast every 0.1 s for 10 s.
    {1, 0.0f, TRUE, 95, 101},
    {0, 0.2f, TRUE, 95, 101},
  };
  for (const auto &c : acases) {
    // The attack is looked up by name, so a "Turret" left from the last case would be found
    // instead of the new one.
    ps_ppp->pp_paPuppetAttack.pa_aspShoot.Clear();
    stpAddTurretProcess(*ps_ppp, 10, 0.1f).sp_fWaitBeforeShooting = c.fWaitBeforeShooting;
    Shooter().rs_astrBlasts.clear();
    sf_pen->Shoot(IDENT("Turret"), c.ctRounds);
    sf_pen->RunFor(10.0, c.bRefresh);
    const INDEX ctBlasts = (INDEX)Shooter().rs_astrBlasts.size();
    EXPECT_GE(ctBlasts, c.ctMinBlasts) << c.ctRounds << " " << c.bRefresh;
    EXPECT_LE(ctBlasts, c.ctMaxBlasts) << c.ctRounds << " " << c.bRefresh;
    // Refreshed requests keep the attack alive for the full 10 seconds, far beyond the asked count
    // of 1 or 0.
    EXPECT_EQ(sf_pen->en_psState, c.bRefresh ? PS_SHOOTING : PS_DEFAULT) << c.ctRounds;
    sf_pen->SetState(PS_DEFAULT);
  }
}

TEST_F(ShootingProcess, TheShooterHearsHowFarTheRoundsHaveCome) {
  // The ratio is the number of blasts already fired divided by the rounds less one: the third of
  // five gets 2 / 4 = 0.5. A single round would divide by zero and is told 0. The values have
  // exact floats, so they can be compared without a tolerance.
  const struct {
    INDEX ctRounds;
    std::vector<FLOAT> afRatios;
  } acases[] = {
    {1, {0.0f}},
    {2, {0.0f, 1.0f}},
    {5, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
  };
  stpAddTurretProcess(*ps_ppp, 10, 0.1f);
  for (const auto &c : acases) {
    Shooter().rs_afRatios.clear();
    sf_pen->Shoot(IDENT("Turret"), c.ctRounds);
    // Five rounds take about half a second, so the attack is over before the next case starts.
    sf_pen->RunFor(5.0);
    EXPECT_EQ(Shooter().rs_afRatios, c.afRatios) << c.ctRounds;
  }
  EXPECT_EQ(Shooter().rs_astrBlasts.front(), "Turret/Bullet");
}

TEST_F(ShootingProcess, OneShotRoundsTakeTheAnimationOfTheBlastsFiredSoFar) {
  CShootingProcess &sp = stpAddOneShotProcess(*ps_ppp, "Volley");
  // The process now has two animations, "Fire" at index 0 and "FireLoop" at index 1. The texts
  // read name, play flags and speed, with flag 1 for a loop and 4 for playing backwards.
  sp.sp_asaShootAnimations.Push().sa_idShootAnimation = IDENT("FireLoop");
  sf_pen->Shoot(IDENT("Volley"), 3);
  EXPECT_EQ(sf_pen->ActionAnimations(), Texts({"Fire/0/1"}));
  EXPECT_FLOAT_EQ(sf_pen->DelayOf(&mdMethodThunk<&CPuppetEntity::Shooting_Reload>), STP_FIRE_LENGTH);
  // A round without a blast keeps the animation; the blast of its anim
  // event moves on to the next one.
  sf_pen->RunNextThink();
  EXPECT_EQ(sf_pen->ActionAnimations(), Texts({"Fire/0/1"}));
  // The event brings the count of fired blasts to 1, and the next round uses that count as its
  // animation index.
  sf_pen->OnShootAnimEvent(IDENT("Bullet"), IDENT());
  sf_pen->RunNextThink();
  EXPECT_EQ(sf_pen->ActionAnimations(), Texts({"FireLoop/0/1"}));
  EXPECT_EQ(sf_pen->en_iLastFiredBarrel, 1);
  EXPECT_EQ(sf_pen->en_ctExecutedShootingAttacks, 1);
}

TEST_F(ShootingProcess, ShootAnimationSpeedsAndPeriods) {
  // "Fire" lasts 0.5 s. Scaled to a period of 0.25 it plays at 0.5 / 0.25 = 2 and the next step
  // comes after 0.25 s. Unscaled and not looped, the period is ignored and the full length counts.
  // A loop that isn't scaled generates its blast by the period, or counts it after the full length
  // if the period is 0. A scaled loop with a period of 0 or less waits a tiny positive delay.
  const struct {
    BOOL bLoop, bScale;
    FLOAT fPeriod;
    std::string strPlayed;
    FFunctionThunk pfNext;
    FLOAT fDelay;
  } acases[] = {
    {FALSE, FALSE, 0.25f, "Fire/0/1", &mdMethodThunk<&CPuppetEntity::Shooting_Reload>, 0.5f},
    {FALSE, TRUE, 0.25f, "Fire/0/2", &mdMethodThunk<&CPuppetEntity::Shooting_Reload>, 0.25f},
    {FALSE, TRUE, 0.0f, "Fire/0/1", &mdMethodThunk<&CPuppetEntity::Shooting_Reload>, 0.5f},
    {TRUE, FALSE, 0.25f, "Fire/1/1", &mdMethodThunk<&CPuppetEntity::Shooting_AutoGenerateBlast>, 0.25f},
    {TRUE, TRUE, 0.25f, "Fire/1/2", &mdMethodThunk<&CPuppetEntity::Shooting_CountBlast>, 0.25f},
    {TRUE, FALSE, 0.0f, "Fire/1/1", &mdMethodThunk<&CPuppetEntity::Shooting_CountBlast>, 0.5f},
    // A forced period of 0 cannot scale the speed: the animation plays as made.
    {TRUE, TRUE, 0.0f, "Fire/1/1", &mdMethodThunk<&CPuppetEntity::Shooting_CountBlast>, 0.00001f},
    {TRUE, TRUE, -1.0f, "Fire/1/1", &mdMethodThunk<&CPuppetEntity::Shooting_CountBlast>, 0.00001f},
  };
  for (const auto &c : acases) {
    ps_ppp->pp_paPuppetAttack.pa_aspShoot.Clear();
    CShootAnimation &sa = stpAddOneShotProcess(*ps_ppp, "Volley").sp_asaShootAnimations[0];
    sa.sa_bLoopShootAnimation = c.bLoop;
    sa.sa_bScaleAnimationSpeed = c.bScale;
    sa.sa_fShootPeriod = c.fPeriod;
    sf_pen->Shoot(IDENT("Volley"), 1);
    EXPECT_EQ(sf_pen->ActionAnimations(), Texts({c.strPlayed})) << c.bLoop << c.bScale << c.fPeriod;
    EXPECT_NEAR(sf_pen->DelayOf(c.pfNext), c.fDelay, 1e-5f) << c.bLoop << c.bScale << c.fPeriod;
    // Ends the attack, so its animation and its waiting step are gone before the process is
    // replaced.
    sf_pen->SetState(PS_DEFAULT);
  }
}

TEST_F(ShootingProcess, PreparingAimingReloadingAndPuttingAwayPlayTheirAnimations) {
  CShootingProcess &sp = stpAddOneShotProcess(*ps_ppp, "Volley");
  sp.sp_fWaitBeforeShooting = 0.5f;
  sp.sp_idPrepareAnimation = IDENT("Prepare");
  sp.sp_idAimAnimation = IDENT("Aim");
  sp.sp_fAimTime = 0.7f;
  sp.sp_idReloadAnimation = IDENT("Reload");
  sp.sp_idUnprepareAnimation = IDENT("Unprepare");
  sp.sp_fWaitAfterShooting = 1.0f;
  // Blending would shift the delays of the steps that follow an animation; without it they can be
  // compared with plain lengths.
  sf_pen->en_fAnimLerpTime = 0.0f;
  sf_pen->Shoot(IDENT("Volley"), 1);
  // Each row names the step that is waiting, its delay and the animation that plays meanwhile. The
  // first delay is the wait before shooting, with nothing playing yet; 0.7 is the aim time and 0.5
  // the length of "Fire". The last one, 1.2, is more than the wait of 1.0 after shooting, as
  // "Unprepare" takes time too.
  const struct {
    FFunctionThunk pfStep;
    FLOAT fDelay;
    Texts astrPlaying;
  } asteps[] = {
    {&mdMethodThunk<&CPuppetEntity::Shooting_Prepare>, 0.5f, {}},
    // The prepare animation ends a step early.
    {&mdMethodThunk<&CPuppetEntity::Shooting_PrepareEnded>, 0.35f, {"Prepare/0/1"}},
    {&mdMethodThunk<&CPuppetEntity::Shooting_AimingEnded>, 0.7f, {"Aim/0/1"}},
    {&mdMethodThunk<&CPuppetEntity::Shooting_Reload>, 0.5f, {"Fire/0/1"}},
    {&mdMethodThunk<&CPuppetEntity::Shooting_ReloadEnded>, 0.6f, {"Reload/0/1"}},
    {&mdMethodThunk<&CPuppetEntity::SetDefaultState>, 1.2f, {"Unprepare/0/1"}},
  };
  for (const auto &s : asteps) {
    EXPECT_NEAR(sf_pen->DelayOf(s.pfStep), s.fDelay, 1e-5f) << s.fDelay;
    EXPECT_EQ(sf_pen->ActionAnimations(), s.astrPlaying) << s.fDelay;
    // Running the waiting step starts the animation and the think of the next row, so the rows
    // have to stay in this order.
    sf_pen->RunNextThink();
  }
  EXPECT_EQ(sf_pen->en_psState, PS_DEFAULT);
  EXPECT_TRUE(sf_pen->ActionAnimations().empty());
  EXPECT_TRUE(sf_pen->en_idCurrentAttackID.IsEmpty());
  // Look-ahead has to be allowed again once the attack is over.
  EXPECT_TRUE(sf_pen->en_bLookAheadAllowed);
}

TEST_F(ShootingProcess, PuttingAwayAsAnInvertedPreparePlaysItBackwards) {
  CShootingProcess &sp = stpAddOneShotProcess(*ps_ppp, "Volley");
  sp.sp_idPrepareAnimation = IDENT("Prepare");
  sp.sp_bUnprepareAsInvertedPrepare = TRUE;
  // A negative wait counts as none; added as it is, it would push the delay checked below under
  // zero.
  sp.sp_fWaitAfterShooting = -3.0f;
  sf_pen->en_fAnimLerpTime = 0.1f;
  sf_pen->Shoot(IDENT("Volley"), 1);
  // DelayOf is negative while the step is not waiting. The loop therefore runs up to the point
  // where putting away has begun, and it also stops if no think is left.
  while (sf_pen->DelayOf(&mdMethodThunk<&CPuppetEntity::SetDefaultState>) < 0.0f && sf_pen->RunNextThink()) {
  }
  EXPECT_EQ(sf_pen->ActionAnimations(), Texts({"Prepare/4/1"}));
  EXPECT_NEAR(sf_pen->DelayOf(&mdMethodThunk<&CPuppetEntity::SetDefaultState>), 0.3f, 1e-5f);
}

TEST_F(ShootingProcess, TheFoeOutsideTheStopAngleEndsTheAttackBeforeARound) {
  // The foe stands straight behind, at the height of the view origin: 180 degrees.
  CShootingTestPuppet *penFoe = NewTarget(Vector3f(0.0f, 1.5f, 10.0f));
  sf_pen->en_henLookTarget = penFoe;
  // An angle of 0 turns the check off, so the attack fires even with the foe behind. At 179 the
  // foe's 180 degrees lie outside and no round starts; at 180 they are exactly on the limit, which
  // still counts as inside.
  const struct {
    FLOAT fStopAngle;
    BOOL bFires;
  } acases[] = {{0.0f, TRUE}, {179.0f, FALSE}, {180.0f, TRUE}};
  for (const auto &c : acases) {
    ps_ppp->pp_paPuppetAttack.pa_aspShoot.Clear();
    stpAddTurretProcess(*ps_ppp, 10, 0.1f).sp_fStopAttackAngle = c.fStopAngle;
    Shooter().rs_astrBlasts.clear();
    sf_pen->Shoot(IDENT("Turret"), 1);
    sf_pen->RunFor(1.0);
    EXPECT_EQ(Shooter().rs_astrBlasts.size(), c.bFires ? 1u : 0u) << c.fStopAngle;
  }
  stpDeletePuppet(penFoe);
}

TEST_F(ShootingProcess, TheApproachMeasuresOnlyTheHorizontalDistance) {
  // The attack may start within a distance of 3. A foe 20 straight above has a horizontal distance
  // of 0 and is near enough, as is one at 2.5; one 20 to the side is not.
  const struct {
    Vector3f vFoe;
    BOOL bTouchedFloor;
    BOOL bFires;
    PuppetState psAfter;
  } acases[] = {
    {Vector3f(0, 20, 0), TRUE, TRUE, PS_DEFAULT},
    {Vector3f(0, 0, 2.5f), TRUE, TRUE, PS_DEFAULT},
    // Too far: the attack is given up after its longest approach.
    {Vector3f(20, 0, 0), TRUE, FALSE, PS_DEFAULT},
    // In the air, the puppet waits for the first second before measuring.
    {Vector3f(20, 0, 0), FALSE, FALSE, PS_SHOOTING},
  };
  for (const auto &c : acases) {
    ps_ppp->pp_paPuppetAttack.pa_aspShoot.Clear();
    CShootingProcess &sp = stpAddTurretProcess(*ps_ppp, 10, 0.1f);
    sp.sp_fStartAttackDistance = 3.0f;
    sp.sp_fMaxWaitStartAttackPeriod = 0.5f;
    CShootingTestPuppet *penFoe = NewTarget(c.vFoe);
    sf_pen->en_henLookTarget = penFoe;
    sf_pen->en_bTouchedFloorOnce = c.bTouchedFloor;
    Shooter().rs_astrBlasts.clear();
    sf_pen->Shoot(IDENT("Turret"), 1);
    // 0.85 s is long enough for the longest approach of 0.5 s and for the first blast of a near
    // foe, but shorter than the second a puppet in the air waits.
    sf_pen->RunFor(0.85);
    EXPECT_EQ(Shooter().rs_astrBlasts.size(), c.bFires ? 1u : 0u) << c.vFoe.x << " " << c.vFoe.y;
    EXPECT_EQ(sf_pen->en_psState, c.psAfter) << c.vFoe.x << " " << c.vFoe.y;
    if (!c.bTouchedFloor) {
      // The approach is still waiting here, so the puppet has neither fired nor given up.
      EXPECT_GE(sf_pen->DelayOf(&mdMethodThunk<&CPuppetEntity::Shooting_ApproachFoe>), 0.0f);
    }
    // The attack ends and the look target is cleared before the foe is deleted, so no step is left
    // that would measure the distance to it.
    sf_pen->SetState(PS_DEFAULT);
    sf_pen->en_henLookTarget = nullptr;
    stpDeletePuppet(penFoe);
  }
}

TEST_F(ShootingProcess, AmmunitionIsSpentPerRoundAndAnEmptyCounterEndsTheAttack) {
  // PF_FIRE01 spends the primary counter, PF_FIRE02 the secondary one, and a process without a
  // button spends nothing and fires even with both at 0. Two rounds from 3 leave 1. A counter of
  // -1 is unlimited and stays as it is. With 1 left, the second of the two rounds is refused and
  // the attack ends early; with 0, nothing is fired at all.
  const struct {
    PlayerFire pf;
    INDEX ctPrimary, ctSecondary;
    INDEX ctBlasts, ctPrimaryAfter, ctSecondaryAfter;
  } acases[] = {
    {PF_FIRE01, 3, 5, 2, 1, 5},
    {PF_FIRE02, 3, 5, 2, 3, 3},
    {PF_FIRE01, -1, 0, 2, -1, 0},
    {PF_FIRE01, 1, 0, 1, 0, 0},
    {PF_FIRE01, 0, 7, 0, 0, 7},
    {PF_NONE, 0, 0, 2, 0, 0},
  };
  for (const auto &c : acases) {
    ps_ppp->pp_paPuppetAttack.pa_aspShoot.Clear();
    stpAddTurretProcess(*ps_ppp, 10, 0.1f).sp_pfPlayerFire = c.pf;
    sf_pen->en_ctAmmoPrimary = c.ctPrimary;
    sf_pen->en_ctAmmoSecondary = c.ctSecondary;
    Shooter().rs_astrBlasts.clear();
    sf_pen->Shoot(IDENT("Turret"), 2);
    sf_pen->RunFor(2.0);
    EXPECT_EQ((INDEX)Shooter().rs_astrBlasts.size(), c.ctBlasts) << c.pf << " " << c.ctPrimary;
    EXPECT_EQ(sf_pen->en_ctAmmoPrimary, c.ctPrimaryAfter) << c.pf << " " << c.ctPrimary;
    EXPECT_EQ(sf_pen->en_ctAmmoSecondary, c.ctSecondaryAfter) << c.pf << " " << c.ctPrimary;
    EXPECT_EQ(sf_pen->en_psState, PS_DEFAULT);
  }
}

TEST_F(ShootingProcess, NamesThatAreNotFoundAreLoggedAndEndTheAttack) {
  sf_pen->en_idPuppet = IDENT("Grunt");
  stpAddOneShotProcess(*ps_ppp, "Volley");
  CShootingProcess &spBare = ps_ppp->pp_paPuppetAttack.pa_aspShoot.Push();
  spBare.sp_idName = IDENT("Bare");
  // Starting from idle shows that the failed attack really sets the default state and doesn't just
  // leave the old one alone.
  sf_pen->en_psState = PS_IDLE;
  sf_pen->Shoot(IDENT("Lob"), 1);
  EXPECT_TRUE(sf_ll.Has("Shoot attack with ID \"Lob\" doesn't exist in character \"Grunt\"\n"));
  EXPECT_EQ(sf_pen->en_psState, PS_DEFAULT);
  // The brain has to hear of the end even if nothing started; otherwise it could go on waiting for
  // the attack.
  EXPECT_EQ(ps_pbr->rb_astrCalls, Texts({"ActionFinished"}));

  // This process is found by its name but has no shoot animation, so the failure comes one step
  // later than for "Lob".
  sf_pen->Shoot(IDENT("Bare"), 1);
  EXPECT_TRUE(sf_ll.Has("Shoot animation is not defined in shooting process \"Bare\"\n"));
  EXPECT_EQ(sf_pen->en_psState, PS_DEFAULT);

  sf_pen->Shoot(IDENT("Volley"), 1);
  // Here the attack itself is running. An event with an unknown blast or an unknown attack is only
  // logged: it fires nothing and does not move the barrel count.
  sf_pen->OnShootAnimEvent(IDENT("Rocket"), IDENT());
  EXPECT_TRUE(sf_ll.Has("Blast of type \"Rocket\" can't be found in shooting process \"Volley\"\n"));
  sf_pen->OnShootAnimEvent(IDENT("Bullet"), IDENT("Barrage"));
  EXPECT_TRUE(sf_ll.Has(
    "Shoot anim event occured, but attack with name \"Barrage\" can't be found in table of shooting processes.\n"));
  EXPECT_TRUE(Shooter().rs_astrBlasts.empty());
  EXPECT_EQ(sf_pen->en_iLastFiredBarrel, 0);
}

TEST_F(ShootingProcess, AForcedAttackFiresItsBlastOutsideTheShootingState) {
  stpAddOneShotProcess(*ps_ppp, "Volley");
  // An event that names its attack counts from the start again: the old 4 becomes 1 and not 5, and
  // the ratio told to the shooter is 0.
  sf_pen->en_iLastFiredBarrel = 4;
  sf_pen->OnShootAnimEvent(IDENT("Bullet"), IDENT("Volley"));
  EXPECT_EQ(Shooter().rs_astrBlasts, Texts({"Volley/Bullet"}));
  EXPECT_EQ(Shooter().rs_afRatios, std::vector<FLOAT>({0.0f}));
  EXPECT_EQ(sf_pen->en_iLastFiredBarrel, 1);
  EXPECT_EQ(sf_pen->en_psState, PS_DEFAULT);
  // The current blast is set only while the shooter is called, and the forced attack clears it
  // too.
  EXPECT_TRUE(sf_pen->en_idCurrentBlast.IsEmpty());
  // Without a current attack nothing fires.
  sf_pen->en_idCurrentAttackID = IDENT();
  // An event without an attack name falls back on the current attack, and that was just emptied.
  sf_pen->OnShootAnimEvent(IDENT("Bullet"), IDENT());
  EXPECT_EQ(Shooter().rs_astrBlasts.size(), 1u);
}

TEST_F(ShootingProcess, AnAttackMoverMovesThePuppetWhileItShoots) {
  CShootingProcess &sp = stpAddOneShotProcess(*ps_ppp, "Volley");
  sp.sp_pmcCharacterMover = memNewTypedObject<SMoveCharacter>(mdTypeOf<SMoveCharacter>());
  sp.sp_pmcCharacterMover->mc_fSpeedMultiplier = 0.5f;
  sf_pen->Shoot(IDENT("Volley"), 1);
  EXPECT_EQ(ps_pbr->GetMoverOrigin(), CBrainEntity::MO_TEMPORARY);
  ASSERT_NE(ps_pbr->en_hmcCharacterMover, nullptr);
  // The brain gets a clone and the process keeps its template. Dropping the temporary mover
  // therefore can't take away the mover that later attacks need.
  EXPECT_NE(ps_pbr->en_hmcCharacterMover, sp.sp_pmcCharacterMover);
  EXPECT_EQ(ps_pbr->en_hmcCharacterMover->mc_fSpeedMultiplier, 0.5f);
  // A duration of -1 sets no time limit; the mover goes when the puppet leaves the shooting state.
  EXPECT_EQ(ps_pbr->en_fMoverDuration, -1.0f);
  sf_pen->SetState(PS_DEFAULT);
  EXPECT_EQ(ps_pbr->GetMoverOrigin(), CBrainEntity::MO_NONE);
  EXPECT_EQ(ps_pbr->en_hmcCharacterMover, nullptr);
  EXPECT_EQ(sf_pen->en_ulPuppetExecutionAbilities & PEAF_APPLY_OPERATOR_MOVE, (ULONG)PEAF_APPLY_OPERATOR_MOVE);
  // A copy of the process has a mover of its own.
  CShootingProcess spCopy = sp;
  // If copies shared one mover, deleting one process would leave the other with a dead pointer.
  ASSERT_NE(spCopy.sp_pmcCharacterMover, nullptr);
  EXPECT_NE(spCopy.sp_pmcCharacterMover, sp.sp_pmcCharacterMover);
}

TEST_F(ShootingProcess, StartingAnAttackTakesTheWoundDamageOverrideOfTheParameters) {
  stpAddOneShotProcess(*ps_ppp, "Volley");
  // -1 means no override and keeps the puppet's 40, while 0 is a real value and replaces it.
  const struct {
    SLONG slOverride, slExpected;
  } acases[] = {{-1, 40}, {15, 15}, {0, 0}};
  for (const auto &c : acases) {
    ps_ppp->pp_phpHealth.php_slFireStartWoundedDamageOverride = c.slOverride;
    sf_pen->en_slDamageUntilWound = 40;
    sf_pen->Shoot(IDENT("Volley"), 1);
    EXPECT_EQ(sf_pen->en_slDamageUntilWound, c.slExpected) << c.slOverride;
    // An unknown attack changes nothing of it.
    sf_pen->en_slDamageUntilWound = 40;
    // The override in the parameters is still set here, so the unchanged 40 shows that it is
    // applied only after the process has been found.
    sf_pen->Shoot(IDENT("Lob"), 1);
    EXPECT_EQ(sf_pen->en_slDamageUntilWound, 40);
  }
}
