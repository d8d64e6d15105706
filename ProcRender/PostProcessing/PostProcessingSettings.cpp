/*
 * Turns the console variables, a parameter set and the frame's input into the settings and shader
 * constants of one frame, drawing nothing. The effects are chosen first, since exposure, motion
 * blur and the constants are computed from the chosen fields. The output scale arrives later and
 * updates both the fixed exposure and its copy in the constants. The simple pass then divides by
 * that stored scale.
 */
#include "ProcRender/PostProcessing/PostProcessingSettings.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/Passes/GaussianBlur.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

FLOAT efx_fDesiredLuminance = 0.18f;
BOOL efx_bAutoExposure = TRUE;
BOOL efx_bDepthOfField = TRUE;
BOOL efx_bMotionBlur = TRUE;
BOOL efx_bGaussianBlur = TRUE;
BOOL efx_bFastBlur = TRUE;
BOOL efx_bBloom = TRUE;
BOOL efx_bLightStreaks = TRUE;
INDEX efx_iReadLumBuffers = 1;
BOOL efx_bRealsRGB = TRUE;

static constexpr ULONG _ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr SDeclRecord _adrPostProcessingSettings[] = {
  MD_GLOBAL(efx_fDesiredLuminance, "FLOAT").Alias("PP Desired luminance").Flags(_ulCvar),
  MD_GLOBAL(efx_bAutoExposure, "BOOL").Flags(_ulCvar),
  MD_GLOBAL(efx_bDepthOfField, "BOOL").Flags(_ulCvar),
  MD_GLOBAL(efx_bMotionBlur, "BOOL").Flags(_ulCvar),
  MD_GLOBAL(efx_bGaussianBlur, "BOOL").Flags(_ulCvar),
  MD_GLOBAL(efx_bFastBlur, "BOOL").Flags(_ulCvar),
  MD_GLOBAL(efx_bBloom, "BOOL").Flags(_ulCvar),
  MD_GLOBAL(efx_bLightStreaks, "BOOL").Flags(_ulCvar),
  MD_GLOBAL(efx_iReadLumBuffers, "INDEX").Flags(_ulCvar),
  MD_GLOBAL(efx_bRealsRGB, "BOOL").Flags(_ulCvar),
};
MD_DECLARE_BLOCK("ProcRender", "ProcRender/PostProcessingSettings", _adrPostProcessingSettings);

// Clamps a value from a setting or a file; a value that is not a number
// takes the lower end.
static FLOAT ClampFinite(FLOAT f, FLOAT fMin, FLOAT fMax) {
  // NaN alone differs from itself, and std::clamp would let it through because its comparisons are
  // all false. Infinities need no test: they clamp to the ends.
  if (!(f == f)) return fMin;
  return std::clamp(f, fMin, fMax);
}

void ppsClampFrameSettings(void) {
  efx_fBlurPrecision = ClampFinite(efx_fBlurPrecision, 1e-5f, 0.01f);
  // The lower end matters most: the read-back takes its ring position modulo this count, so zero
  // would divide by zero. At 1 the read-back waits for the GPU.
  efx_iReadLumBuffers = std::clamp<INDEX>(efx_iReadLumBuffers, 1, 8);
  efx_fDesiredLuminance = ClampFinite(efx_fDesiredLuminance, 1e-5f, 3.4e38f);
  gfx_fSaturation = ClampFinite(gfx_fSaturation, -1.0f, 10.0f);
}

FLOAT ppsExposureScale(BOOL bAutoExposure, BOOL bDebugMode, FLOAT fEV) {
  // An EV of 2 gives 0.25 and an EV of -1 gives 2.
  if (bAutoExposure || bDebugMode) return 1.0f;
  return exp2f(-fEV);
}

FLOAT ppsAdaptationRatio(FLOAT fSpeed, FLOAT fTimeStep, BOOL bTimerRuns) {
  // A speed of 1 or more adapts at once; so does a stopped game.
  if (!bTimerRuns || !(fSpeed < 1.0f)) return 0.0f;
  // At speed 0.5 a one-second step keeps 2^-1 = 0.5. Two half-second steps keep about 0.707 each,
  // again 0.5 together, so the pace doesn't depend on the frame rate.
  return exp2f(-fTimeStep * fSpeed / (1.0f - fSpeed));
}

