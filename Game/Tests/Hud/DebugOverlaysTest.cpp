// The frame-rate and rendering-resolution read-outs.

#include "Game/Hud/DebugOverlays.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The display setting is global, and formatting the rate can itself change it, so each test puts
// the old value back.
class DebugOverlays : public ::testing::Test {
protected:
  INDEX do_iOldShowFPS = 0;
  void SetUp() override { do_iOldShowFPS = prf_bShowFPS; }
  void TearDown() override { prf_bShowFPS = do_iOldShowFPS; }
};

TEST_F(DebugOverlays, TheFrameRateReadoutFollowsTheRate) {
  struct SCase {
    INDEX iShow;
    FLOAT fRate;
    const char *strText;
    COLOR col;
    FLOAT fSize;
  };
  // Setting 1 shows the rate alone, 2 adds the frame time: 1000 / 9.5 = 105.3 ms. Both 59.9 and 60
  // print as "60" but differ in colour, so the colour follows the rate before rounding.
  const SCase acs[] = {
    {2, 9.5f, "9.50 (105.3ms)", 0xFFFF0000UL, 1.1f},
    {1, 60.0f, "60", 0xFF00FFFFUL, 1.0f},
    {1, 59.9f, "60", 0xFF00FF00UL, 1.0f},
    {1, 150.0f, "150", 0xFFFFFFFFUL, 1.0f},
    {1, 25.0f, "25.0", 0xFFFFFF00UL, 1.0f},
    {2, 12.0f, "12.0 (83.3ms)", 0xFFFF7F7FUL, 1.0f},
    {1, 9.9f, "9.9", 0xFFFF0000UL, 1.0f},
  };
  for (const SCase &cs : acs) {
    prf_bShowFPS = cs.iShow;
    const SFrameRateReadout frr = hudFormatFrameRate(cs.fRate, 0);
    EXPECT_STREQ(frr.frr_strText.ConstData(), cs.strText) << cs.fRate;
    EXPECT_EQ(frr.frr_col, cs.col) << cs.fRate;
    EXPECT_FLOAT_EQ(frr.frr_fSizeFactor, cs.fSize) << cs.fRate;
  }
}

TEST_F(DebugOverlays, SettingsBelowTwoAreStoredBackAsOne) {
  prf_bShowFPS = -4;
  // The text has no frame time, so -4 already acts as 1 in this very call.
  EXPECT_STREQ(hudFormatFrameRate(40.0f, 0).frr_strText.ConstData(), "40");
  EXPECT_EQ(prf_bShowFPS, 1);
}

TEST_F(DebugOverlays, TheIndicatorTurnsOneCharacterAFrame) {
  prf_bShowFPS = 3;
  std::string strMarks;
  // Each mark stays for three frames, so a full turn takes twelve and the thirteenth frame shows
  // '-' again.
  for (ULONG ulFrame = 0; ulFrame < 13; ulFrame++) {
    const std::string str = hudFormatFrameRate(60.0f, ulFrame).frr_strText.ConstData();
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    ASSERT_EQ(str.rfind("60 (16.7ms) ", 0), 0u) << str;
    strMarks += str.back();
  }
  EXPECT_EQ(strMarks, "---\\\\\\|||///-");
}

TEST_F(DebugOverlays, TheResolutionShowsTheTargetAndItsSamples) {
  EXPECT_STREQ(hudFormatRenderingResolution(640, 480, nullptr).ConstData(), "640x480");
  SCanvasSurface cs;
  CCanvas cv;
  cv.cv_pixWidth = 320;
  cv.cv_pixHeight = 240;
  cv.cv_psSurface = &cs;
  EXPECT_STREQ(hudFormatRenderingResolution(640, 480, &cv).ConstData(), "640x480 (320x240)");
  cs.cs_ctSamples = 4;
  EXPECT_STREQ(hudFormatRenderingResolution(640, 480, &cv).ConstData(), "640x480 (320x240) [4xAA]");
  // The surface is a local the canvas doesn't own, so the pointer is cleared before the canvas is
  // destroyed.
  cv.cv_psSurface = nullptr;
}

}  // namespace
