// The automatic bullet weapons: their shooters and parameters, the barrel
// smoke and shell casings of a firing run, and the minigun's spin sounds,
// click, barrels and vibration.
#include "Game/Tests/Weapons/Support/TestKindWeapons.h"
#include "Game/Weapons/AnimEvents/WeaponEffectPlacementProvider.h"
#include "Game/Weapons/Kinds/Shooters/AutomaticWeapons.h"
#include "Game/Weapons/Kinds/Shooters/MiniGunWeapon.h"
#include "Game/Weapons/Kinds/Shooters/TommyGunWeapon.h"
#include "Game/Weapons/Params/WeaponParamsChecks.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Weapons/AnimEvents/WeaponEffectsSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <limits>
#include <string>

namespace {

// Real tommy guns and miniguns are driven through held and released fire at 20 steps a second, and
// their states, sounds, vibration and kept run effects are compared after chosen steps. The
// fixture makes the effects and sounds once per test and hands them to the weapon parameters, so a
// check can tell by pointer which one is playing. Most shots go to a recording shooter, whose
// fields show what the gun passed on. A second fixture needs no world: it writes parameter records
// to bytes and reads them back to see which values are replaced and how often that is logged.
class AutomaticWeapons : public TestKindWeaponWorld {
protected:
  Ptr<CEffect> aw_pefSmoke, aw_pefShells;
  Ptr<CStaticSound> aw_pbsClick, aw_pbsSpin, aw_pbsSpinUp, aw_pbsSpinDown;

