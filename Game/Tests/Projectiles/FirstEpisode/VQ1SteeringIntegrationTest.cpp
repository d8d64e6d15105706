// The steering step's integration: the desired turning rates become the
// body's angular velocity in world space, the speed changes within its
// acceleration limits, the tail rocket adds a pull of its own, and broken
// values never reach the body.
#include "Game/Tests/Projectiles/FirstEpisode/VQ1SteeringSupport.h"
#include <cmath>
#include <limits>

namespace {
class VQ1SteeringIntegration : public VQ1SteeringFixture {
protected:
  // A Beast ball without a target: the integration alone.
  CGenericProjectileEntity *Ball(const Quaternion &q = Quaternion::Identity()) {
    CGenericProjectileEntity *pen = Fire(SPRT_BEAST_PROJECTILE, QuatVect(q, Vector3f(0, 30, 0)));
    EXPECT_NE(pen->en_pbo, nullptr);
    return pen;
  }
};
const FLOAT _fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
}  // namespace

TEST_F(VQ1SteeringIntegration, SpeedChangesWithinTheAccelerationLimits) {
  struct SCase {
    FLOAT fCurrent, fDesired, fExpected;
  };
  const SCase acs[] = {
    {10.0f, 30.0f, 10.0f + 200.0f * SF_TICK},  // speeding up: 200 m/s²
    {30.0f, 10.0f, 30.0f - 40.0f * SF_TICK},   // slowing down: 40 m/s²
    {10.0f, 12.0f, 12.0f},                     // within the limit: as desired
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.fDesired);
    CGenericProjectileEntity *pen = Ball();
    pen->en_pbo->SetLinearVelocity(Vector3f(0, 0, -cs.fCurrent));
    pen->en_fDesiredVelocity = cs.fDesired;
    pen->IntegrateSteering();
    sftExpectNear(pen->en_pbo->GetLinearVelocity(), Vector3f(0, 0, -cs.fExpected), 1e-3f, "velocity");
  }

  // A sideways velocity is turned towards the facing, the change limited.
  CGenericProjectileEntity *pen = Ball();
  pen->en_pbo->SetLinearVelocity(Vector3f(20, 0, 0));
  pen->en_fDesiredVelocity = 20.0f;
  pen->IntegrateSteering();
  const Vector3f v = pen->en_pbo->GetLinearVelocity();
  EXPECT_NEAR(Length(v - Vector3f(20, 0, 0)), 40.0f * SF_TICK, 1e-3f);
  EXPECT_LT(v.z, 0.0f);
}

TEST_F(VQ1SteeringIntegration, TurningRatesBecomeTheWorldAngularVelocity) {
  struct SCase {
    Vector3f vFacing;  // heading, pitch, bank
    Vector3f vRates;
    Vector3f vLocalAxis;  // the rates' axis in the projectile's frame
  };
  const SCase acs[] = {
    {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
    {Vector3f(0, 0, 0), Vector3f(0, 2, 0), Vector3f(2, 0, 0)},
    {Vector3f(1.5707963f, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 0, 0)},
    {Vector3f(0.4f, 0.3f, 0.2f), Vector3f(0, 0, -1.5f), Vector3f(0, 0, -1.5f)},
  };
  for (const SCase &cs : acs) {
    const Quaternion q = mthAnglesToQuaternion(cs.vFacing);
    CGenericProjectileEntity *pen = Ball(q);
    pen->en_vDesiredAngularVelocityEul = cs.vRates;
    pen->IntegrateSteering();
    sftExpectNear(pen->en_pbo->GetAngularVelocity(), q.Rotate(cs.vLocalAxis), 2e-3f, "angular velocity");
  }
}

TEST_F(VQ1SteeringIntegration, OnlyABodyUnderGravityGetsTheExtraPull) {
  for (BOOL bGravity : {FALSE, TRUE}) {
    CGenericProjectileEntity *pen = Ball();
    if (bGravity) pen->en_pbo->as_ulFlags &= ~(ULONG)ASF_NOGRAVITY;
    pen->en_pbo->SetLinearVelocity(Vector3f(0, 0, -20));
    pen->en_fDesiredVelocity = 20.0f;
    pen->IntegrateSteering();
    const FLOAT fSink = bGravity ? 30.0f * SF_TICK : 0.0f;
    sftExpectNear(pen->en_pbo->GetLinearVelocity(), Vector3f(0, -fSink, -20), 1e-4f, "pull");
  }
}

TEST_F(VQ1SteeringIntegration, BrokenValuesDoNotReachTheBody) {
  // A broken body velocity is not carried on.
  CGenericProjectileEntity *pen = Ball();
  pen->en_pbo->SetLinearVelocity(Vector3f(_fNaN, 0, 0));
  pen->en_fDesiredVelocity = 2.0f;
  pen->IntegrateSteering();
  sftExpectNear(pen->en_pbo->GetLinearVelocity(), Vector3f(0, 0, -2), 1e-4f, "from rest");

  // Broken desired values (a damaged saved game) leave the body as it was.
  pen = Ball();
  pen->en_pbo->SetLinearVelocity(Vector3f(0, 0, -5));
  pen->en_pbo->SetAngularVelocity(Vector3f(0, 1, 0));
  pen->en_fDesiredVelocity = _fNaN;
  pen->en_vDesiredAngularVelocityEul = Vector3f(_fNaN, 1, std::numeric_limits<FLOAT>::infinity());
  pen->IntegrateSteering();
  sftExpectNear(pen->en_pbo->GetLinearVelocity(), Vector3f(0, 0, -5), 1e-6f, "linear kept");
  sftExpectNear(pen->en_pbo->GetAngularVelocity(), Vector3f(0, 1, 0), 1e-6f, "angular kept");

  // And the world steps it on without a broken number.
  Ticks(3);
  const QuatVect qv = pen->GetPlacement();
  EXPECT_TRUE(std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z));
  EXPECT_TRUE(std::isfinite(qv.q.x) && std::isfinite(qv.q.w));
}

TEST_F(VQ1SteeringIntegration, ASavedGamesBrokenSteeringValuesAreRepaired) {
  CGenericProjectileEntity *pen = Fire(SPRT_LARVA_PLASMA, QuatVect(Quaternion::Identity(), Vector3f(0, 30, 0)));
  pen->en_fDesiredVelocity = _fNaN;
  pen->en_fRotateSpeed = std::numeric_limits<FLOAT>::infinity();
  pen->en_vDesiredAngularVelocityEul = Vector3f(1, _fNaN, 2);
  pen->en_vVelocityBeforeBounce = Vector3f(_fNaN, 3, 4);
  pen->en_iRebounds = -7;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_fDesiredVelocity, 0.0f);
  EXPECT_EQ(pen->en_fRotateSpeed, 0.0f);
  sftExpectNear(pen->en_vDesiredAngularVelocityEul, Vector3f(1, 0, 2), 0.0f, "rates");
  sftExpectNear(pen->en_vVelocityBeforeBounce, Vector3f(0, 3, 4), 0.0f, "bounce");
  EXPECT_EQ(pen->en_iRebounds, 0);
}
