// The ballistic launch onto a target, under a fixed gravity.
#include "Game/Puppet/Tools/Throwing/ThrowVelocity.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {
// Checks the solver by flying its answer: FlightTime gets the time from the horizontal motion,
// which this gravity leaves unchanged, and Flown gives the position at that time. The other tests
// cover a moving target, speed limits and throws with no solution. All of them use the same
// gravity except the case that sets it to zero.
const Vector3f G(0, -10, 0);
constexpr FLOAT NO_LIMIT = 3e38f;

// Where a body launched at the velocity is after the time.
Vector3f Flown(const Vector3f &vO, const Vector3f &vV, FLOAT fT) { return vO + vV * fT + G * (0.5f * fT * fT); }
// Horizontal distance over horizontal speed. The velocity needs a horizontal part, or this divides
// by zero.
FLOAT FlightTime(const Vector3f &vV, const Vector3f &vDelta) {
  return Length(Vector3f(vDelta.x, 0, vDelta.z)) / Length(Vector3f(vV.x, 0, vV.z));
}
}  // namespace

TEST(ThrowVelocity, AReachableThrowLandsOnTheTargetAtThePitch) {
  const Vector3f vO(1, 2, 3), vT(11, 4, -7);
  Vector3f vV(0, 0, 0), vP;
  EXPECT_TRUE(mthCalculateThrowVelocityInGravity(G, vO, 0.8f, vT, Vector3f(0, 0, 0), vV, vP, 0.0f, NO_LIMIT));
  const FLOAT fT = FlightTime(vV, vT - vO);
  const Vector3f vLanded = Flown(vO, vV, fT);
  EXPECT_NEAR(Length(vLanded - vT), 0.0f, 1e-3f);
  EXPECT_NEAR(std::atan2(vV.y, Length(Vector3f(vV.x, 0, vV.z))), 0.8f, 1e-4f);
}

TEST(ThrowVelocity, AMovingTargetIsLedByItsFlightTime) {
  const Vector3f vO(0, 0, 0), vT(20, 0, 0), vU(0, 0, 3);
  Vector3f vV(0, 0, 0), vP;
  mthCalculateThrowVelocityInGravity(G, vO, 0.7853982f, vT, vU, vV, vP, 0.0f, NO_LIMIT);
  const FLOAT fT = FlightTime(vV, vP - vO);
  // The returned point must be where the target has moved to by the time the body arrives, and the
  // body must pass through that same point.
  EXPECT_NEAR(Length(vP - (vT + vU * fT)), 0.0f, 0.1f);
  EXPECT_NEAR(Length(Flown(vO, vV, fT) - vP), 0.0f, 0.1f);
}

TEST(ThrowVelocity, SpeedsOutsideTheStrictBoundsAreClampedAndReportFalse) {
  // At 45 degrees over 10 units with gravity 10 the free speed is sqrt(10 * 10) = 10. A range of 7
  // to 7 therefore lowers it to 7, and a minimum of 100 raises it to 100.
  const struct {
    FLOAT fMin, fMax;
    BOOL bResult;
    FLOAT fSpeed;  // negative: the free speed
  } aCases[] = {
    {7.0f, 7.0f, FALSE, 7.0f},
    {0.0f, 1.0f, FALSE, 1.0f},
    {100.0f, 200.0f, FALSE, 100.0f},
    {0.0f, NO_LIMIT, TRUE, -1.0f},
  };
  const Vector3f vO(0, 0, 0), vT(10, 0, 0);
  Vector3f vFree(0, 0, 0), vP;
  mthCalculateThrowVelocityInGravity(G, vO, 0.7853982f, vT, Vector3f(0, 0, 0), vFree, vP, 0.0f, NO_LIMIT);
  for (const auto &c : aCases) {
    Vector3f vV(0, 0, 0);
    EXPECT_EQ(mthCalculateThrowVelocityInGravity(G, vO, 0.7853982f, vT, Vector3f(0, 0, 0), vV, vP, c.fMin, c.fMax),
              c.bResult) << c.fMin << " " << c.fMax;
    EXPECT_NEAR(Length(vV), c.fSpeed < 0 ? Length(vFree) : c.fSpeed, 1e-3f) << c.fMin << " " << c.fMax;
    // The cosine between the two velocities is 1: clamping changes the speed and keeps the
    // direction.
    EXPECT_NEAR(Dot(vV, vFree) / (Length(vV) * Length(vFree)), 1.0f, 1e-5f);
  }
}

TEST(ThrowVelocity, ImpossibleThrowsGiveUp) {
  // In the first case the pitch line is only tan(0.5) = 0.55 high at x = 1, far below the target's
  // 5.
  const struct {
    const char *strCase;
    Vector3f vGravity;
    FLOAT fPitch;
    Vector3f vTarget;
    BOOL bZeroed;  // FALSE: the velocity is left as it was
  } aCases[] = {
    {"target above the pitch line", G, 0.5f, Vector3f(1, 5, 0), FALSE},
    {"target straight above", G, 1.4137167f, Vector3f(0, 5, 0), FALSE},
    {"no gravity", Vector3f(0, 0, 0), 0.5f, Vector3f(10, 0, 0), TRUE},
    {"no flight", G, 0.5f, Vector3f(0, 0, 0), TRUE},
    {"pitch not a number", G, NAN, Vector3f(10, 0, 0), TRUE},
  };
  for (const auto &c : aCases) {
    // Starts away from zero, so a velocity left alone can be told from one that was zeroed.
    Vector3f vV(1, 2, 3), vP;
    EXPECT_FALSE(mthCalculateThrowVelocityInGravity(c.vGravity, Vector3f(0, 0, 0), c.fPitch, c.vTarget,
                                                    Vector3f(0, 0, 0), vV, vP, 0.0f, NO_LIMIT)) << c.strCase;
    EXPECT_EQ(vV, c.bZeroed ? Vector3f(0, 0, 0) : Vector3f(1, 2, 3)) << c.strCase;
  }
}
