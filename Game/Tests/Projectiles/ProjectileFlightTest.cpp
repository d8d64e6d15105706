// A projectile in flight: its random and fake spins, the step's minimum
// speed, trail power and enforced horizontal velocity, the switch to the
// "Big" mechanism once it fits, and the end of its parts.
#include "Game/Tests/Projectiles/ProjectileTestSupport.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {
constexpr FLOAT PFT_DEG = 3.14159265358979f / 180.0f;

// A projectile that counts its explosions (made as the base class it is the
// same size as).
class CPftCountingProjectile : public CBaseProjectileEntity {
public:
  static inline INDEX cp_ctExplosions = 0;
  void Explode(void) override { cp_ctExplosions++; }
};
static_assert(sizeof(CPftCountingProjectile) == sizeof(CBaseProjectileEntity));

class ProjectileFlight : public ProjectileWorldFixture {
protected:
  Ptr<CBaseProjectileParams> pf_pbp;
  SRandomState pf_rsSaved{};
  void SetUp(void) override {
    ProjectileWorldFixture::SetUp();
    pf_rsSaved = mth_rsRandom;
    pf_pbp = NewProjectileParams(NewProjectileModel({}));
    CPftCountingProjectile::cp_ctExplosions = 0;
  }
  void TearDown(void) override {
    pf_pbp = nullptr;
    ProjectileWorldFixture::TearDown();
    mthSetRandomSeed(pf_rsSaved.rs_ulA, pf_rsSaved.rs_ulB);
  }
  CBaseProjectileProperties *ShotAt(const Vector3f &v, FLOAT fSpeed = -1.0f,
                                    const Quaternion &q = Quaternion::Identity()) {
    CBaseProjectileProperties *pbpp = NewShot(QuatVect(q, v));
    pbpp->bpp_fLaunchVelocity = fSpeed;
    return pbpp;
  }
  CPftCountingProjectile *LaunchCounting(CBaseProjectileProperties *pbpp) {
    return LaunchEntity(new (mdTypeOf<CBaseProjectileEntity>()) CPftCountingProjectile, pf_pbp.Get(), pbpp, TRUE);
  }
};

void ExpectVectorNear(const Vector3f &v, const Vector3f &vExpected, const char *strWhat, FLOAT fTolerance = 1e-4f) {
  EXPECT_NEAR(v.x, vExpected.x, fTolerance) << strWhat;
  EXPECT_NEAR(v.y, vExpected.y, fTolerance) << strWhat;
  EXPECT_NEAR(v.z, vExpected.z, fTolerance) << strWhat;
}
}  // namespace

TEST_F(ProjectileFlight, RandomSpinDrawsHeadingPitchAndBankInOrderAndTurnsWithTheLaunch) {
  pf_pbp->bp_vMinRandomRotation = Vector3f(10, 20, 30);
  pf_pbp->bp_vMaxRandomRotation = Vector3f(110, 220, 330);
  const Quaternion qLaunch = mthAnglesToQuaternion(Vector3f(0.5f, 0, 0));
  mthSetRandomSeed(0x1234567, 0x89ABCDE);
  const FLOAT r1 = mthRndF(), r2 = mthRndF(), r3 = mthRndF(), r4 = mthRndF();
  mthSetRandomSeed(0x1234567, 0x89ABCDE);
  CBaseProjectileEntity *pen = Launch(pf_pbp.Get(), ShotAt(Vector3f(0, 3, 0), 0.0f, qLaunch));
  // Exactly three numbers were drawn.
  EXPECT_EQ(mthRndF(), r4);
  const Vector3f vHPB(10 + 100 * r1, 20 + 200 * r2, 30 + 300 * r3);
  const Vector3f vOwn(vHPB.y * PFT_DEG, vHPB.x * PFT_DEG, vHPB.z * PFT_DEG);
  ExpectVectorNear(pen->en_pbo->GetAngularVelocity(), qLaunch.Rotate(vOwn), "spin");
  pen->Delete();

  // No spin, no draw.
  pf_pbp->bp_vMinRandomRotation = pf_pbp->bp_vMaxRandomRotation = Vector3f(0, 0, 0);
  mthSetRandomSeed(0x1234567, 0x89ABCDE);
  pen = Launch(pf_pbp.Get(), ShotAt(Vector3f(0, 3, 0), 0.0f));
  EXPECT_EQ(mthRndF(), r1);
  ExpectVectorNear(pen->en_pbo->GetAngularVelocity(), Vector3f(0, 0, 0), "no spin");
}

