// The first-episode eruptor: spitting between the environment's start and
// stop, the cone and speeds of its projectiles, and their stretched sizes.
#include "Game/Tests/LevelLogic/Spawning/VQ1ShooterTestSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Eruptors are driven in two ways here: through events and the stepped clock when timing matters,
// or through Spit when only the projectile does.
class VQ1Eruptor : public VQ1ShooterFixture {
protected:
  CVQ1EruptorEntity *NewEruptor(const QuatVect &qv = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0))) {
    return EntityOf<CVQ1EruptorEntity>(NewProperties<CVQ1EruptorProperties>(vsf_pecEruptor, qv));
  }
  FFunctionThunk Pending(CVQ1EruptorEntity *pen, Time *ptm = nullptr) {
    return PendingCall(pen, pen->mdGetDataType(), ptm);
  }
  // The projectile one spit makes.
  CGenericProjectileEntity *Spit(CVQ1EruptorEntity *pen) {
    // Spawns directly, without an event or a step of the clock. EXPECT_NE does not end the test,
    // and the cast gives null for a null or differently typed entity, so callers assert on the
    // result before using it.
    CEntity *penProjectile = pen->SpawnProjectile();
    EXPECT_NE(penProjectile, nullptr);
    return dynamic_cast<CGenericProjectileEntity *>(penProjectile);
  }
  static Vector3f AxisZ(const Quaternion &q) { return q.Rotate(Vector3f(0, 0, 1)); }
  // Compared with what Pending returns, to show that the waiting call is the spawn step and not
  // some other think.
  static constexpr FFunctionThunk ve_pfSpawn = &mdMethodThunk<&CVQ1EruptorEntity::AutoSpawns>;
};

}  // namespace

TEST_F(VQ1Eruptor, ItSpitsOneSpawnTimeAfterTheStartUntilTheStop) {
  CVQ1EruptorEntity *pen = NewEruptor();
  ASSERT_NE(pen, nullptr);
  EXPECT_FALSE(pen->en_bFiring);
  pen->HandleEvent(ETrigger());  // not its event
  EXPECT_EQ(Pending(pen), nullptr);
  pen->HandleEvent(EEnvironmentStart());
  EXPECT_TRUE(pen->en_bFiring);
  // The spawn time is left at its default of 1 s: nothing at 0.99 s, the first projectile at 1 s,
  // the second at 2 s.
  StepBy(0.99f);
  EXPECT_EQ(CountProjectiles(), 0);
  StepBy(0.01f);
  EXPECT_EQ(CountProjectiles(), 1);
  StepBy(1.0f);
  EXPECT_EQ(CountProjectiles(), 2);
  // The random wait adds to the next spawn time.
  pen->en_fRandomWait = 0.5f;
  // The step due at 3 s was scheduled while the wait was still 0, so it comes on time. The one
  // after it is set with the wait added, 3 + 1 + 0.5 = 4.5 s, which is why the count stays at 3 at
  // 4 s.
  StepBy(1.0f);
  EXPECT_EQ(CountProjectiles(), 3);
  StepBy(1.0f);
  EXPECT_EQ(CountProjectiles(), 3);
  StepBy(0.5f);
  EXPECT_EQ(CountProjectiles(), 4);
  // The stop takes the pending step away at once, so five more seconds add nothing.
  pen->HandleEvent(EEnvironmentStop());
  StepBy(5.0f);
  EXPECT_EQ(CountProjectiles(), 4);
  EXPECT_EQ(Pending(pen), nullptr);
}

TEST_F(VQ1Eruptor, AStopAndStartWithinOneSpawnTimeRestartsThePeriodFromTheStart) {
  CVQ1EruptorEntity *pen = NewEruptor();
  pen->HandleEvent(EEnvironmentStart());
  StepBy(0.3f);
  pen->HandleEvent(EEnvironmentStop());
  // Started at 0 s, stopped at 0.3 s and started again at 0.5 s, the spawn is due at 1.5 s. A step
  // left over from the first start would show as a projectile at 1 s.
  StepBy(0.2f);
  const Time tmStart = Now();
  pen->HandleEvent(EEnvironmentStart());
  Time tm{0};
  EXPECT_EQ(Pending(pen, &tm), ve_pfSpawn);
  EXPECT_EQ(tm.value, (tmStart + ectDelay(1.0f)).value);
  StepBy(0.5f);  // where the first start's spawn was due
  EXPECT_EQ(CountProjectiles(), 0);
  StepTo(tm);
  EXPECT_EQ(CountProjectiles(), 1);
}

