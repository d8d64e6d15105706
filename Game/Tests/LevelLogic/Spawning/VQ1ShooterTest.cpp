// The first-episode shooter: single shots per trigger, continuous fire
// between activation and deactivation, the projectile it launches with its
// fire power, and the launch sound of a linked static sound.
#include "Game/Tests/LevelLogic/Spawning/VQ1ShooterTestSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <cmath>
#include <limits>

namespace {

// Counts lines, not occurrences: the comparison adds 0 or 1, so a line holding the text twice
// still counts once.
INDEX CountLines(const CLogLines &ll, const std::string &strPart) {
  INDEX ct = 0;
  for (const std::string &str : ll.Lines()) ct += str.find(strPart) != std::string::npos;
  return ct;
}

class VQ1Shooter : public VQ1ShooterFixture {
protected:
  // The period is set on the properties before the entity is made from them, so it takes the same
  // way into the shooter as a level's value. It is passed on as given, including 0.
  CVQ1ShooterEntity *NewShooter(const Vector3f &vPosition = Vector3f(0, 2, 0), FLOAT fPeriod = 1.0f) {
    CVQ1ShooterProperties *psp =
      NewProperties<CVQ1ShooterProperties>(vsf_pecShooter, QuatVect(Quaternion::Identity(), vPosition));
    psp->ep_fShootingPeriod = fPeriod;
    return EntityOf<CVQ1ShooterEntity>(psp);
  }
  FFunctionThunk Pending(CVQ1ShooterEntity *pen, Time *ptm = nullptr) {
    return PendingCall(pen, pen->mdGetDataType(), ptm);
  }
  // Tells the continuous fire step apart from other pending thinks when compared with the result
  // of Pending.
  static constexpr FFunctionThunk vs_pfFire = &mdMethodThunk<&CVQ1ShooterEntity::FireContinuously>;
};

}  // namespace

TEST_F(VQ1Shooter, ATriggerFiresOneProjectileFromTheShooterWhichIsItsInflictor) {
  CVQ1ShooterEntity *pen = NewShooter(Vector3f(3, 2, -1));
  ASSERT_NE(pen, nullptr);
  pen->HandleEvent(ETrigger());
  const std::vector<CGenericProjectileEntity *> apen = Projectiles();
  ASSERT_EQ(apen.size(), 1u);
  CGenericProjectileEntity *penProjectile = apen[0];
  // The parameters must be the fixture's own object, not an equal copy, as the pointers are
  // compared.
  EXPECT_EQ(penProjectile->en_pbppProjectileParams.Get(), gpf_pgpp.Get());
  EXPECT_EQ(penProjectile->en_diInflictor.di_henInflictor.Get(), pen);
  EXPECT_EQ(penProjectile->en_idDamageInflictorWeapon, IDENT());
  EXPECT_EQ(penProjectile->en_henImmediatellyHit.Get(), nullptr);
  EXPECT_LT(Length(penProjectile->en_qvNetPlacement.v - Vector3f(3, 2, -1)), 1e-4f);
  EXPECT_EQ(Pending(pen), nullptr);  // a single shot leaves nothing pending
}

// Zero already counts as a set power and gives 0 + 10, and 2.5 gives 12.5. Below zero nothing is
// added: -0.5 leaves 0, not 9.5.
TEST_F(VQ1Shooter, CannonBallPowerBelowZeroKeepsTheDefaultFirePowerAndOtherwiseAddsTen) {
  const struct {
    FLOAT fPower;
    FLOAT fExpected;
  } acases[] = {{-1.0f, 0.0f}, {-0.5f, 0.0f}, {0.0f, 10.0f}, {2.5f, 12.5f}};
  CVQ1ShooterEntity *pen = NewShooter();
  for (const auto &c : acases) {
    pen->en_fCannonBallPower = c.fPower;
    // One shooter serves all the cases and its projectiles pile up, so each case checks for one
    // more than before. Taking the last entry relies on Projectiles() listing the newest at the
    // end.
    const INDEX ctBefore = CountProjectiles();
    pen->FireProjectile();
    const std::vector<CGenericProjectileEntity *> apen = Projectiles();
    ASSERT_EQ((INDEX)apen.size(), ctBefore + 1) << c.fPower;
    EXPECT_EQ(apen.back()->en_fFireingPower, c.fExpected) << c.fPower;
  }
}

TEST_F(VQ1Shooter, NothingIsFiredWithoutProjectileParametersOrOnAClient) {
  CVQ1ShooterEntity *pen = NewShooter();
  Ptr<CEntityParams> pep = pen->en_pgppProjectileParams;
  pen->en_pgppProjectileParams = nullptr;
  pen->HandleEvent(ETrigger());
  EXPECT_EQ(CountProjectiles(), 0);
  // Put back so that the shooter could fire again; without this the zero counted below would say
  // nothing about the client.
  pen->en_pgppProjectileParams = pep;
  CGitNetwork net;
  net.gn_bClient = TRUE;
  netSetNetworkInterface(&net);
  pen->HandleEvent(ETrigger());
  // The interface points at a local object, so it is taken out before that object goes out of
  // scope.
  netSetNetworkInterface(nullptr);
  EXPECT_EQ(CountProjectiles(), 0);
}