FLOAT ppsMotionBlurFactor(FLOAT fMotionBlur, FLOAT fTimeStep, BOOL bTimerRuns, FLOAT *pfK) {
  // Cleared first so that the early return also leaves a defined value.
  if (pfK != nullptr) *pfK = 0.0f;
  if (!(fMotionBlur > 0.0f) || !bTimerRuns) return 0.0f;
  const FLOAT fM2 = fMotionBlur * fMotionBlur;
  const FLOAT fK = (1.0f - fM2) / fM2;
  if (pfK != nullptr) *pfK = fK;
  // A strength of 0.5 gives k = 0.75 / 0.25 = 3; a step of a third of a second then gives (1 -
  // 0.5) * 0.9 + 0.1 = 0.55. A zero step still gives 0.1, which keeps running blur distinct from
  // the 0 that means none.
  return (1.0f - exp2f(-fTimeStep * fK)) * 0.9f + 0.1f;
}

INDEX ppsFinalPassVariant(BOOL bToneMapping, BOOL bBloom, BOOL bColorRamp) {
  // Tone mapping with a colour ramp gives 1 | 4 = 5; the result stays below PPFP_VARIANTS.
  return (bToneMapping ? PPFP_TONEMAPPING : 0) | (bBloom ? PPFP_BLOOM : 0) | (bColorRamp ? PPFP_COLORRAMP : 0);
}

void ppsFinalPassMacros(INDEX iVariant, BOOL bBloomHardwareBilinear, BOOL bRealsRGB, char *strOut, INDEX ctOut) {
  if (strOut == nullptr || ctOut < 1) return;
  // A buffer that is too short receives a cut but terminated list. Variant 5 yields the tone
  // mapping and colour ramp macros, whatever the two bloom flags say.
  std::snprintf(strOut, (size_t)ctOut, "%s%s%s%s%s%s", (iVariant & PPFP_TONEMAPPING) ? "TONE_MAPPING=1;" : "",
                (iVariant & PPFP_COLORRAMP) ? "COLOR_RAMP=1;" : "",
                (iVariant & PPFP_BLOOM) ? "BLOOM=1;BLOOM_TEX_DIM=256;" : "",
                (iVariant & PPFP_BLOOM) && bBloomHardwareBilinear ? "BLOOM_HW_BILINEAR=1;" : "",
                (iVariant & PPFP_BLOOM) && bRealsRGB ? "REAL_SRGB=1;" : "", "");
}

// Which effects the frame runs and how strongly (steps 3 to 7 of a render).
static void ChooseEffects(SPostProcessFrameSettings &pfs, const CPostProcessParams &ppp,
                          const SPostProcessFrameInput &pfi) {
  const BOOL bDebug = pfi.pfi_bDebugMode;
  pfs.pfs_bDebugMode = bDebug;
  pfs.pfs_bAutoExposure = efx_bAutoExposure && !bDebug;
  pfs.pfs_fEV = efx_fFixedEV;
  // Without this flag the four strengths keep their zero defaults. Debug mode drops bloom and
  // streaks but leaves both blurs.
  if (pfi.pfi_ulLevel & HDRL_CAMERAEFFECTS) {
    pfs.pfs_fMotionBlur = efx_bMotionBlur ? ppp.ppp_fMotionBlur : 0.0f;
    pfs.pfs_fGaussianRadius = efx_bGaussianBlur ? ppp.ppp_fGaussianBlur : 0.0f;
    pfs.pfs_fBloomStrength = efx_bBloom && !bDebug ? ppp.ppp_fBloomMultiplier : 0.0f;
    pfs.pfs_fStreaksLength = efx_bLightStreaks && !bDebug ? ppp.ppp_fStreaksLength : 0.0f;
  }
  // A range narrower than a hundredth of a stop is a fixed exposure.
  if (pfs.pfs_bAutoExposure && std::fabs(ppp.ppp_fMinEV - ppp.ppp_fMaxEV) <= 0.01f) {
    // Limits of 2.0 and 2.005 become a fixed EV of 2.0025. This has to happen before the exposure
    // scale is computed, which reads both fields.
    pfs.pfs_bAutoExposure = FALSE;
    pfs.pfs_fEV = (ppp.ppp_fMinEV + ppp.ppp_fMaxEV) * 0.5f;
  }
  if ((pfi.pfi_ulLevel & HDRL_CAMERAEFFECTS) && efx_bDepthOfField) {
    // The aperture takes precedence: when it is set but no focus was given, depth of field is off
    // even if a cue radius is present.
    if (ppp.ppp_fDoFApertureSize > 0.0f) {
      pfs.pfs_iDoFMode = pfi.pfi_bHasFocus ? PPDOF_FOCUS : PPDOF_NONE;
    } else if (ppp.ppp_fCueMaxBlurRadius > 0.0f) {
      pfs.pfs_iDoFMode = PPDOF_DISTANCECUE;
    }
  }
  // The radius is given in 1024ths of the image's width.
  pfs.pfs_fGaussianRadius = (FLOAT)pfi.pfi_pixTargetWidth * (1.0f / 1024.0f) * pfs.pfs_fGaussianRadius;
}

