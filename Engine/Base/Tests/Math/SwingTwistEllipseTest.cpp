// The swing-twist split of a rotation, and the nearest point of an ellipse
// with the outward step at its boundary.

#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {
constexpr FLOAT STE_PI = 3.1415927f;

// The nearest point of the ellipse by sampling it finely.
FLOAT SampledDistance(const Vector2f &v, FLOAT fA, FLOAT fB) {
  FLOAT fBest = 1e30f;
  for (INDEX i = 0; i < 200000; i++) {
    const FLOAT fT = 2.0f * STE_PI * (FLOAT)i / 200000.0f;
    fBest = std::min(fBest, Length(Vector2f(fA * std::cos(fT), fB * std::sin(fT)) - v));
  }
  return fBest;
}
}  // namespace

TEST(SwingTwistTest, ARotationSplitsIntoItsTwistAboutZAndItsSwingVector) {
  FLOAT fTwist = 0.0f;
  Vector2f vSwing(0, 0);
  // A pure twist.
  mthSwingTwistDecompose(mthAxisAngleToQuaternion(0, 0, 1, 0.7f), fTwist, vSwing);
  EXPECT_NEAR(fTwist, 0.7f, 1e-6f);
  EXPECT_NEAR(Length(vSwing), 0.0f, 1e-6f);
  // A pure swing: its angle times its axis.
  const FLOAT fH = std::sqrt(0.5f);
  mthSwingTwistDecompose(mthAxisAngleToQuaternion(fH, fH, 0, 0.6f), fTwist, vSwing);
  EXPECT_NEAR(fTwist, 0.0f, 1e-6f);
  EXPECT_NEAR(vSwing.x, 0.6f * fH, 1e-5f);
  EXPECT_NEAR(vSwing.y, 0.6f * fH, 1e-5f);
  // A swing after a twist: the twist and the swing read in the frame.
  const Quaternion qTwist = mthAxisAngleToQuaternion(0, 0, 1, 0.5f);
  const Quaternion qSwing = mthAxisAngleToQuaternion(1, 0, 0, 0.3f);
  mthSwingTwistDecompose(qSwing * qTwist, fTwist, vSwing);
  EXPECT_NEAR(fTwist, 0.5f, 1e-5f);
  EXPECT_NEAR(vSwing.x, 0.3f, 1e-5f);
  EXPECT_NEAR(vSwing.y, 0.0f, 1e-5f);
  // The identity.
  mthSwingTwistDecompose(Quaternion::Identity(), fTwist, vSwing);
  EXPECT_EQ(fTwist, 0.0f);
  EXPECT_EQ(vSwing.x, 0.0f);
  EXPECT_EQ(vSwing.y, 0.0f);
}

TEST(ClosestPointOnEllipseTest, TheNearestPointOfACircleLiesAlongThePoint) {
  Vector2f vClosest(0, 0);
  FLOAT fDistance = 0.0f;
  ASSERT_EQ(mthClosestPointOnEllipse(Vector2f(3, 4), 2.0f, 2.0f, 1e-10f, 10, vClosest, fDistance), 0);
  EXPECT_NEAR(vClosest.x, 1.2f, 1e-6f);
  EXPECT_NEAR(vClosest.y, 1.6f, 1e-6f);
  EXPECT_NEAR(fDistance, 3.0f, 1e-6f);
  // The centre gives no failure.
  ASSERT_EQ(mthClosestPointOnEllipse(Vector2f(0, 0), 2.0f, 2.0f, 1e-10f, 10, vClosest, fDistance), 0);
  EXPECT_TRUE(std::isfinite(vClosest.x) && std::isfinite(vClosest.y));
  EXPECT_NEAR(fDistance, 2.0f, 1e-6f);
}

TEST(ClosestPointOnEllipseTest, TheNearestPointOfAnEllipseMatchesASampledSearchInEveryQuadrant) {
  struct SCase {
    Vector2f vPoint;
    FLOAT fA, fB;
  } acase[] = {
    {{3.0f, 2.0f}, 2.0f, 1.0f},   {{-3.0f, 2.0f}, 2.0f, 1.0f},  {{0.5f, -0.2f}, 2.0f, 1.0f},
    {{-0.3f, -3.0f}, 1.0f, 2.0f}, {{0.7f, 0.6f}, 0.52f, 0.17f}, {{0.2f, 0.0f}, 1.0f, 0.5f},
    {{1.5f, 0.0f}, 1.0f, 0.5f},   {{0.0f, 0.2f}, 1.0f, 0.5f},   {{0.0f, -3.0f}, 1.0f, 0.5f},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(testing::Message() << c.vPoint.x << ", " << c.vPoint.y << " on " << c.fA << " x " << c.fB);
    Vector2f vClosest(0, 0);
    FLOAT fDistance = 0.0f;
    ASSERT_EQ(mthClosestPointOnEllipse(c.vPoint, c.fA, c.fB, 1e-10f, 10, vClosest, fDistance), 0);
    // On the ellipse, on the point's side, at the nearest distance.
    const FLOAT fOn = (vClosest.x / c.fA) * (vClosest.x / c.fA) + (vClosest.y / c.fB) * (vClosest.y / c.fB);
    EXPECT_NEAR(fOn, 1.0f, 1e-4f);
    EXPECT_GE(vClosest.x * c.vPoint.x, 0.0f);
    EXPECT_GE(vClosest.y * c.vPoint.y, 0.0f);
    EXPECT_NEAR(fDistance, SampledDistance(c.vPoint, c.fA, c.fB), 2e-4f);
    EXPECT_NEAR(fDistance, Length(vClosest - c.vPoint), 1e-5f);
  }
}

TEST(ClosestPointOnEllipseTest, TooFewStepsFailWithTheUnsetDistance) {
  Vector2f vClosest(0, 0);
  FLOAT fDistance = 0.0f;
  EXPECT_EQ(mthClosestPointOnEllipse(Vector2f(30.0f, 0.01f), 2.0f, 0.1f, 1e-10f, 1, vClosest, fDistance), -1);
  EXPECT_EQ(fDistance, -3e38f);
}

TEST(ClosestPointOnEllipseTest, TheNormalStepGoesOutwardsAndStraightUpOnTheShortAxis) {
  const Vector2f v = mthEllipseNormalStep(Vector2f(1.0f, 0.5f), 2.0f, 1.0f);
  EXPECT_FLOAT_EQ(v.x, 0.5f);
  EXPECT_FLOAT_EQ(v.y, 1.0f);
  EXPECT_EQ(mthEllipseNormalStep(Vector2f(0.0f, 0.4f), 2.0f, 1.0f).y, 1.0f);
  EXPECT_EQ(mthEllipseNormalStep(Vector2f(1e-7f, -0.4f), 2.0f, 1.0f).y, -1.0f);
  // The sign of zero is zero, with its own sign.
  const Vector2f vZero = mthEllipseNormalStep(Vector2f(0.0f, -0.0f), 2.0f, 1.0f);
  EXPECT_EQ(vZero.x, 0.0f);
  EXPECT_EQ(vZero.y, 0.0f);
  EXPECT_TRUE(std::signbit(vZero.y));
}