  void SetUp(void) override {
    TestKindWeaponWorld::SetUp();
    RegisterClass("CParticleEffectEntity", "CParticleEffectProperties", 0x1A1D0);
    Carry({WI_TOMMY_GUN, WI_MINI_GUN}, 500);
    // The record of repairs already reported outlasts a test, so it is cleared here and again in
    // TearDown; otherwise a warning could be missing because an earlier test had caused it.
    wpnForgetParamsRepairReports();
    // Looping, so that an effect goes on until the weapon ends it and does not run out during a
    // test.
    aw_pefSmoke = twkNewEffect(FXLT_LOOPING);
    aw_pefShells = twkNewEffect(FXLT_LOOPING);
    // Each pointer gets a sound of its own, so comparing pointers tells the spin-up from the loop
    // and bs_ctPlayed counts the plays of one sound alone.
    for (Ptr<CStaticSound> *ppbs : {&aw_pbsClick, &aw_pbsSpin, &aw_pbsSpinUp, &aw_pbsSpinDown}) {
      *ppbs = sndtestStaticSound(0.5f);
    }
  }
  void TearDown(void) override {
    TestKindWeaponWorld::TearDown();
    wpnForgetParamsRepairReports();
  }
  // The kind's defaults with the test model, whose particle scheme has the
  // run effects.
  template<class TParams> Ptr<TParams> NewRunParams(void) {
    Ptr<TParams> pwp = NewKindParams<TParams>();
    // The names are the keys under which the weapon finds its smoke and its shell casings in the
    // model's particle scheme.
    twkSetParticleScheme(pwp.Get(), {{"FireSmoke", aw_pefSmoke.Get()}, {"Bullets", aw_pefShells.Get()}});
    return pwp;
  }
  // A minigun with all its sounds and a charging vibration, spinning up in
  // 0.5 s and down in 1 s.
  TTestKindWeapon<CMiniGunWeaponEntity> *NewMiniGun(void) {
    Ptr<CMiniGunWeaponParams> pmgwp = NewRunParams<CMiniGunWeaponParams>();
    pmgwp->mgwp_pbsClick = aw_pbsClick.Get();
    pmgwp->mgwp_pbsSpin = aw_pbsSpin.Get();
    pmgwp->mgwp_pbsSpinUp = aw_pbsSpinUp.Get();
    pmgwp->mgwp_pbsSpinDown = aw_pbsSpinDown.Get();
    pmgwp->bwp_pvfxChargingVibration = new (mdTypeOf<CVibrationFX>()) CVibrationFX;
    // At 20 steps a second the spin-up lasts about 10 steps and the spin-down about 20. The times
    // used in the tests below depend on these two values.
    pmgwp->bwp_fSpinUpTime = 0.5f;
    pmgwp->bwp_fSpinDownTime = 1.0f;
    return NewKind<CMiniGunWeaponEntity>(WI_MINI_GUN, pmgwp);
  }
  // The effect kept under the key (null for none) and how many are kept.
  static CParticleEffectEntity *KeptEffect(CBaseWeaponEntity *pen, ULONG ulKey) {
    for (INDEX i = 0; i < pen->en_csoEffectAnimEventsToTerminate.Count(); i++) {
      CEffectAnimEventToTerminate *peaett =
        static_cast<CEffectAnimEventToTerminate *>(pen->en_csoEffectAnimEventsToTerminate[i]);
      // A kept entry whose effect entity is already gone also gives null, as its handle then reads
      // null. Callers that need to tell this from a missing key check the count as well.
      if (peaett->eaett_ulEvent == ulKey) return peaett->eaett_hpfxen.Get();
    }
    return nullptr;
  }
  // Both run effects are kept, started, of their terms, at their
  // attachments and placed by the weapon.
  void ExpectRunEffects(CBaseWeaponEntity *pen) {
    // A fatal failure here leaves only this helper, not the test that called it. The exact count
    // also rules out a second smoke or shell effect left over from an earlier shot.
    ASSERT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 2);
    const struct {
      ULONG ulKey;
      CEffect *pef;
      const char *strAttachment;
    } aEffects[] = {{WPN_RUN_SMOKE_KEY, aw_pefSmoke.Get(), "Barrel01"}, {WPN_RUN_SHELLS_KEY, aw_pefShells.Get(), "Bullets"}};
    // Smoke must hang at the barrel and the casings at the ejection attachment, so a mix-up of the
    // two keys fails on the effect and on the attachment.
    for (const auto &e : aEffects) {
      CParticleEffectEntity *penEffect = KeptEffect(pen, e.ulKey);
      ASSERT_NE(penEffect, nullptr) << e.ulKey;
      EXPECT_EQ(penEffect->en_pesEffectState, PES_STARTED) << e.ulKey;
      ASSERT_NE(penEffect->en_pre, nullptr);
      EXPECT_EQ(penEffect->en_pre->er_ei.GetEffect(), e.pef) << e.ulKey;
      EXPECT_EQ(penEffect->en_pre->er_idAttachment, IDENT(e.strAttachment)) << e.ulKey;
      // The weapon's provider is cast to the base type that the effect's handle holds, so that
      // both sides are compared as the same kind of pointer.
      EXPECT_EQ(penEffect->en_pre->er_hfxppPlacementProvider.Get(),
                static_cast<CEffectPlacementProvider *>(pen->en_hweppEffectPlacementProvider.Get()));
    }
  }
  // Steps at 20 a second from the time until the weapon has fired, at most
  // two seconds; the time after the last step.
  FLOAT StepUntilShot(TTestKindWeapon<CMiniGunWeaponEntity> *pen, FLOAT fFrom) {
    FLOAT fT = fFrom;
    // The time is advanced after each step, so the result is one step past the shot: a shot in the
    // step at 0.50 returns 0.55. It waits for the first shot of the weapon's life; a gun that has
    // fired before returns fFrom at once without a step.
    for (; pen->Shots() == 0 && fT < fFrom + 2.0f; fT += 0.05f) {
      // Checked before every step, so run effects that start during the spin-up, before any
      // bullet, are caught.
      EXPECT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 0) << fT;
      StepAtRate(20, fT, fT);
    }
    return fT;
  }
};

// The parameter records alone, as files hold them.
class AutomaticWeaponParams : public GameTypesFixture {
protected:
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    mdDeclareModuleBlocks("Input");
    wpnForgetParamsRepairReports();
  }
  void TearDown(void) override { wpnForgetParamsRepairReports(); }
  // Sends a record through its file form and back. The result is a new object held by the returned
  // pointer, and callers check it for null before they read it.
  template<class T> Ptr<T> WriteAndRead(T *pt) {
    const std::string str = filFuzzObjectBytes(mdTypeOf<T>(), pt);
    EXPECT_FALSE(str.empty());
    return Ptr<T>(filFuzzReadObject<T>(reinterpret_cast<const uint8_t *>(str.data()), str.size()));
  }
};

}  // namespace

