/*
 * Checks how light becomes spherical harmonics coefficients, from cube maps and from single
 * lights. The shc functions share one accumulator: a reset clears it, projections and directional
 * lights add to it, and shcGetAccumulator gives a pointer to the current sums, so a test has to
 * reset before it measures. The ProbeLights tests send a light through a CProbeBuilder and compare
 * the stored coefficients with those of an equivalent directional light added directly. The cone
 * of a spot is checked on SProbeLight itself, without coefficients.
 */
#include "Engine/Graphics/Tests/Texture/TextureTypesTest.h"
#include "Engine/Graphics/Texture/Probes/CubeFaces.h"
#include "Engine/Graphics/Texture/Probes/ProbeBuilder.h"
#include "Engine/Graphics/Texture/Probes/SphericalHarmonics.h"
#include "Engine/Base/Color/RGBE8.h"
#include <cmath>
#include <vector>

namespace {

class ShcProjection : public CTextureTypesTest {};

TEST_F(ShcProjection, UniformEnvironmentGivesItsRadianceInTheConstantTerm) {
  const PIX pixSize = 8;
  // 0xFF336699 without HDR: (0.2, 0.4, 0.6).
  std::vector<ULONG> aulFaces((size_t)6 * pixSize * pixSize, 0xFF336699UL);
  shcResetAccumulator();
  shcProjectCubeMap(aulFaces.data(), pixSize, pixSize, pixSize * pixSize, FALSE, 1.0f);
  const Vector4f *pv = shcGetAccumulator();
  EXPECT_NEAR(pv[0].x, 0.2f, 1e-5f);
  EXPECT_NEAR(pv[0].y, 0.4f, 1e-5f);
  EXPECT_NEAR(pv[0].z, 0.6f, 1e-5f);
  EXPECT_EQ(pv[0].w, 0.0f);
  // Equal light from everywhere has no direction, so what the faces add to the higher terms has to
  // cancel out.
  for (INDEX k = 1; k < SHC_COEFFICIENTS; k++) {
    EXPECT_NEAR(Length(pv[k]), 0.0f, 1e-5f) << k;
  }

  // The same radiance as RGBE, weighted by two, and added to what is there.
  const ULONG ulHDR = gfxEncodeRGBE8(0.5f, 0.5f, 0.5f);
  // The expected value uses the decoded colour, so rounding in the RGBE encoding does not count as
  // an error of the projection.
  FLOAT fR, fG, fB;
  gfxDecodeRGBE8(ulHDR, fR, fG, fB);
  std::vector<ULONG> aulHDR((size_t)6 * pixSize * pixSize, ulHDR);
  shcProjectCubeMap(aulHDR.data(), pixSize, pixSize, pixSize * pixSize, TRUE, 2.0f);
  // No reset came in between, so the pointer taken earlier now shows the sum of both projections,
  // about 0.2 + 2 * 0.5 = 1.2.
  EXPECT_NEAR(pv[0].x, 0.2f + 2 * fR, 1e-4f);
}

TEST_F(ShcProjection, OneBrightFaceLeansTheLinearTermsTowardsIt) {
  const PIX pixSize = 4;
  for (INDEX iFace = 0; iFace < CUBE_FACES; iFace++) {
    std::vector<ULONG> aulFaces((size_t)6 * pixSize * pixSize, 0xFF000000UL);
    std::fill_n(aulFaces.begin() + iFace * pixSize * pixSize, pixSize * pixSize, 0xFFFFFFFFUL);
    shcResetAccumulator();
    shcProjectCubeMap(aulFaces.data(), pixSize, pixSize, pixSize * pixSize, FALSE, 1.0f);
    const Vector4f *pv = shcGetAccumulator();
    // Coefficients 1, 2 and 3 carry the x, y and z lean. One channel is enough, because the bright
    // face is white.
    const Vector3f vLean(pv[1].x, pv[2].x, pv[3].x);
    const Vector3f vAxis = texCubeFaceVector(iFace, 0, 0);
    // A dot product of 0.99 allows about 8 degrees between the lean and the face's axis.
    EXPECT_GT(Dot(Normalize(vLean), vAxis), 0.99f) << iFace;
  }
}

TEST_F(ShcProjection, DistantLightFromAboveAddsTheExactTermsAndGivesItsColourFacingIt) {
  shcResetAccumulator();
  const Vector3f vC(1.0f, 2.0f, 0.5f);
  shcAddDirectionalLight(vC, Vector3f(0, 1, 0));
  const Vector4f *pv = shcGetAccumulator();
  // The sizes of the four nonzero terms add up to 1: 0.2353 + 0.4706 + 0.0735 + 0.2206. The two
  // negative ones belong to functions that are negative towards +Y, so evaluating there returns
  // the light's full colour.
  const FLOAT afExpected[SHC_COEFFICIENTS] = {0.2352944f, 0, 0.4705892f, 0, 0, 0, 0, -0.0735296f, -0.2205881f};
  for (INDEX k = 0; k < SHC_COEFFICIENTS; k++) {
    EXPECT_FLOAT_EQ(pv[k].x, afExpected[k] * vC.x) << k;
    EXPECT_FLOAT_EQ(pv[k].y, afExpected[k] * vC.y) << k;
    EXPECT_EQ(pv[k].w, 0.0f) << k;
  }
  const Vector3f vAt = shcEvaluate(pv, Vector3f(0, 1, 0));
  EXPECT_NEAR(vAt.x, vC.x, 1e-5f);
  EXPECT_NEAR(vAt.y, vC.y, 1e-5f);
  EXPECT_NEAR(vAt.z, vC.z, 1e-5f);
  // Every direction sums to the colour where the normal faces it.
  for (const Vector3f &vDir : {Vector3f(0, 0, 1), Normalize(Vector3f(1, -2, 3)), Normalize(Vector3f(-1, 1, 0))}) {
    shcResetAccumulator();
    shcAddDirectionalLight(Vector3f(1, 1, 1), vDir);
    EXPECT_NEAR(shcEvaluate(shcGetAccumulator(), vDir).x, 1.0f, 1e-5f);
  }
}

class ProbeLights : public CTextureTypesTest {};

// Coefficients of one light added through a builder without reflection.
std::vector<Vector4f> ProbeLightCoefficients(const SProbeLight &pl, const Vector3f &vProbe) {
  Ptr<CProbeResource> ppr = new (mdTypeOf<CProbeResource>()) CProbeResource;
  CProbeBuilder pb;
  pb.Setup(ppr.Get(), 4, vProbe, FALSE, FALSE);
  pb.AddLight(pl);
  pb.Finish();
  // The coefficients are copied out, because ppr gives up the resource when the function returns.
  return std::vector<Vector4f>(ppr->pr_avSHC, ppr->pr_avSHC + SHC_COEFFICIENTS);
}

std::vector<Vector4f> ProbeDirectCoefficients(const Vector3f &vColor, const Vector3f &vDirection) {
  shcResetAccumulator();
  shcAddDirectionalLight(vColor, vDirection);
  // A copy again: the next reset overwrites the accumulator.
  return std::vector<Vector4f>(shcGetAccumulator(), shcGetAccumulator() + SHC_COEFFICIENTS);
}

TEST_F(ProbeLights, OmniLightsFallOffWithDistanceAndOnTheProbeComeFromTheDefaultDirection) {
  SProbeLight pl;
  pl.pl_iKind = PLK_OMNI;
  pl.pl_vColor = Vector4f(4, 4, 4, 1);
  pl.pl_mPlacement.SetTranslation(Vector3f(0, 0, 2));
  // Colour 4 at distance 2 arrives as 4 / 2^2 = 1, from the direction of the light. The comparison
  // is exact, so both paths must do the same arithmetic.
  EXPECT_EQ(ProbeLightCoefficients(pl, Vector3f(0, 0, 0)), ProbeDirectCoefficients(Vector3f(1, 1, 1), Vector3f(0, 0, 1)));

  // This close there is no usable direction, and dividing by the squared distance would explode.
  // The colour therefore arrives undimmed.
  pl.pl_mPlacement.SetTranslation(Vector3f(0.000001f, 0, 0));
  EXPECT_EQ(ProbeLightCoefficients(pl, Vector3f(0, 0, 0)),
            ProbeDirectCoefficients(Vector3f(4, 4, 4), ren_vProbeDefaultLightDirection));

  // Too faint after the falloff, or not counted: nothing.
  const std::vector<Vector4f> avNone(SHC_COEFFICIENTS, Vector4f(0, 0, 0, 0));
  // The light is still practically on the probe, so 0.0009 is tested without falloff. The next
  // case starts at 1 and gets too faint by distance: 1 / 100^2 = 0.0001.
  pl.pl_vColor = Vector4f(0.0009f, 0, 0, 1);
  EXPECT_EQ(ProbeLightCoefficients(pl, Vector3f(0, 0, 0)), avNone);
  pl.pl_vColor = Vector4f(1, 1, 1, 1);
  pl.pl_mPlacement.SetTranslation(Vector3f(100, 0, 0));
  EXPECT_EQ(ProbeLightCoefficients(pl, Vector3f(0, 0, 0)), avNone);
  // At distance 1 the colour would arrive in full, so only pl_bCounts can be what stops it.
  pl.pl_mPlacement.SetTranslation(Vector3f(1, 0, 0));
  pl.pl_bCounts = FALSE;
  EXPECT_EQ(ProbeLightCoefficients(pl, Vector3f(0, 0, 0)), avNone);
}

TEST_F(ProbeLights, DistantLightsComeAlongTheirZAxisAndSpotsFadeAcrossTheirRim) {
  SProbeLight pl;
  pl.pl_iKind = PLK_DISTANT;
  pl.pl_vColor = Vector4f(1, 0.5f, 0.25f, 1);
  // Rotated so that its Z axis points along +X.
  pl.pl_mPlacement = Matrix34f(0, 0, 1, 5, 0, 1, 0, 5, -1, 0, 0, 5);
  // The Z axis is the third column, (1, 0, 0). The position (5, 5, 5) changes nothing, as a
  // distant light has no falloff.
  EXPECT_EQ(ProbeLightCoefficients(pl, Vector3f(0, 0, 0)),
            ProbeDirectCoefficients(Vector3f(1, 0.5f, 0.25f), Vector3f(1, 0, 0)));

  // A spot at (0, 0, 1) shining down -Z onto the probe, hot spot 60 degrees,
  // falloff 60 degrees more (outer cone 120 degrees): the cone factor by the
  // angle off its axis.
  pl.pl_iKind = PLK_SPOT;
  pl.pl_vColor = Vector4f(1, 1, 1, 1);
  pl.pl_mPlacement = Matrix34f::Identity();
  pl.pl_mPlacement.SetTranslation(Vector3f(0, 0, 1));
  pl.pl_fHotSpotAngle = (FLOAT)M_PI / 3;
  pl.pl_fFalloffWidth = (FLOAT)M_PI / 3;
  struct SSpotCase { FLOAT fOffAxisDegrees; FLOAT fCone; };
  // The fade is linear in the cosine, between the half angles of 30 and 60 degrees: (0.5 - 0.7071)
  // / (0.5 - 0.8660) = 0.566.
  const FLOAT fFade45 = (0.5f - std::cos((FLOAT)M_PI / 4)) / (0.5f - std::cos((FLOAT)M_PI / 6));
  for (const SSpotCase &sc : {SSpotCase{0, 1}, SSpotCase{20, 1}, SSpotCase{45, fFade45}, SSpotCase{70, 0}}) {
    const FLOAT fA = sc.fOffAxisDegrees * (FLOAT)M_PI / 180;
    // The probe moves on a circle of radius 1 around the spot, so the distance falloff stays 1 and
    // the colour is the cone factor alone.
    const Vector3f vProbe(std::sin(fA), 0, 1 - std::cos(fA));
    Vector3f vColor, vDir;
    // The call succeeds at 70 degrees too, where the colour is black; FALSE is not the sign for
    // being outside the cone.
    ASSERT_TRUE(pl.GetIncidence(vProbe, vColor, vDir));
    EXPECT_NEAR(vColor.x, sc.fCone, 1e-5f) << sc.fOffAxisDegrees;
    EXPECT_NEAR(Dot(vDir, Normalize(pl.pl_mPlacement.Translation() - vProbe)), 1.0f, 1e-5f);
  }
  // Another kind gives nothing.
  pl.pl_iKind = 7;
  Vector3f vColor, vDir;
  EXPECT_FALSE(pl.GetIncidence(Vector3f(0, 0, 0), vColor, vDir));
}

}  // namespace
