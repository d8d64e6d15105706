// Quads written in place: the four-lane half conversion against the
// one-float one over every exponent, and whole quads against vertices built
// one value at a time, the fallback for half subnormals included.
#include "Engine/Effects/Instances/ParticleQuadSink.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include <gtest/gtest.h>
#include <bit>
#include <cstring>
#include <vector>

namespace {

class ParticleQuadSink : public testing::Test {
protected:
  void SetUp() override {
    prtSetupParticleEffect(nullptr, nullptr);
    prtGetImmediateArrays().Clear();
  }
  void TearDown() override {
    prtSetupParticleEffect(nullptr, nullptr);
    prtRenderParticles();
    prtGetImmediateArrays().Clear();
  }
};

#if defined(__SSE2__)
// Whether a float would be a half subnormal (the lanes leave those out).
bool IsHalfSubnormal(ULONG ul) {
  const ULONG ulAbs = ul & 0x7FFFFFFFUL;
  return ulAbs > 0x33000000UL && ulAbs < 0x38800000UL;
}

// Four bit patterns through the lanes, each checked against the one-float
// conversion, and the lanes marked exactly where halves are subnormal.
void ExpectLanesMatch(const ULONG aul[4]) {
  const __m128 v = _mm_castsi128_ps(_mm_setr_epi32((int)aul[0], (int)aul[1], (int)aul[2], (int)aul[3]));
  int iSubnormals = 0;
  alignas(16) ULONG aulHalves[4];
  _mm_store_si128((__m128i *)aulHalves, prtFloatsToHalves(v, iSubnormals));
  for (INDEX k = 0; k < 4; k++) {
    ASSERT_EQ((iSubnormals >> k & 1) != 0, IsHalfSubnormal(aul[k])) << std::hex << aul[k];
    if (IsHalfSubnormal(aul[k])) continue;
    ASSERT_EQ(aulHalves[k], (ULONG)prtFloatToHalf(std::bit_cast<FLOAT>(aul[k]))) << std::hex << aul[k];
  }
}

TEST_F(ParticleQuadSink, FourLanesGiveTheHalvesOfTheOneFloatConversion) {
  // Every exponent with fractions at the edges of what a half keeps, both signs.
  const ULONG aulFractions[] = {0, 1, 0xFFF, 0x1000, 0x1001, 0x1FFF, 0x2000, 0x2001, 0x3000, 0x3FFFFF, 0x400000,
                                0x7FE000, 0x7FF000, 0x7FFFFF};
  for (ULONG ulExponent = 0; ulExponent < 256; ulExponent++) {
    for (ULONG ulFraction : aulFractions) {
      const ULONG ul = ulExponent << 23 | ulFraction;
      const ULONG aul[4] = {ul, ul | 0x80000000UL, ul ^ 0x1000, (ul | 0x80000000UL) ^ 0x155555};
      ExpectLanesMatch(aul);
    }
  }
  // And a spread of patterns of every kind.
  ULONG ulSeed = 12345;
  for (INDEX i = 0; i < 50000; i++) {
    ULONG aul[4];
    for (ULONG &ul : aul) {
      ulSeed = ulSeed * 1664525UL + 1013904223UL;
      ul = ulSeed;
    }
    ExpectLanesMatch(aul);
  }
}
#endif

TEST_F(ParticleQuadSink, QuadsWrittenInPlaceAreThoseBuiltValueByValue) {
  // Offsets of every kind: ordinary, zero, half subnormal, past the largest
  // half, not a number.
  const FLOAT fNaN = std::bit_cast<FLOAT>((ULONG)0x7FC00000);
  const Vector3f aavQuads[][4] = {
    {Vector3f(-1, 1, 0.5f), Vector3f(-1, -1, 0.5f), Vector3f(1, -1, 0.5f), Vector3f(1, 1, 0.5f)},
    {Vector3f(3, 3, 3), Vector3f(3, 3, 3), Vector3f(3, 3, 3), Vector3f(3, 3, 3)},
    {Vector3f(0, 1e-6f, 2e-7f), Vector3f(0, -1e-6f, 0), Vector3f(3e-6f, 0, 0), Vector3f(0, 0, -5e-8f)},
    {Vector3f(1e6f, 0, -7e5f), Vector3f(-1e6f, 0, 0), Vector3f(0, 1e6f, 0), Vector3f(0, 0, 9e5f)},
    {Vector3f(fNaN, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 1), Vector3f(2, 0, 1)},
  };
  const INDEX ctQuads = (INDEX)(sizeof(aavQuads) / sizeof(aavQuads[0]));
  const Vector2f avUV[4] = {Vector2f(0.25f, 0), Vector2f(0.25f, 0.5f), Vector2f(0.5f, 0.5f), Vector2f(0.5f, 0)};
  CParticleBatch &pb = prtGetImmediateArrays();
  // Something already in the arrays stays before the new quads.
  const Vector3f avFirst[4] = {Vector3f(7, 8, 9), Vector3f(7, 7, 9), Vector3f(8, 7, 9), Vector3f(8, 8, 9)};
  prtAddParticleCorners(avFirst, 0, 0x11223344UL, 0);
  ASSERT_EQ(pb.pb_avPositions.Count(), 4);
  SParticleQuadSink pqs;
  ASSERT_TRUE(prtBeginQuads(ctQuads, pqs));
  for (INDEX q = 0; q < ctQuads; q++) {
    const Vector3f *av = aavQuads[q];
    const Vector3f vCentre = ((av[0] + av[1]) + av[2] + av[3]) * 0.25f;
    prtWriteQuad(pqs, av, vCentre, avUV, 0x80FF00FFUL + q, 0x81000000UL + q);
  }
  // Nothing counts until the end.
  EXPECT_EQ(pb.pb_acolColors.Count(), 4);
  prtEndQuads(pqs);
  ASSERT_EQ(pb.pb_avPositions.Count(), 4 + ctQuads * 4);
  ASSERT_EQ(pb.pb_appPivots.Count(), 4 + ctQuads * 4);
  EXPECT_EQ(pb.pb_avPositions[0], Vector3f(7, 8, 9));
  for (INDEX q = 0; q < ctQuads; q++) {
    const Vector3f *av = aavQuads[q];
    const Vector3f vCentre = ((av[0] + av[1]) + av[2] + av[3]) * 0.25f;
    for (INDEX i = 0; i < 4; i++) {
      const INDEX iV = 4 + q * 4 + i;
      EXPECT_EQ(std::memcmp(&pb.pb_avPositions[iV], &av[i], sizeof(Vector3f)), 0) << q << " " << i;
      EXPECT_EQ(pb.pb_avTexCoords[iV], avUV[i]);
      EXPECT_EQ(pb.pb_acolColors[iV], 0x80FF00FFUL + q);
      EXPECT_EQ(pb.pb_acolIllumination[iV], 0x81000000UL + q);
      const Vector3f vOffset = vCentre - av[i];
      const UWORD auw[4] = {prtFloatToHalf(vOffset.x), prtFloatToHalf(vOffset.y), prtFloatToHalf(vOffset.z), 0x3C00};
      for (INDEX c = 0; c < 4; c++) EXPECT_EQ(pb.pb_appPivots[iV].pp_auwHalf[c], auw[c]) << q << " " << i << " " << c;
    }
  }
  // Subnormal halves came out as such, not as zeros.
  EXPECT_NE(pb.pb_appPivots[4 + 2 * 4 + 0].pp_auwHalf[1] & 0x7FFF, 0);
}

TEST_F(ParticleQuadSink, NoRoomWithoutOutputOrForNoQuads) {
  SParticleQuadSink pqs;
  EXPECT_FALSE(prtBeginQuads(0, pqs));
  EXPECT_FALSE(prtBeginQuads(-3, pqs));
  prtGetOutput() = SParticleOutput();
  EXPECT_FALSE(prtBeginQuads(10, pqs));
  EXPECT_EQ(pqs.pqs_ctRoom, 0);
  // Ending what did not begin changes nothing.
  prtEndQuads(pqs);
  prtSetupParticleEffect(nullptr, nullptr);
  EXPECT_EQ(prtGetImmediateArrays().pb_avPositions.Count(), 0);
}

}  // namespace
