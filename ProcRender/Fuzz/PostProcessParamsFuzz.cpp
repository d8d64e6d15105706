// Any bytes as a post-processing parameter set read from a file of some
// format, and as an effect volume's box, fade distance and viewer: after
// reading every member is in its range (the final pass divides by the gamma
// and the EV step), and a volume's weight and priority lie in 0 .. 1.

#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "ProcRender/PostProcessing/PostProcessingEffect.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

struct SPppFuzzBytes {
  const uint8_t *pfb_pub;
  size_t pfb_ct;
  size_t pfb_i = 0;
  FLOAT Float(void) {
    UBYTE aub[4] = {};
    for (UBYTE &ub : aub) ub = pfb_i < pfb_ct ? pfb_pub[pfb_i++] : 0;
    FLOAT f;
    memcpy(&f, aub, 4);
    return f;
  }
};

BOOL InRange(FLOAT f, FLOAT fLow, FLOAT fHigh) { return f >= fLow && f <= fHigh; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 256) return 0;
  fuzzQuietLog();
  SPppFuzzBytes b{pubData, ctSize};
  CPostProcessParams ppp;
  ppp.ppp_slReadFormat = ctSize > 0 ? pubData[0] % 9 : -1;
  b.pfb_i = 1;
  FLOAT *apf[] = {&ppp.ppp_fEVStep, &ppp.ppp_fMaxEV, &ppp.ppp_fMinEV, &ppp.ppp_fMidEV, &ppp.ppp_fEVCompensation,
                  &ppp.ppp_fEVAdaptationSpeed, &ppp.ppp_fBloomThreshold, &ppp.ppp_fBloomMultiplier,
                  &ppp.ppp_fBloomRadius, &ppp.ppp_fMotionBlur, &ppp.ppp_fGaussianBlur, &ppp.ppp_fDoFApertureSize,
                  &ppp.ppp_fCueMaxBlurRadius, &ppp.ppp_fCueBlurStartDist, &ppp.ppp_fCueBlurEndDist,
                  &ppp.ppp_fGammaCorrection, &ppp.ppp_fSaturationAdjust, &ppp.ppp_fLightnessAdjust,
                  &ppp.ppp_fStreaksLength, &ppp.ppp_fStreaksBrightness};
  for (FLOAT *pf : apf) *pf = b.Float();
  ppp.mdPostRead();
  FUZZ_CHECK(InRange(ppp.ppp_fEVStep, 0.01f, 16.0f));
  FUZZ_CHECK(InRange(ppp.ppp_fGammaCorrection, 0.1f, 10.0f));
  FUZZ_CHECK(InRange(ppp.ppp_fEVAdaptationSpeed, 0.1f, 1.0f));
  FUZZ_CHECK(InRange(ppp.ppp_fMotionBlur, 0.0f, 1.0f));
  FUZZ_CHECK(ppp.ppp_fCueBlurEndDist >= ppp.ppp_fCueBlurStartDist + 1.0f);
  for (FLOAT *pf : apf) FUZZ_CHECK(std::isfinite(*pf));

  const Box3f box(b.Float(), b.Float(), b.Float(), b.Float(), b.Float(), b.Float());
  const FLOAT fFade = b.Float();
  const Vector3f vViewer(b.Float(), b.Float(), b.Float());
  FLOAT fWeight = -1.0f, fPriority = -1.0f;
  renPostProcessVolumeWeight(box, fFade, vViewer, fWeight, fPriority);
  FUZZ_CHECK(InRange(fWeight, 0.0f, 1.0f));
  FUZZ_CHECK(InRange(fPriority, 0.0f, 1.0f));
  return 0;
}
