// Blending rotations and placements the shorter way round.

#include "Engine/Base/Math/Algebra/PlacementLerp.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <gtest/gtest.h>
#include <numbers>

namespace {
constexpr FLOAT kPi = std::numbers::pi_v<FLOAT>;

void ExpectSameRotation(const Quaternion &qA, const Quaternion &qB, FLOAT fTolerance) {
  // q and -q are the same rotation.
  EXPECT_NEAR(std::fabs(Dot(qA, qB)), 1.0f, fTolerance);
}
}  // namespace

TEST(PlacementLerp, HalfWayBetweenTwoTurnsIsTheHalfTurnAndStaysUnit) {
  const Quaternion q0 = Quaternion::Identity();
  const Quaternion q1 = mthAxisAngleToQuaternion(0, 1, 0, kPi * 0.5f);
  const Quaternion qHalf = mthSlerpShorter(q0, q1, 0.5f);
  ExpectSameRotation(qHalf, mthAxisAngleToQuaternion(0, 1, 0, kPi * 0.25f), 1e-6f);
  EXPECT_NEAR(Length(qHalf), 1.0f, 1e-6f);
  ExpectSameRotation(mthSlerpShorter(q0, q1, 0.0f), q0, 1e-6f);
  ExpectSameRotation(mthSlerpShorter(q0, q1, 1.0f), q1, 1e-6f);
}

// The same rotation written negated must not make the blend go the long
// way round: half way to -identity is the identity, not a half turn.
TEST(PlacementLerp, NegatedTargetTakesTheShorterWay) {
  const Quaternion q0 = mthAxisAngleToQuaternion(1, 0, 0, 0.2f);
  const Quaternion q1 = -mthAxisAngleToQuaternion(1, 0, 0, 1.0f);
  ExpectSameRotation(mthSlerpShorter(q0, q1, 0.5f), mthAxisAngleToQuaternion(1, 0, 0, 0.6f), 1e-6f);
}

// Rotations closer than a cosine of 0.99 blend linearly, unnormalised.
TEST(PlacementLerp, NearRotationsBlendLinearly) {
  const Quaternion q0 = Quaternion::Identity();
  const Quaternion q1 = mthAxisAngleToQuaternion(0, 0, 1, 0.1f);
  const Quaternion q = mthSlerpShorter(q0, q1, 0.5f);
  const Quaternion qLinear = (q0 + q1) * 0.5f;
  EXPECT_FLOAT_EQ(q.z, qLinear.z);
  EXPECT_FLOAT_EQ(q.w, qLinear.w);
  EXPECT_LT(Length(q), 1.0f);
  EXPECT_NEAR(Length(mthNormalizeOrIdentity(q)), 1.0f, 1e-6f);
  EXPECT_EQ(mthNormalizeOrIdentity(Quaternion(0, 0, 0, 0)), Quaternion::Identity());
}

TEST(PlacementLerp, PlacementPositionMovesLinearly) {
  const QuatVect qv0(Quaternion::Identity(), Vector3f(0, 0, 0));
  const QuatVect qv1(mthAxisAngleToQuaternion(0, 1, 0, 2.0f), Vector3f(4, -2, 8));
  const QuatVect qv = mthLerpPlacement(qv0, qv1, 0.25f);
  EXPECT_FLOAT_EQ(qv.v.x, 1.0f);
  EXPECT_FLOAT_EQ(qv.v.y, -0.5f);
  EXPECT_FLOAT_EQ(qv.v.z, 2.0f);
  ExpectSameRotation(qv.q, mthAxisAngleToQuaternion(0, 1, 0, 0.5f), 1e-6f);
}
