/*
 * Copies, resets and limits a parameter set, and brings one read from an older file up to date.
 * Copying and resetting both go through operator=, and both edits and file reads end in
 * mdPostChange, so a new member needs a line in each of these two methods.
 */
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "Engine/Graphics/Texture/Texture.h"

// ppp_slReadFormat is not copied: the target keeps its own value, also through SetDefaults. The
// copy constructor relies on this operator, so a member left out here is lost in every copy.
CPostProcessParams &CPostProcessParams::operator=(const CPostProcessParams &ppp) {
  if (this == &ppp) return *this;
  ppp_ulFlags = ppp.ppp_ulFlags;
  ppp_fEVStep = ppp.ppp_fEVStep;
  ppp_fMaxEV = ppp.ppp_fMaxEV;
  ppp_fMinEV = ppp.ppp_fMinEV;
  ppp_fMidEV = ppp.ppp_fMidEV;
  ppp_fEVCompensation = ppp.ppp_fEVCompensation;
  ppp_fEVAdaptationSpeed = ppp.ppp_fEVAdaptationSpeed;
  ppp_fBloomThreshold = ppp.ppp_fBloomThreshold;
  ppp_fBloomMultiplier = ppp.ppp_fBloomMultiplier;
  ppp_fBloomRadius = ppp.ppp_fBloomRadius;
  ppp_fMotionBlur = ppp.ppp_fMotionBlur;
  ppp_fGaussianBlur = ppp.ppp_fGaussianBlur;
  ppp_fDoFApertureSize = ppp.ppp_fDoFApertureSize;
  ppp_fCueMaxBlurRadius = ppp.ppp_fCueMaxBlurRadius;
  ppp_fCueBlurStartDist = ppp.ppp_fCueBlurStartDist;
  ppp_fCueBlurEndDist = ppp.ppp_fCueBlurEndDist;
  ppp_fGammaCorrection = ppp.ppp_fGammaCorrection;
  ppp_fSaturationAdjust = ppp.ppp_fSaturationAdjust;
  ppp_fLightnessAdjust = ppp.ppp_fLightnessAdjust;
  ppp_fStreaksLength = ppp.ppp_fStreaksLength;
  ppp_fStreaksBrightness = ppp.ppp_fStreaksBrightness;
  ppp_ptexColorRamp = ppp.ppp_ptexColorRamp;
  return *this;
}

void CPostProcessParams::SetDefaults(void) { *this = CPostProcessParams(); }

// Raised to the low end, then lowered to the high end; a value that is not a
// number becomes the low end.
static void Limit(FLOAT &f, FLOAT fLow, FLOAT fHigh) {
  // Written as a negated test because any comparison with NaN is false.
  if (!(f >= fLow)) f = fLow;
  if (f > fHigh) f = fHigh;
}

void CPostProcessParams::mdPostChange(void) {
  Limit(ppp_fEVStep, 0.01f, 16.0f);
  Limit(ppp_fMaxEV, -16.0f, 16.0f);
  Limit(ppp_fMinEV, -16.0f, 16.0f);
  Limit(ppp_fMidEV, -16.0f, 16.0f);
  Limit(ppp_fEVCompensation, 0.1f, 10.0f);
  Limit(ppp_fEVAdaptationSpeed, 0.1f, 1.0f);
  Limit(ppp_fBloomThreshold, -10.0f, 10.0f);
  Limit(ppp_fBloomMultiplier, 0.0f, 10.0f);
  Limit(ppp_fBloomRadius, 0.0f, 10.0f);
  Limit(ppp_fMotionBlur, 0.0f, 1.0f);
  Limit(ppp_fGaussianBlur, 0.0f, 100.0f);
  Limit(ppp_fDoFApertureSize, 0.0f, 1000.0f);
  Limit(ppp_fCueMaxBlurRadius, 0.0f, 10.0f);
  Limit(ppp_fCueBlurStartDist, 0.0f, 100.0f);
  // The start distance must be limited first, since it sets the low end here. A start of 40 with
  // an end of 30 gives an end of 41.
  Limit(ppp_fCueBlurEndDist, ppp_fCueBlurStartDist + 1.0f, 1000.0f);
  Limit(ppp_fGammaCorrection, 0.1f, 10.0f);
  Limit(ppp_fSaturationAdjust, -1.0f, 10.0f);
  Limit(ppp_fLightnessAdjust, -1.0f, 1.0f);
  Limit(ppp_fStreaksLength, 0.0f, 10.0f);
  Limit(ppp_fStreaksBrightness, 0.1f, 1.0f);
}

FLOAT pppConvertOldAdaptationSpeed(FLOAT fSpeed) {
  if (!(fSpeed > 0.0f)) return 1.0f;
  // A rate of 1 becomes 0.5 and a rate of 3 becomes 0.75. Small results are raised to 0.1
  // afterwards by mdPostChange.
  return fSpeed / (fSpeed + 1.0f);
}

void CPostProcessParams::mdPostRead(void) {
  // The final pass divides by the gamma and snaps to the EV step, so a set
  // from a file must pass the limits of an edit, after the conversion.
  if (ppp_slReadFormat >= 0 && ppp_slReadFormat < PPP_FORMAT) {
    // Must not run on a converted value: 0.75 would drop to about 0.43. The test therefore leaves
    // out format 7 and the -1 of a set that was not read.
    ppp_fEVAdaptationSpeed = pppConvertOldAdaptationSpeed(ppp_fEVAdaptationSpeed);
  }
  mdPostChange();
}
