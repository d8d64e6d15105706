// A character's blast fired through a shooter in a test world: the bullets'
// settings and aim, the prediction ratio, the missing process reported once,
// and projectiles: led, thrown no steeper than 0.45 pi, and the record the
// projectile is made from.
#include "Game/Tests/LevelLogic/Spawning/ShooterTestSupport.h"
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/Puppet/Support/ShootingTestPuppet.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Rendering/Renderables/Effects/BulletTrailParams.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <cmath>
#include <set>

namespace {

// Puts a turret into a puppet world and makes it the owner of a shooter that notes its
// projectiles. Most tests add a blast to the turret's own "Test" process, fire it by name through
// ShootBlast, and compare the watched bullets, the noted projectiles or the shooter's members with
// the turret's muzzle and aim point. The random state is shared by the whole program, so it is
// saved, seeded with fixed values and put back.
class ShooterBlast : public PuppetWorldFixture {
protected:
  CPuppetEntity *sb_penTurret = nullptr;
  CNotingShooter *sb_pshe = nullptr;
  SRandomState sb_rsSaved;

  void SetUp(void) override {
    PuppetWorldFixture::SetUp();
    sb_rsSaved = mth_rsRandom;
    mthSetRandomSeed(0x2468ACE0u, 0x13579BDFu);
    sb_penTurret = NewTurret(Vector3f(0, 0.6f, 0), 5);
    sb_pshe = shtNewShooter();
    sb_pshe->SetOwner(sb_penTurret);
  }
  void TearDown(void) override {
    // The shooter goes before the base takes down the world that holds its owner.
    obDeleteObject(sb_pshe);
    mth_rsRandom = sb_rsSaved;
    PuppetWorldFixture::TearDown();
  }
  // A blast of its own process "Test" on the turret.
  CShootBlast &AddBlast(const char *strBlast) {
    // The process is looked up first, so several blasts of one test share a single "Test" process,
    // and it is pushed only for the first of them.
    CShootingProcess *psp = nullptr;
    CStaticStackArray<CShootingProcess> &asp = sb_penTurret->en_pppPuppetParams->pp_paPuppetAttack.pa_aspShoot;
    for (INDEX i = 0; i < asp.Count(); i++) {
      if (asp[i].sp_idName == IDENT("Test")) psp = &asp[i];
    }
    if (psp == nullptr) {
      psp = &asp.Push();
      psp->sp_idName = IDENT("Test");
    }
    // The reference returned points into the process's array, so the tests finish with one blast
    // before they add the next.
    CShootBlast &sb = psp->sp_csbBlasts.Push();
    sb.sb_idBlast = IDENT(strBlast);
    // Limits in degrees, wide enough that the barrel's cone does not turn the aimed shots back.
    sb.sb_fBarrelShootoutDeclineH = 180.0f;
    sb.sb_fBarrelShootoutDeclineP = 90.0f;
    return sb;
  }
  // PF_FALLING makes a projectile that is thrown; with no flags it flies at fSpeed.
  Ptr<CEntityParams> NewProjectileParams(ULONG ulFlags, FLOAT fSpeed) {
    CBaseProjectileParams *pbpp = new (mdTypeOf<CBaseProjectileParams>()) CBaseProjectileParams;
    pbpp->bp_ulFlags = ulFlags;
    pbpp->bp_fFlyingSpeed = fSpeed;
    return Ptr<CEntityParams>(pbpp);
  }
};

}  // namespace

TEST_F(ShooterBlast, BulletsTakeTheBlastsSettingsAndFlyAtTheAimPoint) {
  CShootBlast &sb = AddBlast("Bullets");
  // The blast aims at the point this far ahead, which is why the expected aim below is taken with
  // GetAimPoint(20).
  sb.sb_fScatteringDistance = 20.0f;
  sb.sb_bfBulletFiring.bf_ctBullets = 3;
  sb.sb_bfBulletFiring.bf_btBulletType = BT_RAY_NO_TRAIL;
  sb.sb_bfBulletFiring.bf_slBulletDamage = 9;
  sb.sb_bfBulletFiring.bf_fBulletReach = 55.0f;
  // Has to exist before the shot, since it collects the bullets while they are fired.
  CBulletWatch bw;
  sb_pshe->ShootBlast(IDENT("Test"), IDENT("Bullets"), 0.0f);
  ASSERT_EQ(bw.bw_abBullets.size(), 3u);
  const Vector3f vMuzzle = sb_penTurret->GetOriginPlacement(1).v;
  const Vector3f vAim = sb_penTurret->GetAimPoint(20.0f);
  // The blast sets no scatter, so all three bullets must leave the muzzle along the same line.
  for (const SWatchedBullet &b : bw.bw_abBullets) {
    EXPECT_LT(Length(b.wb_vOrigin - vMuzzle), 1e-5f);
    EXPECT_LT(Length(b.wb_vDirection - Normalize(vAim - vMuzzle)), 1e-4f);
  }
  EXPECT_EQ(sb_pshe->en_slBulletDamage, 9);
  EXPECT_EQ(sb_pshe->en_dtDamageType, DMT_BULLET);
  EXPECT_EQ(sb_pshe->en_btBulletType, BT_RAY_NO_TRAIL);
  EXPECT_EQ(sb_pshe->en_fBulletShootDistance, 55.0f);
  // A velocity of -1 is the game's default.
  const CBulletParameters *pbp = renGetBulletParameters();
  EXPECT_EQ(sb_pshe->en_fBulletVelocity,
            pbp != nullptr ? pbp->bp_fDefaultBulletVelocity : CBulletParameters().bp_fDefaultBulletVelocity);
  EXPECT_EQ(sb_pshe->en_fScatteringDistance, 20.0f);
}

