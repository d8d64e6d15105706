// The post-processing shader's decisions for a frame: exposure and eye
// adaptation, motion blur, the effects a level allows, depth-of-field modes,
// the final pass's variant and macros and its first four registers.
#include "ProcRender/PostProcessing/PostProcessingSettings.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/Passes/GaussianBlur.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

// Keeps the console variables the decisions read as they were.
class PostProcessingSettings : public testing::Test {
protected:
  // Google Test makes a new fixture for each test, so these initialisers save the variables before
  // the test body changes them, and TearDown restores them even after a failed assertion.
  FLOAT pps_fDesired = efx_fDesiredLuminance, pps_fFixedEV = efx_fFixedEV, pps_fPrecision = efx_fBlurPrecision;
  FLOAT pps_fSaturation = gfx_fSaturation;
  BOOL pps_bAuto = efx_bAutoExposure, pps_bDoF = efx_bDepthOfField, pps_bMotion = efx_bMotionBlur;
  BOOL pps_bGauss = efx_bGaussianBlur, pps_bBloom = efx_bBloom, pps_bStreaks = efx_bLightStreaks;
  INDEX pps_iRing = efx_iReadLumBuffers;
  void TearDown() override {
    efx_fDesiredLuminance = pps_fDesired;
    efx_fFixedEV = pps_fFixedEV;
    efx_fBlurPrecision = pps_fPrecision;
    gfx_fSaturation = pps_fSaturation;
    efx_bAutoExposure = pps_bAuto;
    efx_bDepthOfField = pps_bDoF;
    efx_bMotionBlur = pps_bMotion;
    efx_bGaussianBlur = pps_bGauss;
    efx_bBloom = pps_bBloom;
    efx_bLightStreaks = pps_bStreaks;
    efx_iReadLumBuffers = pps_iRing;
  }
  // The common starting point: a running timer at 60 frames a second and a target 512 wide. Tests
  // change single members of the result to leave the normal path.
  static SPostProcessFrameInput Input(ULONG ulLevel) {
    SPostProcessFrameInput pfi;
    pfi.pfi_ulLevel = ulLevel;
    pfi.pfi_bTimerRuns = TRUE;
    pfi.pfi_fTimeStep = 1.0f / 60.0f;
    pfi.pfi_pixTargetWidth = 512;
    return pfi;
  }
};

constexpr ULONG ulAll = HDRL_CONVERTTOLDR | HDRL_TONEMAPPING | HDRL_CAMERAEFFECTS | HDRL_IMAGEPROCESSING;

}  // namespace

TEST_F(PostProcessingSettings, EqualEVLimitsGiveAFixedExposureAtThatEVEvenWithAutoExposure) {
  efx_bAutoExposure = TRUE;
  CPostProcessParams ppp;
  ppp.ppp_fMinEV = ppp.ppp_fMaxEV = 2.0f;
  // Exposure is 2 to the power of minus EV, so EV 2 gives 1 / 4 = 0.25.
  SPostProcessFrameSettings pfs = ppsComputeFrameSettings(ppp, Input(ulAll));
  EXPECT_FALSE(pfs.pfs_bAutoExposure);
  EXPECT_FLOAT_EQ(pfs.pfs_fEV, 2.0f);
  EXPECT_FLOAT_EQ(pfs.pfs_fExposureScale, 0.25f);
  // The fixed exposure in c0.y is read after this call, because it depends on the output scale as
  // well as on the frame's settings. At 0.5 it becomes 0.25 / 0.5 = 0.5.
  ppsSetOutputScale(pfs, 1.0f);
  EXPECT_FLOAT_EQ(pfs.pfs_avConstants[0].y, 0.25f);
  // The output scale divides it.
  ppsSetOutputScale(pfs, 0.5f);
  EXPECT_FLOAT_EQ(pfs.pfs_fFixedExposure, 0.5f);
  // Limits a hundredth apart still count as equal; wider ones adapt.
  ppp.ppp_fMinEV = 1.0f;
  ppp.ppp_fMaxEV = 1.01f;
  EXPECT_FALSE(ppsComputeFrameSettings(ppp, Input(ulAll)).pfs_bAutoExposure);
  ppp.ppp_fMaxEV = 1.5f;
  pfs = ppsComputeFrameSettings(ppp, Input(ulAll));
  EXPECT_TRUE(pfs.pfs_bAutoExposure);
  // An adapting frame keeps the neutral scale 1 and leaves the exposure to the adaptation.
  EXPECT_FLOAT_EQ(pfs.pfs_fExposureScale, 1.0f);
}