TEST_F(AutomaticWeapons, AMiniGunRunClicksSpinsUpThenSpinsAndSpinsDownWithItsRunEffects) {
  auto *pen = NewMiniGun();
  ASSERT_NE(pen->en_hssSpin.Get(), nullptr);
  ASSERT_NE(pen->en_hssClick.Get(), nullptr);
  // The channels stay the same while the gun lives, so they are fetched once and watched through
  // the whole run.
  CSoundChannel *pscSpin = pen->en_hssSpin.Get()->ss_pscChannel;
  CSoundChannel *pscClick = pen->en_hssClick.Get()->ss_pscChannel;
  EXPECT_EQ(pen->en_mgssSpinSound, MGSS_SILENT);
  EXPECT_EQ(pscSpin->sc_pbsPlaying.Get(), nullptr);

  HoldFire();
  // Equal start and end times make a single step, in which the weapon sees the held trigger and
  // enters the spin-up.
  StepAtRate(20, 0.0f, 0.0f);
  EXPECT_EQ(pen->en_wsState, WS_SPIN_FIRING);
  EXPECT_EQ(pen->en_mgssSpinSound, MGSS_SPINNING_UP);
  EXPECT_EQ(pscSpin->sc_pbsPlaying.Get(), aw_pbsSpinUp.Get());
  EXPECT_EQ(pscSpin->sc_ulFlags, WPN_MINIGUN_SOUND_FLAGS);
  EXPECT_EQ(pscClick->sc_pbsPlaying.Get(), aw_pbsClick.Get());
  EXPECT_EQ(pscClick->sc_ulFlags, WPN_MINIGUN_SOUND_FLAGS);
  EXPECT_EQ(aw_pbsClick->bs_ctPlayed, 1);
  // The spin-up vibration plays with the spin-up sound.
  EXPECT_EQ(pen->en_pvsCharging->vs_pvcChannel->vc_pvfxPlaying.Get(), pen->GetParams()->bwp_pvfxChargingVibration.Get());
  EXPECT_EQ(pen->en_pvsCharging->vs_pvcChannel->vc_ulFlags, WPN_MINIGUN_SPIN_UP_VIBRATION_FLAGS);

  // No run effects until the first shot; with it the loop.
  const FLOAT fShot = StepUntilShot(pen, 0.05f);
  ASSERT_EQ(pen->Shots(), 1);
  EXPECT_EQ(pen->en_mgssSpinSound, MGSS_SPINNING);
  EXPECT_EQ(pscSpin->sc_pbsPlaying.Get(), aw_pbsSpin.Get());
  EXPECT_EQ(pscSpin->sc_ulFlags, WPN_MINIGUN_LOOPING_SOUND_FLAGS);
  ExpectRunEffects(pen);
  // Handles are used and not plain pointers, because the entities may be deleted later in the
  // test; a handle then reads null.
  const Handle<CParticleEffectEntity> hpfxenSmoke(KeptEffect(pen, WPN_RUN_SMOKE_KEY));
  const Handle<CParticleEffectEntity> hpfxenShells(KeptEffect(pen, WPN_RUN_SHELLS_KEY));

  // Held on, the run fires on with the same effects and no more clicks.
  StepAtRate(20, fShot, fShot + 0.5f);
  // More than three shots in half a second show that the run goes on without a new press.
  EXPECT_GT(pen->Shots(), 3);
  EXPECT_EQ(KeptEffect(pen, WPN_RUN_SMOKE_KEY), hpfxenSmoke.Get());
  EXPECT_EQ(KeptEffect(pen, WPN_RUN_SHELLS_KEY), hpfxenShells.Get());
  EXPECT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 2);
  EXPECT_EQ(aw_pbsClick->bs_ctPlayed, 1);
  EXPECT_EQ(pscSpin->sc_pbsPlaying.Get(), aw_pbsSpin.Get());

  // Released: the click and the spin-down; the run's effects end.
  ReleaseFire();
  // No step lies between the release and these checks: the spin-down sound, the click and the end
  // of the effects all happen within the release itself.
  EXPECT_EQ(pen->en_mgssSpinSound, MGSS_SPINNING_DOWN);
  EXPECT_EQ(pscSpin->sc_pbsPlaying.Get(), aw_pbsSpinDown.Get());
  EXPECT_EQ(pscSpin->sc_ulFlags, WPN_MINIGUN_SOUND_FLAGS);
  EXPECT_EQ(aw_pbsClick->bs_ctPlayed, 2);
  EXPECT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 0);
  // The weapon forgets the effects at once, but the entities live on in their terminating state,
  // so the smoke can fade out and not vanish.
  ASSERT_NE(hpfxenSmoke.Get(), nullptr);
  EXPECT_EQ(hpfxenSmoke.Get()->en_pesEffectState, PES_TERMINATING);
  ASSERT_NE(hpfxenShells.Get(), nullptr);
  EXPECT_EQ(hpfxenShells.Get()->en_pesEffectState, PES_TERMINATING);
  // A second release changes nothing.
  ReleaseFire();
  EXPECT_EQ(aw_pbsClick->bs_ctPlayed, 2);
  // The count is still one, so the second release did not start the spin-down sound over.
  EXPECT_EQ(aw_pbsSpinDown->bs_ctPlayed, 1);

  // Pressed again while spinning down: the spin-up again, then a new run
  // with new effects.
  const FLOAT fAgain = fShot + 0.7f;
  // The last step was at fShot + 0.5, where fire was released. These steps go to fShot + 0.65,
  // only 0.15 s into a spin-down of 1 s, so the barrel is still turning when fire is pressed
  // again.
  StepAtRate(20, fShot + 0.55f, fAgain - 0.05f);
  EXPECT_EQ(pscSpin->sc_pbsPlaying.Get(), aw_pbsSpinDown.Get());
  HoldFire();
  StepAtRate(20, fAgain, fAgain);
  EXPECT_EQ(pen->en_mgssSpinSound, MGSS_SPINNING_UP);
  EXPECT_EQ(pscSpin->sc_pbsPlaying.Get(), aw_pbsSpinUp.Get());
  EXPECT_EQ(aw_pbsClick->bs_ctPlayed, 3);
  // Shots counts over the weapon's whole life, so the second run is found by a rise above this
  // number. StepUntilShot would return at once here.
  const INDEX ctShots = pen->Shots();
  for (FLOAT fT = fAgain + 0.05f; pen->Shots() == ctShots && fT < fAgain + 2.0f; fT += 0.05f) StepAtRate(20, fT, fT);
  ASSERT_GT(pen->Shots(), ctShots);
  EXPECT_EQ(pen->en_mgssSpinSound, MGSS_SPINNING);
  ExpectRunEffects(pen);
  // The new run must have made its own smoke and not taken back the one that is ending.
  EXPECT_NE(KeptEffect(pen, WPN_RUN_SMOKE_KEY), hpfxenSmoke.Get());
}

