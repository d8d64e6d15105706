// The frame's resolution and shadow scaling from its console variables.
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenderingRatios.h"
#include "Engine/Graphics/GfxDevice.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Saves the global settings before each test and puts them back afterwards, so a test may
// overwrite them freely, even when a failed ASSERT leaves it early. The clip distances are not
// among them: tests that change those restore them themselves.
class RenFrameSettings : public ::testing::Test {
protected:
  FLOAT fs_fMPix = 0, fs_fSize = 0, fs_fPixel = 0;
  INDEX fs_iMaxShadow = 0, fs_iDensity = 0, fs_iW = 0, fs_iH = 0;
  PIX fs_pixMaxTarget = 0;
  void SetUp(void) override {
    fs_fMPix = ren_fMax3DRenderingMPix;
    fs_fSize = ren_fRenderingSizeRatio;
    fs_fPixel = ren_fRenderingPixelRatio;
    fs_iMaxShadow = shb_pixMaxShadowSize;
    fs_iDensity = shb_pixShadowDensity;
    fs_iW = ren_pixRenderingWidth;
    fs_iH = ren_pixRenderingHeight;
    fs_pixMaxTarget = gfx_pixMaxRenderTargetSize;
    // A fixed limit keeps the expected canvas sizes independent of the device's own.
    gfx_pixMaxRenderTargetSize = 8192;
  }
  void TearDown(void) override {
    ren_fMax3DRenderingMPix = fs_fMPix;
    ren_fRenderingSizeRatio = fs_fSize;
    ren_fRenderingPixelRatio = fs_fPixel;
    shb_pixMaxShadowSize = fs_iMaxShadow;
    shb_pixShadowDensity = fs_iDensity;
    ren_pixRenderingWidth = fs_iW;
    ren_pixRenderingHeight = fs_iH;
    gfx_pixMaxRenderTargetSize = fs_pixMaxTarget;
    // Runs last, so that it clamps the restored values and not those the test left.
    renClampFrameSettings();
  }
};

// A megapixel here is 1024 x 1024 pixels. Against 0.95 the canvas is about 5% over and keeps scale
// 1; against 0.9 it is about 11% over and is scaled.
TEST_F(RenFrameSettings, MegapixelLimitScalesOnlyPastTenPercentOver) {
  PIX pixW = 0, pixH = 0;
  ren_fMax3DRenderingMPix = 0.95f;
  renClampFrameSettings();
  EXPECT_EQ(renGetResolutionScale(1024, 1024), 1.0f);
  EXPECT_FALSE(renGetReducedCanvasSize(1024, 1024, renGetResolutionScale(1024, 1024), pixW, pixH));
  ren_fMax3DRenderingMPix = 0.9f;
  const FLOAT fScale = renGetResolutionScale(1024, 1024);
  ASSERT_TRUE(renGetReducedCanvasSize(1024, 1024, fScale, pixW, pixH));
  // The scale is sqrt(0.9), about 0.9487, which makes 1024 into 971. Both sides are rounded down,
  // the height to a multiple of 8 and the width in a coarser step.
  EXPECT_EQ(pixW, 960);
  EXPECT_EQ(pixH, 968);
  EXPECT_EQ(renScaledCanvasKey(pixW, pixH), (960u | (968u << 16)) ^ 0x5CA1EDCAu);
  // Zero means no limit, however large the canvas.
  ren_fMax3DRenderingMPix = 0.0f;
  EXPECT_EQ(renGetResolutionScale(100000, 100000), 1.0f);
}

TEST_F(RenFrameSettings, ReducedSizesAreAlignedAndLimited) {
  PIX pixW = 0, pixH = 0;
  // Explicit sizes give a reduced canvas even at scale 1. The width is cut to the 8192 set in
  // SetUp, and 333 rounds down to 328, or 41 x 8.
  ren_pixRenderingWidth = 2000000000;
  ren_pixRenderingHeight = 333;
  ASSERT_TRUE(renGetReducedCanvasSize(1024, 1024, 1.0f, pixW, pixH));
  EXPECT_EQ(pixW, 8192);
  EXPECT_EQ(pixH, 328);
  ren_pixRenderingWidth = 10;  // below one aligned column: no reduced canvas
  EXPECT_FALSE(renGetReducedCanvasSize(1024, 1024, 1.0f, pixW, pixH));
}