TEST_F(PostProcessingSettings, WithoutAdaptationTheFixedEVExposesExceptInTheDebugModes) {
  efx_bAutoExposure = FALSE;
  efx_fFixedEV = 3.0f;
  CPostProcessParams ppp;
  SPostProcessFrameInput pfi = Input(ulAll);
  // 2 to the power of -3 is 0.125. The debug mode ignores the fixed EV and exposes by 1.
  EXPECT_FLOAT_EQ(ppsComputeFrameSettings(ppp, pfi).pfs_fExposureScale, 0.125f);
  pfi.pfi_bDebugMode = TRUE;
  EXPECT_FLOAT_EQ(ppsComputeFrameSettings(ppp, pfi).pfs_fExposureScale, 1.0f);
  efx_bAutoExposure = TRUE;
  // The debug mode also overrules the console switch for auto exposure.
  EXPECT_FALSE(ppsComputeFrameSettings(ppp, pfi).pfs_bAutoExposure);
}

TEST_F(PostProcessingSettings, AdaptationRatioFollowsTheSpeedWhileTheTimerRuns) {
  // A ratio of 0 means that nothing of the old exposure is kept. Speeds of 1 and above give it, so
  // a set that was not limited, such as one with 3, behaves like 1.
  EXPECT_EQ(ppsAdaptationRatio(1.0f, 1.0f / 60.0f, TRUE), 0.0f);
  EXPECT_EQ(ppsAdaptationRatio(3.0f, 1.0f / 60.0f, TRUE), 0.0f);
  // The time step sits in the exponent, so the ratio over a second does not depend on the frame
  // rate: 60 such frames multiply to 2 to the power of -1, one half.
  EXPECT_FLOAT_EQ(ppsAdaptationRatio(0.5f, 1.0f / 60.0f, TRUE), std::exp2(-1.0f / 60.0f));
  // A stopped game adapts at once.
  EXPECT_EQ(ppsAdaptationRatio(0.5f, 1.0f / 60.0f, FALSE), 0.0f);
  // The frame's ratio lands in c1.z.
  CPostProcessParams ppp;
  ppp.ppp_fEVAdaptationSpeed = 0.5f;
  const SPostProcessFrameSettings pfs = ppsComputeFrameSettings(ppp, Input(ulAll));
  EXPECT_FLOAT_EQ(pfs.pfs_avConstants[1].z, std::exp2(-1.0f / 60.0f));
}

TEST_F(PostProcessingSettings, MotionBlurStrengthGivesTheHistoryFactor) {
  // Starts at a value the function does not return here, so that the 0 expected below proves it
  // was written.
  FLOAT fK = -1.0f;
  EXPECT_FLOAT_EQ(ppsMotionBlurFactor(1.0f, 1.0f / 60.0f, TRUE, &fK), 0.1f);
  EXPECT_EQ(fK, 0.0f);
  const FLOAT fHalf = ppsMotionBlurFactor(0.5f, 1.0f / 60.0f, TRUE, &fK);
  EXPECT_FLOAT_EQ(fK, 3.0f);
  // With k = 3 this is (1 - 0.966) x 0.9 + 0.1, about 0.131. At full strength k is 0 and only the
  // 0.1 remains.
  EXPECT_FLOAT_EQ(fHalf, (1.0f - std::exp2(-3.0f / 60.0f)) * 0.9f + 0.1f);
  // Strength 0 gives exactly 0 and not the formula's least value of 0.1, so the effect is really
  // off. The same holds for a stopped timer, where the pointer for k may be null.
  EXPECT_EQ(ppsMotionBlurFactor(0.0f, 1.0f / 60.0f, TRUE, &fK), 0.0f);
  EXPECT_EQ(ppsMotionBlurFactor(0.5f, 1.0f / 60.0f, FALSE, nullptr), 0.0f);
}

