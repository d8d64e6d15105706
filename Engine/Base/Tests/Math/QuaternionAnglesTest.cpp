// Euler angles of rotation quaternions.

#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include <gtest/gtest.h>
#include <numbers>
#include <cmath>

TEST(QuaternionAngles, AnglesComeBackFromTheirQuaternion) {
  // The pitch of -1.5 is still about 0.07 away from straight down, so heading and bank can be told
  // apart.
  const Vector3f aAngles[] = {{0.3f, -0.2f, 0.1f}, {-2.5f, 1.2f, -3.0f}, {0, 0, 0}, {3.0f, -1.5f, 0.7f}};
  for (const Vector3f &v : aAngles) {
    const Vector3f vBack = mthQuaternionToAngles(mthAnglesToQuaternion(v));
    EXPECT_NEAR(vBack.x, v.x, 2e-5f);
    EXPECT_NEAR(vBack.y, v.y, 2e-5f);
    EXPECT_NEAR(vBack.z, v.z, 2e-5f);
  }
}

TEST(QuaternionAngles, StraightUpGivesTheWholeTurnToTheHeading) {
  const FLOAT fHalfPi = std::numbers::pi_v<FLOAT> * 0.5f;
  for (FLOAT fPitch : {fHalfPi, -fHalfPi}) {
    // With no bank to fold in, the heading must come back as 0.4 both looking up and looking down.
    const Vector3f v = mthQuaternionToAngles(mthAnglesToQuaternion(Vector3f(0.4f, fPitch, 0.0f)));
    EXPECT_NEAR(v.x, 0.4f, 1e-3f);
    EXPECT_NEAR(v.y, fPitch, 1e-3f);
    EXPECT_EQ(v.z, 0.0f);
  }
}

// Within 0.001 of straight up or down the bank goes into the heading: the
// angles still give the same rotation. Farther away the bank is kept.
TEST(QuaternionAngles, NearlyStraightUpFoldsTheBankIntoTheHeading) {
  const FLOAT fHalfPi = std::numbers::pi_v<FLOAT> * 0.5f;
  // The pitches lie at half the folding distance and at ten times it, on both sides.
  const struct {
    FLOAT fPitch;
    BOOL bFolded;
  } aCases[] = {
    {fHalfPi - 0.0005f, TRUE},
    {-fHalfPi + 0.0005f, TRUE},
    {fHalfPi - 0.01f, FALSE},
    {-fHalfPi + 0.01f, FALSE},
  };
  for (const auto &c : aCases) {
    const Quaternion q = mthAnglesToQuaternion(Vector3f(0.4f, c.fPitch, 0.3f));
    const Vector3f v = mthQuaternionToAngles(q);
    const Quaternion qBack = mthAnglesToQuaternion(v);
    // Folding changes the angles, so the rotations are compared instead. The absolute value is
    // taken because q and -q are the same rotation; a tolerance of 1e-5 here allows a turn of
    // about 0.009 radians.
    const FLOAT fDot = q.x * qBack.x + q.y * qBack.y + q.z * qBack.z + q.w * qBack.w;
    EXPECT_NEAR(std::fabs(fDot), 1.0f, 1e-5f) << c.fPitch;
    // Wide enough for a folded pitch that is off by the 0.0005 to straight up or down.
    EXPECT_NEAR(v.y, c.fPitch, 1e-3f) << c.fPitch;
    if (c.bFolded) {
      EXPECT_EQ(v.z, 0.0f) << c.fPitch;
    } else {
      EXPECT_NEAR(v.z, 0.3f, 1e-3f) << c.fPitch;
    }
  }
}