TEST_F(RenFrameSettings, ShadowSizeAndDensityFollowTheSizeRatio) {
  INDEX iSize = 0, iDensity = 0;
  ren_fRenderingSizeRatio = 0.25f;
  shb_pixMaxShadowSize = 1536;
  shb_pixShadowDensity = 16;
  renComputeShadowScaling(1024, 768, 1.0f, iSize, iDensity);
  EXPECT_EQ(iSize, 384);
  EXPECT_EQ(iDensity, 4);
  // A quarter of 128 would be 32; the result is held at a minimum of 64.
  shb_pixMaxShadowSize = 128;
  renComputeShadowScaling(1024, 768, 1.0f, iSize, iDensity);
  EXPECT_EQ(iSize, 64);
  // A reduced resolution scales them further; the size stays 16-aligned.
  shb_pixMaxShadowSize = 1536;
  ren_fRenderingSizeRatio = 1.0f;
  renComputeShadowScaling(1024, 768, 0.7f, iSize, iDensity);
  // 1536 x 0.7 is 1075.2, which rounds down to 67 x 16 = 1072; the density 11.2 drops to 11.
  EXPECT_EQ(iSize, 1072);
  EXPECT_EQ(iDensity, 11);
}

TEST_F(RenFrameSettings, ClampsWriteTheRangesBack) {
  ren_fRenderingSizeRatio = 0.0f;
  shb_pixMaxShadowSize = 100000;
  renClampFrameSettings();
  EXPECT_EQ(ren_fRenderingSizeRatio, 0.25f);
  EXPECT_EQ(shb_pixMaxShadowSize, 4096);
  const FLOAT fNear = ren_fNearClipDistance, fFar = ren_fFarClipDistance;
  ren_fNearClipDistance = 50.0f;
  // Far lies below near, so it is moved to one past the clamped near: 10 + 1.
  ren_fFarClipDistance = 5.0f;
  renClampFrameSettings();
  EXPECT_EQ(ren_fNearClipDistance, 10.0f);
  EXPECT_EQ(ren_fFarClipDistance, 11.0f);
  ren_fNearClipDistance = fNear;
  ren_fFarClipDistance = fFar;
}

// The shared view distances come from the two settings within their ranges,
// read without writing them back; the prepare then writes them back.
TEST_F(RenFrameSettings, ViewDistancesKeepTheirRanges) {
  const FLOAT fNearSaved = ren_fNearClipDistance, fFarSaved = ren_fFarClipDistance;
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  struct SCase {
    FLOAT fNearSet, fFarSet, fNear, fFar;
  } const acs[] = {
    {0.1f, 10000.0f, 0.1f, 10000.0f}, {50.0f, 5.0f, 10.0f, 11.0f}, {0.0f, 1e9f, 0.001f, 10000.0f},
    {fNaN, fNaN, 0.001f, 1.001f},     {2.0f, 500.0f, 2.0f, 500.0f},
  };
  for (const SCase &c : acs) {
    ren_fNearClipDistance = c.fNearSet;
    ren_fFarClipDistance = c.fFarSet;
    // Negative starting values lie outside both ranges, so an output left unwritten fails the
    // checks.
    FLOAT fNear = -1.0f, fFar = -1.0f;
    renGetViewDistances(fNear, fFar);
    EXPECT_EQ(fNear, c.fNear) << c.fNearSet;
    EXPECT_EQ(fFar, c.fFar) << c.fFarSet;
    // A NaN never compares equal to itself, so that case is let through separately.
    EXPECT_TRUE(ren_fNearClipDistance == c.fNearSet || std::isnan(c.fNearSet));
    renClampFrameSettings();
    EXPECT_EQ(ren_fNearClipDistance, c.fNear);
    EXPECT_EQ(ren_fFarClipDistance, c.fFar);
  }
  ren_fNearClipDistance = fNearSaved;
  ren_fFarClipDistance = fFarSaved;
}

}  // namespace