TEST_F(PostProcessingSettings, CameraEffectsNeedTheirLevelBitAndTheirSwitches) {
  CPostProcessParams ppp;
  ppp.ppp_fMotionBlur = 0.5f;
  // On the 512 wide target this becomes 2 x 512 / 1024 = 1 pixel.
  ppp.ppp_fGaussianBlur = 2.0f;
  ppp.ppp_fBloomMultiplier = 0.7f;
  ppp.ppp_fStreaksLength = 1.5f;
  SPostProcessFrameSettings pfs = ppsComputeFrameSettings(ppp, Input(ulAll));
  EXPECT_GT(pfs.pfs_fMotionBlur, 0.0f);
  // In 1024ths of the target's width.
  EXPECT_FLOAT_EQ(pfs.pfs_fGaussianRadius, 1.0f);
  EXPECT_FLOAT_EQ(pfs.pfs_fBloomStrength, 0.7f);
  EXPECT_FLOAT_EQ(pfs.pfs_avConstants[1].x, 0.7f);
  EXPECT_FLOAT_EQ(pfs.pfs_fStreaksLength, 1.5f);

  // Taking away this one bit stops all four effects, though the set still asks for them.
  pfs = ppsComputeFrameSettings(ppp, Input(ulAll & ~HDRL_CAMERAEFFECTS));
  EXPECT_EQ(pfs.pfs_fMotionBlur, 0.0f);
  EXPECT_EQ(pfs.pfs_fGaussianRadius, 0.0f);
  EXPECT_EQ(pfs.pfs_fBloomStrength, 0.0f);
  EXPECT_EQ(pfs.pfs_fStreaksLength, 0.0f);

  SPostProcessFrameInput pfi = Input(ulAll);
  // The debug mode drops bloom and streaks but leaves motion blur running.
  pfi.pfi_bDebugMode = TRUE;
  pfs = ppsComputeFrameSettings(ppp, pfi);
  EXPECT_EQ(pfs.pfs_fBloomStrength, 0.0f);
  EXPECT_EQ(pfs.pfs_fStreaksLength, 0.0f);
  EXPECT_GT(pfs.pfs_fMotionBlur, 0.0f);

  efx_bMotionBlur = efx_bGaussianBlur = efx_bBloom = efx_bLightStreaks = FALSE;
  pfs = ppsComputeFrameSettings(ppp, Input(ulAll));
  // One sum stands for four checks, which works as long as none of the values is negative.
  EXPECT_EQ(pfs.pfs_fMotionBlur + pfs.pfs_fGaussianRadius + pfs.pfs_fBloomStrength + pfs.pfs_fStreaksLength, 0.0f);
}

