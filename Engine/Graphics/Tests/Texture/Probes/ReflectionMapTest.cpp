/*
 * Checks the level chains of reflection cube maps: level sizes and roughness, nearest-texel
 * lookup, filtering, added highlights and the division by ambient light. The texels lie in one
 * flat RGBE block in which a face holds its whole chain, largest level first, before the next face
 * begins. Some tests run the chain functions on such a block directly. Others drive a
 * CProbeBuilder through Setup, the cube map, the lights and, for a full bake, Finish, then read
 * GetFaces or the resource's texture. Two reference hashes pin exact bytes, so a change in
 * arithmetic or rounding shows up there.
 */
#include "Engine/Graphics/Tests/Texture/TextureTypesTest.h"
#include "Engine/Graphics/Texture/Probes/CubeFaces.h"
#include "Engine/Graphics/Texture/Probes/ProbeBuilder.h"
#include "Engine/Graphics/Texture/Probes/ReflectionMap.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include <cmath>
#include <vector>

namespace {

class ReflectionMap : public CTextureTypesTest {};

TEST_F(ReflectionMap, ChainShapeAndRoughnessOfEachLevel) {
  // Edges of 32, 16, 8, 4, 2 and 1 make six levels. Level 2 starts behind the 1024 texels of level
  // 0 and the 256 of level 1, at 1280.
  const SCubeChain cc(32);
  EXPECT_EQ(cc.cc_ctLevels, 6);
  EXPECT_EQ(cc.cc_ctFaceTexels, 1024 + 256 + 64 + 16 + 4 + 1);
  EXPECT_EQ(cc.LevelOffset(2), 1024 + 256);
  // From level 1 on these values fit (iLevel / (ctLevels - 2))^5, capped at 1: of six levels,
  // level 2 has (2/4)^5 = 0.03125 and level 4 reaches 1. Level 0 has a tiny roughness rather than
  // zero.
  const FLOAT afExpected[6] = {1e-10f, 0.0009766f, 0.03125f, 0.2373f, 1.0f, 1.0f};
  for (INDEX iLevel = 0; iLevel < 6; iLevel++) {
    // The tolerance scales with the expected value, because a fixed one would let almost anything
    // pass for the 1e-10 of level 0.
    EXPECT_NEAR(texProbeLevelRoughness(iLevel, cc.cc_ctLevels), afExpected[iLevel], afExpected[iLevel] * 1e-3f)
      << iLevel;
  }
  EXPECT_EQ(SCubeChain(0).cc_ctFaceTexels, 0);
  EXPECT_EQ(SCubeChain(1).cc_ctLevels, 1);
  EXPECT_EQ(texProbeLevelRoughness(1, 2), 1.0f);
}

// With two levels the divisor ctLevels - 2 of the roughness curve is 0, so this end needs its own
// check. With three levels it is 1 and level 1 is already fully rough; with four, level 1 has
// (1/2)^5 = 0.03125.
TEST_F(ReflectionMap, ShortChainsKeepAMirrorOnTopAndFullRoughnessBelow) {
  struct SCase {
    INDEX iLevel, ctLevels;
    FLOAT fRoughness;
  } const aCases[] = {
    {0, 1, 1e-10f}, {0, 2, 1e-10f}, {1, 2, 1.0f}, {0, 3, 1e-10f}, {1, 3, 1.0f}, {2, 3, 1.0f}, {1, 4, 0.03125f},
  };
  for (const SCase &c : aCases) {
    EXPECT_FLOAT_EQ(texProbeLevelRoughness(c.iLevel, c.ctLevels), c.fRoughness) << c.iLevel << " of " << c.ctLevels;
  }
}

TEST_F(ReflectionMap, EveryTexelCentreSamplesItself) {
  for (PIX n : {1, 2, 4, 8}) {
    std::vector<ULONG> aul((size_t)6 * n * n);
    // Each texel holds its own index, so a wrong face, row or column shows as a different number.
    // For n = 4, face 2, row 1, column 3 the lookup must return 2 * 16 + 1 * 4 + 3 = 39.
    for (size_t i = 0; i < aul.size(); i++) aul[i] = (ULONG)i;
    for (INDEX iFace = 0; iFace < CUBE_FACES; iFace++) {
      for (PIX i = 0; i < n; i++) {
        for (PIX m = 0; m < n; m++) {
          // The half texel aims at the centre; on a texel's edge, rounding could tip the lookup
          // into the neighbour.
          const Vector3f v = mthCubeFaceDirection(iFace, (m + 0.5f) / n, (i + 0.5f) / n);
          EXPECT_EQ(texSampleCubeNearest(aul.data(), (SQUAD)n * n, n, v), (ULONG)(iFace * n * n + i * n + m))
            << n << " " << iFace << " " << i << " " << m;
        }
      }
    }
  }
  // A zero direction still lands on a texel.
  const ULONG aulOne[6] = {1, 2, 3, 4, 5, 6};
  // The value 4 sits at index 3, so with one texel per face the zero direction resolves to face 3.
  EXPECT_EQ(texSampleCubeNearest(aulOne, 1, 1, Vector3f(0, 0, 0)), 4u);
}

// Six faces of a x a RGBE texels, each a pattern of its own.
std::vector<ULONG> ReflectionTestFaces(PIX pixSize) {
  std::vector<ULONG> aul((size_t)6 * pixSize * pixSize);
  // The seed is fixed, so calls with the same size return the same texels. The comparison of two
  // bakes and the reference hash of a whole bake depend on that.
  SRandomState rs = {12345, 678};
  for (ULONG &ul : aul) ul = gfxEncodeRGBE8(mthRndFOf(rs) * 4, mthRndFOf(rs), mthRndFOf(rs) * 0.5f);
  return aul;
}

std::vector<ULONG> ReflectionTestBake(CProbeResource *ppr, const std::vector<ULONG> &aulFaces, PIX pixSize) {
  CProbeBuilder pb;
  pb.Setup(ppr, pixSize, Vector3f(0, 0, 0), TRUE, TRUE);
  pb.AddCubeMap(aulFaces.data());
  SProbeLight pl;
  // The third column is the placement's Z axis, here (0, -1, 0); the translation is zero, which
  // puts the light at the probe's own position.
  pl.pl_mPlacement = Matrix34f(1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0);
  pb.AddLight(pl);
  pb.Finish();
  return pb.GetFaces();
}

TEST_F(ReflectionMap, TwoBakesGiveTheSameBytesAndTheSmallestLevelsAgree) {
  const std::vector<ULONG> aulFaces = ReflectionTestFaces(8);
  Ptr<CProbeResource> ppr1 = new (mdTypeOf<CProbeResource>()) CProbeResource;
  Ptr<CProbeResource> ppr2 = new (mdTypeOf<CProbeResource>()) CProbeResource;
  const std::vector<ULONG> aul1 = ReflectionTestBake(ppr1.Get(), aulFaces, 8);
  const std::vector<ULONG> aul2 = ReflectionTestBake(ppr2.Get(), aulFaces, 8);
  EXPECT_EQ(aul1, aul2);
  const SCubeChain cc(8);
  // For size 8 a face has 64 + 16 + 4 + 1 = 85 texels, so its 1 x 1 level is at 84 and that of
  // face 1 at 85 + 84 = 169.
  const SQUAD sqLast = cc.LevelOffset(cc.cc_ctLevels - 1);
  for (INDEX iFace = 1; iFace < CUBE_FACES; iFace++) {
    EXPECT_EQ(aul1[iFace * cc.cc_ctFaceTexels + sqLast], aul1[sqLast]) << iFace;
  }
  EXPECT_NE(aul1[sqLast], 0u);
  // The stored textures hold the same chains.
  ASSERT_NE(ppr1->pr_ptxEnvReflection.Get(), nullptr);
  EXPECT_EQ(ppr1->pr_ptxEnvReflection->GetWidth(), 8);
  EXPECT_EQ(ppr1->pr_ptxEnvReflection->GetFormat(), TXF_RGBE8);
  const UBYTE *pub1 = ppr1->pr_ptxEnvReflection->LockPixels(TEX_LOCK_READ);
  const UBYTE *pub2 = ppr2->pr_ptxEnvReflection->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pub1, nullptr);
  ASSERT_NE(pub2, nullptr);
  // The locked pixels are compared as one run, so the texture must keep the faces and levels in
  // the same order as the builder's block, without padding.
  EXPECT_EQ(memcmp(pub1, aul1.data(), aul1.size() * 4), 0);
  EXPECT_EQ(memcmp(pub1, pub2, aul1.size() * 4), 0);
}

