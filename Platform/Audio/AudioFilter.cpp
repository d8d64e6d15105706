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
  for (INDEX i = 0; i < ctFrames; i++) {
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
