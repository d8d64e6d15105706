// Fire buttons and the checks before an attack: which attack a button
// starts, in which states a press counts, and when a rider may shoot.
#include "Game/Tests/Puppet/Shooting/ShootingFixture.h"
#include "Debug/Config/DebugConfig.h"
#include <gtest/gtest.h>

namespace {
// Binds attacks to fire buttons in the shared parameters ps_ppp, then either presses and releases
// buttons on sf_pen or asks the checks that come before an attack. A press goes from the button
// index to the bound attack and on to the shooting state and its count of rounds, while a release
// only lowers that count. The rider tests put sf_pen on a seat of a second puppet by writing the
// ride, seat and riding state directly. Parameters and puppet last for a whole test, so each table
// case first sets again the fields it depends on.
class FireButtons : public ShootingFixture {
protected:
  // The puppet's parameters with one attack of each kind bound to buttons.
  void BindAttacks(PlayerFire pfShoot, PlayerFire pfMelee, PlayerFire pfLeap, PlayerFire pfRunOver) {
    CPuppetAttack &pa = ps_ppp->pp_paPuppetAttack;
    // The four attacks have different names, so a test can tell from the name alone which kind was
    // found. Calling this twice adds a second set, as the attacks are pushed and not replaced.
    stpAddOneShotProcess(*ps_ppp, "Volley").sp_pfPlayerFire = pfShoot;
    CMeleeAttack &ma = pa.pa_cmaMelee.Push();
    ma.ma_idName = IDENT("Bite");
    ma.ma_pfPlayerFire = pfMelee;
    CLeapAttack &la = pa.pa_claLeap.Push();
    la.la_idName = IDENT("Pounce");
    la.la_pfPlayerFire = pfLeap;
    CRunOverFoeAttack &rof = pa.pa_crofRunOverFoe.Push();
    rof.rof_idName = IDENT("Trample");
    rof.rof_pfPlayerFire = pfRunOver;
  }
};
}  // namespace

// Each row moves one more kind from the first button to the second, so the next kind in the order
// shoot, melee, leap, run over has to win. In the second row only the shooting process is on
// PF_FIRE02, and the search for PF_FIRE01 gives "Bite". In the last row nothing is left on
// PF_FIRE01.
TEST_F(FireButtons, TheFirstAttackBoundToTheButtonWinsInKindOrder) {
  const struct {
    PlayerFire pfShoot, pfMelee, pfLeap, pfRunOver;
    INDEX iKind;
    const char *strName;
  } acases[] = {
    {PF_FIRE01, PF_FIRE01, PF_FIRE01, PF_FIRE01, AK_SHOOT, "Volley"},
    {PF_FIRE02, PF_FIRE01, PF_FIRE01, PF_FIRE01, AK_MELEE, "Bite"},
    {PF_FIRE02, PF_FIRE02, PF_FIRE01, PF_FIRE01, AK_LEAP, "Pounce"},
    {PF_FIRE02, PF_FIRE02, PF_FIRE02, PF_FIRE01, AK_RUN_OVER_FOE, "Trample"},
    {PF_FIRE02, PF_FIRE02, PF_FIRE02, PF_FIRE02, AK_NONE, ""},
  };
  for (const auto &c : acases) {
    // Without fresh attack parameters the bindings of the previous case would stay in front and be
    // found first.
    ps_ppp->pp_paPuppetAttack = CPuppetAttack();
    BindAttacks(c.pfShoot, c.pfMelee, c.pfLeap, c.pfRunOver);
    // A second process on the button comes too late.
    stpAddOneShotProcess(*ps_ppp, "Salvo").sp_pfPlayerFire = c.pfShoot;
    // A name that is already filled shows that the search also writes its result when it finds
    // nothing: the last row expects it emptied.
    IDENT idName = IDENT("Stale");
    EXPECT_EQ(ps_ppp->pp_paPuppetAttack.FindByPlayerFire(PF_FIRE01, idName), c.iKind) << c.strName;
    EXPECT_STREQ(idName.GetName(), c.strName);
  }
  // Attack parameters without a single entry must clear the name as well.
  IDENT idNone = IDENT("Stale");
  EXPECT_EQ(CPuppetAttack().FindByPlayerFire(PF_FIRE01, idNone), AK_NONE);
  EXPECT_TRUE(idNone.IsEmpty());
}

