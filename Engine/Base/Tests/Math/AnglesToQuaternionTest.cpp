// Euler angles to quaternion: the values it has always given, and the
// product of the three turns it stands for.

#include "Engine/Base/Math/Algebra/Euler.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

struct SAnglesCase {
  Vector3f ac_vAngles;
  Quaternion ac_qExpected;
};

// Results of the conversion as it stood before it was made inline; the
// largest angles go through the C library's long range reduction.
const SAnglesCase _aacKnown[] = {
  {{0x0p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x1p+0}},
  {{-0x0p+0, 0x0p+0, -0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x1p+0}},
  {{0x1.921fb6p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x1.6a09e6p-1, 0x0p+0, 0x1.6a09e6p-1}},
  {{0x0p+0, 0x1.921fb6p+0, 0x0p+0}, {0x1.6a09e6p-1, 0x0p+0, 0x0p+0, 0x1.6a09e6p-1}},
  {{0x0p+0, 0x0p+0, 0x1.921fb6p+0}, {0x0p+0, 0x0p+0, 0x1.6a09e6p-1, 0x1.6a09e6p-1}},
  {{0x1.921fb6p+1, -0x1.921fb6p+1, 0x1.921fb6p+1}, {-0x1.777a5ep-25, -0x1.777a5ap-25, -0x1.777a5ap-25, -0x1p+0}},
  {{0x1.333334p-2, -0x1.99999ap-3, 0x1.99999ap-4}, {-0x1.75619ep-4, 0x1.3a3e66p-3, 0x1.066faep-4, 0x1.f6b5dap-1}},
  {{-0x1.4p+1, 0x1.333334p+0, -0x1.8p+1}, {0x1.96753cp-1, 0x1.f48294p-4, -0x1.c6061p-3, 0x1.1b1638p-1}},
  {{0x1.0c6f7ap-20, -0x1.421f6p-22, 0x1.5798eep-26}, {-0x1.421f6p-23, 0x1.0c6f7ap-21, 0x1.579996p-27, 0x1p+0}},
  {{0x1.921fb6p+2, -0x1.921fb6p+0, 0x1.2d97c8p+2}, {-0x1p-1, -0x1.fffffcp-2, -0x1.fffffcp-2, 0x1p-1}},
  {{0x1.92p+6, -0x1.f48p+7, 0x1.08p+5}, {-0x1.67441p-2, 0x1.7f7112p-2, -0x1.3ba3acp-1, -0x1.31c34ap-1}},
  {{-0x1.d4cp+14, 0x1.81cd6cp+13, -0x1.cp+2}, {0x1.ccc8d4p-2, -0x1.6d5d14p-1, -0x1.6227b8p-3, -0x1.0441d4p-1}},
  {{0x1.e848p+19, -0x1.312dp+25, 0x1.65a0bcp+31}, {0x1.987bfcp-2, -0x1.4b048ep-1, 0x1.2511ap-1, 0x1.3c04dep-2}},
};

// Within one unit in the last place: what a different C library's sine may
// give; the same library gives the same bits.
void ExpectWithinOneUlp(FLOAT fActual, FLOAT fExpected) {
  const FLOAT fUlp = std::nextafter(std::fabs(fExpected), INFINITY) - std::fabs(fExpected);
  EXPECT_LE(std::fabs(fActual - fExpected), fUlp) << std::hexfloat << fActual << " vs " << fExpected;
}

}  // namespace

TEST(AnglesToQuaternion, GivesTheValuesItGaveBefore) {
  for (const SAnglesCase &ac : _aacKnown) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << ac.ac_vAngles.x << ", " << ac.ac_vAngles.y << ", "
                                    << ac.ac_vAngles.z);
    const Quaternion q = mthAnglesToQuaternion(ac.ac_vAngles);
    ExpectWithinOneUlp(q.x, ac.ac_qExpected.x);
    ExpectWithinOneUlp(q.y, ac.ac_qExpected.y);
    ExpectWithinOneUlp(q.z, ac.ac_qExpected.z);
    ExpectWithinOneUlp(q.w, ac.ac_qExpected.w);
  }
  // Not a number in, not a number out.
  EXPECT_TRUE(std::isnan(mthAnglesToQuaternion(Vector3f(NAN, 0, 0)).w));
}

// q = qH * qP * qB with the half-angle turns about Y, X and Z: the written-out
// form does the same single-precision operations, so the bits agree.
TEST(AnglesToQuaternion, IsTheProductOfHeadingPitchAndBank) {
  for (FLOAT fH = -7.0f; fH <= 7.0f; fH += 0.73f) {
    for (FLOAT fP = -3.5f; fP <= 3.5f; fP += 0.61f) {
      for (FLOAT fB = -7.0f; fB <= 7.0f; fB += 0.89f) {
        const Quaternion qH(0, std::sin(fH * 0.5f), 0, std::cos(fH * 0.5f));
        const Quaternion qP(std::sin(fP * 0.5f), 0, 0, std::cos(fP * 0.5f));
        const Quaternion qB(0, 0, std::sin(fB * 0.5f), std::cos(fB * 0.5f));
        const Quaternion qExpected = (qH * qP) * qB;
        const Quaternion q = mthAnglesToQuaternion(Vector3f(fH, fP, fB));
        ASSERT_TRUE(q.x == qExpected.x && q.y == qExpected.y && q.z == qExpected.z && q.w == qExpected.w)
          << fH << ", " << fP << ", " << fB;
      }
    }
  }
}