TEST_F(VQ1Eruptor, AnAngleOfZeroOrNotFiniteShootsAlongTheAxisAndEqualSpeedsAreConstant) {
  // Turned a quarter about y and tilted: the cone opens about its own axis.
  const Quaternion q = mthAnglesToQuaternion(Vector3f(1.5707963f, 0.3f, 0.0f));
  CVQ1EruptorEntity *pen = NewEruptor(QuatVect(q, Vector3f(2, 1, -4)));
  pen->en_fMinSpeed = pen->en_fMaxSpeed = 17.0f;
  // The NaN is written straight into the entity, past the repair that mdPostRead does, so the
  // spawn itself has to cope with it. A NaN in the resulting direction would fail the check as
  // well, since no comparison with NaN holds.
  for (FLOAT fAngle : {0.0f, std::numeric_limits<FLOAT>::quiet_NaN()}) {
    pen->en_fAngle = fAngle;
    // Repeated because directions are drawn at random: a single shot could lie near the axis by
    // chance.
    for (INDEX i = 0; i < 8; i++) {
      CGenericProjectileEntity *penProjectile = Spit(pen);
      ASSERT_NE(penProjectile, nullptr);
      EXPECT_LT(Length(AxisZ(penProjectile->en_qvNetPlacement.q) - AxisZ(q)), 1e-4f) << fAngle;
      EXPECT_LT(Length(penProjectile->en_qvNetPlacement.v - Vector3f(2, 1, -4)), 1e-4f);
      EXPECT_EQ(penProjectile->en_fLaunchVelocity, 17.0f);
      EXPECT_EQ(penProjectile->en_diInflictor.di_henInflictor.Get(), pen);
      EXPECT_EQ(penProjectile->en_idDamageInflictorWeapon, IDENT());
    }
  }
}

TEST_F(VQ1Eruptor, DirectionsStayInTheConeAndSpeedsBetweenTheLimits) {
  const Quaternion q = mthAnglesToQuaternion(Vector3f(0.7f, -0.4f, 0.2f));
  CVQ1EruptorEntity *pen = NewEruptor(QuatVect(q, Vector3f(0, 0, 0)));
  pen->en_fAngle = 30.0f;
  // The angle is measured from the axis to the edge of the cone, so 30 degrees allows cosines down
  // to about 0.866. The dot product of the two rotated unit axes is the cosine to compare with it.
  const FLOAT fCosLimit = std::cos(30.0f * 3.14159265f / 180.0f);
  FLOAT fMinCos = 1.0f;
  FLOAT fMinSpeed = 1e9f, fMaxSpeed = 0.0f;
  for (INDEX i = 0; i < 64; i++) {
    CGenericProjectileEntity *penProjectile = Spit(pen);
    ASSERT_NE(penProjectile, nullptr);
    const FLOAT fCos = Dot(AxisZ(penProjectile->en_qvNetPlacement.q), AxisZ(q));
    EXPECT_GE(fCos, fCosLimit - 1e-4f);
    // The smallest cosine belongs to the widest shot. Ending below 0.95 means at least one went
    // more than about 18 degrees off the axis.
    fMinCos = std::min(fMinCos, fCos);
    fMinSpeed = std::min(fMinSpeed, penProjectile->en_fLaunchVelocity);
    fMaxSpeed = std::max(fMaxSpeed, penProjectile->en_fLaunchVelocity);
  }
  // The cone is used, not only its axis; speeds spread between 10 and 20.
  EXPECT_LT(fMinCos, 0.95f);
  EXPECT_GE(fMinSpeed, 10.0f);
  EXPECT_LE(fMaxSpeed, 20.0f);
  // These two depend on chance. With evenly spread speeds, 64 draws would all miss the lowest
  // fifth of the range with a probability of 0.8 to the power of 64, less than one in a million.
  EXPECT_LT(fMinSpeed, 12.0f);
  EXPECT_GT(fMaxSpeed, 18.0f);
}

TEST_F(VQ1Eruptor, WithoutRandomStretchTheStretchIsItsOwnTimesTheAllAndAxisFactors) {
  CVQ1EruptorEntity *pen = NewEruptor();
  pen->en_fProjectileStretch = 1.5f;
  pen->en_fStretchAll = 2.0f;
  pen->en_fStretchX = 1.0f;
  pen->en_fStretchY = 3.0f;
  pen->en_fStretchZ = 0.5f;
  CGenericProjectileEntity *penProjectile = Spit(pen);
  ASSERT_NE(penProjectile, nullptr);
  // The projectile keeps its own stretch alone; the other factors show up in the model, which
  // comes to 3, 9 and 1.5 on x, y and z.
  EXPECT_EQ(penProjectile->en_fStretch, 1.5f);
  CModelRenderable *pmr = penProjectile->GetModelRenderable();
  ASSERT_NE(pmr, nullptr);
  const Vector3f vStretch = pmr->GetStretch();
  EXPECT_NEAR(vStretch.x, 1.5f * 2.0f * 1.0f, 1e-5f);
  EXPECT_NEAR(vStretch.y, 1.5f * 2.0f * 3.0f, 1e-5f);
  EXPECT_NEAR(vStretch.z, 1.5f * 2.0f * 0.5f, 1e-5f);
}

