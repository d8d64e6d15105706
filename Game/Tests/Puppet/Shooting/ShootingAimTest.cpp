// Where a shooting puppet aims: the point of its look target, or ahead of
// its view; the barrel of the blast being fired; and a process that is
// gone from the parameters while its step waits.
#include "Game/Tests/Puppet/Shooting/ShootingFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>

namespace {
// Checks where a shot is aimed and where it starts, and what happens when the running process can
// no longer be found by name. The aim tests move the look target, its parameters and its ride, and
// compare points. The barrel test swaps in a shooter that looks back at its owner during the
// blast, since the current blast is known only for that time. The last test renames the process
// between two steps of the attack.
class ShootingAim : public ShootingFixture {};

// A shooter that notes the barrel and origin of the puppet while it fires.
class CBarrelShooter : public CShooterEntity {
public:
  std::vector<std::string> bs_astrBarrels;
  void ShootBlast(const IDENT &, const IDENT &, FLOAT) override {
    // The cast relies on the owner being a puppet, which the test sets before the first blast.
    CPuppetEntity *pen = static_cast<CPuppetEntity *>(en_henOwner.Get());
    bs_astrBarrels.push_back(pen->GetCurrentBlastAttachment().GetName());
  }
};

// Compares each axis with a small tolerance, as the points come out of float arithmetic; the case
// name tells which row failed.
void ExpectNear(const Vector3f &v, const Vector3f &vExpected, const char *strCase) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-4f) << strCase;
  EXPECT_NEAR(v.y, vExpected.y, 1e-4f) << strCase;
  EXPECT_NEAR(v.z, vExpected.z, 1e-4f) << strCase;
}
}  // namespace

TEST_F(ShootingAim, TheAimPointIsTheTargetsShootAtPointElseAheadOfTheView) {
  ps_ppp->pp_pbpBody.pbp_vViewOrigin = Vector3f(0, 2, 0);
  sf_pen->stp_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 0, 1));
  CShootingTestPuppet *penFoe = NewTarget(Vector3f(4, 0, -4));
  Ptr<CPuppetParams> pppFoe = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  pppFoe->pp_pbpBody.pbp_vShootTarget = Vector3f(0, 0.7f, 0);
  CShootingTestPuppet *penRide = NewTarget(Vector3f(9, 0, 9));
  // Without a target the point lies 10 ahead of the view: position (1, 0, 1) plus view origin (0,
  // 2, 0) gives (1, 2, 1), and ahead is -z, so z becomes -9. A foe without parameters is aimed at
  // by its position; with them its shoot target adds 0.7 in height. For a riding foe the ride
  // counts instead, here by its bare position as it has no parameters.
  const struct {
    const char *strCase;
    CEntity *penTarget;
    BOOL bFoeParams, bFoeRides;
    Vector3f vExpected;
  } acases[] = {
    {"none", nullptr, FALSE, FALSE, Vector3f(1, 2, 1 - 10)},
    {"foe", penFoe, FALSE, FALSE, Vector3f(4, 0, -4)},
    {"foe with params", penFoe, TRUE, FALSE, Vector3f(4, 0.7f, -4)},
    {"foe on a ride", penFoe, TRUE, TRUE, Vector3f(9, 0, 9)},
  };
  for (const auto &c : acases) {
    sf_pen->en_henLookTarget = c.penTarget;
    penFoe->en_pppPuppetParams = c.bFoeParams ? pppFoe : Ptr<CPuppetParams>();
    penFoe->en_henRide = c.bFoeRides ? penRide : nullptr;
    penFoe->en_rsRidingState = c.bFoeRides ? RS_RIDING : RS_NOT_RIDING;
    ExpectNear(sf_pen->GetAimPoint(10.0f), c.vExpected, c.strCase);
  }
  stpDeletePuppet(penRide);
  stpDeletePuppet(penFoe);
}

TEST_F(ShootingAim, WhileABlastIsFiredTheShootOriginKnowsItsBarrel) {
  CShootingProcess &sp = stpAddOneShotProcess(*ps_ppp, "Volley");
  sp.sp_csbBlasts[0].sb_idBarellAttachment = IDENT("Muzzle");
  // The second blast names no barrel, so the shooter has to note an empty name for it and not the
  // "Muzzle" of the blast before.
  sp.sp_csbBlasts.Push().sb_idBlast = IDENT("Grenade");
  CBarrelShooter *pshe = memNewTypedObject<CBarrelShooter>(mdTypeOf<CShooterEntity>());
  pshe->SetOwner(sf_pen);
  // The puppet gets its own shooter back before the noting one is deleted.
  CEntity *penOld = sf_pen->en_henShooter.Get();
  sf_pen->en_henShooter = pshe;
  sf_pen->Shoot(IDENT("Volley"), 1);
  sf_pen->OnShootAnimEvent(IDENT("Bullet"), IDENT());
  sf_pen->OnShootAnimEvent(IDENT("Grenade"), IDENT());
  EXPECT_EQ(pshe->bs_astrBarrels, std::vector<std::string>({"Muzzle", ""}));
  EXPECT_TRUE(sf_pen->GetCurrentBlastAttachment().IsEmpty());
  // Without the barrel on the model the origin is the view's.
  sf_pen->en_idCurrentBlast = IDENT("Bullet");
  // The current blast is set by hand because it is empty outside of firing. The model has no
  // "Muzzle", so asking for the barrel falls back to the same point as asking for the view.
  ExpectNear(sf_pen->GetOriginPlacement(1).v, sf_pen->GetOriginPlacement(0).v, "no barrel bone");
  sf_pen->en_idCurrentBlast = IDENT();
  sf_pen->en_henShooter = penOld;
  obDeleteObject(pshe);
}

TEST_F(ShootingAim, AProcessGoneWhileItsStepWaitsIsReportedOnceAndStaysShooting) {
  CShootingProcess &sp = stpAddOneShotProcess(*ps_ppp, "Volley");
  // The wait keeps a step pending after Shoot returns, which leaves time to rename the process
  // before that step looks it up.
  sp.sp_fWaitBeforeShooting = 0.5f;
  sp.sp_idReloadAnimation = IDENT("Reload");
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // A guard site reports once until it is armed again, so an earlier report from the same site
  // would hide the one expected here.
  dbgRearmCodeGuardSites();
  for (INDEX i = 0; i < 2; i++) {
    sf_pen->Shoot(IDENT("Volley"), 1);
    ps_ppp->pp_paPuppetAttack.pa_aspShoot[0].sp_idName = IDENT("Gone");
    EXPECT_TRUE(sf_pen->RunNextThink());
    // The step stops without planning another and without leaving the state, so only a state
    // change from elsewhere can end this attack.
    EXPECT_EQ(sf_pen->en_psState, PS_SHOOTING);
    EXPECT_TRUE(sf_pen->stp_astThinks.empty());
    EXPECT_TRUE(Shooter().rs_astrBlasts.empty());
    // The old name returns so that the second pass can start the attack again; both passes
    // together add one report.
    ps_ppp->pp_paPuppetAttack.pa_aspShoot[0].sp_idName = IDENT("Volley");
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // Its leaving still ends the attack.
  sf_pen->SetState(PS_DEFAULT);
  EXPECT_TRUE(sf_pen->en_idCurrentAttackID.IsEmpty());
}