TEST_F(AutomaticWeapons, TheMiniGunsVibrationFollowsTheBarrelFromNothingToAtMostOne) {
  auto *pen = NewMiniGun();
  ASSERT_NE(pen->en_pvsCharging, nullptr);
  const CVibroChannel *pvc = pen->en_pvsCharging->vs_pvcChannel;
  StepAtRate(20, 0.0f, 0.2f);
  // Half a dozen steps without the trigger leave the strength at exactly zero, so the rise
  // measured below starts from nothing.
  EXPECT_EQ(pvc->vc_fStrength, 0.0f);
  HoldFire();
  FLOAT fLast = 0.0f;
  // Runs for more than a second, well beyond the 0.5 s spin-up, so the strength has both its climb
  // and its level end inside the loop. The limit of one is checked at every step, because an
  // overshoot that settles later would be missed at the end.
  for (FLOAT fT = 0.25f; fT < 1.5f; fT += 0.05f) {
    StepAtRate(20, fT, fT);
    EXPECT_GE(pvc->vc_fStrength, fLast) << fT;
    EXPECT_LE(pvc->vc_fStrength, 1.0f) << fT;
    fLast = pvc->vc_fStrength;
  }
  EXPECT_EQ(fLast, 1.0f);
  ReleaseFire();
  StepAtRate(20, 1.5f, 1.5f);
  // One step of 0.05 s is a small part of the 1 s spin-down, so the strength has to lie strictly
  // between one and zero. A strength that drops to nothing on release fails the next check.
  EXPECT_LT(pvc->vc_fStrength, 1.0f);
  EXPECT_GT(pvc->vc_fStrength, 0.0f);
  // Spun down, it rests at nothing.
  StepAtRate(20, 1.55f, 3.0f);
  EXPECT_EQ(pvc->vc_fStrength, 0.0f);
  // A spin speed of nothing makes no vibration at all (and no number that
  // is not one).
  pen->GetParams()->bwp_fSpinSpeed = 0.0f;
  HoldFire();
  StepAtRate(20, 3.05f, 3.5f);
  // A NaN compares unequal to everything, itself included, so this check also fails if the barrel
  // speed was divided by a spin speed of zero.
  EXPECT_EQ(pvc->vc_fStrength, 0.0f);
}

