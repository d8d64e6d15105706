// The bars beside or above and below the centred rectangle of an aspect
// ratio, cleared in a colour with the draw port current for the while.

#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Rendering/Canvas.h"

namespace {
class SoftAspectBars : public SoftDeviceFixture {};
}  // namespace

TEST_F(SoftAspectBars, OnlyTheBarsOutsideTheRatioTakeTheColour) {
  const COLOR colBar = 0xFF112233UL;
  const COLOR colBefore = Pixel(0, 0);
  CDrawPort *pdpCanvas = sdf_pcv->cv_pdpDrawPort;
  // A 48 x 48 draw port from column 8 on: ratio 2 leaves rows 12 to 35.
  CDrawPort dp;
  pdpCanvas->GetSubDrawPort(dp, Box2l(8, 0, 56, 48));
  dp.FillAspectBars(2.0f, colBar);
  EXPECT_EQ(CountPixels(colBar), 48 * 24);
  for (PIX y : {0, 11, 36, 47}) {
    EXPECT_EQ(Pixel(8, y), colBar) << y;
    EXPECT_EQ(Pixel(55, y), colBar) << y;
    EXPECT_EQ(Pixel(7, y), colBefore) << y;
    EXPECT_EQ(Pixel(56, y), colBefore) << y;
  }
  EXPECT_EQ(Pixel(8, 12), colBefore);
  EXPECT_EQ(Pixel(8, 35), colBefore);
  // Colour only; the draw port current before is current again.
  EXPECT_EQ(Depth(8, 0), DepthBits(1.0f));
  EXPECT_EQ(sdf_pgd->gd_pdpCurrent, pdpCanvas);
  EXPECT_EQ(gfxGetDrawPortStackDepth(), 0);

  // A ratio of 1 on the whole 64 x 48 canvas: 8 columns left and right.
  std::fill(sdf_aulColor.begin(), sdf_aulColor.end(), colBefore);
  pdpCanvas->FillAspectBars(1.0f, colBar);
  EXPECT_EQ(CountPixels(colBar), 2 * 8 * 48);
  EXPECT_EQ(Pixel(7, 20), colBar);
  EXPECT_EQ(Pixel(8, 20), colBefore);
  EXPECT_EQ(Pixel(55, 20), colBefore);
  EXPECT_EQ(Pixel(56, 20), colBar);
  // No bars: its own ratio, or none that means anything.
  std::fill(sdf_aulColor.begin(), sdf_aulColor.end(), colBefore);
  pdpCanvas->FillAspectBars(4.0f / 3.0f, colBar);
  pdpCanvas->FillAspectBars(0.0f, colBar);
  EXPECT_EQ(CountPixels(colBar), 0);
}
