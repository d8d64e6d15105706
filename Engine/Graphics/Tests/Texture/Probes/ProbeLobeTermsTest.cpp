/*
 * Checks the numeric edges of the two terms that weigh light for a probe texel: the lobe weight,
 * made from two directions, a band and a roughness, and the GGX term, which scales a colour. Most
 * cases use _vUp as the normal, so the expected values follow from simple dot products. Zero,
 * opposed and NaN inputs must come out as finite numbers, since one NaN would spread through any
 * sum it is added to.
 */
#include "Engine/Graphics/Texture/Probes/ProbeLobeTerms.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

const Vector3f _vUp(0, 0, 1);

TEST(ProbeLobeWeight, ALightAlongTheTexelWithFullRoughnessIsJustUnderOne) {
  // The band the baker passes for faces of these sizes.
  for (PIX pixSize : {32, 64, 128}) {
    // The angle is 90 degrees divided by the face size, about one texel's share of a cube face.
    // For 32 it is 2.8 degrees and the band is about 0.0012.
    const FLOAT fBand = 1.0f - std::cos(3.14159265f / (2.0f * (FLOAT)pixSize));
    const FLOAT fWeight = renProbeLobeWeight(_vUp, _vUp, fBand, 1.0f);
    EXPECT_LT(fWeight, 1.0f) << pixSize;
    EXPECT_GT(fWeight, 0.9999f) << pixSize;
  }
}

TEST(ProbeLobeWeight, AZeroBandOrAnOppositeLightWeighsNothing) {
  const Vector3f vSide = Normalize(Vector3f(1, 0, 1));
  EXPECT_EQ(renProbeLobeWeight(_vUp, vSide, 0.0f, 0.5f), 0.0f);
  EXPECT_EQ(renProbeLobeWeight(_vUp, _vUp, 0.0f, 1.0f), 0.0f);
  // N + L is zero: the half vector stays zero instead of turning into NaN.
  for (FLOAT fRoughness : {1e-10f, 0.3f, 1.0f}) {
    EXPECT_EQ(renProbeLobeWeight(_vUp, -_vUp, 0.05f, fRoughness), 0.0f) << fRoughness;
  }
}

TEST(ProbeLobeWeight, NeverNegativeAndFallsAwayFromTheLight) {
  const FLOAT fBand = 0.02f;
  // Starts above the weight of about one expected at angle 0, so the first step passes the
  // comparison below.
  FLOAT fLast = 2.0f;
  for (FLOAT fAngle = 0.0f; fAngle < 3.1f; fAngle += 0.1f) {
    const Vector3f vL(std::sin(fAngle), 0.0f, std::cos(fAngle));
    const FLOAT fWeight = renProbeLobeWeight(_vUp, vL, fBand, 0.5f);
    EXPECT_GE(fWeight, 0.0f) << fAngle;
    EXPECT_LE(fWeight, fLast + 1e-6f) << fAngle;
    fLast = fWeight;
  }
}

TEST(ProbeLobeTerms, NotANumberComesOutAsZero) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const Vector3f vNaN(fNaN, fNaN, fNaN);
  // NaN compares unequal to everything, itself included, so these equalities hold only if a real
  // zero comes back.
  EXPECT_EQ(renProbeLobeWeight(vNaN, _vUp, 0.05f, 0.5f), 0.0f);
  EXPECT_EQ(renProbeLobeWeight(_vUp, _vUp, fNaN, 0.5f), 0.0f);
  const Vector3f v = renProbeGGXTerm(vNaN, _vUp, _vUp, Vector3f(1, 1, 1), 0.5f);
  EXPECT_EQ(v.x, 0.0f);
}

TEST(ProbeGGXTerm, ALightAtOrBehindTheHorizonGivesNothing) {
  const Vector3f vColor(2, 3, 4);
  // The dot products with the normal are 0, about -0.71 and -1: on the horizon, below it and
  // straight behind.
  const Vector3f avLights[] = {Vector3f(1, 0, 0), Normalize(Vector3f(1, 0, -1)), -_vUp};
  for (const Vector3f &vL : avLights) {
    const Vector3f v = renProbeGGXTerm(_vUp, vL, vL, vColor, 0.25f);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
  }
}

TEST(ProbeGGXTerm, AllDirectionsAlongTheTexelGiveColourOverRoughness) {
  const Vector3f vColor(2, 3, 4);
  for (FLOAT fA : {0.125f, 0.25f, 1.0f}) {
    // With colour (2, 3, 4) and fA = 0.125 the result is (16, 24, 32).
    const Vector3f v = renProbeGGXTerm(_vUp, _vUp, _vUp, vColor, fA);
    EXPECT_FLOAT_EQ(v.x, 2.0f / fA) << fA;
    EXPECT_FLOAT_EQ(v.y, 3.0f / fA) << fA;
    EXPECT_FLOAT_EQ(v.z, 4.0f / fA) << fA;
  }
}

TEST(ProbeGGXTerm, OpposedLightAndViewLeaveAZeroHalfVector) {
  // V + L is zero: the half vector normalises to zero, so h = 0 and D = a;
  // v = 0 makes the view factor 1 / a.
  const Vector3f vL = Normalize(Vector3f(0, 1, 1)), vV = -vL;
  const Vector3f v = renProbeGGXTerm(_vUp, vL, vV, Vector3f(1, 1, 1), 0.5f);
  const FLOAT fL = Dot(_vUp, vL);
  EXPECT_TRUE(std::isfinite(v.x));
  // D = a and the view factor 1 / a cancel, which leaves the cosine times the light factor. With
  // fL about 0.7071 that is 0.7071 / (0.7071 + 0.1464), about 0.828.
  EXPECT_FLOAT_EQ(v.x, fL / (fL + 0.5f * (1.0f - fL)));
}

}  // namespace
