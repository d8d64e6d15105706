#include "Platform/Audio/AudioFilter.h"
#include <cmath>

SAudioFilterParams pltClampFilterParams(const SAudioFilterParams &fp) {
  SAudioFilterParams fpOut;
  const FLOAT fFrequency = fp.fp_fFrequency;
  fpOut.fp_fFrequency = fFrequency >= 0.0f ? (fFrequency < 1.0f ? fFrequency : 1.0f) : 0.0f;
  const FLOAT fQ = fp.fp_fOneOverQ;
  fpOut.fp_fOneOverQ = fQ >= 0.001f ? (fQ < 1.0f ? fQ : 1.0f) : 0.001f;
  return fpOut;
}

void CAudioLowPass::Reset(void) {
  for (INDEX i = 0; i < AUD_MAX_CHANNELS; i++) {
    lp_afLow[i] = 0.0f;
    lp_afBand[i] = 0.0f;
  }
}

// The filter is linear: one step takes the state (low, band) to
// A (low, band) + (0, f) x with A = [[1, f], [-f, 1 - f (f + q)]], and the
// output is the new low. Four steps at once are a few sums of products that
// do not wait on each other, so only the state's update stays a chain.
struct SAudioLowPassSteps {
  FLOAT ls_afLowFromLow[4], ls_afLowFromBand[4];  // the outputs' parts of the state
  FLOAT ls_afLowFromInput[4];                     // of the input k steps back (0 for none)
  FLOAT ls_fBandFromLow, ls_fBandFromBand;
  FLOAT ls_afBandFromInput[4];
};

static void AudMakeLowPassSteps(FLOAT fF, FLOAT fQ, SAudioLowPassSteps &ls) {
  const DOUBLE f = fF, q = fQ;
  const DOUBLE a00 = 1.0, a01 = f, a10 = -f, a11 = 1.0 - f * (f + q);
  // Powers of A, from A^0.
  DOUBLE m00 = 1.0, m01 = 0.0, m10 = 0.0, m11 = 1.0;
  for (INDEX k = 0; k < 4; k++) {
    ls.ls_afLowFromInput[k] = (FLOAT)(f * m01);
    ls.ls_afBandFromInput[k] = (FLOAT)(f * m11);
    const DOUBLE n00 = a00 * m00 + a01 * m10, n01 = a00 * m01 + a01 * m11;
    const DOUBLE n10 = a10 * m00 + a11 * m10, n11 = a10 * m01 + a11 * m11;
    m00 = n00;
    m01 = n01;
    m10 = n10;
    m11 = n11;
    ls.ls_afLowFromLow[k] = (FLOAT)m00;
    ls.ls_afLowFromBand[k] = (FLOAT)m01;
  }
  ls.ls_fBandFromLow = (FLOAT)m10;
  ls.ls_fBandFromBand = (FLOAT)m11;
}

void CAudioLowPass::Process(INDEX iChannel, FLOAT *pf, INDEX ctFrames, const SAudioFilterParams &fp) {
  const FLOAT fF = fp.fp_fFrequency, fQ = fp.fp_fOneOverQ;
  if (fF >= 1.0f) {
    // Open: the signal passes as it is, and the filter starts anew when
    // it closes again.
    lp_afLow[iChannel] = 0.0f;
    lp_afBand[iChannel] = 0.0f;
    return;
  }
  FLOAT fLow = lp_afLow[iChannel], fBand = lp_afBand[iChannel];
  INDEX i = 0;
  if (ctFrames >= 4) {
    SAudioLowPassSteps ls;
    AudMakeLowPassSteps(fF, fQ, ls);
    const FLOAT *pfL = ls.ls_afLowFromLow, *pfB = ls.ls_afLowFromBand, *pfX = ls.ls_afLowFromInput;
    const FLOAT *pfBX = ls.ls_afBandFromInput;
    for (; i + 4 <= ctFrames; i += 4) {
      const FLOAT x0 = pf[i], x1 = pf[i + 1], x2 = pf[i + 2], x3 = pf[i + 3];
      const FLOAT y0 = pfL[0] * fLow + pfB[0] * fBand;
      const FLOAT y1 = pfL[1] * fLow + pfB[1] * fBand + pfX[1] * x0;
      const FLOAT y2 = pfL[2] * fLow + pfB[2] * fBand + (pfX[2] * x0 + pfX[1] * x1);
      const FLOAT y3 = pfL[3] * fLow + pfB[3] * fBand + (pfX[3] * x0 + pfX[2] * x1 + pfX[1] * x2);
      const FLOAT fBandIn = (pfBX[3] * x0 + pfBX[2] * x1) + (pfBX[1] * x2 + pfBX[0] * x3);
      fBand = ls.ls_fBandFromLow * fLow + ls.ls_fBandFromBand * fBand + fBandIn;
      fLow = y3;
      pf[i] = y0;
      pf[i + 1] = y1;
      pf[i + 2] = y2;
      pf[i + 3] = y3;
    }
  }
  for (; i < ctFrames; i++) {
    fLow += fF * fBand;
    const FLOAT fHigh = pf[i] - fLow - fQ * fBand;
    fBand += fF * fHigh;
    pf[i] = fLow;
  }
  // Denormals and runaway values never stay in the state.
  if (!(std::fabs(fLow) > 1e-20f) || !std::isfinite(fLow)) fLow = 0.0f;
  if (!(std::fabs(fBand) > 1e-20f) || !std::isfinite(fBand)) fBand = 0.0f;
  lp_afLow[iChannel] = fLow;
  lp_afBand[iChannel] = fBand;
}
