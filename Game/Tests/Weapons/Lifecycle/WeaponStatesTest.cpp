// The weapon's states: boredom after ten idle seconds, putting down and
// bringing up, the charging sound, and the muzzle flash of a shot.
#include "Game/Tests/Weapons/Lifecycle/WeaponLifecycleSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <gtest/gtest.h>

namespace {
// Puts a weapon into a state by a call, a step or a direct write, then moves game time on and
// checks the state, the animation and the pending think. Pending gives the scheduled method and
// its time; stepping to that time runs it, which is how the timed states end. HeldWeapon gives the
// weapon in the player's hand, while tests that use NewWeapon delete theirs at the end. Changes to
// the shared parameters or model configuration (wl_pbwp, wl_pmc) are made before the weapon is
// created.
class WeaponStates : public WeaponLifecycleFixture {
protected:
  // The owner last did something at the time.
  void OwnerActiveAt(FLOAT fSeconds) { pw_ppup->en_tmLastNonIdle = timFromSeconds(fSeconds); }
  // Takes an absolute game time, not a duration: 10.1f after 10.0f moves on by a tenth of a
  // second.
  void StepToSeconds(FLOAT fSeconds) { StepTo(timFromSeconds(fSeconds)); }
};
}  // namespace

TEST_F(WeaponStates, AnIdleWeaponGetsBoredAfterTenSecondsAndFiresAtOnceFromBoredom) {
  CLcWeapon *pen = HeldWeapon();
  // Idle time is measured from the owner's last activity, so setting that to 0 puts the limit at
  // exactly 10 seconds of game time.
  OwnerActiveAt(0.0f);
  // At exactly ten seconds the weapon is still idle; the limit has to be passed, as it is at 10.1.
  StepToSeconds(10.0f);
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  StepToSeconds(10.1f);
  ASSERT_EQ(pen->en_wsState, WS_BORING);
  EXPECT_TRUE(Plays(pen, "Boring"));
  Time tmEnd;
  EXPECT_EQ(Pending(pen, &tmEnd), &mdMethodThunk<&CBaseWeaponEntity::OnBoringEnd>);
  // Scheduled during the steppers' pass, from the step's own time.
  EXPECT_NEAR(Seconds(tmEnd - timFromSeconds(10.1f)), pen->GetWeaponAnimLength(IDENT("Boring")), 1e-4f);
  // Fire during the boring animation begins a run in the same step.
  pen->lw_bFireHeld = TRUE;
  StepToSeconds(10.2f);
  // The test weapon records the state it was in when firing began, so WS_BORING shows that it did
  // not pass through idle first.
  EXPECT_EQ(pen->lw_awsFiringBegun, std::vector<WeaponState>({WS_BORING}));
  pen->lw_bFireHeld = FALSE;
  // The animation over, the weapon is idle and waits ten seconds more.
  StepTo(tmEnd);
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  // The wait now counts from this time too. The owner's last activity is still 0, more than ten
  // seconds back, so without it the weapon would be bored again at once.
  EXPECT_EQ(pen->en_tmLastBoringAnimPlayed.value, tmEnd.value);
  StepTo(tmEnd + timFromSeconds(9.9f));
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  StepTo(tmEnd + timFromSeconds(10.1f));
  EXPECT_EQ(pen->en_wsState, WS_BORING);
}

TEST_F(WeaponStates, WithoutABoringAnimationTheWeaponStaysBoredUntilItFires) {
  // The model without a boring animation must be in the parameters before HeldWeapon makes the
  // weapon.
  wl_pbwp->bwp_pmcModel = NewModel(FALSE);
  CLcWeapon *pen = HeldWeapon();
  OwnerActiveAt(0.0f);
  StepToSeconds(10.1f);
  ASSERT_EQ(pen->en_wsState, WS_BORING);
  EXPECT_TRUE(Plays(pen, "Idle"));
  // With no animation there is no end to schedule, so no think leads back to idle and the idle
  // animation goes on playing.
  EXPECT_EQ(Pending(pen), nullptr);
  // Forty seconds is several waits of ten, enough to show that time alone does not end the state.
  StepToSeconds(40.0f);
  EXPECT_EQ(pen->en_wsState, WS_BORING);
  // The value is set when a boring animation ends, and none has.
  EXPECT_TRUE(pen->en_tmLastBoringAnimPlayed.value == WPN_TIME_NONE.value);
  pen->lw_bFireHeld = TRUE;
  StepToSeconds(40.1f);
  EXPECT_EQ(pen->lw_awsFiringBegun, std::vector<WeaponState>({WS_BORING}));
}

