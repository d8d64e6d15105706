// Four-float gradients: the key a colour makes, the RGBE8 codes they keep
// and blend byte by byte, and the float colour between keys.
#include "Engine/Base/Color/Gradient4f.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Color/RGBE8.h"
#include <gtest/gtest.h>
#include <cmath>

TEST(Gradient4f, ANewGradientAndOneMadeFromAColourHoldOneKeyAtZero) {
  const CGradient4f grDefault;
  ASSERT_EQ(grDefault.grad_ackfColorKeyFrames.Count(), 1);
  EXPECT_EQ(grDefault.grad_ackfColorKeyFrames[0].ckf_fRatio, 0.0f);
  EXPECT_EQ(grDefault.grad_ackfColorKeyFrames[0].ckf_vcolColor, Color4f(1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(grDefault.grad_ackfColorKeyFrames[0].ckf_ulCode, 0x80FFFFFFUL);
  EXPECT_EQ(grDefault.grad_ackfColorKeyFrames.sa_ctAllocationStep, 16);
  const CGradient4f gr(2.0f, 1.0f, 0.5f, 0.25f);
  ASSERT_EQ(gr.grad_ackfColorKeyFrames.Count(), 1);
  const CColor4fKeyFrame &ckf = gr.grad_ackfColorKeyFrames[0];
  EXPECT_EQ(ckf.ckf_fRatio, 0.0f);
  EXPECT_EQ(ckf.ckf_vcolColor, Color4f(2.0f, 1.0f, 0.5f, 0.25f));
  // The code is made from the colour, not left at the default.
  EXPECT_EQ(ckf.ckf_ulCode, gfxEncodeRGBE8(2.0f, 1.0f, 0.5f));
  EXPECT_NE(ckf.ckf_ulCode, 0x80FFFFFFUL);
  for (FLOAT fX : {-1.0f, 0.0f, 0.5f, 7.0f}) {
    EXPECT_EQ(gr.GetColorAt(fX), ckf.ckf_ulCode) << fX;
    EXPECT_EQ(gr.GetColor4fAt(fX), ckf.ckf_vcolColor) << fX;
  }
  // The black of a new gradient-4f modifier codes as exponent 0.
  EXPECT_EQ(CGradient4f(0.0f, 0.0f, 0.0f, 1.0f).GetColorAt(0.0f), gfxEncodeRGBE8(0.0f, 0.0f, 0.0f));
}

TEST(Gradient4f, TwoKeysBlendTheirCodesByteByByteAndTheirColoursLinearly) {
  CGradient4f gr(1.0f, 1.0f, 1.0f, 1.0f);
  CColor4fKeyFrame &ckf = gr.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = 1.0f;
  ckf.ckf_vcolColor = Color4f(8.0f, 4.0f, 0.0f, 0.0f);
  ckf.UpdateCode();
  const ULONG ulA = gr.grad_ackfColorKeyFrames[0].ckf_ulCode, ulB = ckf.ckf_ulCode;
  EXPECT_NE(ulA >> 24, ulB >> 24);
  // Half way the exponent byte is half way too (shared exponent included).
  EXPECT_EQ(gr.GetColorAt(0.5f), colLerp(ulA, ulB, 128));
  EXPECT_EQ(gr.GetColorAt(-3.0f), ulA);
  EXPECT_EQ(gr.GetColorAt(3.0f), ulB);
  EXPECT_EQ(gr.GetColorAt(NAN), GRADIENT4F_NO_COLOR);
  EXPECT_EQ(gr.GetColor4fAt(0.25f), Color4f(2.75f, 1.75f, 0.75f, 0.75f));
  EXPECT_EQ(gr.GetColor4fAt(2.0f), Color4f(8.0f, 4.0f, 0.0f, 0.0f));
  // Copies take every key with its code.
  CGradient4f grCopy;
  grCopy = gr;
  ASSERT_EQ(grCopy.grad_ackfColorKeyFrames.Count(), 2);
  EXPECT_EQ(grCopy.grad_ackfColorKeyFrames[1].ckf_ulCode, ulB);
  EXPECT_EQ(grCopy.GetColorAt(0.5f), gr.GetColorAt(0.5f));
  // An empty gradient's copy is empty, with the other's allocation step.
  CGradient4f grEmpty;
  grEmpty.grad_ackfColorKeyFrames.Clear();
  grEmpty.grad_ackfColorKeyFrames.SetAllocationStep(4);
  grCopy = grEmpty;
  EXPECT_EQ(grCopy.grad_ackfColorKeyFrames.Count(), 0);
  EXPECT_EQ(grCopy.grad_ackfColorKeyFrames.sa_ctAllocationStep, 4);
}

TEST(Gradient4f, EditingOrReadingAKeyRecomputesItsCode) {
  CColor4fKeyFrame ckf;
  EXPECT_EQ(ckf.ckf_ulCode, 0x80FFFFFFUL);
  ckf.ckf_vcolColor = Color4f(2.0f, 1.0f, 0.5f, 1.0f);
  ckf.mdPostRead();
  EXPECT_EQ(ckf.ckf_ulCode, gfxEncodeRGBE8(2.0f, 1.0f, 0.5f));
  ckf.ckf_vcolColor = Color4f(0.0f, 0.0f, 0.0f, 1.0f);
  ckf.mdPostChange();
  EXPECT_EQ(ckf.ckf_ulCode, gfxEncodeRGBE8(0.0f, 0.0f, 0.0f));
}

TEST(Gradient4f, KeysOfEqualRatioGiveTheLeftOneAndNoKeysGiveWhite) {
  CGradient4f gr(0.0f, 0.0f, 0.0f, 1.0f);
  const Color4f acol[] = {Color4f(1, 0, 0, 1), Color4f(0, 0, 1, 1), Color4f(0, 1, 0, 1)};
  const FLOAT afRatio[] = {0.5f, 0.5f, 1.0f};
  for (INDEX i = 0; i < 3; i++) {
    CColor4fKeyFrame &ckf = gr.grad_ackfColorKeyFrames.Push();
    ckf.ckf_fRatio = afRatio[i];
    ckf.ckf_vcolColor = acol[i];
    ckf.UpdateCode();
  }
  // Exactly at the shared ratio, and just past it towards the next key.
  EXPECT_EQ(gr.GetColorAt(0.5f), gfxEncodeRGBE8(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(gr.GetColor4fAt(0.5f), Color4f(1, 0, 0, 1));
  EXPECT_EQ(gr.GetColorAt(0.75f), colLerp(gfxEncodeRGBE8(0, 0, 1), gfxEncodeRGBE8(0, 1, 0), 128));
  // Two equal first keys: the first.
  CGradient4f grFirst(1.0f, 0.0f, 0.0f, 1.0f);
  grFirst.grad_ackfColorKeyFrames.Push() = grFirst.grad_ackfColorKeyFrames[0];
  grFirst.grad_ackfColorKeyFrames[1].ckf_vcolColor = Color4f(0, 1, 0, 1);
  grFirst.grad_ackfColorKeyFrames[1].UpdateCode();
  EXPECT_EQ(grFirst.GetColorAt(0.0f), gfxEncodeRGBE8(1.0f, 0.0f, 0.0f));
  // A gradient read without keys is white.
  CGradient4f grNone;
  grNone.grad_ackfColorKeyFrames.Clear();
  EXPECT_EQ(grNone.GetColorAt(0.3f), gfxEncodeRGBE8(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(GRADIENT4F_WHITE_CODE, gfxEncodeRGBE8(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(grNone.GetColor4fAt(0.3f), Color4f(1, 1, 1, 1));
}

TEST(Gradient4f, ExactlyAtAnInnerKeyItsOwnColourComesBack) {
  // Colours whose blend at factor 1 misses the second by a rounding step.
  CGradient4f gr(0.3f, 3.3f, 0.7f, 1.1f);
  const Color4f acol[] = {Color4f(0.1f, 0.3f, 0.01f, 3.3f), Color4f(0.5f, 0.5f, 0.5f, 0.5f)};
  const FLOAT afRatio[] = {0.25f, 1.0f};
  for (INDEX i = 0; i < 2; i++) {
    CColor4fKeyFrame &ckf = gr.grad_ackfColorKeyFrames.Push();
    ckf.ckf_fRatio = afRatio[i];
    ckf.ckf_vcolColor = acol[i];
    ckf.UpdateCode();
  }
  EXPECT_EQ(gr.GetColor4fAt(0.25f), acol[0]);
  EXPECT_EQ(gr.GetColorAt(0.25f), gr.grad_ackfColorKeyFrames[1].ckf_ulCode);
  EXPECT_EQ(gr.GetColor4fAt(0.0f), Color4f(0.3f, 3.3f, 0.7f, 1.1f));
  EXPECT_EQ(gr.GetColor4fAt(1.0f), acol[1]);
}