TEST_F(ShooterBlast, AMissingProcessIsReportedOnceAndAMissingBlastIsSkipped) {
  AddBlast("Bullets").sb_bfBulletFiring.bf_ctBullets = 1;
  // A guard site that has already reported stays quiet, so it is rearmed first; otherwise an
  // earlier test could have used up the report counted here.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CBulletWatch bw;
  for (INDEX i = 0; i < 3; i++) sb_pshe->ShootBlast(IDENT("NoSuchProcess"), IDENT("Bullets"), 0.0f);
  sb_pshe->ShootBlast(IDENT("Test"), IDENT("NoSuchBlast"), 0.0f);
  // Three calls with the missing process add one report together, and the missing blast adds none.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_TRUE(bw.bw_abBullets.empty());
}

TEST_F(ShooterBlast, ThePredictionRatioFollowsItsCurveElseIsRandomInItsRange) {
  CShootBlast &sbCurve = AddBlast("Curve");
  sbCurve.sb_bfBulletFiring.bf_ctBullets = 1;
  sbCurve.sb_pgrPredictionOverConsecutiveShoots = new (mdTypeOf<CValueGraph>()) CValueGraph(0.75f);
  // The range 5 to 6 lies far from the curve's 0.75, so a ratio taken from the range by mistake
  // would show at once.
  sbCurve.sb_fMinPredictionRatio = 5.0f;
  sbCurve.sb_fMaxPredictionRatio = 6.0f;
  CShootBlast &sbRandom = AddBlast("Random");
  sbRandom.sb_bfBulletFiring.bf_ctBullets = 1;
  sbRandom.sb_fMinPredictionRatio = 0.2f;
  sbRandom.sb_fMaxPredictionRatio = 0.4f;
  CBulletWatch bw;
  std::set<FLOAT> setRatios;
  // The two blasts take turns on one shooter, so a ratio left over from the previous blast would
  // fail the next check.
  for (INDEX i = 0; i < 5; i++) {
    sb_pshe->ShootBlast(IDENT("Test"), IDENT("Curve"), 0.5f);
    EXPECT_EQ(sb_pshe->en_fPredictionRatio, 0.75f);
    sb_pshe->ShootBlast(IDENT("Test"), IDENT("Random"), 0.5f);
    EXPECT_GE(sb_pshe->en_fPredictionRatio, 0.2f);
    EXPECT_LE(sb_pshe->en_fPredictionRatio, 0.4f);
    setRatios.insert(sb_pshe->en_fPredictionRatio);
  }
  // Five draws must give at least two different values, which a fixed ratio inside the range would
  // not.
  EXPECT_GT(setRatios.size(), 1u);
}