TEST_F(WeaponStates, PuttingDownWaitsForTheRecoilUnlessForcedAndHappensOnce) {
  CLcWeapon *pen = HeldWeapon();
  // The weapon is deleted below, after which pen must not be used; the handle then reads as null
  // and can still be asked.
  const Handle<CEntity> hen(pen);
  pen->en_wsState = WS_RECOIL;
  // Without force a weapon in recoil refuses, and its state stays as it was.
  pen->PutDown(FALSE);
  EXPECT_EQ(pen->en_wsState, WS_RECOIL);
  EXPECT_TRUE(pen->IsBusy());
  pen->PutDown(TRUE);
  EXPECT_EQ(pen->en_wsState, WS_PUTTING_DOWN);
  // Recoil counts as busy, putting down does not.
  EXPECT_FALSE(pen->IsBusy());
  Time tmDown;
  ASSERT_EQ(Pending(pen, &tmDown), &mdMethodThunk<&CBaseWeaponEntity::OnWeaponPutDown>);
  EXPECT_NEAR(Seconds(tmDown - Now()), 0.5f, 1e-4f);
  // Putting down plays the same animation as bringing up.
  EXPECT_TRUE(Plays(pen, "Activate"));
  // A second call while going down changes nothing.
  StepTo(Now() + ectDelay(0.2f));
  pen->PutDown(TRUE);
  Time tmAgain;
  Pending(pen, &tmAgain);
  // The end stays where the first call put it: a restart after 0.2 seconds would have moved it on
  // by that much.
  EXPECT_EQ(tmAgain.value, tmDown.value);
  // Down: the owner lets go of it and it is gone.
  StepTo(tmDown);
  // The think only schedules the deletion; this call carries it out, and the handle is empty after
  // it.
  ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  EXPECT_EQ(hen.Get(), nullptr);
  EXPECT_EQ(Hand(PH_RIGHT_HAND), nullptr);
}

TEST_F(WeaponStates, BringingUpAtOnceSkipsTheAnimationAndEndsAtTheNextThink) {
  CLcWeapon *pen = NewWeapon(pw_ppup);
  // Written directly, not through SetState, so that the start brings no animation, sound or think
  // of its own.
  pen->en_wsState = WS_CANT_FIRE;
  pen->BringUp(TRUE);
  Time tmUp;
  ASSERT_EQ(Pending(pen, &tmUp), &mdMethodThunk<&CBaseWeaponEntity::OnWeaponBroughtUp>);
  // The delay is tiny but not zero: even a weapon brought up at once becomes idle in a think and
  // not inside BringUp.
  EXPECT_EQ(tmUp.value, (Now() + ectDelay(0.00001f)).value);
  EXPECT_FALSE(Plays(pen, "Activate"));
  EXPECT_TRUE(Plays(pen, "Idle"));
  StepTo(tmUp);
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  pen->Delete();
}

TEST_F(WeaponStates, BringingUpPlaysTheActivationOnceEvenWhenAskedAgain) {
  CLcWeapon *pen = NewWeapon(pw_ppup);
  pen->BringUp(FALSE);
  EXPECT_EQ(pen->en_wsState, WS_BRINGING_UP);
  EXPECT_TRUE(Plays(pen, "Activate"));
  Time tmUp;
  ASSERT_EQ(Pending(pen, &tmUp), &mdMethodThunk<&CBaseWeaponEntity::OnWeaponBroughtUp>);
  StepTo(Now() + ectDelay(0.2f));
  pen->BringUp(FALSE);
  Time tmAgain;
  Pending(pen, &tmAgain);
  // The second call neither restarts the animation's time nor schedules another end.
  EXPECT_EQ(tmAgain.value, tmUp.value);
  StepTo(tmUp);
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  // A right-hand weapon hands its shooting placement to the player.
  EXPECT_EQ(pw_ppup->en_mWeaponRelativeShootingPlacement, pen->GetRelativeShootingPlacement());
  pen->Delete();
}

TEST_F(WeaponStates, ChargingAgainStopsTheChargingSoundAndDoesNotStartIt) {
  // Two seconds long, and no time is stepped below, so a silent channel means the sound was
  // stopped and not that it ran out.
  Ptr<CStaticSound> pss = sndtestStaticSound(2.0f);
  CJorrCustomModelData *pcmd = mdlNewCustomModelData();
  wl_pmc->mc_pcmdScheme = pcmd;
  pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
  CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
  // The weapon finds its sound by this name, through the model configuration's custom data and
  // that data's sound scheme.
  sis.sis_idName = IDENT("Charging");
  sis.sis_awsWeightedSounds.Push().ws_pbsSound = pss.Get();
  CLcWeapon *pen = HeldWeapon();
  pen->SetState(WS_CHARGING);
  EXPECT_EQ(pss->bs_ctPlayed, 1);
  EXPECT_TRUE(pen->en_pssCharging->ss_pscChannel->IsPlaying());
  // Setting the state the weapon is already in stops the sound: the count of starts stays 1 and
  // the channel is silent.
  pen->SetState(WS_CHARGING);
  EXPECT_EQ(pss->bs_ctPlayed, 1);
  EXPECT_FALSE(pen->en_pssCharging->ss_pscChannel->IsPlaying());
  // Leaving the state stops it as well.
  pen->en_wsState = WS_IDLE;
  // Coming from idle this is a fresh entry, so the sound starts a second time and the count
  // becomes 2.
  pen->SetState(WS_CHARGING);
  EXPECT_EQ(pss->bs_ctPlayed, 2);
  pen->SetState(WS_RECOIL);
  EXPECT_FALSE(pen->en_pssCharging->ss_pscChannel->IsPlaying());
}