TEST_F(AutomaticWeapons, TheMiniGunTurnsItsBarrelsAndItsSourcesGoWithIt) {
  auto *pen = NewMiniGun();
  // The part mover is held as a more general type; the cast gives null, and the test stops, if the
  // gun has some other adjuster.
  const CSpineAdjuster *psa = dynamic_cast<const CSpineAdjuster *>(pen->en_hsaPartMover.Get());
  ASSERT_NE(psa, nullptr);
  ASSERT_EQ(psa->sa_abarBones.Count(), 1);
  EXPECT_EQ(psa->sa_abarBones[0].bar_idBone, IDENT("Barrels"));
  EXPECT_EQ(pen->en_ulWeaponChargingType, (ULONG)WCF_SPIN_UP);
  EXPECT_FALSE(pen->en_bAnimationDefinedRecoilDuration);
  EXPECT_FALSE(pen->en_bScalableRecoilDuration);
  // Both sources sit on the owner like the weapon's ring.
  for (CSoundSource *pss : {pen->en_hssSpin.Get(), pen->en_hssClick.Get()}) {
    ASSERT_NE(pss, nullptr);
    EXPECT_EQ(pss->as_penOwner, static_cast<CEntity *>(tww_ppl));
    // Relative to the owner this is 1.5 m up and 1 m ahead, as ahead is -Z.
    EXPECT_EQ(pss->GetRelativePlacement().v, Vector3f(0.0f, 1.5f, -1.0f));
    // Hot spot and fall-off are compared with the first source of the ring and not with fixed
    // numbers, so the spin and the click carry as far as the shots do.
    EXPECT_EQ(pss->ss_pscChannel->sc_fHotSpot, pen->en_apssSoundSources[0]->ss_pscChannel->sc_fHotSpot);
    EXPECT_EQ(pss->ss_pscChannel->sc_fFallOff, pen->en_apssSoundSources[0]->ss_pscChannel->sc_fFallOff);
  }
  // Deleted while firing: the run effects end and the sources go.
  HoldFire();
  StepUntilShot(pen, 0.0f);
  ASSERT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 2);
  const Handle<CParticleEffectEntity> hpfxen(KeptEffect(pen, WPN_RUN_SMOKE_KEY));
  // A copy of the weapon's handle, so the check after the deletion shows that the source itself is
  // gone and not just that the weapon cleared its member.
  const Handle<CSoundSource> hssSpin = pen->en_hssSpin;
  pen->Delete();
  EXPECT_EQ(hssSpin.Get(), nullptr);
  EXPECT_EQ(pen->en_hssSpin.Get(), nullptr);
  EXPECT_EQ(pen->en_hssClick.Get(), nullptr);
  // The smoke outlives the gun and ends in its own time, as it does after a release.
  ASSERT_NE(hpfxen.Get(), nullptr);
  EXPECT_EQ(hpfxen.Get()->en_pesEffectState, PES_TERMINATING);
}

TEST_F(AutomaticWeapons, ATommyGunRunKeepsItsEffectsFromTheFirstShotToItsEndOrThePutDown) {
  auto *pen = NewKind<CTommyGunWeaponEntity>(WI_TOMMY_GUN, NewRunParams<CTommyGunWeaponParams>());
  EXPECT_TRUE(pen->HasLoopingFireSound());
  EXPECT_TRUE(pen->HasLoopingPlayerFireAnim());
  HoldFire();
  StepAtRate(20, 0.0f, 0.0f);
  // There is no spin-up: the first step with fire held already shoots, and the run effects come
  // with that shot.
  ASSERT_EQ(pen->Shots(), 1);
  ExpectRunEffects(pen);
  const Handle<CParticleEffectEntity> hpfxen(KeptEffect(pen, WPN_RUN_SMOKE_KEY));
  StepAtRate(20, 0.05f, 0.5f);
  EXPECT_GT(pen->Shots(), 1);
  EXPECT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 2);
  // The same entity after more shots: a shot during the run must not start its effects again.
  EXPECT_EQ(KeptEffect(pen, WPN_RUN_SMOKE_KEY), hpfxen.Get());
  ReleaseFire();
  EXPECT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 0);
  ASSERT_NE(hpfxen.Get(), nullptr);
  EXPECT_EQ(hpfxen.Get()->en_pesEffectState, PES_TERMINATING);
  // A run ended by putting the gun away, and one ended by its deletion.
  HoldFire();
  StepAtRate(20, 1.0f, 1.0f);
  ExpectRunEffects(pen);
  // Fire is still held here, so only putting the gun away can have ended the run.
  pen->PutDown(FALSE);
  EXPECT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 0);
  auto *penOther = NewKind<CTommyGunWeaponEntity>(WI_TOMMY_GUN, NewRunParams<CTommyGunWeaponParams>());
  HoldFire();
  StepAtRate(20, 2.0f, 2.0f);
  ASSERT_GT(penOther->Shots(), 0);
  // The smoke was followed before; this time the casings are, so both effects are seen to end with
  // a run.
  const Handle<CParticleEffectEntity> hpfxenOther(KeptEffect(penOther, WPN_RUN_SHELLS_KEY));
  ASSERT_NE(hpfxenOther.Get(), nullptr);
  penOther->Delete();
  ASSERT_NE(hpfxenOther.Get(), nullptr);
  EXPECT_EQ(hpfxenOther.Get()->en_pesEffectState, PES_TERMINATING);
}