TEST_F(ShooterBlast, AThrownProjectileNeverLeavesSteeperThanTheCap) {
  // The cap 0.45 pi is 1.4137 radians or 81 degrees: a curve value of 85 degrees is cut to it,
  // while 30 degrees passes as 0.5236 radians.
  const struct {
    FLOAT fThrowPitch;  // degrees from the curve
    FLOAT fExpected;    // radians
  } acases[] = {{85.0f, 1.4137167f}, {30.0f, 30.0f * 3.14159265f / 180.0f}};
  for (const auto &c : acases) {
    sb_pshe->ns_aqvProjectiles.clear();
    CShootBlast &sb = AddBlast(c.fThrowPitch > 45.0f ? "Steep" : "Flat");
    sb.sb_fScatteringDistance = 30.0f;
    sb.sb_pgrPitchOverDistance = new (mdTypeOf<CValueGraph>()) CValueGraph(c.fThrowPitch);
    sb.sb_fMinThrowingVelocity = 0.0f;
    // Wide bounds, so that the velocity a throw needs does not decide the outcome.
    sb.sb_fMaxThrowingVelocity = 1000.0f;
    // A thrown projectile needs no flying speed: its launch velocity follows from the throw, so 0
    // still fires here.
    sb.sb_pgppProjectileParams = NewProjectileParams(PF_FALLING, 0.0f);
    sb_pshe->ShootBlast(IDENT("Test"), sb.sb_idBlast, 0.0f);
    ASSERT_EQ(sb_pshe->ns_aqvProjectiles.size(), 1u) << c.fThrowPitch;
    const Vector3f vAngles = mthQuaternionToAngles(sb_pshe->ns_aqvProjectiles[0].q);
    EXPECT_LE(vAngles.y, 1.4137167f + 1e-4f);
    EXPECT_NEAR(vAngles.y, c.fExpected, 2e-3f) << c.fThrowPitch;
    EXPECT_GT(sb_pshe->ns_afLaunchVelocities[0], 0.0f);
  }
}

TEST_F(ShooterBlast, AFlyingProjectileIsLedAtItsSpeedAndNeedsOne) {
  CShootBlast &sb = AddBlast("Rocket");
  // Without PF_FALLING the launch velocity is the flying speed itself, and the projectile heads
  // straight along the line to the aim point.
  sb.sb_pgppProjectileParams = NewProjectileParams(0, 40.0f);
  sb_pshe->ShootBlast(IDENT("Test"), IDENT("Rocket"), 0.0f);
  ASSERT_EQ(sb_pshe->ns_afLaunchVelocities.size(), 1u);
  EXPECT_NEAR(sb_pshe->ns_afLaunchVelocities[0], 40.0f, 1e-3f);
  const Vector3f vMuzzle = sb_penTurret->GetOriginPlacement(1).v;
  const Vector3f vAim = sb_penTurret->GetAimPoint(sb.sb_fScatteringDistance);
  // Forward is -z, so rotating that axis gives the direction of flight.
  const Vector3f vForward = sb_pshe->ns_aqvProjectiles[0].q.Rotate(Vector3f(0, 0, -1));
  EXPECT_LT(Length(vForward - Normalize(vAim - vMuzzle)), 1e-3f);
  // Without a speed no velocity meets the target: nothing is fired.
  CShootBlast &sbStill = AddBlast("Still");
  sbStill.sb_pgppProjectileParams = NewProjectileParams(0, 0.0f);
  sb_pshe->ShootBlast(IDENT("Test"), IDENT("Still"), 0.0f);
  EXPECT_EQ(sb_pshe->ns_afLaunchVelocities.size(), 1u);
}

TEST_F(ShooterBlast, FireProjectileFillsTheRecordTheProjectileIsMadeFrom) {
  // Registered before firing, so that the world can make the projectile entity.
  RegisterClass("CGenericProjectileEntity", "CGenericProjectileProperties", 9150);
  // A plain shooter is used here, and its projectile is looked for among the world's entities, not
  // in the lists sb_pshe keeps.
  CShooterEntity *pshe = memNewTypedObject<CShooterEntity>(mdTypeOf<CShooterEntity>());
  pshe->SetOwner(sb_penTurret);
  pshe->en_idDamageInflictorWeapon = IDENT("Launcher");
  const Vector3f vMuzzle = sb_penTurret->GetOriginPlacement(1).v + Vector3f(0, 0, -0.5f);
  pshe->en_qvShootOrigin = QuatVect(Quaternion::Identity(), vMuzzle);
  Ptr<CEntityParams> pep = NewProjectileParams(0, 40.0f);
  CWorld *pwo = wldGetCurrentWorld();
  ASSERT_NE(pwo, nullptr);
  // Compared afterwards, so that one shot is seen to add exactly one entity.
  const INDEX ctBefore = pwo->wo_cenEntities.Count();
  pshe->FireProjectile(pep.Get(), 0.5f, 33.0f);
  CGenericProjectileEntity *penProjectile = nullptr;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    if (auto *pen = dynamic_cast<CGenericProjectileEntity *>(pwo->wo_cenEntities[i])) penProjectile = pen;
  }
  ASSERT_NE(penProjectile, nullptr);
  EXPECT_EQ(pwo->wo_cenEntities.Count(), ctBefore + 1);
  EXPECT_EQ(penProjectile->en_pbppProjectileParams.Get(), pep.Get());
  EXPECT_EQ(penProjectile->en_fFireingPower, 0.5f);
  EXPECT_EQ(penProjectile->en_fLaunchVelocity, 33.0f);
  // The damage is credited to the shooter's owner, not to the shooter.
  EXPECT_EQ(penProjectile->en_diInflictor.di_henInflictor.Get(), sb_penTurret);
  EXPECT_EQ(penProjectile->en_idDamageInflictorWeapon, IDENT("Launcher"));
  EXPECT_EQ(penProjectile->en_henImmediatellyHit.Get(), nullptr);
  EXPECT_LT(Length(penProjectile->en_qvNetPlacement.v - vMuzzle), 1e-5f);
  obDeleteObject(pshe);
}