TEST_F(ProjectileFlight, AFakeSpinDrawsOnceDecaysEachStepAndStops) {
  SPrjModel pm;
  pm.pm_bTranslating = TRUE;
  pf_pbp = NewProjectileParams(NewProjectileModel(pm));
  pf_pbp->bp_vFakeRotationVelocityMin = Vector3f(0, 0, 0);
  pf_pbp->bp_vFakeRotationVelocityMax = Vector3f(100, 200, 300);
  pf_pbp->bp_fFakeRotationDeceleration = 2.0f;  // 0.9 a step of 0.05 s
  mthSetRandomSeed(0x2468ACE, 0x13579BD);
  const FLOAT r1 = mthRndF(), r2 = mthRndF();
  mthSetRandomSeed(0x2468ACE, 0x13579BD);
  CBaseProjectileEntity *pen = Launch(pf_pbp.Get(), ShotAt(Vector3f(0, 3, 0), 0.0f));
  ASSERT_EQ(pen->en_pbo->bo_iDof, 3);
  EXPECT_EQ(mthRndF(), r2);
  const Vector3f vStart = Vector3f(100, 200, 300) * (r1 * PFT_DEG);
  ExpectVectorNear(pen->en_vFakeRotationVelocity, vStart, "drawn");
  const Quaternion qBefore = pen->en_pre->GetRelativePlacement().q;
  Ticks(1);
  ExpectVectorNear(pen->en_vFakeRotationVelocity, vStart * 0.9f, "one step", 1e-3f);
  // The model turned about its own axes by the spin of the step.
  const Quaternion qTurn = mthAnglesToQuaternion(vStart * 0.05f);
  EXPECT_NEAR(std::fabs(Dot(pen->en_pre->GetRelativePlacement().q, qBefore * qTurn)), 1.0f, 1e-4f);
  // It fades until it is no more than 0.15 long, then stops.
  INDEX ct = 0;
  while (!(pen->en_vFakeRotationVelocity == Vector3f(0, 0, 0)) && ct < 200) {
    const Vector3f vWas = pen->en_vFakeRotationVelocity;
    Ticks(1);
    ct++;
    if (Length(vWas * 0.9f) > 0.15f + 1e-3f) { EXPECT_FALSE(pen->en_vFakeRotationVelocity == Vector3f(0, 0, 0)) << ct; }
  }
  EXPECT_LT(ct, 200);
  pen->Delete();

  // Without deceleration it spins for ever; a body that turns gets none.
  pf_pbp->bp_fFakeRotationDeceleration = 0.0f;
  pen = Launch(pf_pbp.Get(), ShotAt(Vector3f(0, 3, 0), 0.0f));
  const Vector3f vKept = pen->en_vFakeRotationVelocity;
  Ticks(3);
  EXPECT_EQ(pen->en_vFakeRotationVelocity, vKept);
  Ptr<CBaseProjectileParams> pbpTurning = NewProjectileParams(NewProjectileModel({}));
  pbpTurning->bp_vFakeRotationVelocityMax = Vector3f(100, 200, 300);
  pen = Launch(pbpTurning.Get(), ShotAt(Vector3f(0, 3, 0), 0.0f));
  EXPECT_EQ(pen->en_vFakeRotationVelocity, Vector3f(0, 0, 0));
}

TEST_F(ProjectileFlight, TooSlowAProjectileExplodesAtItsFirstStep) {
  pf_pbp->bp_fMinimumLivingVelocity = 10.0f;
  CPftCountingProjectile *penSlow = LaunchCounting(ShotAt(Vector3f(0, 3, 0), 5.0f));
  CPftCountingProjectile *penFast = LaunchCounting(ShotAt(Vector3f(5, 3, 0), 20.0f));
  Ticks(1);
  EXPECT_EQ(CPftCountingProjectile::cp_ctExplosions, 1);
  // The slow one is the one that went.
  penSlow->StopStepping();
  Ticks(1);
  EXPECT_EQ(CPftCountingProjectile::cp_ctExplosions, 1);
  penFast->Delete();
}

