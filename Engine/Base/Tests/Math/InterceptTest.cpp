// The velocity that meets a moving target: the flight time settles, or the
// tenth evaluation gives up; a speed that is not positive fails at once.
#include "Engine/Base/Math/Geometry/Intercept.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST(InterceptVelocity, AStillTargetIsAimedAtDirectlyAtTheSpeed) {
  Vector3f v;
  EXPECT_TRUE(mthInterceptVelocity(Vector3f(1, 2, 3), Vector3f(1, 2, -7), Vector3f(0, 0, 0), 50.0f, v));
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  EXPECT_NEAR(v.z, -50.0f, 1e-4f);
}

TEST(InterceptVelocity, AMovingTargetIsLedUntilTheTimeSettles) {
  // Target 100 m ahead moving sideways at 10 m/s, bullet 100 m/s: the meeting
  // time solves t = |(10t, 0, -100)| / 100.
  Vector3f v;
  ASSERT_TRUE(mthInterceptVelocity(Vector3f(0, 0, 0), Vector3f(0, 0, -100), Vector3f(10, 0, 0), 100.0f, v));
  const FLOAT fTime = 100.0f / std::sqrt(100.0f * 100.0f - 10.0f * 10.0f);
  EXPECT_NEAR(Length(v), 100.0f, 1e-3f);
  // The aim is within the 0.01 s the time may still change by.
  EXPECT_NEAR(v.x / -v.z, 10.0f * fTime / 100.0f, 0.002f);
}

TEST(InterceptVelocity, OnlyTheTenthEvaluationFails) {
  // A target fleeing faster than the bullet never lets the time settle; the
  // velocity still points along the last estimate.
  Vector3f v;
  EXPECT_FALSE(mthInterceptVelocity(Vector3f(0, 0, 0), Vector3f(0, 0, -10), Vector3f(0, 0, -20), 10.0f, v));
  EXPECT_NEAR(Length(v), 10.0f, 1e-3f);
  EXPECT_LT(v.z, 0.0f);
  // One that flees at nearly the speed settles only late but within ten:
  // each evaluation shrinks the change by the ratio of the speeds.
  EXPECT_TRUE(mthInterceptVelocity(Vector3f(0, 0, 0), Vector3f(0, 0, -1), Vector3f(0, 0, -5), 10.0f, v));
}

TEST(InterceptVelocity, ASpeedThatIsNotPositiveOrNotANumberFailsAtOnce) {
  const FLOAT afSpeeds[] = {0.0f, -5.0f, std::numeric_limits<FLOAT>::quiet_NaN(),
                            std::numeric_limits<FLOAT>::infinity()};
  for (FLOAT fSpeed : afSpeeds) {
    Vector3f v(1, 1, 1);
    EXPECT_FALSE(mthInterceptVelocity(Vector3f(0, 0, 0), Vector3f(0, 0, -10), Vector3f(0, 0, 0), fSpeed, v)) << fSpeed;
    EXPECT_EQ(v, Vector3f(0, 0, 0)) << fSpeed;
  }
}