TEST_F(VQ1Shooter, ActivationFiresAtTheNextThinkThenEveryPeriodIgnoringTriggers) {
  CVQ1ShooterEntity *pen = NewShooter(Vector3f(0, 2, 0), 0.5f);
  pen->HandleEvent(EActivate());
  EXPECT_TRUE(pen->en_bFiring);
  // A begin wait of 0: the first step is due at once.
  Time tm{0};
  EXPECT_EQ(Pending(pen, &tm), vs_pfFire);
  EXPECT_LE(tm.value, Now().value);
  // A tiny step is enough to run the think that is already due. The next one is counted from this
  // moment, not from the activation.
  StepBy(0.00001f);
  EXPECT_EQ(CountProjectiles(), 1);
  EXPECT_EQ(Pending(pen, &tm), vs_pfFire);
  EXPECT_EQ(tm.value, (Now() + ectDelay(0.5f)).value);
  // Triggers and a second activation change nothing while it fires.
  pen->HandleEvent(ETrigger());
  pen->HandleEvent(EActivate());
  EXPECT_EQ(CountProjectiles(), 1);
  Time tmAgain{0};
  Pending(pen, &tmAgain);
  // An activation that started over would have moved the due time back to now, as the begin wait
  // is 0. The unchanged time shows that the running period was left alone.
  EXPECT_EQ(tmAgain.value, tm.value);
  StepTo(tm);
  EXPECT_EQ(CountProjectiles(), 2);
}

TEST_F(VQ1Shooter, AfterDeactivationThePendingStepFiresOnceMoreAndStops) {
  CVQ1ShooterEntity *pen = NewShooter(Vector3f(0, 2, 0), 0.5f);
  pen->HandleEvent(EActivate());
  StepBy(0.00001f);
  ASSERT_EQ(CountProjectiles(), 1);
  // Deactivation clears en_bFiring but leaves the pending step in place, unlike the eruptor's
  // stop. That step fires at the end of its period of 0.5 s and schedules no other, so the two
  // seconds after it stay at 2 projectiles.
  pen->HandleEvent(EDeactivate());
  EXPECT_FALSE(pen->en_bFiring);
  EXPECT_EQ(Pending(pen), vs_pfFire);
  StepBy(0.5f);
  EXPECT_EQ(CountProjectiles(), 2);
  EXPECT_EQ(Pending(pen), nullptr);
  StepBy(2.0f);
  EXPECT_EQ(CountProjectiles(), 2);
  // Deactivated, it takes triggers again.
  pen->HandleEvent(ETrigger());
  EXPECT_EQ(CountProjectiles(), 3);
}

TEST_F(VQ1Shooter, TheBeginWaitIsARandomPartOfItsValue) {
  CVQ1ShooterEntity *pen = NewShooter();
  pen->en_fRndBeginWait = 2.0f;
  pen->HandleEvent(EActivate());
  Time tm{0};
  // Asserted, because tm holds a due time only when a call is pending. The wait is drawn from 0 up
  // to, but not including, 2 s, so the step may be due at once.
  ASSERT_EQ(Pending(pen, &tm), vs_pfFire);
  EXPECT_GE(tm.value, Now().value);
  EXPECT_LT(tm.value, (Now() + ectDelay(2.0f)).value);
}

TEST_F(VQ1Shooter, APeriodOfNothingFiresOncePerThinkInsteadOfWithoutEnd) {
  CVQ1ShooterEntity *pen = NewShooter(Vector3f(0, 2, 0), 0.0f);
  pen->HandleEvent(EActivate());
  // Each step of the clock lets one shot through although the next is due at once. If the fire
  // step repeated itself for as long as it was due, the first StepBy would not return.
  for (INDEX i = 1; i <= 3; i++) {
    StepBy(0.00001f);
    EXPECT_EQ(CountProjectiles(), i);
  }
}