TEST_F(PostProcessingSettings, DepthOfFieldModes) {
  struct SCase {
    FLOAT fAperture, fCueRadius;
    BOOL bFocus;
    ULONG ulLevel;
    BOOL bAllowed;
    INDEX iMode;
  };
  // The aperture is looked at first: the distance cue is used only when the aperture is 0, so in
  // the second row a cue radius of 5 does not step in for the missing focus. The last row shows
  // the console switch overruling both.
  const SCase acs[] = {
    {2.0f, 0.0f, TRUE, ulAll, TRUE, PPDOF_FOCUS},
    {2.0f, 5.0f, FALSE, ulAll, TRUE, PPDOF_NONE},  // an aperture without focus blurs nothing
    {0.0f, 5.0f, FALSE, ulAll, TRUE, PPDOF_DISTANCECUE},
    {0.0f, 0.0f, TRUE, ulAll, TRUE, PPDOF_NONE},
    {0.0f, 5.0f, FALSE, ulAll & ~HDRL_CAMERAEFFECTS, TRUE, PPDOF_NONE},
    {2.0f, 5.0f, TRUE, ulAll, FALSE, PPDOF_NONE},
  };
  for (const SCase &c : acs) {
    efx_bDepthOfField = c.bAllowed;
    CPostProcessParams ppp;
    ppp.ppp_fDoFApertureSize = c.fAperture;
    ppp.ppp_fCueMaxBlurRadius = c.fCueRadius;
    SPostProcessFrameInput pfi = Input(c.ulLevel);
    pfi.pfi_bHasFocus = c.bFocus;
    EXPECT_EQ(ppsComputeFrameSettings(ppp, pfi).pfs_iDoFMode, c.iMode) << c.fAperture << " " << c.fCueRadius;
  }
}

TEST_F(PostProcessingSettings, FinalPassVariantsAndTheirMacros) {
  // Tone mapping without colour ramp or bloom.
  EXPECT_EQ(ppsFinalPassVariant(TRUE, FALSE, FALSE), 1);
  // The variant is a sum of bits: 1 for tone mapping, 2 for bloom and 4 for the colour ramp, so
  // all three give 7.
  EXPECT_EQ(ppsFinalPassVariant(FALSE, TRUE, FALSE), 2);
  EXPECT_EQ(ppsFinalPassVariant(TRUE, TRUE, TRUE), 7);
  // The bilinear and sRGB macros belong to bloom: variants 0, 1, 4 and 5 pass TRUE for both and
  // get neither. The text is compared whole, so the order counts too, and the colour ramp comes
  // before bloom although its bit is higher.
  const struct {
    INDEX iVariant;
    BOOL bBilinear, bRealsRGB;
    const char *strMacros;
  } acs[] = {
    {0, TRUE, TRUE, ""},
    {1, TRUE, TRUE, "TONE_MAPPING=1;"},
    {4, TRUE, TRUE, "COLOR_RAMP=1;"},
    {5, TRUE, TRUE, "TONE_MAPPING=1;COLOR_RAMP=1;"},
    {2, TRUE, TRUE, "BLOOM=1;BLOOM_TEX_DIM=256;BLOOM_HW_BILINEAR=1;REAL_SRGB=1;"},
    {3, FALSE, TRUE, "TONE_MAPPING=1;BLOOM=1;BLOOM_TEX_DIM=256;REAL_SRGB=1;"},
    {6, TRUE, FALSE, "COLOR_RAMP=1;BLOOM=1;BLOOM_TEX_DIM=256;BLOOM_HW_BILINEAR=1;"},
  };
  for (const auto &c : acs) {
    // Enough for the longest text, variant 7 with both options, which takes 86 characters and the
    // terminator.
    char str[128];
    ppsFinalPassMacros(c.iVariant, c.bBilinear, c.bRealsRGB, str, sizeof(str));
    EXPECT_EQ(std::string(str), c.strMacros) << c.iVariant;
  }
}