SPostProcessFrameSettings ppsComputeFrameSettings(const CPostProcessParams &ppp, const SPostProcessFrameInput &pfi) {
  SPostProcessFrameSettings pfs;
  ChooseEffects(pfs, ppp, pfi);
  pfs.pfs_fExposureScale = ppsExposureScale(pfs.pfs_bAutoExposure, pfi.pfi_bDebugMode, pfs.pfs_fEV);
  pfs.pfs_fAdaptationRatio = ppsAdaptationRatio(ppp.ppp_fEVAdaptationSpeed, pfi.pfi_fTimeStep, pfi.pfi_bTimerRuns);
  // The field holds the strength going in and the blend factor coming out, so this step may run
  // just once per settings object.
  pfs.pfs_fMotionBlur =
    ppsMotionBlurFactor(pfs.pfs_fMotionBlur, pfi.pfi_fTimeStep, pfi.pfi_bTimerRuns, &pfs.pfs_fMotionBlurK);
  // Both adjustments are neutral at 0, giving 1. Values of 0.5 and 0.2 give 1.5 * 1.2 = 1.8.
  pfs.pfs_fSaturation =
    std::clamp((ppp.ppp_fSaturationAdjust + 1.0f) * (gfx_fSaturation + 1.0f), -1.0f, 10.0f);
  pfs.pfs_fFixedExposure = pfs.pfs_fExposureScale;

  // Lightness is split into magnitude and sign: -0.3 is stored as 0.3 with a flag of 0.
  Vector4f *av = pfs.pfs_avConstants;
  av[0] = Vector4f(std::max(efx_fDesiredLuminance, 1e-5f), pfs.pfs_fFixedExposure, ppp.ppp_fEVCompensation, 0.0f);
  av[1] = Vector4f(pfs.pfs_fBloomStrength, ppp.ppp_fBloomThreshold, pfs.pfs_fAdaptationRatio, 1.0f);
  av[2] = Vector4f(ppp.ppp_fMinEV, ppp.ppp_fMaxEV, ppp.ppp_fMidEV, ppp.ppp_fEVStep);
  // Sets are limited when read or edited; one made in code still never
  // divides by zero.
  av[3] = Vector4f(2.2f / std::max(ppp.ppp_fGammaCorrection, 0.1f), pfs.pfs_fSaturation,
                   std::fabs(ppp.ppp_fLightnessAdjust), ppp.ppp_fLightnessAdjust >= 0.0f ? 1.0f : 0.0f);
  return pfs;
}

void ppsSetOutputScale(SPostProcessFrameSettings &pfs, FLOAT fOutputScale) {
  pfs.pfs_fOutputScale = fOutputScale > 0.0f ? fOutputScale : 1.0f;
  // Computed from the untouched exposure scale, so repeated calls don't compound. An exposure
  // scale of 0.25 over an output scale of 0.5 gives 0.5; a scale that is zero, negative or NaN
  // counts as 1.
  pfs.pfs_fFixedExposure = fOutputScale > 0.0f ? pfs.pfs_fExposureScale / fOutputScale : pfs.pfs_fExposureScale;
  pfs.pfs_avConstants[0].y = pfs.pfs_fFixedExposure;
}

FLOAT ppsSimplePassExposure(const SPostProcessFrameSettings &pfs) {
  // Taken from the EV because the stored exposure scale is 1 under auto exposure. The divisor
  // starts at 1 and ppsSetOutputScale keeps it positive.
  const FLOAT fScale = pfs.pfs_bDebugMode ? 1.0f : exp2f(-pfs.pfs_fEV);
  return fScale / pfs.pfs_fOutputScale;
}