// Volumes are limited to 0 to 1: 0.25 passes unchanged, 1.7 becomes 1 and -0.5 becomes 0. The
// other settings are the same in each case and must reach the channel as they are.
TEST_F(VQ1Shooter, TheLaunchSoundPlaysTheLinkedStaticSoundWithItsSettingsAndClampedVolume) {
  Ptr<CStaticSound> pss = sndtestStaticSound(1.0f);
  const struct {
    FLOAT fVolume;
    FLOAT fExpected;
  } acases[] = {{0.25f, 0.25f}, {1.7f, 1.0f}, {-0.5f, 0.0f}};
  for (const auto &c : acases) {
    CStaticSoundProperties *pssp = NewProperties<CStaticSoundProperties>(vsf_pecSound, QuatVect::Identity());
    pssp->ep_pbsSound = Ptr<CBaseSound>(pss.Get());
    pssp->ep_ulSoundFlags = SCF_3D;
    pssp->ep_fVolume = c.fVolume;
    pssp->ep_fPitch = 1.25f;
    // No random part, so that the pitch can be compared exactly with 1.25.
    pssp->ep_fPitchRnd = 0.0f;
    pssp->ep_fHotSpot = 4.0f;
    pssp->ep_fFallOff = 30.0f;
    pssp->ep_fConeVolume = 0.5f;
    pssp->ep_iConeAngle = 90;
    pssp->ep_iSoftAngle = 120;
    // The sound's entity is made before the shooter's, so that the link in the shooter's
    // properties already has an entity to lead to.
    ASSERT_NE(EntityOf<CStaticSoundEntity>(pssp), nullptr);
    CVQ1ShooterProperties *psp =
      NewProperties<CVQ1ShooterProperties>(vsf_pecShooter, QuatVect(Quaternion::Identity(), Vector3f(5, 1, 2)));
    psp->ep_hepSoundLaunch = pssp;
    CVQ1ShooterEntity *pen = EntityOf<CVQ1ShooterEntity>(psp);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_henSoundLaunch.Get(), pssp->ep_penEntity);
    EXPECT_EQ(pen->en_hssLaunch.Get(), nullptr);  // made at the first launch
    pen->HandleEvent(ETrigger());
    CSoundSource *pssSource = pen->en_hssLaunch.Get();
    ASSERT_NE(pssSource, nullptr);
    const CSoundChannel &sc = *pssSource->ss_pscChannel;
    EXPECT_EQ(sc.sc_pbsPlaying.Get(), pss.Get()) << c.fVolume;
    EXPECT_EQ(sc.sc_ulFlags, (ULONG)SCF_3D);
    EXPECT_EQ(sc.sc_fVolume, c.fExpected) << c.fVolume;
    EXPECT_EQ(sc.sc_fPitch, 1.25f);
    EXPECT_EQ(sc.sc_fHotSpot, 4.0f);
    EXPECT_EQ(sc.sc_fFallOff, 30.0f);
    EXPECT_EQ(sc.sc_fConeVolume, 0.5f);
    EXPECT_EQ(sc.sc_slInnerConeAngle, 90);
    // The cone angle ends up as the inner angle of the channel and the soft angle as the outer
    // one.
    EXPECT_EQ(sc.sc_slOuterConeAngle, 120);
    // The sound comes from where the shooter stands; the linked static sound itself was placed at
    // the identity.
    EXPECT_LT(Length(pssSource->GetAbsolutePlacement().v - Vector3f(5, 1, 2)), 1e-4f);
    // The source is kept for the next launch.
    pen->HandleEvent(ETrigger());
    EXPECT_EQ(pen->en_hssLaunch.Get(), pssSource);
  }
}

TEST_F(VQ1Shooter, ValuesThatAreNotFiniteTakeTheirDefaultsWithOneWarning) {
  // Starts without remembered reports, so that what an earlier test reported has no bearing on the
  // lines counted here.
  gmForgetValueRepairReports();
  CLogLines ll;
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CVQ1ShooterProperties *psp = NewProperties<CVQ1ShooterProperties>(vsf_pecShooter, QuatVect::Identity());
  psp->ep_fShootingPeriod = fNaN;
  psp->ep_fRndBeginWait = std::numeric_limits<FLOAT>::infinity();
  psp->ep_fCannonBallPower = fNaN;
  psp->mdPostRead();
  // The second pass meets values that are already repaired and must add no further line, hence the
  // count of exactly 1.
  psp->mdPostRead();
  EXPECT_EQ(psp->ep_fShootingPeriod, 1.0f);
  EXPECT_EQ(psp->ep_fRndBeginWait, 0.0f);
  EXPECT_EQ(psp->ep_fCannonBallPower, -1.0f);
  EXPECT_EQ(CountLines(ll, "Member ep_fShootingPeriod of CVQ1ShooterProperties holds a value that cannot be used"), 1);
  CVQ1ShooterEntity *pen = EntityOf<CVQ1ShooterEntity>(psp);
  // The entity carries its own copy of the power, and its repair is reported under its own class
  // and member name.
  pen->en_fCannonBallPower = fNaN;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_fCannonBallPower, -1.0f);
  EXPECT_EQ(CountLines(ll, "Member en_fCannonBallPower of CVQ1ShooterEntity"), 1);
  gmForgetValueRepairReports();
}