TEST_F(PostProcessingSettings, RegistersOfTheFinalPass) {
  // Zero is raised to 1e-5 by the time it reaches c0.x.
  efx_fDesiredLuminance = 0.0f;
  gfx_fSaturation = 0.5f;
  CPostProcessParams ppp;
  ppp.ppp_fEVCompensation = 0.8f;
  ppp.ppp_fBloomThreshold = 1.5f;
  ppp.ppp_fMinEV = -4.0f;
  ppp.ppp_fMaxEV = 6.0f;
  ppp.ppp_fMidEV = 1.0f;
  ppp.ppp_fEVStep = 0.5f;
  // c3.x is 2.2 divided by this gamma: 2.2 / 1.1 = 2.
  ppp.ppp_fGammaCorrection = 1.1f;
  ppp.ppp_fSaturationAdjust = 1.0f;
  ppp.ppp_fLightnessAdjust = -0.25f;
  ppsClampFrameSettings();
  const SPostProcessFrameSettings pfs = ppsComputeFrameSettings(ppp, Input(ulAll));
  const Vector4f *av = pfs.pfs_avConstants;
  EXPECT_FLOAT_EQ(av[0].x, 1e-5f);
  EXPECT_FLOAT_EQ(av[0].z, 0.8f);
  EXPECT_FLOAT_EQ(av[1].y, 1.5f);
  EXPECT_FLOAT_EQ(av[1].w, 1.0f);
  // c2 holds the least, greatest and middle EV and then the EV step.
  EXPECT_EQ(av[2], Vector4f(-4.0f, 6.0f, 1.0f, 0.5f));
  EXPECT_FLOAT_EQ(av[3].x, 2.0f);
  EXPECT_FLOAT_EQ(av[3].y, 3.0f);  // (1 + 1) * (0.5 + 1)
  EXPECT_FLOAT_EQ(av[3].z, 0.25f);
  EXPECT_EQ(av[3].w, 0.0f);
  // The product is capped at 10, and a set made in code with gamma 0 does
  // not divide by zero.
  ppp.ppp_fSaturationAdjust = 9.0f;
  ppp.ppp_fGammaCorrection = 0.0f;
  const SPostProcessFrameSettings pfs2 = ppsComputeFrameSettings(ppp, Input(ulAll));
  // Uncapped it would be (9 + 1) x (0.5 + 1) = 15.
  EXPECT_FLOAT_EQ(pfs2.pfs_fSaturation, 10.0f);
  EXPECT_TRUE(std::isfinite(pfs2.pfs_avConstants[3].x));
}

TEST_F(PostProcessingSettings, FrameClampsWriteTheVariablesBack) {
  efx_fBlurPrecision = 1.0f;
  efx_iReadLumBuffers = 20;
  // At the lower limit of -1 the factor (saturation + 1) of the final pass is 0; anything less
  // would make it negative.
  gfx_fSaturation = -5.0f;
  ppsClampFrameSettings();
  EXPECT_FLOAT_EQ(efx_fBlurPrecision, 0.01f);
  EXPECT_EQ(efx_iReadLumBuffers, 8);
  EXPECT_FLOAT_EQ(gfx_fSaturation, -1.0f);
  efx_iReadLumBuffers = 0;
  // NAN ends at the lower limit, as it does for the parameter sets.
  efx_fBlurPrecision = NAN;
  ppsClampFrameSettings();
  EXPECT_EQ(efx_iReadLumBuffers, 1);
  EXPECT_FLOAT_EQ(efx_fBlurPrecision, 1e-5f);
}

TEST_F(PostProcessingSettings, TheSimplePassExposesByTheEVEvenWhenTheFrameWouldAdapt) {
  efx_bAutoExposure = TRUE;
  efx_fFixedEV = 1.0f;
  CPostProcessParams ppp;
  // Only the conversion bit is set, without tone mapping or the other levels.
  SPostProcessFrameInput pfi = Input(HDRL_CONVERTTOLDR);
  SPostProcessFrameSettings pfs = ppsComputeFrameSettings(ppp, pfi);
  ppsSetOutputScale(pfs, 1.0f);
  // EV 1 gives 2 to the power of -1 = 0.5, and an output scale of 2 halves that to 0.25. The scale
  // has to be set before the exposure is asked for.
  EXPECT_FLOAT_EQ(ppsSimplePassExposure(pfs), 0.5f);
  ppsSetOutputScale(pfs, 2.0f);
  EXPECT_FLOAT_EQ(ppsSimplePassExposure(pfs), 0.25f);
  pfi.pfi_bDebugMode = TRUE;
  pfs = ppsComputeFrameSettings(ppp, pfi);
  ppsSetOutputScale(pfs, 1.0f);
  EXPECT_FLOAT_EQ(ppsSimplePassExposure(pfs), 1.0f);
}