TEST_F(VQ1Eruptor, WithRandomStretchEachAxisVariesByAtMostItsShareEitherWay) {
  CVQ1EruptorEntity *pen = NewEruptor();
  pen->en_bRandomStretch = TRUE;
  pen->en_fStretchAll = 2.0f;
  pen->en_fStretchWidth = 0.1f;   // x
  pen->en_fStretchHeight = 0.3f;  // y
  pen->en_fStretchDepth = 0.0f;   // z
  // The minimum starts far above and the maximum below the expected stretches, so the first spit
  // replaces both.
  Vector3f vMin(1e9f, 1e9f, 1e9f), vMax(0, 0, 0);
  for (INDEX i = 0; i < 50; i++) {
    CGenericProjectileEntity *penProjectile = Spit(pen);
    ASSERT_NE(penProjectile, nullptr);
    // Dividing by en_fStretchAll leaves 1 plus or minus the axis's share: 0.9 to 1.1 on x, 0.7 to
    // 1.3 on y and exactly 1 on z, whose share is 0.
    const Vector3f v = penProjectile->GetModelRenderable()->GetStretch() / 2.0f;
    vMin = Vector3f(std::min(vMin.x, v.x), std::min(vMin.y, v.y), std::min(vMin.z, v.z));
    vMax = Vector3f(std::max(vMax.x, v.x), std::max(vMax.y, v.y), std::max(vMax.z, v.z));
  }
  EXPECT_GE(vMin.x, 0.9f - 1e-5f);
  EXPECT_LE(vMax.x, 1.1f + 1e-5f);
  EXPECT_GE(vMin.y, 0.7f - 1e-5f);
  EXPECT_LE(vMax.y, 1.3f + 1e-5f);
  // The height's share is the y axis's: y leaves x's narrower band.
  EXPECT_TRUE(vMin.y < 0.9f || vMax.y > 1.1f);
  // Shows that x really varies: a constant stretch of 1 would pass the range checks above.
  EXPECT_GT(vMax.x - vMin.x, 0.05f);
  EXPECT_NEAR(vMin.z, 1.0f, 1e-5f);
  EXPECT_NEAR(vMax.z, 1.0f, 1e-5f);
}

TEST_F(VQ1Eruptor, WithoutProjectileParametersNothingIsSpawnedButTheStepGoesOn) {
  CVQ1EruptorEntity *pen = NewEruptor();
  pen->en_pgppProjectileParams = nullptr;
  pen->HandleEvent(EEnvironmentStart());
  StepBy(1.0f);
  EXPECT_EQ(CountProjectiles(), 0);
  // The step has run without spawning and scheduled itself again, so a missing parameter does not
  // end the firing.
  EXPECT_EQ(Pending(pen), ve_pfSpawn);
}

TEST_F(VQ1Eruptor, ValuesThatAreNotFiniteTakeTheirDefaultsAndASpawnTimeOfNothingWaitsAThink) {
  gmForgetValueRepairReports();
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CVQ1EruptorProperties *pep = NewProperties<CVQ1EruptorProperties>(vsf_pecEruptor, QuatVect::Identity());
  pep->ep_fAngle = fNaN;
  pep->ep_fTime = std::numeric_limits<FLOAT>::infinity();
  pep->ep_fStretchHeight = fNaN;
  pep->ep_fProjectileStretch = -std::numeric_limits<FLOAT>::infinity();
  // Covers NaN and both infinities; each of the four members must return to its own default, not
  // to a common value such as 0.
  pep->mdPostRead();
  EXPECT_EQ(pep->ep_fAngle, 45.0f);
  EXPECT_EQ(pep->ep_fTime, 1.0f);
  EXPECT_EQ(pep->ep_fStretchHeight, 0.2f);
  EXPECT_EQ(pep->ep_fProjectileStretch, 1.0f);
  CVQ1EruptorEntity *pen = EntityOf<CVQ1EruptorEntity>(pep);
  // The entity was made from repaired properties, so it needs a bad value of its own to show that
  // its mdPostRead repairs too.
  pen->en_fMaxSpeed = fNaN;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_fMaxSpeed, 20.0f);
  gmForgetValueRepairReports();
  // Spitting every think, never more than once per pass.
  pen->en_fTime = 0.0f;
  pen->HandleEvent(EEnvironmentStart());
  // With a spawn time of 0 the next step is due as soon as one has run. One projectile per tiny
  // step shows that the clock has to move before it runs again; otherwise a single step would go
  // on spawning.
  for (INDEX i = 1; i <= 3; i++) {
    StepBy(0.00001f);
    EXPECT_EQ(CountProjectiles(), i);
  }
}
