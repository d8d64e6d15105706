// Euler angles of rotation quaternions.

#include "Engine/Base/Math/QuaternionAngles.h"
#include "Engine/Base/Math/Euler.h"
#include <gtest/gtest.h>
#include <numbers>

TEST(QuaternionAngles, AnglesComeBackFromTheirQuaternion) {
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
    const Vector3f v = mthQuaternionToAngles(mthAnglesToQuaternion(Vector3f(0.4f, fPitch, 0.0f)));
    EXPECT_NEAR(v.x, 0.4f, 1e-3f);
    EXPECT_NEAR(v.y, fPitch, 1e-3f);
    EXPECT_EQ(v.z, 0.0f);
  }
}
