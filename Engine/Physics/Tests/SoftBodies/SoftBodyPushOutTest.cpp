/*
 * Checks the soft bodies' geometry helpers as plain functions, with no world or bodies set up. One
 * test covers how a time step is divided into substeps; the others hand a point to a shape centred
 * on the origin and compare the returned vector, which carries an inside point to the surface. A
 * zero vector means no push: the point is outside, on the surface, or at a spot with no direction
 * to leave by.
 */
#include "Engine/Physics/SoftBodies/SoftBody.h"
#include "Engine/Physics/SoftBodies/SoftBodyPushOut.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

// The tolerance is absolute and per component. A NaN component fails too, since no comparison with
// NaN holds.
static void ExpectPush(const Vector3f &a, const Vector3f &b, FLOAT fEps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, fEps);
  EXPECT_NEAR(a.y, b.y, fEps);
  EXPECT_NEAR(a.z, b.z, fEps);
}

TEST(SoftBodySubSteps, StepsAreCutIntoSubStepsOfAtMostAHundredth) {
  // The count rounds up: 0.025 needs three substeps, while exactly 0.01 stays at one. Zero,
  // negative and NaN steps give none, and a huge step stops at 1000.
  const struct { FLOAT fStep; INDEX ctExpected; } acases[] = {
    {0.025f, 3}, {0.01f, 1}, {0.0f, 0}, {0.035f, 4}, {0.001f, 1}, {-0.5f, 0},
    {std::numeric_limits<FLOAT>::quiet_NaN(), 0}, {1e30f, 1000},
  };
  for (const auto &c : acases) EXPECT_EQ(phySoftBodySubStepCount(c.fStep), c.ctExpected) << c.fStep;
}

static const Matrix33f _mPushIdentity = mthQuaternionToMatrix(Quaternion::Identity());

TEST(SoftBodyPushOut, SphereMovesInsidePointsToTheSurfaceAndLeavesTheCentre) {
  ExpectPush(phyPushOutOfSphere(Vector3f(0, 0, 0), 1.0f), Vector3f(0, 0, 0));
  // The push is radius less distance, along the offset: 1 - 0.25 = 0.75.
  ExpectPush(phyPushOutOfSphere(Vector3f(0, 0.25f, 0), 1.0f), Vector3f(0, 0.75f, 0));
  // Nearer than 0.001 the offset is scaled as if it were 0.001 long.
  ExpectPush(phyPushOutOfSphere(Vector3f(0.0005f, 0, 0), 1.0f), Vector3f(0.4995f, 0, 0));
  ExpectPush(phyPushOutOfSphere(Vector3f(0, 0, 1.0f), 1.0f), Vector3f(0, 0, 0));
  ExpectPush(phyPushOutOfSphere(Vector3f(2, 0, 0), 1.0f), Vector3f(0, 0, 0));
}

TEST(SoftBodyPushOut, BoxPushesAlongTheLeastPenetratedAxis) {
  const Vector3f vHalf(1, 2, 3);
  // x is the least penetrated; on its centre plane the push is zero.
  ExpectPush(phyPushOutOfBox(Vector3f(0, 0, 0), _mPushIdentity, vHalf), Vector3f(0, 0, 0));
  ExpectPush(phyPushOutOfBox(Vector3f(-0.5f, 0, 0), _mPushIdentity, vHalf), Vector3f(-0.5f, 0, 0));
  // Depths are 1 in x, 0.1 in y and 3 in z, so y wins although x has the smallest half size.
  ExpectPush(phyPushOutOfBox(Vector3f(0, 1.9f, 0), _mPushIdentity, vHalf), Vector3f(0, 0.1f, 0));
  ExpectPush(phyPushOutOfBox(Vector3f(0.2f, 0, -2.95f), _mPushIdentity, vHalf), Vector3f(0, 0, -0.05f));
  ExpectPush(phyPushOutOfBox(Vector3f(1.0f, 0, 0), _mPushIdentity, vHalf), Vector3f(0, 0, 0));
  // A box turned 90 degrees about y has its x half size along world z.
  const Matrix33f mTurned = mthQuaternionToMatrix(Quaternion(0, 0.70710678f, 0, 0.70710678f));
  // Unturned, this point would lie on the centre plane of x and get no push; a z push of 1 - 0.5
  // shows that the rotation counts.
  const Vector3f v = phyPushOutOfBox(Vector3f(0, 0, 0.5f), mTurned, vHalf);
  EXPECT_NEAR(std::fabs(v.z), 0.5f, 1e-5f);
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
}

TEST(SoftBodyPushOut, CapsulePushesFromItsAxisOrItsRoundEnds) {
  // Radius 0.5, half height 2: the straight part runs from -1.5 to 1.5.
  ExpectPush(phyPushOutOfCapsule(Vector3f(0, 1.0f, 0), _mPushIdentity, 0.5f, 2.0f), Vector3f(0, 0, 0));
  ExpectPush(phyPushOutOfCapsule(Vector3f(0.25f, 0, 0), _mPushIdentity, 0.5f, 2.0f), Vector3f(0.25f, 0, 0));
  // 0.25 past the end of the straight part, so the round end pushes 0.5 - 0.25 along the axis.
  ExpectPush(phyPushOutOfCapsule(Vector3f(0, 1.75f, 0), _mPushIdentity, 0.5f, 2.0f), Vector3f(0, 0.25f, 0));
  ExpectPush(phyPushOutOfCapsule(Vector3f(0, -1.75f, 0), _mPushIdentity, 0.5f, 2.0f), Vector3f(0, -0.25f, 0));
  ExpectPush(phyPushOutOfCapsule(Vector3f(0.6f, 0, 0), _mPushIdentity, 0.5f, 2.0f), Vector3f(0, 0, 0));
  ExpectPush(phyPushOutOfCapsule(Vector3f(0, 2.1f, 0), _mPushIdentity, 0.5f, 2.0f), Vector3f(0, 0, 0));
}

TEST(SoftBodyPushOut, CylinderPushesTheShallowerWay) {
  // Radius 1, half height 2.
  ExpectPush(phyPushOutOfCylinder(Vector3f(0, 1.9f, 0.5f), _mPushIdentity, 1.0f, 2.0f), Vector3f(0, 0.1f, 0));
  ExpectPush(phyPushOutOfCylinder(Vector3f(0, -1.9f, 0.5f), _mPushIdentity, 1.0f, 2.0f), Vector3f(0, -0.1f, 0));
  // The side is 0.2 away and the cap 2, so the push is radial.
  ExpectPush(phyPushOutOfCylinder(Vector3f(0.8f, 0, 0), _mPushIdentity, 1.0f, 2.0f), Vector3f(0.2f, 0, 0));
  ExpectPush(phyPushOutOfCylinder(Vector3f(1.0f, 0, 0), _mPushIdentity, 1.0f, 2.0f), Vector3f(0, 0, 0));
  ExpectPush(phyPushOutOfCylinder(Vector3f(0, 2.0f, 0), _mPushIdentity, 1.0f, 2.0f), Vector3f(0, 0, 0));
  // On the axis, with the caps farther than the side, nothing is finite to
  // divide by: no push rather than a NaN.
  const Vector3f v = phyPushOutOfCylinder(Vector3f(0, 0, 0), _mPushIdentity, 1.0f, 2.0f);
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  ExpectPush(v, Vector3f(0, 0, 0));
}