TEST_F(FireButtons, APressCountsOnlyInTheDefaultAndIdleStatesAndForTheTwoButtons) {
  BindAttacks(PF_FIRE01, PF_NONE, PF_NONE, PF_FIRE02);
  // Button index 0 stands for PF_FIRE01 and 1 for PF_FIRE02; 2 and -1 match no button and do not
  // even mark the puppet as active. A tap asks for 1 round, a hold for the largest INDEX, which a
  // release later takes back.
  const struct {
    PuppetState ps;
    INDEX iButton;
    BOOL bHold;
    BOOL bMarked;
    PuppetState psAfter;
    INDEX ctRounds;
  } acases[] = {
    {PS_DEFAULT, 0, FALSE, TRUE, PS_SHOOTING, 1},
    {PS_IDLE, 0, TRUE, TRUE, PS_SHOOTING, 2147483647},
    // Run over foe: only the non-idle mark.
    {PS_DEFAULT, 1, FALSE, TRUE, PS_DEFAULT, 0},
    {PS_DEFAULT, 2, FALSE, FALSE, PS_DEFAULT, 0},
    {PS_DEFAULT, -1, FALSE, FALSE, PS_DEFAULT, 0},
    {PS_SHOOTING, 0, FALSE, FALSE, PS_SHOOTING, 0},
    {PS_MELEE, 0, FALSE, FALSE, PS_MELEE, 0},
    {PS_FROZEN, 1, FALSE, FALSE, PS_FROZEN, 0},
  };
  for (const auto &c : acases) {
    // The state is written directly instead of through SetState, so no attack is started or ended
    // by the setup itself.
    sf_pen->en_psState = c.ps;
    sf_pen->en_ctShootingRoundsToFire = 0;
    // Zero serves as "not marked": the clock stands at 3 seconds during the press, so a mark can't
    // be mistaken for it.
    sf_pen->en_tmLastNonIdle = Time{0};
    SetNow(3.0);
    sf_pen->FireButtonPressed(c.iButton, c.bHold);
    EXPECT_EQ(sf_pen->en_tmLastNonIdle, c.bMarked ? Seconds(3.0) : Time{0}) << c.ps << " " << c.iButton;
    EXPECT_EQ(sf_pen->en_psState, c.psAfter) << c.ps << " " << c.iButton;
    EXPECT_EQ(sf_pen->en_ctShootingRoundsToFire, c.ctRounds) << c.ps << " " << c.iButton;
    // The first two cases really start an attack and leave a step waiting; it must not carry over
    // into the next case.
    sf_pen->CancelThinks();
  }
}

TEST_F(FireButtons, ReleasingEndsTheAttackAtTheNextRoundBoundary) {
  stpAddTurretProcess(*ps_ppp, 10, 0.1f);
  // The scripted press acts like a held button, so the count alone would never end this attack
  // within the test.
  sf_pen->ScriptFireButtonPressed(0);
  EXPECT_EQ(sf_pen->en_ctShootingRoundsToFire, 2147483647);
  sf_pen->RunFor(0.55);
  const size_t ctFired = Shooter().rs_astrBlasts.size();
  // The blasts come at the end of each 0.1 s period, at 0.1, 0.2, 0.3, 0.4 and 0.5, which makes
  // five by 0.55.
  EXPECT_EQ(ctFired, 5u);
  SetNow(0.56);
  sf_pen->FireButtonReleased(0);
  EXPECT_EQ(sf_pen->en_ctShootingRoundsToFire, 0);
  EXPECT_EQ(sf_pen->en_tmLastNonIdle, Seconds(0.56));
  // The round under way still fires its blast.
  sf_pen->RunFor(1.0);
  // The release at 0.56 falls into the sixth period. Its blast still comes, and then the count of
  // 0 ends the attack, so a full second adds only one.
  EXPECT_EQ(Shooter().rs_astrBlasts.size(), ctFired + 1);
  EXPECT_EQ(sf_pen->en_psState, PS_DEFAULT);
  // Outside the shooting state a release only marks the puppet.
  sf_pen->en_ctShootingRoundsToFire = 7;
  sf_pen->FireButtonReleased(1);
  EXPECT_EQ(sf_pen->en_ctShootingRoundsToFire, 7);
}