// With either entity null the call returns without a bullet. With both, the shot runs from the
// first one's line-of-sight placement to the second one's target point, not from the muzzle.
TEST_F(ShooterBlast, OneEntityFiresAtAnotherOnlyWhenBothExist) {
  CPwtWalkerPuppet *penWalker = NewWalker(NewWalkerProperties(Vector3f(2, 0.6f, -6.0f)));
  sb_pshe->en_ctBulletsToFire = 1;
  CBulletWatch bw;
  sb_pshe->FireFromEntityAtEntity(sb_penTurret, nullptr);
  sb_pshe->FireFromEntityAtEntity(nullptr, penWalker);
  EXPECT_TRUE(bw.bw_abBullets.empty());
  sb_pshe->FireFromEntityAtEntity(sb_penTurret, penWalker);
  ASSERT_EQ(bw.bw_abBullets.size(), 1u);
  const Vector3f vFrom = sb_penTurret->GetLOSPlacement(LRP_SHOOT).v;
  const Vector3f vTo = penWalker->GetLOSTargetPoint(LRP_SHOOT);
  EXPECT_LT(Length(bw.bw_abBullets[0].wb_vOrigin - vFrom), 1e-5f);
  EXPECT_LT(Length(bw.bw_abBullets[0].wb_vDirection - Normalize(vTo - vFrom)), 1e-4f);
}

TEST_F(ShooterBlast, DrumhalsBarrelsTurnTowardsTheirOwnSide) {
  // A turn of pi / 20 is 9 degrees, and positive is to the left. Barrel01 turns left for a target
  // on the left and Barrel02 right for one on the right; a target on the other side leaves the aim
  // as it is.
  const struct {
    const char *strBarrel;
    FLOAT fTargetX;  // left is -x for the turret facing -z
    FLOAT fTurn;
  } acases[] = {
    {"Barrel01", -3.0f, 3.14159265f / 20.0f},
    {"Barrel01", 3.0f, 0.0f},
    {"Barrel02", 3.0f, -3.14159265f / 20.0f},
    {"Barrel02", -3.0f, 0.0f},
  };
  sb_penTurret->en_idPuppet = IDENT("Drumhal");
  FLOAT fZ = -8.0f;
  for (const auto &c : acases) {
    CPwtWalkerPuppet *penWalker = NewWalker(NewWalkerProperties(Vector3f(c.fTargetX, 0.6f, fZ)));
    // Earlier walkers stay in the world, so each new one stands 3 m farther off: z is -8, -11, -14
    // and -17.
    fZ -= 3.0f;
    stpAimTurret(sb_penTurret, penWalker);
    // Each barrel name is added twice with equal settings, so it makes no difference which of the
    // two blasts is found by name.
    CShootBlast &sb = AddBlast(c.strBarrel);
    sb.sb_idBarellAttachment = IDENT(c.strBarrel);
    sb.sb_fScatteringDistance = 0.0f;
    sb.sb_bfBulletFiring.bf_ctBullets = 1;
    sb.sb_bfBulletFiring.bf_btBulletType = BT_RAY_NO_TRAIL;
    CBulletWatch bw;
    sb_pshe->ShootBlast(IDENT("Test"), IDENT(c.strBarrel), 0.0f);
    ASSERT_EQ(bw.bw_abBullets.size(), 1u);
    const Vector3f vMuzzle = sb_penTurret->GetOriginPlacement(1).v;
    const Vector3f vAim = Normalize(sb_penTurret->GetAimPoint(0.0f) - vMuzzle);
    // A level shot that failed to turn would be off by about 0.157, far beyond the tolerance of
    // 0.001.
    const Vector3f vTurned = mthAxisAngleToQuaternion(0, 1, 0, c.fTurn).Rotate(vAim);
    EXPECT_LT(Length(bw.bw_abBullets[0].wb_vDirection - vTurned), 1e-3f) << c.strBarrel << " " << c.fTargetX;
    // The target is released before the next walker is made and aimed at.
    stpAimTurret(sb_penTurret, nullptr);
  }
}