TEST_F(AutomaticWeapons, BothGunsShootWithRayRadiusHalfAndTheShootersOwnInADeathmatch) {
  for (const EGameType gt : {GT_SINGLEPLAYER, GT_COOPERATIVE, GT_DEATHMATCH}) {
    // Comes before the guns are made, because the shooter gets its ray radius while its gun is
    // being set up.
    SetGameType(gt);
    // In a deathmatch the shooter keeps its own default.
    const FLOAT fRadius = gt == GT_DEATHMATCH ? 0.0f : 0.5f;
    auto *penTommy = NewKind<CTommyGunWeaponEntity>(WI_TOMMY_GUN, NewKindParams<CTommyGunWeaponParams>());
    auto *penMini = NewKind<CMiniGunWeaponEntity>(WI_MINI_GUN, NewKindParams<CMiniGunWeaponParams>());
    const struct {
      CBaseWeaponEntity *pen;
      // Copied out of the gun, so that the shooter can still be looked up after the gun is deleted
      // at the end of the loop.
      Handle<CEntity> henShooter;
      FLOAT fScatterMax;
    } aGuns[] = {{penTommy, penTommy->en_henShooter, 0.5f}, {penMini, penMini->en_henShooter, 0.35f}};
    for (const auto &g : aGuns) {
      CRecordingShooterEntity *pshe = RecordingShooter(g.henShooter);
      ASSERT_NE(pshe, nullptr);
      EXPECT_EQ(pshe->en_fRayRadius, fRadius) << gt;
      EXPECT_EQ(pshe->en_ctBulletsToFire, 1);
      EXPECT_EQ(pshe->en_slBulletDamage, 5);
      EXPECT_EQ(pshe->en_dtDamageType, DMT_BULLET);
      EXPECT_EQ(pshe->en_btBulletType, BT_RAY_STATIC_TRAIL);
      EXPECT_EQ(pshe->en_fBulletVelocity, 130.0f);
      EXPECT_EQ(pshe->en_fBulletShootDistance, 100.0f);
      EXPECT_EQ(pshe->en_fScatteringDistance, 10.0f);
      EXPECT_EQ(pshe->en_henOwner.Get(), tww_ppl);
      // A single bullet needs no scatter pattern, so neither gun may set one.
      EXPECT_EQ(pshe->rs_ctSetPattern, 0);
      BOOL bStop = FALSE;
      ASSERT_TRUE(g.pen->FireOneShot(1.0f, &bStop));
      ASSERT_EQ(pshe->rs_ashShots.size(), 1u);
      EXPECT_STREQ(pshe->rs_ashShots[0].rsh_idWeapon.GetName(), g.pen == penTommy ? "TommyGun" : "MiniGun");
      // The shooter has to go with its gun. Deleting both also leaves nothing behind for the next
      // game type.
      g.pen->Delete();
      EXPECT_EQ(g.henShooter.Get(), nullptr);
    }
  }
}

TEST_F(AutomaticWeapons, OnlyTheMiniGunGivesItsShooterTheUpEnergyMultiplier) {
  Ptr<CTommyGunWeaponParams> puwp = NewKindParams<CTommyGunWeaponParams>();
  // Both guns get 3.0. The tommy gun's shooter must stay at its default of 1.0, while the changed
  // damages of 7 and 9 show that the parameters did reach both shooters.
  puwp->bswp_fUpEnergyMultiplier = 3.0f;
  puwp->uwp_slBulletDamage = 7;
  Ptr<CMiniGunWeaponParams> pmgwp = NewKindParams<CMiniGunWeaponParams>();
  pmgwp->bswp_fUpEnergyMultiplier = 3.0f;
  pmgwp->mgwp_slBulletDamage = 9;
  auto *penTommy = NewKind<CTommyGunWeaponEntity>(WI_TOMMY_GUN, puwp);
  auto *penMini = NewKind<CMiniGunWeaponEntity>(WI_MINI_GUN, pmgwp);
  ASSERT_NE(RecordingShooter(penTommy->en_henShooter), nullptr);
  ASSERT_NE(RecordingShooter(penMini->en_henShooter), nullptr);
  EXPECT_EQ(RecordingShooter(penTommy->en_henShooter)->en_fUpEnergyMultiplier, 1.0f);
  EXPECT_EQ(RecordingShooter(penTommy->en_henShooter)->en_slBulletDamage, 7);
  EXPECT_EQ(RecordingShooter(penMini->en_henShooter)->en_fUpEnergyMultiplier, 3.0f);
  EXPECT_EQ(RecordingShooter(penMini->en_henShooter)->en_slBulletDamage, 9);
}

