// The values post-processing shares with the frame: the HDR output scale
// (1 without normalisation, else the normalisation times the value, read by
// the current view and by every view made later) and the depth-of-field
// focus, which the end of a frame forgets.
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <gtest/gtest.h>

namespace {

class PostProcessingSwitches : public testing::Test {
protected:
  FLOAT pps_fNormalize = gfx_fNormalizeHDROutput;
  void TearDown() override {
    gfx_fNormalizeHDROutput = pps_fNormalize;
    renSetHDROutputScale(1.0f);
    renClearCameraFOVAndFocus();
  }
};

}  // namespace

TEST_F(PostProcessingSwitches, TheOutputScaleIsOneUnlessNormalisedAndViewsTakeIt) {
  gfx_fNormalizeHDROutput = 0.0f;
  renSetHDROutputScale(4.0f);
  EXPECT_EQ(renGetHDROutputScale(), 1.0f);
  gfx_fNormalizeHDROutput = 2.0f;
  renSetHDROutputScale(0.25f);
  EXPECT_EQ(renGetHDROutputScale(), 0.5f);
  EXPECT_EQ(renGetCurrentView().vrc_fHDROutputScale, 0.5f);
  // Clamped to 256 before it multiplies.
  gfx_fNormalizeHDROutput = 1000.0f;
  renSetHDROutputScale(0.5f);
  EXPECT_EQ(renGetHDROutputScale(), 128.0f);
  CViewRenCmd vrc;
  EXPECT_EQ(vrc.vrc_fHDROutputScale, 128.0f);
}

TEST_F(PostProcessingSwitches, ToneMappingIsOnByDefault) {
  // A renderer option that players see on unless they turn it off; the
  // frame's exposure is then the fixed one.
  EXPECT_TRUE(ren_bToneMapping);
  EXPECT_TRUE(renIsFixedExposureApplied());
}

TEST_F(PostProcessingSwitches, TheFocusLastsUntilTheFrameEnds) {
  FLOAT fDistance = -1.0f, fFieldOfView = -1.0f;
  EXPECT_FALSE(renGetCameraFOVAndFocus(fFieldOfView, fDistance));
  EXPECT_EQ(fDistance, -1.0f);
  renSetCameraFOVAndFocus(75.0f, 12.0f);
  ASSERT_TRUE(renGetCameraFOVAndFocus(fFieldOfView, fDistance));
  EXPECT_EQ(fDistance, 12.0f);
  EXPECT_EQ(fFieldOfView, 75.0f);
  renEndHDRFrame();
  EXPECT_FALSE(renGetCameraFOVAndFocus(fFieldOfView, fDistance));
  // A field of view of 0 is no focus, whatever the distance; a later
  // publication replaces it.
  fDistance = fFieldOfView = -1.0f;
  renSetCameraFOVAndFocus(0.0f, 12.0f);
  EXPECT_FALSE(renGetCameraFOVAndFocus(fFieldOfView, fDistance));
  EXPECT_EQ(fDistance, -1.0f);
  renSetCameraFOVAndFocus(90.0f, 3.0f);
  renSetCameraFOVAndFocus(60.0f, 5.0f);
  ASSERT_TRUE(renGetCameraFOVAndFocus(fFieldOfView, fDistance));
  EXPECT_EQ(fDistance, 5.0f);
  EXPECT_EQ(fFieldOfView, 60.0f);
}
