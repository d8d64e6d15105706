// The ballistic launch: a ball launched with the speed it gives comes down
// on the target (or as far below it as asked), a moving target is led, and
// the launches it cannot make give no shot.
#include "Game/PuppetKinds/Vehicles/Cannons/BallisticLaunch.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

constexpr FLOAT BLT_DEGREE = 0.017453294f;

// Where the ball flown from the origin at the speed, pitch and heading is
// after the time, under a gravity of 30.
Vector3f FlightPoint(const Vector3f &vOrigin, FLOAT fSpeed, FLOAT fHeading, FLOAT fPitch, FLOAT fTime) {
  const Vector3f vDir = mthAnglesToDirection(Vector3f(fHeading, fPitch, 0));
  return vOrigin + vDir * (fSpeed * fTime) - Vector3f(0, 15.0f * fTime * fTime, 0);
}

FLOAT HeadingTowards(const Vector3f &v) { return std::atan2(-v.x, -v.z); }

}  // namespace

TEST(BallisticLaunch, AStillTargetIsReachedWithinTwoIterationsWithoutHeadingCorrection) {
  struct SCase {
    Vector3f vOrigin, vTarget;
    FLOAT fExtra, fPitch;
  } aCases[] = {
    {Vector3f(0, 2, 0), Vector3f(0, 2, -100), 0, 10 * BLT_DEGREE},
    {Vector3f(5, 1, 5), Vector3f(-30, 11, 40), 0, 35 * BLT_DEGREE},
    {Vector3f(0, 20, 0), Vector3f(12, 0, 3), 0, 5 * BLT_DEGREE},
    {Vector3f(0, 0, 0), Vector3f(30, 0, 0), 1, 0},
    {Vector3f(0, 0, 0), Vector3f(0.01f, 0, -0.01f), 0, 45 * BLT_DEGREE},
  };
  for (const SCase &c : aCases) {
    SBallisticLaunch bl;
    ASSERT_TRUE(SolveBallisticLaunch(c.vOrigin, c.fExtra, c.vTarget, Vector3f(0, 0, 0), c.fPitch,
                                     Quaternion::Identity(), bl));
    EXPECT_LE(bl.bl_ctIterations, 2);
    EXPECT_EQ(bl.bl_fHeadingCorrection, 0.0f);
    const Vector3f vLanding =
      FlightPoint(c.vOrigin, bl.bl_fSpeed, HeadingTowards(c.vTarget - c.vOrigin), c.fPitch, bl.bl_fFlightTime);
    const Vector3f vExpected = c.vTarget - Vector3f(0, c.fExtra, 0);
    EXPECT_NEAR(Length(vLanding - vExpected), 0.0f, 1e-3f * (1.0f + Length(c.vTarget - c.vOrigin)));
  }
}

TEST(BallisticLaunch, AMovingTargetIsLedAndTheHeadingTurnsTowardsTheLedPoint) {
  const Vector3f vOrigin(0, 0, 0);
  const Vector3f vTarget(0, 0, -60);
  const Vector3f vVelocity(8, 0, 0);
  const FLOAT fPitch = 20 * BLT_DEGREE;
  // The frame does not change a turn about the vertical.
  const Quaternion aqFrames[] = {Quaternion::Identity(), mthAnglesToQuaternion(Vector3f(1.3f, 0, 0))};
  for (const Quaternion &q : aqFrames) {
    SBallisticLaunch bl;
    ASSERT_TRUE(SolveBallisticLaunch(vOrigin, 0, vTarget, vVelocity, fPitch, q, bl));
    EXPECT_GE(bl.bl_ctIterations, 2);
    EXPECT_LE(bl.bl_ctIterations, 10);
    const Vector3f vLed = vTarget + vVelocity * bl.bl_fFlightTime;
    const FLOAT fExpected = HeadingTowards(vLed - vOrigin) - HeadingTowards(vTarget - vOrigin);
    EXPECT_LT(bl.bl_fHeadingCorrection, 0.0f);
    EXPECT_NEAR(bl.bl_fHeadingCorrection, fExpected, 2e-3f);
    // Fired along the corrected heading, the ball meets the target where it
    // has gone (within the 0.05 s the flight time is refined to).
    const Vector3f vLanding = FlightPoint(vOrigin, bl.bl_fSpeed, HeadingTowards(vTarget - vOrigin) +
                                          bl.bl_fHeadingCorrection, fPitch, bl.bl_fFlightTime);
    EXPECT_LT(Length(vLanding - vLed), 0.05f * Length(vVelocity) + 0.01f);
  }
}

TEST(BallisticLaunch, LaunchesItCannotMakeGiveNoShot) {
  const FLOAT fNaN = std::nanf("");
  struct SCase {
    const char *strWhat;
    Vector3f vTarget, vVelocity;
    FLOAT fPitch;
  } aCases[] = {
    {"above the pitch's reach", Vector3f(0, 40, -12), Vector3f(0, 0, 0), 60 * BLT_DEGREE},
    {"level at pitch 0", Vector3f(0, 0, -20), Vector3f(0, 0, 0), 0},
    {"on the origin", Vector3f(0, 0, 0), Vector3f(0, 0, 0), 30 * BLT_DEGREE},
    {"a target that is no number", Vector3f(fNaN, 0, -20), Vector3f(0, 0, 0), 30 * BLT_DEGREE},
    {"a velocity that is no number", Vector3f(0, 0, -20), Vector3f(0, fNaN, 0), 30 * BLT_DEGREE},
    {"a pitch that is no number", Vector3f(0, 0, -20), Vector3f(0, 0, 0), fNaN},
    {"straight up", Vector3f(0, 0, -20), Vector3f(0, 0, 0), 90 * BLT_DEGREE},
    {"led under the pitch's reach", Vector3f(0, 0, -20), Vector3f(0, 200, 0), 10 * BLT_DEGREE},
  };
  for (const SCase &c : aCases) {
    SBallisticLaunch bl;
    bl.bl_fSpeed = 7.0f;
    EXPECT_FALSE(SolveBallisticLaunch(Vector3f(0, 0, 0), 0, c.vTarget, c.vVelocity, c.fPitch,
                                      Quaternion::Identity(), bl))
      << c.strWhat;
    EXPECT_EQ(bl.bl_fSpeed, 7.0f) << c.strWhat;
  }
}