TEST_F(AutomaticWeapons, AMiniGunOfForeignParametersHasNoShooterAndReportsItsSpinOnce) {
  // A code guard site reports once and then stays quiet until it is rearmed. Without this, a
  // report made by an earlier test would lower the count; the call at the end does the same for
  // later tests.
  dbgRearmCodeGuardSites();
  // The tommy gun's record lacks the minigun's members, so the minigun can take neither its bullet
  // damage nor its sounds from it. It must go without a shooter and not read the wrong type.
  auto *pen = NewKind<CMiniGunWeaponEntity>(WI_MINI_GUN, NewKindParams<CTommyGunWeaponParams>());
  EXPECT_EQ(pen->en_henShooter.Get(), nullptr);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (INDEX i = 0; i < 3; i++) {
    BOOL bStop = FALSE;
    pen->BeginFiring(&bStop);
    pen->FireReleased();
  }
  // The spin switch and the click, once each.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  // The spin sound state may not move on when there is no sound to switch to.
  EXPECT_EQ(pen->en_mgssSpinSound, MGSS_SILENT);
  dbgRearmCodeGuardSites();
}

TEST_F(AutomaticWeaponParams, TheParametersHoldTheirDefaultsAndReadValuesTheyCannotUseAsThem) {
  const CTommyGunWeaponParams uwp;
  EXPECT_EQ(uwp.uwp_slBulletDamage, 5);
  EXPECT_EQ(uwp.bswp_fScatterRadiusMax, 0.5f);
  EXPECT_EQ(uwp.bwp_ctFiresToReload, 0);
  const CMiniGunWeaponParams mgwp;
  EXPECT_EQ(mgwp.mgwp_slBulletDamage, 5);
  EXPECT_EQ(mgwp.bwp_fMinRecoilDuration, 0.05f);
  EXPECT_EQ(mgwp.bswp_fScatterRadiusMax, 0.35f);
  EXPECT_EQ(mgwp.mgwp_pbsClick.Get(), nullptr);
  // The reflected members in order, with their labels.
  const struct {
    CDataType *pdt;
    std::vector<std::pair<std::string, std::string>> amembers;
  } aKinds[] = {
    {mdTypeOf<CTommyGunWeaponParams>(), {{"uwp_slBulletDamage", "Bullet damage"}}},
    {mdTypeOf<CMiniGunWeaponParams>(),
     {{"mgwp_slBulletDamage", "Bullet damage"}, {"mgwp_pbsClick", "Click sound"}, {"mgwp_pbsSpin", "Spin sound"},
      {"mgwp_pbsSpinUp", "Spin up sound"}, {"mgwp_pbsSpinDown", "Spin down sound"}}},
  };
  for (const auto &k : aKinds) {
    const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(k.pdt);
    // Only a record's own members are counted, so the ones inherited from the scatter and base
    // parameters do not appear in these lists. Fatal, as the loop indexes both sides.
    ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)k.amembers.size());
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idName.GetName(), k.amembers[i].first);
      EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idDisplayName.GetName(), k.amembers[i].second);
    }
  }
  // Values the weapon cannot use take their kind's defaults, reported once.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  Ptr<CTommyGunWeaponParams> puwpBad(new (mdTypeOf<CTommyGunWeaponParams>()) CTommyGunWeaponParams);
  // NaN and the infinities stand in for every member that has a range to leave, two in each
  // record, so each can be followed to its own default.
  puwpBad->bswp_fBulletVelocity = fNaN;
  puwpBad->bswp_fScatterRadiusMax = std::numeric_limits<FLOAT>::infinity();
  Ptr<CMiniGunWeaponParams> pmgwpBad(new (mdTypeOf<CMiniGunWeaponParams>()) CMiniGunWeaponParams);
  pmgwpBad->bwp_fMinRecoilDuration = fNaN;
  pmgwpBad->bswp_fScatterRadiusMax = -std::numeric_limits<FLOAT>::infinity();
  // A valid value that is not the default of 5. If it comes back as 8, the repair changed only the
  // bad members and did not reset the record.
  pmgwpBad->mgwp_slBulletDamage = 8;
  // Opened before the first read, so it catches the warnings of both passes.
  CLogLines ll(LL_WARNING);
  for (INDEX iRead = 0; iRead < 2; iRead++) {
    Ptr<CTommyGunWeaponParams> puwpRead = WriteAndRead(puwpBad.Get());
    ASSERT_NE(puwpRead.Get(), nullptr);
    // The replacement comes from the kind and not from the shared base record, whose velocity
    // starts at 30.
    EXPECT_EQ(puwpRead->bswp_fBulletVelocity, 130.0f);
    EXPECT_EQ(puwpRead->bswp_fScatterRadiusMax, 0.5f);
    Ptr<CMiniGunWeaponParams> pmgwpRead = WriteAndRead(pmgwpBad.Get());
    ASSERT_NE(pmgwpRead.Get(), nullptr);
    EXPECT_EQ(pmgwpRead->bwp_fMinRecoilDuration, 0.05f);
    // The same member gave 0.5 for the tommy gun: each kind falls back to its own scatter radius.
    EXPECT_EQ(pmgwpRead->bswp_fScatterRadiusMax, 0.35f);
    EXPECT_EQ(pmgwpRead->mgwp_slBulletDamage, 8);
  }
  // One warning for two reads: a repair is remembered by class and member, so the second pass is
  // silent although it repairs the same values again.
  EXPECT_EQ(ll.Count(LL_WARNING, "Member bswp_fBulletVelocity of CTommyGunWeaponParams in "), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "Member bswp_fScatterRadiusMax of CTommyGunWeaponParams in "), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "Member bwp_fMinRecoilDuration of CMiniGunWeaponParams in "), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "Member bswp_fScatterRadiusMax of CMiniGunWeaponParams in "), 1);
}