TEST_F(ReflectionMap, FilteredLevelsAverageTheEnvironment) {
  // A uniform environment stays uniform at every roughness.
  const ULONG ulGrey = gfxEncodeRGBE8(0.5f, 0.5f, 0.5f);
  const SCubeChain cc(8);
  // Only the 64 texels of level 0 are filled on each face. The smaller levels start at zero, so
  // one that the filter skips fails the comparison below.
  std::vector<ULONG> aul((size_t)cc.BlockTexels(), 0);
  for (INDEX iFace = 0; iFace < CUBE_FACES; iFace++) std::fill_n(aul.begin() + iFace * cc.cc_ctFaceTexels, 64, ulGrey);
  texFilterReflectionLevels(aul.data(), cc);
  for (ULONG ul : aul) EXPECT_EQ(ul, ulGrey);
}

TEST_F(ReflectionMap, LightOppositeATexelAddsNothingToIt) {
  const ULONG ulGrey = gfxEncodeRGBE8(0.25f, 0.25f, 0.25f);
  const SCubeChain cc(2);
  Ptr<CProbeResource> ppr = new (mdTypeOf<CProbeResource>()) CProbeResource;
  CProbeBuilder pb;
  pb.Setup(ppr.Get(), 2, Vector3f(0, 0, 0), FALSE, TRUE);
  std::vector<ULONG> aulFaces(6 * 4, ulGrey);
  pb.AddCubeMap(aulFaces.data());
  // This must be a copy, taken before the light is added, or there would be nothing left to
  // compare with.
  const std::vector<ULONG> aulBefore = pb.GetFaces();
  // The light comes from opposite the top-left texel of +X (corner direction).
  const Vector3f vTexel = Normalize(mthCubeFaceDirection(CUBE_POSX, 0, 0));
  // The direction points towards the light. The colour is far above the 0.25 of the environment,
  // so that a brightened texel changes its encoded value.
  pb.AddLightToReflection(Vector3f(10, 10, 10), -vTexel);
  const std::vector<ULONG> &aulAfter = pb.GetFaces();
  EXPECT_EQ(aulAfter[0], aulBefore[0]);
  // Texels turned towards the light do brighten.
  INDEX ctChanged = 0;
  for (size_t i = 0; i < aulAfter.size(); i++) ctChanged += aulAfter[i] != aulBefore[i];
  EXPECT_GT(ctChanged, 0);
}