TEST_F(ProjectileFlight, TheStepHoldsTheHorizontalVelocityAndSetsTheTrailsPower) {
  pf_pbp->bp_bEnforceXZVelocity = TRUE;
  pf_pbp->bp_ulFlags = PF_FALLING;
  pf_pbp->ba_pgrTrailPowerOverVelocity = new (mdTypeOf<CValueGraph>()) CValueGraph(0.75f);
  CBaseProjectileEntity *pen = Launch(pf_pbp.Get(), ShotAt(Vector3f(0, 5, 0), 12.0f));
  // A trail of the test's own (the model has no particle scheme).
  CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  per->as_penOwner = pen;
  per->SetParent(pen->en_pre);
  per->Activate();
  per->er_bOnGround = TRUE;
  pen->en_preTrail = per;
  pen->en_pbo->SetLinearVelocity(Vector3f(3, 0, -2));
  Ticks(3);
  const Vector3f v = pen->en_pbo->GetLinearVelocity();
  EXPECT_NEAR(v.x, 0.0f, 1e-4f);
  EXPECT_NEAR(v.z, -12.0f, 1e-4f);
  EXPECT_LT(v.y, -0.5f);  // it falls
  EXPECT_FALSE(per->er_bOnGround);
  EXPECT_EQ(per->er_ei.ei_fEffectPower, 0.75f);
}

TEST_F(ProjectileFlight, TheBigMechanismWaitsUntilItTouchesNoSolid) {
  SPrjModel pm;
  pm.pm_fBigSize = 2.0f;
  Ptr<CBaseProjectileParams> pbpBig = NewProjectileParams(NewProjectileModel(pm));
  pbpBig->bp_fSwitchToBigMechanismTime = 0.1f;
  // A solid wall whose face is 0.5 m from the projectile: the big box would cut into it.
  CPwtEventTarget *penWall = NewWall(Vector3f(1.0f, 3, 0), Vector3f(1, 4, 4));
  CBaseProjectileEntity *pen = Launch(pbpBig.Get(), ShotAt(Vector3f(0, 3, 0), 0.0f));
  EXPECT_EQ(pen->en_tmSwitchToBigMechanism, timAddTime(tim_tmCurrentTime, 0.1f));
  Ticks(4);
  EXPECT_EQ(pen->en_pmch->mch_idMechanismName, IDENT("Default"));
  EXPECT_NE(pen->en_tmSwitchToBigMechanism, TIME_NEVER);
  // Away from the wall it fits at the next step, flying on as it flew.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-4, 3, 0)));
  pen->SetLinearVelocity(Vector3f(0, 0, -1));
  Ticks(1);
  EXPECT_EQ(pen->en_pmch->mch_idMechanismName, IDENT("Big"));
  EXPECT_EQ(pen->en_tmSwitchToBigMechanism, TIME_NEVER);
  ASSERT_NE(pen->en_pbo, nullptr);
  EXPECT_NEAR(pen->en_pbo->GetLinearVelocity().z, -1.0f, 1e-3f);
  EXPECT_NE(pen->en_pbo->as_ulFlags & ASF_NOGRAVITY, 0u);
  EXPECT_EQ(pen->en_pre->as_pasParent, pen->en_pbo);
  (void)penWall;

  // Without a "Big" mechanism the timer stays and nothing changes.
  pf_pbp->bp_fSwitchToBigMechanismTime = 0.1f;
  CBaseProjectileEntity *penSmall = Launch(pf_pbp.Get(), ShotAt(Vector3f(-8, 3, 0), 0.0f));
  Ticks(4);
  EXPECT_EQ(penSmall->en_pmch->mch_idMechanismName, IDENT("Default"));
  EXPECT_NE(penSmall->en_tmSwitchToBigMechanism, TIME_NEVER);
}

TEST_F(ProjectileFlight, DeletionTakesEveryPartAndTheMechanismNeedsAModel) {
  CBaseProjectileEntity *pen = Launch(pf_pbp.Get(), ShotAt(Vector3f(0, 3, 0)));
  ASSERT_NE(pen->en_pmch, nullptr);
  const Handle<CEntity> hen(pen);
  pen->Delete();
  EXPECT_EQ(hen.Get(), nullptr);

  // The parts go, the entity may go on a client too.
  pen = Launch(pf_pbp.Get(), ShotAt(Vector3f(0, 3, 0)));
  pen->OnDelete();
  EXPECT_NE(pen->en_ulFlags & ENF_ALLOW_CLIENT_DELETE, 0u);
  EXPECT_EQ(pen->en_pmch, nullptr);
  EXPECT_EQ(pen->en_pbo, nullptr);
  EXPECT_EQ(pen->en_pre, nullptr);
  EXPECT_EQ(pen->GetNetUpdateValue(), 0);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(0, 0, 0));
  // Without a model there is no mechanism to make: the guard says so once.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(pen->CreateMechanism(IDENT("Default")));
  pen->SwitchToBigMechanism();
  EXPECT_GE(dbgGetCodeGuardReportCount(), ctGuards + 1);
}