TEST_F(AutomaticWeapons, RestoredGunsMakeTheirShooterAndSourcesAgain) {
  // The next test weapon created takes its parameters from here. It has to be set first, since
  // this gun is built directly and not through NewKind.
  twkNextParams() = NewRunParams<CMiniGunWeaponParams>();
  // As a saved game gives them back: the stored members, nothing they made.
  auto *penMini = memNewTypedObject<TTestKindWeapon<CMiniGunWeaponEntity>>(mdTypeOf<CMiniGunWeaponEntity>());
  wldAddEntity(penMini);
  // The owner is a stored member, so it is filled in by hand before the restore; the shooter made
  // there takes it over, as the check below shows.
  penMini->en_henOwner = Handle<CEntity>(tww_ppl);
  penMini->OnAfterRestore();
  ASSERT_NE(RecordingShooter(penMini->en_henShooter), nullptr);
  EXPECT_EQ(RecordingShooter(penMini->en_henShooter)->en_henOwner.Get(), tww_ppl);
  for (CSoundSource *pss : {penMini->en_hssSpin.Get(), penMini->en_hssClick.Get()}) {
    ASSERT_NE(pss, nullptr);
    EXPECT_EQ(pss->GetRelativePlacement().v, Vector3f(0.0f, 1.5f, -1.0f));
  }
  // A second pass keeps what it has.
  const Handle<CSoundSource> hssSpin = penMini->en_hssSpin;
  // The restore must make only what is missing. A second set of sources would leave the first one
  // attached to the player.
  penMini->OnAfterRestore();
  EXPECT_EQ(penMini->en_hssSpin.Get(), hssSpin.Get());
  twkNextParams() = NewRunParams<CTommyGunWeaponParams>();
  auto *penTommy = memNewTypedObject<TTestKindWeapon<CTommyGunWeaponEntity>>(mdTypeOf<CTommyGunWeaponEntity>());
  wldAddEntity(penTommy);
  penTommy->en_henOwner = Handle<CEntity>(tww_ppl);
  penTommy->OnAfterRestore();
  // Cleared so that no later weapon picks up these parameters and the record is not held beyond
  // the test.
  twkNextParams() = nullptr;
  ASSERT_NE(RecordingShooter(penTommy->en_henShooter), nullptr);
  EXPECT_EQ(RecordingShooter(penTommy->en_henShooter)->en_fRayRadius, 0.5f);
}
