// The simple bakers: the resample, the tint arithmetic, stretches that
// repeat and wrap (negative ones too), targets of one row or column, and
// the gradient baker's bands and noise.

#include "Engine/Graphics/Tests/Texture/Bakers/BakerTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Texture/Bakers/Gradient/GradientBakers.h"
#include "Engine/Graphics/Texture/Bakers/Simple/SimpleBakers.h"
#include <gtest/gtest.h>

namespace {

class SimpleBakers : public CBakerTest {};

// A source of 4 x 4 distinct pixels with varied alpha.
std::vector<ULONG> SimpleBakersSource(void) {
  std::vector<ULONG> aul(16);
  for (INDEX i = 0; i < 16; i++) aul[i] = ((ULONG)(255 - i * 10) << 24) | ((ULONG)(i * 16) << 16) | ((ULONG)(i * 7) << 8) | (ULONG)(200 - i);
  return aul;
}

ULONG SimpleBakersTint(ULONG ul, ULONG ulTint) {
  auto Ch = [&](INDEX iShift, INDEX iDown) {
    return std::min<ULONG>(255, (((ul >> iShift) & 0xFF) * ((ulTint >> iShift) & 0xFF)) >> iDown) << iShift;
  };
  return Ch(24, 8) | Ch(16, 7) | Ch(8, 7) | Ch(0, 7);
}

TEST_F(SimpleBakers, AFlatColourFillsEverySliceAndFace) {
  CTextureBakerSimpleColor *ptb = NewBaker<CTextureBakerSimpleColor>();
  EXPECT_EQ(ptb->tb_colColor, 0xFF7F7F7FUL);
  ptb->tb_colColor = 0x80112233UL;
  std::vector<ULONG> aul(2 * 3 * 2 * 6, 0);
  SBakeTarget bt = Target(aul, 2, 3);
  aul.resize(2 * 3 * 2 * 6);
  bt.bt_pulPixels = aul.data();
  bt.bt_ctDepth = 2;
  bt.bt_ctFaces = 6;
  ptb->Bake(bt);
  for (ULONG ul : aul) EXPECT_EQ(ul, 0x80112233UL);
  obDeleteObject(ptb);
}

// The same size at stretches of exactly 1 is a copy, then the tint: the
// default turns red, green and blue v into (v x 127) >> 7 and alpha a into
// (a x 255) >> 8; white nearly doubles the colour up to 255.
TEST_F(SimpleBakers, TintsTheCopiedSourceByTheColour) {
  const std::vector<ULONG> aulSource = SimpleBakersSource();
  CTextureBakerSimpleTexture *ptb = NewBaker<CTextureBakerSimpleTexture>();
  ptb->tb_ptxTexture = NewPixelTexture(4, 4, aulSource).Get();
  std::vector<ULONG> aul = Bake(*ptb, 4, 4);
  for (INDEX i = 0; i < 16; i++) {
    const ULONG ul = aulSource[i];
    const ULONG ulExpected = ((((ul >> 24) * 255) >> 8) << 24) | (((((ul >> 16) & 0xFF) * 127) >> 7) << 16) |
                             (((((ul >> 8) & 0xFF) * 127) >> 7) << 8) | (((ul & 0xFF) * 127) >> 7);
    EXPECT_EQ(aul[i], ulExpected) << i;
  }
  ptb->tb_colColor = 0xFFFFFFFFUL;
  aul = Bake(*ptb, 4, 4);
  for (INDEX i = 0; i < 16; i++) {
    EXPECT_EQ(aul[i], SimpleBakersTint(aulSource[i], 0xFFFFFFFFUL)) << i;
    EXPECT_EQ((aul[i] >> 16) & 0xFF, std::min<ULONG>(255, (((aulSource[i] >> 16) & 0xFF) * 255) >> 7)) << i;
  }
  obDeleteObject(ptb);
}

// Stretches of 2 over a target of 9 land on whole source texels: every
// row and column repeats the source twice, wrapping at its edges. A
// negative stretch walks the source backwards, wrapped into it.
TEST_F(SimpleBakers, StretchesRepeatAndWrapTheSource) {
  const std::vector<ULONG> aulSource = SimpleBakersSource();
  CTextureBakerSimpleTexture *ptb = NewBaker<CTextureBakerSimpleTexture>();
  ptb->tb_ptxTexture = NewPixelTexture(4, 4, aulSource).Get();
  ptb->tb_colColor = 0xFFFFFFFFUL;
  ptb->tb_fStretchU = 2.0f;
  ptb->tb_fStretchV = 2.0f;
  std::vector<ULONG> aul = Bake(*ptb, 9, 9);
  for (INDEX i = 0; i < 9; i++) {
    for (INDEX j = 0; j < 9; j++) {
      EXPECT_EQ(aul[i * 9 + j], SimpleBakersTint(aulSource[(i % 4) * 4 + j % 4], 0xFFFFFFFFUL)) << i << "," << j;
    }
  }
  ptb->tb_fStretchU = -1.25f;
  ptb->tb_fStretchV = -1.25f;
  aul = Bake(*ptb, 6, 6);
  const INDEX aiWrapped[6] = {0, 3, 2, 1, 0, 3};  // -j wrapped into 0..3
  for (INDEX i = 0; i < 6; i++) {
    for (INDEX j = 0; j < 6; j++) {
      EXPECT_EQ(aul[i * 6 + j], SimpleBakersTint(aulSource[aiWrapped[i] * 4 + aiWrapped[j]], 0xFFFFFFFFUL))
        << i << "," << j;
    }
  }
  obDeleteObject(ptb);
}

// A single row or column has no W - 1 to divide by: it samples source
// coordinate 0.
TEST_F(SimpleBakers, ATargetOfOneRowOrColumnSamplesTheSourceStart) {
  const std::vector<ULONG> aulSource = SimpleBakersSource();
  CTextureBakerSimpleTexture *ptb = NewBaker<CTextureBakerSimpleTexture>();
  ptb->tb_ptxTexture = NewPixelTexture(4, 4, aulSource).Get();
  ptb->tb_colColor = 0xFFFFFFFFUL;
  std::vector<ULONG> aul = Bake(*ptb, 1, 1);
  EXPECT_EQ(aul[0], SimpleBakersTint(aulSource[0], 0xFFFFFFFFUL));
  aul = Bake(*ptb, 5, 1);
  for (INDEX j = 0; j < 5; j++) EXPECT_EQ(aul[j], SimpleBakersTint(aulSource[j % 4], 0xFFFFFFFFUL)) << j;
  aul = Bake(*ptb, 1, 5);
  for (INDEX i = 0; i < 5; i++) EXPECT_EQ(aul[i], SimpleBakersTint(aulSource[(i % 4) * 4], 0xFFFFFFFFUL)) << i;
  obDeleteObject(ptb);
}

TEST_F(SimpleBakers, WithoutATextureOfSomeSizeTheColourFills) {
  CTextureBakerSimpleTexture *ptb = NewBaker<CTextureBakerSimpleTexture>();
  for (std::vector<ULONG> aul : {Bake(*ptb, 3, 2)}) {
    for (ULONG ul : aul) EXPECT_EQ(ul, 0xFF7F7F7FUL);
  }
  ptb->tb_ptxTexture = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptb->tb_colColor = 0x12345678UL;
  for (ULONG ul : Bake(*ptb, 3, 2)) EXPECT_EQ(ul, 0x12345678UL);
  obDeleteObject(ptb);
}

TEST_F(SimpleBakers, AnArrayBakesItsBakersInOrder) {
  CArrayBaker *ptb = NewBaker<CArrayBaker>();
  for (ULONG ul : Bake(*ptb, 2, 2)) EXPECT_EQ(ul, 0xFF204060UL);
  CTextureBakerSimpleColor *ptbFirst = NewBaker<CTextureBakerSimpleColor>();
  ptbFirst->tb_colColor = 0xFF0000FFUL;
  CTextureBakerSimpleTexture *ptbSecond = NewBaker<CTextureBakerSimpleTexture>();
  ptbSecond->tb_colColor = 0xFF00FF00UL;
  ptb->tb_ctbBakers.Add(ptbFirst);
  ptb->tb_ctbBakers.Add(ptbSecond);
  for (ULONG ul : Bake(*ptb, 2, 2)) EXPECT_EQ(ul, 0xFF00FF00UL);
  obDeleteObject(ptb);
}

// Displace 0 gives rows of one colour each, from the gradient's start at
// the top row downwards.
TEST_F(SimpleBakers, AGradientWithoutDisplaceMakesHorizontalBands) {
  CGradientBaker *ptb = NewBaker<CGradientBaker>();
  ptb->tb_grGradient.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF000000UL;
  CColorKeyFrame &ckf = ptb->tb_grGradient.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = 1.0f;
  ckf.ckf_colColor = 0xFFFFFFFFUL;
  ptb->tb_ptxNoiseTexture = NewPixelTexture(2, 2, {0xFF000000UL, 0xFFFF0000UL, 0xFF800000UL, 0xFF400000UL}).Get();
  const std::vector<ULONG> aul = Bake(*ptb, 5, 4);
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_EQ(aul[i * 5], ptb->tb_grGradient.GetColorAt(i / 4.0f)) << i;
    for (INDEX j = 1; j < 5; j++) EXPECT_EQ(aul[i * 5 + j], aul[i * 5]) << i << "," << j;
  }
  EXPECT_NE(aul[0], aul[15]);
  // With displace the noise moves the bands: the first column's noise is 0
  // (half the displace up), the second's full red (half down).
  ptb->tb_fDisplace = 0.5f;
  ptb->tb_fDisplaceStretch = 1.0f;
  const std::vector<ULONG> aulDisplaced = Bake(*ptb, 2, 2);
  EXPECT_EQ(aulDisplaced[0], ptb->tb_grGradient.GetColorAt(0.0f));
  EXPECT_EQ(aulDisplaced[1], ptb->tb_grGradient.GetColorAt(0.25f));
  obDeleteObject(ptb);
}