// FNV-1a over the texels' bytes.
static ULONG ReflectionBlockHash(const std::vector<ULONG> &aul) {
  // The bytes are taken by shifting, lowest first, so the hash does not depend on the byte order
  // of the machine. The product is meant to wrap at 32 bits.
  ULONG ulHash = 2166136261u;
  for (ULONG ul : aul) {
    for (INDEX i = 0; i < 4; i++) ulHash = (ulHash ^ ((ul >> (8 * i)) & 0xFF)) * 16777619u;
  }
  return ulHash;
}

TEST_F(ReflectionMap, GlossyHighlightsKeepTheirReferenceBytes) {
  // Lights from several sides, one straight along a face axis, on a dim
  // environment; every level of 2 x 2 and above takes them.
  Ptr<CProbeResource> ppr = new (mdTypeOf<CProbeResource>()) CProbeResource;
  CProbeBuilder pb;
  pb.Setup(ppr.Get(), 16, Vector3f(0, 0, 0), FALSE, TRUE);
  std::vector<ULONG> aulFaces(6 * 16 * 16, gfxEncodeRGBE8(0.05f, 0.04f, 0.03f));
  pb.AddCubeMap(aulFaces.data());
  pb.AddLightToReflection(Vector3f(3, 2, 1), Normalize(Vector3f(1, 2, 3)));
  pb.AddLightToReflection(Vector3f(0.5f, 4, 0.25f), Vector3f(0, 0, -1));
  pb.AddLightToReflection(Vector3f(1, 1, 8), Normalize(Vector3f(-3, 0.5f, -1)));
  // Finish is not called before this, so the hash covers the block as the three lights left it.
  // Lights, order and size are all part of the number.
  EXPECT_EQ(ReflectionBlockHash(pb.GetFaces()), 791487970u);
  // A whole bake: filtered levels, a light, the ambient division.
  Ptr<CProbeResource> pprBake = new (mdTypeOf<CProbeResource>()) CProbeResource;
  EXPECT_EQ(ReflectionBlockHash(ReflectionTestBake(pprBake.Get(), ReflectionTestFaces(8), 8)), 3504064449u);
}

TEST_F(ReflectionMap, DividingByAZeroAmbientChannelGivesTheLargestValueOrZero) {
  const SCubeChain cc(2);
  std::vector<ULONG> aul((size_t)cc.BlockTexels(), gfxEncodeRGBE8(1.0f, 0.0f, 2.0f));
  // Red is 1 / 0 and becomes the largest value, green is 0 / 0 and becomes 0. Blue is 2 / 2 = 1,
  // but with red above 30000 one step of the shared exponent is more than 100, so blue rounds to
  // 0.
  texDivideReflectionByAmbient(aul.data(), cc, Vector3f(0, 0, 2));
  FLOAT fR, fG, fB;
  gfxDecodeRGBE8(aul[0], fR, fG, fB);
  EXPECT_GT(fR, 30000.0f);
  EXPECT_EQ(fG, 0.0f);
  EXPECT_EQ(fB, 0.0f);  // lost beside the clamped red
  // The 1 x 1 level is not divided.
  EXPECT_EQ(aul[(size_t)cc.LevelOffset(1)], gfxEncodeRGBE8(1.0f, 0.0f, 2.0f));

  std::vector<ULONG> aulHalf((size_t)cc.BlockTexels(), gfxEncodeRGBE8(1.0f, 1.0f, 1.0f));
  // With no zero channel the results are the plain quotients 1 / 2, 1 / 4 and 1 / 0.5.
  texDivideReflectionByAmbient(aulHalf.data(), cc, Vector3f(2, 4, 0.5f));
  gfxDecodeRGBE8(aulHalf[0], fR, fG, fB);
  EXPECT_NEAR(fR, 0.5f, 0.01f);
  EXPECT_NEAR(fG, 0.25f, 0.01f);
  EXPECT_NEAR(fB, 2.0f, 0.01f);
}

}  // namespace