TEST_F(WeaponStates, AMuzzleFlashIsGoneAfterTheNextStepThatDoesNotReturnEarly) {
  wl_pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  // The flash is attached as a child of this name, so the configuration has to define it before
  // the weapon's model is made.
  wl_pmc->mc_pmcchChildrenHolder->AddChild(IDENT("Barrel01"));
  CLcWeapon *pen = HeldWeapon();
  CModelInstance *pmi = pen->en_hmiWeapon.Get();
  pen->ShowMuzzleFlash(IDENT("Barrel01"), 1.0f);
  ASSERT_NE(pmi->FindAttachedChild(IDENT("Barrel01")), nullptr);
  // A dead owner's weapon returns early: the flash stays.
  pw_ppup->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  Step();
  EXPECT_NE(pmi->FindAttachedChild(IDENT("Barrel01")), nullptr);
  // The name is kept along with the flash, so a later step still knows which child to remove.
  EXPECT_EQ(pen->en_idMuzzleFlash, IDENT("Barrel01"));
  pw_ppup->en_pnfNetFlags |= PNF_ALIVE;
  Step();
  EXPECT_EQ(pmi->FindAttachedChild(IDENT("Barrel01")), nullptr);
  EXPECT_TRUE(pen->en_idMuzzleFlash.IsEmpty());
}

TEST_F(WeaponStates, TheFuseBurnsForTheFireAnimationThenTheWeaponIsIdle) {
  CLcWeapon *pen = HeldWeapon();
  pen->SetState(WS_WAIT_FUSE_TO_BURN);
  EXPECT_TRUE(Plays(pen, "Fire"));
  EXPECT_TRUE(pen->IsBusy());
  Time tmExplode;
  ASSERT_EQ(Pending(pen, &tmExplode), &mdMethodThunk<&CBaseWeaponEntity::Explode>);
  // The fuse lasts as long as the fire animation, 0.3 seconds in the test's model.
  EXPECT_NEAR(Seconds(tmExplode - Now()), 0.3f, 1e-4f);
  StepTo(tmExplode);
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  EXPECT_FALSE(pen->IsBusy());
}

TEST_F(WeaponStates, TheEndsOfTimedStatesAreCallableByNameButNotFromLevelContent) {
  for (const char *strName : {"OnWeaponBroughtUp", "OnWeaponPutDown", "OnWeaponReloaded", "OnChargingEnd", "OnBoringEnd",
                              "OnRecoilEnd", "Explode"}) {
    CExceptionContext ec;
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, strName, mdTypeOf<CBaseWeaponEntity>(), FALSE);
    ASSERT_NE(pdg, nullptr) << strName;
    CDataType_Function *pdtf = vmGetFunctionType(pdg);
    ASSERT_NE(pdtf, nullptr) << strName;
    // All three flags must be clear: a think that carried any one of them would fail here under
    // its own name.
    EXPECT_EQ(pdtf->dt_ulFlags & (DTF_WORLDDATA | DTF_LATENT | DTF_REMOTECALL), 0u) << strName;
  }
  // Called on a weapon, the think ends its state.
  CLcWeapon *pen = NewWeapon(pw_ppup);
  pen->en_wsState = WS_BORING;
  CExceptionContext ec;
  CDeclaredGlobal *pdg = vmLookUpFunction(ec, "OnBoringEnd", mdTypeOf<CBaseWeaponEntity>(), FALSE);
  ASSERT_NE(pdg->dg_pfObjectCall, nullptr);
  // Another kind of object is refused.
  pdg->dg_pfObjectCall(gi_pgie, gi_pgie->mdGetDataType());
  EXPECT_EQ(pen->en_wsState, WS_BORING);
  // The call takes the object together with its reflected type; the weapon's own type is accepted
  // and OnBoringEnd runs at once, without a schedule.
  pdg->dg_pfObjectCall(pen, pen->mdGetDataType());
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  pen->Delete();
}

TEST_F(WeaponStates, AnIdleWeaponThatCannotFireStaysUnusable) {
  CLcWeapon *pen = HeldWeapon();
  pen->lw_bCanFire = FALSE;
  Step();
  EXPECT_EQ(pen->en_wsState, WS_CANT_FIRE);
  // Nothing of the step leaves the state, boredom included.
  OwnerActiveAt(0.0f);
  // Three times the wait for boredom, so an idle weapon would be bored by now.
  StepToSeconds(30.0f);
  EXPECT_EQ(pen->en_wsState, WS_CANT_FIRE);
  EXPECT_TRUE(pen->lw_awsFiringBegun.empty());
}
