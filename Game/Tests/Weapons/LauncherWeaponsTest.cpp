// The rocket launcher, the grenade launcher and the cannon: their default
// parameters, the projectile each shot asks the holder for (speed by the
// charge, power, weapon name), parameters of another class firing nothing,
// and the rocket launcher's reload after its eighth rocket.
#include "Game/Tests/Weapons/Support/TestKindWeapons.h"
#include "Game/Weapons/Kinds/CannonWeapon.h"
#include "Game/Weapons/Kinds/GrenadeLauncherWeapon.h"
#include "Game/Weapons/Kinds/RocketLauncherWeapon.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <string>
#include <vector>

// What a launched projectile was made from; it does nothing else.
struct SLaunched {
  CEntityParams *la_pepParams;
  Vector3f la_vPosition;
  FLOAT la_fPower;
  FLOAT la_fSpeed;
  IDENT la_idWeapon;
  Handle<CEntity> la_henInflictor;
};

class CLtwProjectile : public CGenericProjectileEntity {
public:
  static std::vector<SLaunched> &Launched(void) {
    static std::vector<SLaunched> _ala;
    return _ala;
  }
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override {
    const auto *pgpp = dynamic_cast<const CGenericProjectileProperties *>(pep);
    if (pgpp == nullptr) return;
    Launched().push_back({pgpp->ep_pgppProjectileParams.Get(), pgpp->GetAbsolutePlacement().v,
                          pgpp->bpp_fFireingPower, pgpp->bpp_fLaunchVelocity, pgpp->bpp_idDamageInflictorWeapon,
                          pgpp->bpp_diInflictor.di_henInflictor});
  }
  void OnStep(void) override {}
};