TEST_F(FireButtons, ARiderShootsOnlyFromASeatThatAllowsIt) {
  CShootingTestPuppet *penRide = NewTarget(Vector3f(0, 0, 0));
  Ptr<CPuppetParams> pppRide = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  penRide->en_pppPuppetParams = pppRide;
  // The cases change the seat through this reference, so no further seat may be pushed while it is
  // in use.
  CPuppetSeatData &psd = pppRide->pp_csoSeats.Push();
  psd.psd_idSeatName = IDENT("Gunner");
  // A seat that is found must carry the own weapon flag or name the seat it is operated from;
  // another flag does not help. A seat name the ride doesn't know, such as "Roof", forbids
  // nothing. CanShoot asks the seat only while the puppet is riding, hence FALSE and TRUE in the
  // fifth row, and it also refuses a puppet that is already shooting, as in the last row.
  const struct {
    BOOL bRide;
    const char *strSeat;
    RidingState rs;
    ULONG ulFlags;
    const char *strOperatedFrom;
    PuppetState ps;
    BOOL bFromSeat, bCanShoot;
  } acases[] = {
    {TRUE, "Gunner", RS_RIDING, 0, "", PS_DEFAULT, FALSE, FALSE},
    {TRUE, "Gunner", RS_RIDING, SF_RIDER_CAN_SHOOT_OWN_WEAPON, "", PS_DEFAULT, TRUE, TRUE},
    {TRUE, "Gunner", RS_RIDING, 0, "Driver", PS_DEFAULT, TRUE, TRUE},
    {TRUE, "Gunner", RS_RIDING, SF_RIDER_DIES_WITH_RIDE, "", PS_DEFAULT, FALSE, FALSE},
    // Not yet seated, the seat does not count.
    {TRUE, "Gunner", RS_NOT_RIDING, 0, "", PS_DEFAULT, FALSE, TRUE},
    {TRUE, "Roof", RS_RIDING, 0, "", PS_DEFAULT, TRUE, TRUE},
    {FALSE, "Gunner", RS_RIDING, 0, "", PS_DEFAULT, TRUE, TRUE},
    {FALSE, "", RS_NOT_RIDING, 0, "", PS_SHOOTING, TRUE, FALSE},
  };
  for (const auto &c : acases) {
    sf_pen->en_henRide = c.bRide ? penRide : nullptr;
    sf_pen->en_idSeat = IDENT(c.strSeat);
    sf_pen->en_rsRidingState = c.rs;
    sf_pen->en_psState = c.ps;
    psd.psd_sfSeatFlags = c.ulFlags;
    psd.psd_idOperatedFromSeat = IDENT(c.strOperatedFrom);
    EXPECT_EQ(sf_pen->CanShootFromSeat(), c.bFromSeat) << c.strSeat << " " << c.ulFlags << c.strOperatedFrom;
    EXPECT_EQ(sf_pen->CanShoot(), c.bCanShoot) << c.strSeat << " " << c.ulFlags << c.strOperatedFrom;
  }
  sf_pen->en_henRide = nullptr;
  stpDeletePuppet(penRide);
}

TEST_F(FireButtons, ARefusedRiderLeavesItsBrainTheReasonWhileDebuggingIsAllowed) {
  // The debug configuration may already be running for other tests. It is started only if there is
  // none, and at the end only one started here is stopped, after the old setting is back in place.
  const BOOL bStartedConfig = dbgGetDebugConfig() == nullptr;
  if (bStartedConfig) svcStartDebugConfig();
  const BOOL bAllowedWas = dbgGetDebugConfig()->dc_bDebuggingAllowed;
  CShootingTestPuppet *penRide = NewTarget(Vector3f(0, 0, 0));
  Ptr<CPuppetParams> pppRide = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  penRide->en_pppPuppetParams = pppRide;
  penRide->en_idPuppet = IDENT("Buggy");
  // The seat has no flags and no seat it is operated from, so it refuses the rider in both passes.
  pppRide->pp_csoSeats.Push().psd_idSeatName = IDENT("Back");
  sf_pen->en_idPuppet = IDENT("Grunt");
  sf_pen->en_henRide = penRide;
  sf_pen->en_idSeat = IDENT("Back");
  sf_pen->en_rsRidingState = RS_RIDING;
  for (const BOOL bAllowed : {FALSE, TRUE}) {
    dbgGetDebugConfig()->dc_bDebuggingAllowed = bAllowed;
    // Cleared in each pass, so that the text found afterwards comes from this refusal. The answer
    // is FALSE either way; only the reason depends on the setting.
    ps_pbr->en_strLastRejection = "";
    EXPECT_FALSE(sf_pen->CanShoot());
    EXPECT_STREQ(ps_pbr->en_strLastRejection.ConstData(),
                 bAllowed ? "Shooting is rejected for rider \"Grunt\" because seat \"Back\" on ride \"Buggy\" doesn't "
                            "allow shooting."
                          : "");
  }
  sf_pen->en_henRide = nullptr;
  stpDeletePuppet(penRide);
  dbgGetDebugConfig()->dc_bDebuggingAllowed = bAllowedWas;
  if (bStartedConfig) svcStopDebugConfig();
}