// Coordinates and stretches outside 0..1 wrap by the fractional part; a
// null texture samples the shared noise, and without any the answer is one
// half, with the failed load logged once.
TEST_F(SimpleBakers, NoiseWrapsAndFallsBackToAHalf) {
  Ptr<CStaticTexture> ptx = NewPixelTexture(4, 1, {0xFF000000UL, 0xFF400000UL, 0xFF800000UL, 0xFFFF0000UL});
  struct { FLOAT fU, fStretch, fExpected; } atc[] = {
    {0.0f, 1.0f, 0.0f}, {0.25f, 1.0f, 64 / 255.0f}, {-0.25f, 1.0f, 1.0f}, {1.5f, 1.0f, 128 / 255.0f},
    {0.25f, -1.0f, 1.0f}, {-2.0f, 1.0f, 0.0f}, {0.375f, 2.0f, 1.0f}, {-0.0001f, 1.0f, 1.0f},
  };
  for (const auto &tc : atc) {
    EXPECT_FLOAT_EQ(texSampleBakerNoise(tc.fU, 0.5f, tc.fStretch, ptx.Get()), tc.fExpected) << tc.fU << " x " << tc.fStretch;
  }
  tex_ptxBakerNoise = ptx.Get();
  EXPECT_FLOAT_EQ(texSampleBakerNoise(0.5f, 0.0f, 1.0f, nullptr), 128 / 255.0f);
  texReleaseBakerNoise();
  CLogLines ll(LL_ERROR);
  texEnsureBakerNoise();
  texEnsureBakerNoise();
  EXPECT_EQ(ll.Lines().size(), 1u);
  EXPECT_FLOAT_EQ(texSampleBakerNoise(0.5f, 0.0f, 1.0f, nullptr), 0.5f);
}

}  // namespace