namespace {
constexpr SDeclRecord _adrLauncherWeaponsTest[] = {
  mdStruct<CLtwProjectile>("CLtwProjectile").Base("CGenericProjectileEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("LauncherWeaponsTest", "LauncherWeaponsTest", _adrLauncherWeaponsTest);

CDataType *CLtwProjectile::mdGetDataType(void) const { return mdTypeOf<CLtwProjectile>(); }

namespace {

class LauncherWeapons : public TestKindWeaponWorld {
protected:
  Ptr<CGenericProjectileParams> lw_pgpp;

  void SetUp(void) override {
    TestKindWeaponWorld::SetUp();
    if (modFindModule("LauncherWeaponsTest") == nullptr) mdDeclareModule("LauncherWeaponsTest");
    else mdDeclareModuleBlocks("LauncherWeaponsTest");
    RegisterClass("CLtwProjectile", "CGenericProjectileProperties", 0x1F302);
    CLtwProjectile::Launched().clear();
    lw_pgpp = new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams;
    Carry({WI_ROCKET_LAUNCHER, WI_GRENADE_LAUNCHER, WI_CANNON}, 50);
  }
  void TearDown(void) override {
    for (CLtwProjectile *pen : EntitiesOf<CLtwProjectile>()) pen->Delete();
    CLtwProjectile::Launched().clear();
    lw_pgpp = nullptr;
    TestKindWeaponWorld::TearDown();
  }
  // The kind's default parameters with the test model, firing the
  // fixture's projectile parameters.
  template<class TParams> Ptr<CBaseWeaponParams> Params(void) {
    Ptr<TParams> pwp = NewKindParams<TParams>();
    pwp->bwp_pgppProjectileParams = Ptr<CEntityParams>(lw_pgpp.Get());
    return Ptr<CBaseWeaponParams>(pwp.Get());
  }
  CBaseWeaponEntity *NewLauncher(WeaponIndex wi, Ptr<CBaseWeaponParams> pbwp) {
    if (wi == WI_ROCKET_LAUNCHER) return NewKind<CRocketLauncherWeaponEntity>(wi, pbwp);
    if (wi == WI_GRENADE_LAUNCHER) return NewKind<CGrenadeLauncherWeaponEntity>(wi, pbwp);
    return NewKind<CCannonWeaponEntity>(wi, pbwp);
  }
  Ptr<CBaseWeaponParams> DefaultParams(WeaponIndex wi) {
    if (wi == WI_ROCKET_LAUNCHER) return Params<CRocketLauncherWeaponParams>();
    if (wi == WI_GRENADE_LAUNCHER) return Params<CGrenadeLauncherWeaponParams>();
    return Params<CCannonWeaponParams>();
  }
};

}  // namespace

TEST_F(LauncherWeapons, EachKindChangesItsOwnDefaults) {
  const Ptr<CBaseWeaponParams> pbwpBase(new (mdTypeOf<CBaseWeaponParams>()) CBaseWeaponParams);
  const Ptr<CRocketLauncherWeaponParams> prl(new (mdTypeOf<CRocketLauncherWeaponParams>()) CRocketLauncherWeaponParams);
  const Ptr<CGrenadeLauncherWeaponParams> pgl(
    new (mdTypeOf<CGrenadeLauncherWeaponParams>()) CGrenadeLauncherWeaponParams);
  const Ptr<CCannonWeaponParams> pcn(new (mdTypeOf<CCannonWeaponParams>()) CCannonWeaponParams);
  const CBaseWeaponParams &bwp = *pbwpBase;
  const CRocketLauncherWeaponParams &rl = *prl;
  const CGrenadeLauncherWeaponParams &gl = *pgl;
  const CCannonWeaponParams &cn = *pcn;
  // Fires to reload, reload duration, charging time, recoil min and max.
  EXPECT_EQ(rl.bwp_ctFiresToReload, 8);
  EXPECT_EQ(rl.bwp_fReloadDuration, 0.8f);
  EXPECT_EQ(rl.bwp_fChargingTime, bwp.bwp_fChargingTime);
  EXPECT_EQ(rl.bwp_fMinRecoilDuration, 0.3f);
  EXPECT_EQ(rl.bwp_fMaxRecoilDuration, bwp.bwp_fMaxRecoilDuration);
  EXPECT_EQ(rl.bwp_fLaunchVelocityMax, bwp.bwp_fLaunchVelocityMax);
  const struct {
    const CBaseWeaponParams *pbwp;
    INDEX ctFiresToReload;
    FLOAT fCharging, fMinRecoil, fMaxRecoil, fOffX, fOffY, fOffZ, fFreqX, fFreqY, fExp, fMin, fMax;
  } aCases[] = {
    {&gl, 0, 0.5f, 0.3f, 0.3f, 0.005f, 0.005f, 0.4f, 5.0f, 6.0f, 3.0f, 10.0f, 40.0f},
    {&cn, 0, 1.5f, 0.0f, 0.0f, 0.01f, 0.01f, 0.4f, 10.0f, 8.0f, 2.0f, 40.0f, 140.0f},
  };
  for (const auto &c : aCases) {
    const CBaseWeaponParams &p = *c.pbwp;
    EXPECT_EQ(p.bwp_ctFiresToReload, c.ctFiresToReload) << c.fMax;
    EXPECT_EQ(p.bwp_fReloadDuration, bwp.bwp_fReloadDuration) << c.fMax;
    EXPECT_EQ(p.bwp_fChargingTime, c.fCharging) << c.fMax;
    EXPECT_EQ(p.bwp_fMinRecoilDuration, c.fMinRecoil) << c.fMax;
    EXPECT_EQ(p.bwp_fMaxRecoilDuration, c.fMaxRecoil) << c.fMax;
    EXPECT_EQ(Vector3f(p.bwp_fOffsetX, p.bwp_fOffsetY, p.bwp_fOffsetZ), Vector3f(c.fOffX, c.fOffY, c.fOffZ)) << c.fMax;
    EXPECT_EQ(Vector3f(p.bwp_fFrequencyX, p.bwp_fFrequencyY, p.bwp_fOffsetZExponent), Vector3f(c.fFreqX, c.fFreqY, c.fExp))
      << c.fMax;
    EXPECT_EQ(p.bwp_fLaunchVelocityMin, c.fMin) << c.fMax;
    EXPECT_EQ(p.bwp_fLaunchVelocityMax, c.fMax) << c.fMax;
  }
  // The weapons themselves: index, threat range, charging and recoil.
  const struct {
    WeaponIndex wi;
    FLOAT fThreat;
    ULONG ulCharging;
    BOOL bAnimRecoil, bScalableRecoil;
  } aWeapons[] = {
    {WI_ROCKET_LAUNCHER, 20.0f, 0, TRUE, FALSE},
    {WI_GRENADE_LAUNCHER, 10.0f, WCF_CHARGING, FALSE, TRUE},
    {WI_CANNON, 30.0f, WCF_CHARGING, TRUE, FALSE},
  };
  for (const auto &w : aWeapons) {
    CBaseWeaponEntity *pen = NewLauncher(w.wi, DefaultParams(w.wi));
    EXPECT_EQ(pen->en_wiWeaponIndex, w.wi);
    EXPECT_EQ(pen->en_fThreatSoundRange, w.fThreat) << w.wi;
    EXPECT_EQ(pen->en_ulWeaponChargingType, w.ulCharging) << w.wi;
    EXPECT_EQ(pen->en_bAnimationDefinedRecoilDuration, w.bAnimRecoil) << w.wi;
    EXPECT_EQ(pen->en_bScalableRecoilDuration, w.bScalableRecoil) << w.wi;
    pen->Delete();
  }
}

TEST_F(LauncherWeapons, AShotLaunchesTheProjectileAtTheSpeedAndPowerOfItsCharge) {
  const struct {
    WeaponIndex wi;
    FLOAT fCharge;
    FLOAT fSpeed, fPower;
    const char *strWeapon;
  } aCases[] = {
    {WI_ROCKET_LAUNCHER, 0.0f, -1.0f, 1.0f, "RocketLauncher"},
    {WI_ROCKET_LAUNCHER, 0.6f, -1.0f, 1.0f, "RocketLauncher"},
    {WI_GRENADE_LAUNCHER, 0.0f, 10.0f, 1.0f, "GrenadeLauncher"},
    {WI_GRENADE_LAUNCHER, 0.5f, 25.0f, 1.0f, "GrenadeLauncher"},
    {WI_GRENADE_LAUNCHER, 1.0f, 40.0f, 1.0f, "GrenadeLauncher"},
    {WI_CANNON, 0.0f, 40.0f, 0.0f, "Cannon"},
    {WI_CANNON, 0.25f, 65.0f, 0.25f, "Cannon"},
    {WI_CANNON, 1.0f, 140.0f, 1.0f, "Cannon"},
  };
  for (const auto &c : aCases) {
    CBaseWeaponEntity *pen = NewLauncher(c.wi, DefaultParams(c.wi));
    CLtwProjectile::Launched().clear();
    BOOL bStop = FALSE;
    ASSERT_TRUE(pen->FireOneShot(c.fCharge, &bStop)) << c.strWeapon << " " << c.fCharge;
    EXPECT_FALSE(bStop);
    ASSERT_EQ(CLtwProjectile::Launched().size(), 1u) << c.strWeapon << " " << c.fCharge;
    const SLaunched &la = CLtwProjectile::Launched()[0];
    QuatVect qvFire;
    pen->GetFirePlacement(qvFire);
    EXPECT_EQ(la.la_pepParams, lw_pgpp.Get()) << c.strWeapon;
    EXPECT_EQ(la.la_vPosition, qvFire.v) << c.strWeapon;
    EXPECT_FLOAT_EQ(la.la_fSpeed, c.fSpeed) << c.strWeapon << " " << c.fCharge;
    EXPECT_FLOAT_EQ(la.la_fPower, c.fPower) << c.strWeapon << " " << c.fCharge;
    EXPECT_EQ(la.la_idWeapon, IDENT(c.strWeapon));
    EXPECT_EQ(la.la_henInflictor.Get(), tww_ppl) << c.strWeapon;
    pen->Delete();
  }
}

TEST_F(LauncherWeapons, AGrenadeHeldUntilFullyChargedLeavesAtFortyMetresASecond) {
  CBaseWeaponEntity *pen = NewLauncher(WI_GRENADE_LAUNCHER, DefaultParams(WI_GRENADE_LAUNCHER));
  HoldFire();
  StepAtRate(10, 0.0f, 0.3f);
  EXPECT_EQ(pen->en_wsState, WS_CHARGING);
  EXPECT_TRUE(CLtwProjectile::Launched().empty());
  // The charge is full after 0.5 s; released later it fires at full power.
  SetSeconds(0.7f);
  ReleaseFire();
  ASSERT_EQ(CLtwProjectile::Launched().size(), 1u);
  EXPECT_FLOAT_EQ(CLtwProjectile::Launched()[0].la_fSpeed, 40.0f);
}

TEST_F(LauncherWeapons, GrenadeAndCannonParametersOfAnotherClassLaunchNothing) {
  const struct {
    WeaponIndex wi;
    Ptr<CBaseWeaponParams> pbwp;
  } aCases[] = {
    {WI_GRENADE_LAUNCHER, Params<CCannonWeaponParams>()},
    {WI_GRENADE_LAUNCHER, twkNewParams(0.1f, 0.3f, tww_pbsFire.Get())},
    {WI_CANNON, Params<CGrenadeLauncherWeaponParams>()},
    {WI_CANNON, Params<CRocketLauncherWeaponParams>()},
  };
  for (const auto &c : aCases) {
    CBaseWeaponEntity *pen = NewLauncher(c.wi, c.pbwp);
    BOOL bStop = FALSE;
    EXPECT_FALSE(pen->FireOneShot(1.0f, &bStop)) << c.wi;
    EXPECT_FALSE(bStop);
    EXPECT_TRUE(CLtwProjectile::Launched().empty()) << c.wi;
    pen->Delete();
  }
  // Projectile parameters that are missing make the puppet launch nothing,
  // but the shot is made.
  Ptr<CBaseWeaponParams> pbwp = Params<CCannonWeaponParams>();
  pbwp->bwp_pgppProjectileParams = nullptr;
  CBaseWeaponEntity *pen = NewLauncher(WI_CANNON, pbwp);
  BOOL bStop = FALSE;
  EXPECT_TRUE(pen->FireOneShot(1.0f, &bStop));
  EXPECT_TRUE(CLtwProjectile::Launched().empty());
}

TEST_F(LauncherWeapons, TheRocketLauncherReloadsAfterEightRocketsInEightTenthsOfASecond) {
  CBaseWeaponEntity *pen = NewLauncher(WI_ROCKET_LAUNCHER, DefaultParams(WI_ROCKET_LAUNCHER));
  HoldFire();
  FLOAT fReloadSeen = -1.0f;
  Time tmReloaded{0};
  for (INDEX iStep = 0; iStep <= 400 && fReloadSeen < 0.0f; iStep++) {
    StepAtRate(100, iStep * 0.01f, iStep * 0.01f);
    if (pen->en_wsState != WS_RELOAD) continue;
    fReloadSeen = Seconds();
    EXPECT_EQ(PendingCall(pen, pen->mdGetDataType(), &tmReloaded), &mdMethodThunk<&CBaseWeaponEntity::OnWeaponReloaded>);
  }
  ASSERT_GE(fReloadSeen, 0.0f);
  EXPECT_EQ(CLtwProjectile::Launched().size(), 8u);
  // The reload began at the end of the eighth recoil, within this step.
  EXPECT_NEAR(timToSeconds(tmReloaded - Now()), 0.8f, 0.011f);
  // Still held, the ninth rocket leaves once the reload is over.
  StepAtRate(100, fReloadSeen + 0.01f, fReloadSeen + 0.79f);
  EXPECT_EQ(CLtwProjectile::Launched().size(), 8u);
  StepAtRate(100, fReloadSeen + 0.8f, fReloadSeen + 0.83f);
  EXPECT_EQ(CLtwProjectile::Launched().size(), 9u);
}
