/*
 * Checks packed 32-bit colour arithmetic and the key-frame gradient against fixed expected values.
 * The colour tests pin byte rounding at the ends and middle of a blend and go through HSV in both
 * directions. The gradient tests edit the key frames directly, then ask for a colour between,
 * outside and without keys.
 */
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Color/Gradient.h"
#include <gtest/gtest.h>
#include <cmath>

TEST(Color, MultiplyLerpAndHSV) {
  EXPECT_EQ(colMultiply(0x80808080, 0x80808080), 0x40404040u);
  // A plain shift by 8 would turn 0xFF times 0x12 into 0x11, so full white has to leave the other
  // colour exactly as it was.
  EXPECT_EQ(colMultiply(0xFFFFFFFF, 0x12345678), 0x12345678u);
  EXPECT_EQ(colMultiply(0x00000000, 0x12345678), 0u);
  // Factors run from 0 to 255 and half results round down: 255 at factor 128 gives 0x7F, yet the
  // loop below demands both ends exactly.
  EXPECT_EQ(colLerp(0x00000000, 0xFFFFFFFF, 128), 0x7F7F7F7Fu);
  EXPECT_EQ(colLerp(0xFF000000, 0x00000000, 1), 0xFE000000u);
  const COLOR acol[] = {0x00000000, 0xFFFFFFFF, 0x12345678, 0xFEDCBA98, 0x80FF0001};
  for (COLOR colA : acol) {
    for (COLOR colB : acol) {
      EXPECT_EQ(colLerp(colA, colB, 0), colA);
      EXPECT_EQ(colLerp(colA, colB, 255), colB);
    }
  }
  EXPECT_EQ(colHSVToRGB(0, 256, 255), 0x00FF0000u);
  for (INDEX iHue : {0, 17, 255, 1000}) EXPECT_EQ(colHSVToRGB(iHue, 0, 100), 0x00646464u);
  EXPECT_EQ(colHSVToRGB(85, 256, 255) & 0xFF000000u, 0u);
  EXPECT_EQ(colHSVToRGB(128, 256, 255), 0x0000FFFFu);  // half way round: cyan
}

TEST(Color, RGBToHSV) {
  struct SCase { COLOR col; UBYTE ubH, ubS, ubV; };
  // For 0x804020 the spread is 128 - 32 = 96, so saturation is 96 * 255 / 128 = 191, and hue is a
  // third of the first sixth of the circle, 14.
  const SCase acs[] = {
    {0x00FF0000, 0, 255, 255},    {0x0000FF00, 85, 255, 255},  {0x000000FF, 170, 255, 255},
    {0x00808080, 0, 0, 128},      {0x00000000, 0, 0, 0},       {0x00FFFFFF, 0, 0, 255},
    {0x00FF00FF, 214, 255, 255},  // magenta: red wins the tie, -42 wraps round
    {0x00FFFF00, 42, 255, 255},   {0x00804020, 14, 191, 128},
    {0xFF00FF00, 85, 255, 255},   // the alpha byte is not read
  };
  for (const SCase &cs : acs) {
    // Starting from 1 shows that zero results are really written.
    UBYTE ubH = 1, ubS = 1, ubV = 1;
    colRGBToHSV(cs.col, ubH, ubS, ubV);
    EXPECT_EQ(ubH, cs.ubH) << std::hex << cs.col;
    EXPECT_EQ(ubS, cs.ubS) << std::hex << cs.col;
    EXPECT_EQ(ubV, cs.ubV) << std::hex << cs.col;
  }
}

TEST(Gradient, ColorAtPosition) {
  CGradient g;
  ASSERT_EQ(g.grad_ackfColorKeyFrames.Count(), 1);
  EXPECT_EQ(g.GetColorAt(0.7f), 0xFFFFFFFFu);
  g.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF000000;
  CColorKeyFrame &ckf = g.grad_ackfColorKeyFrames.Push();
  EXPECT_EQ(ckf.ckf_colColor, 0xFFFFFFFFu);
  ckf.ckf_fRatio = 1.0f;
  EXPECT_EQ(g.GetColorAt(0.5f), 0xFF7F7F7Fu);
  EXPECT_EQ(g.GetColorAt(NAN), 0xFFFF00FFu);
  g.grad_ackfColorKeyFrames[0].ckf_fRatio = 0.2f;
  g.grad_ackfColorKeyFrames[1].ckf_fRatio = 0.8f;
  // Outside the keys the nearest key's colour holds; nothing is extrapolated.
  EXPECT_EQ(g.GetColorAt(0.1f), 0xFF000000u);
  EXPECT_EQ(g.GetColorAt(0.9f), 0xFFFFFFFFu);
}

TEST(Gradient, CopiesAndEmptyGradients) {
  CGradient gSource;
  gSource.grad_ackfColorKeyFrames.SetAllocationStep(4);
  gSource.grad_ackfColorKeyFrames.Push().ckf_fRatio = 1.0f;
  CGradient gCopy;
  gCopy = gSource;
  EXPECT_EQ(gCopy.grad_ackfColorKeyFrames.Count(), 2);
  EXPECT_EQ(gCopy.grad_ackfColorKeyFrames.sa_ctAllocationStep, 4);
  CGradient gEmpty;
  gEmpty.grad_ackfColorKeyFrames.Clear();
  gCopy = gEmpty;
  EXPECT_EQ(gCopy.grad_ackfColorKeyFrames.Count(), 0);
  EXPECT_EQ(gCopy.grad_ackfColorKeyFrames.sa_ctAllocationStep, 4);
  // A damaged gradient without key frames answers magenta.
  EXPECT_EQ(gCopy.GetColorAt(0.5f), 0xFFFF00FFu);
}
